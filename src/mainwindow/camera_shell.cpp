// Small operations of the main window that several features share: names that become file
// names, the data folder, the large transient message, coloured buttons, emptying layouts and
// the disabled look of buttons.
#include "mainwindow/Camera.h"

#include "app/Prompt.h"
#include "app/core/AppPaths.h"
#include "app/core/GlobalValues.h"
#include "app/core/ThemeStyleSheets.h"
#include "clients/core/ClientClipboardFiles.h"
#include "editor/core/ForbiddenNameLetters.h"
#include "mainwindow/core/ShellText.h"
#include "network/SyncCenter.h"
#include "sending/Senden.h"
#include "mainwindow/CameraForm.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {
// The dynamic property that applyButtonEnabledState uses to keep a widget's own style sheet. It
// lives on the widget itself, so no table of widgets has to be kept or cleared.
const char *const kOriginalStyleProperty = "qivoOriginalStyle";
const char *const kDisabledButtonStyle =
    "QPushButton {border: 3px solid transparent;border-radius: 6px;border-style: outset;color: %1;"
    "background-color: #d6d6d6; }QPushButton:hover { background-color: rgb(205, 205, 205); }";
} // namespace

// True means the text must be refused and the warning has already been requested, so a caller only
// has to stop.
bool Camera::areProblematicLettersInPath(const QString &text)
{
    if (!containsForbiddenNameLetter(text))
        return false;
    Prompt::warning(this, QStringLiteral("Ung\u00fcltiger Text"), ShellText::problematicLettersWarning(),
                    QMessageBox::Ok);
    return true;
}

// Shares the rule for clipboard key parts: a change to that rule changes the file names built here
// as well.
QString Camera::sanitizeFileNamePart(const QString &text)
{
    return ClientDatabaseMigration::sanitizeClipboardKeyPart(text);
}

QString Camera::fixMisdecodedUtf8(const QString &text)
{
    return ShellText::fixMisdecodedUtf8(text);
}

QString Camera::documentsQivoFolder()
{
    return AppPaths::dataFolder();
}

// The window flags make the label a window of its own although the main window is its parent. It
// deletes itself after about four seconds, so a caller must not keep the returned pointer longer
// than that.
QLabel *Camera::popupLabel(const QString &text)
{
    auto *label = new QLabel(text, this, Qt::SplashScreen | Qt::WindowStaysOnTopHint);
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    label->setAlignment(Qt::AlignCenter);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // Two thirds of the screen, with fractions cut off: 1920 x 1080 gives 1267 x 712. With no
        // primary screen the label keeps its natural size.
        const QSize size = screen->size();
        label->setFixedSize(int(size.width() * 0.66), int(size.height() * 0.66));
    }
    QFont font(QStringLiteral("Roboto"), 24);
    font.setWeight(QFont::Bold);
    label->setFont(font);
    label->setStyleSheet(GlobalValues::colorStyleCentralwidget());
    label->show();
    // The label is the context of both timers, so they lapse if it is destroyed earlier, for
    // instance together with the main window.
    QTimer::singleShot(4000, label, &QLabel::hide);
    QTimer::singleShot(4010, label, &QObject::deleteLater);
    return label;
}

// The button has no parent yet: the caller owns it until a layout or parent takes it. The darker
// shade divides the brightness by 1.5, so #969696 gets #646464 as border and hover colour.
QPushButton *Camera::createButton(const QString &text, const QColor &colour)
{
    auto *button = new QPushButton(text);
    // The border in the hover shade keeps a light button visible on a light dialog; the padding
    // keeps the text off the border, as the send list's coloured buttons do.
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; font-size: 13px; font-weight: bold; "
                                         "border: 1px solid %2; border-radius: 5px; height: 40px; padding: 5px 14px; } "
                                         "QPushButton:hover { background-color: %2; }")
                              .arg(colour.name(), colour.darker(150).name()));
    return button;
}

// Empties the layout but keeps the layout object itself. The widgets are deleted at once, not
// through the event loop, so a widget in this layout must not trigger the call from its own
// signal.
void Camera::clearLayout(QLayout *layout)
{
    if (!layout)
        return;
    // Taking an item moves the rest up, so index 0 is the next one until takeAt returns null.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QLayout *child = item->layout())
            clearLayout(child);
        // A layout item does not own its widget, so the widget needs its own delete.
        if (QWidget *widget = item->widget())
            delete widget;
        // A nested layout is its own item: deleting the item deletes it once.
        delete item;
    }
}

void Camera::applyButtonEnabledState(QWidget *widget, bool enabled)
{
    if (!widget)
        return;
    // Saved only once: a second disabling would otherwise store the grey sheet as the original. An
    // empty sheet counts as saved too. A sheet set elsewhere after the first call is replaced at
    // the next one.
    if (!widget->property(kOriginalStyleProperty).isValid())
        widget->setProperty(kOriginalStyleProperty, widget->styleSheet());
    widget->setEnabled(enabled);
    widget->setStyleSheet(enabled ? widget->property(kOriginalStyleProperty).toString()
                                  : QString::fromLatin1(kDisabledButtonStyle).arg(QLatin1String(kThemeGreyedText)));
}

void Camera::setGlimoraLabels()
{
    if (!ui)
        return;
    // indexOf gives -1 while the page is not in the tab widget.
    const int tab = ui->tabWidget_analyseBereich->indexOf(ui->tab_bildanalyseProjektion);
    if (tab >= 0)
        ui->tabWidget_analyseBereich->setTabText(tab, QStringLiteral("5 Glimora"));
    ui->pushButton_pixelAnalyse->setText(QStringLiteral("Glimora\nBild-Analyse"));
}

void Camera::showSyncCenterToolTab()
{
    if (ui->stackedWidget_main->currentIndex() != 3)
        ui->toolButton_Werkzeuge->click();
    if (ui->tabWidget_Werkzeuge->indexOf(ui->tab_5) < 0 || !m_syncCenterWidget)
        return;
    // A tab widget emits no currentChanged for the tab already in front, so here the refresh is
    // requested directly.
    if (ui->tabWidget_Werkzeuge->currentWidget() == ui->tab_5)
        m_syncCenterWidget->requestFileListRefresh(accountKey, true);
    else
        ui->tabWidget_Werkzeuge->setCurrentWidget(ui->tab_5);
}

void Camera::slot_saveWidthLogoInSettings(int width)
{
    m_settings.widthLogoPrint = width;
    // Writes the whole settings file, so the current geometry, slider values and choices are
    // stored along with the width.
    writeSettings();
    if (m_sendenWidget)
        m_sendenWidget->setWidthLogoPrint(width);
}

// Exchanges the pairs as a whole: (1, 2) and (3, 4) become (3, 4) and (1, 2). If either pointer is
// null, both stay unchanged.
void Camera::swapInteger(std::pair<int, int> *a, std::pair<int, int> *b)
{
    if (a && b)
        std::swap(*a, *b);
}
