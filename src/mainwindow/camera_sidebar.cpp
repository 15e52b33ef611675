// The sidebar column: its page buttons, the current client's lines and the viewfinder, fitted
// to the type in force and to the height of the window.
#include "mainwindow/Camera.h"

#include "app/FixedSizeGrowth.h"
#include "app/core/AppTypography.h"
#include "app/core/OutsideText.h"
#include "mainwindow/CameraForm.h"

#include <QFontMetrics>

#include <algorithm>
#include <QLabel>
#include <QLayout>
#include <QSpacerItem>
#include <QToolButton>
#include <QVideoWidget>

namespace {

// The sheets of the sidebar's own labels name their type: it grows with the type in force.
// "Keine Kamera verfügbar" in the sidebar's viewfinder, 12 px at the normal type size.
QString noCameraStyleSheet()
{
    return QStringLiteral("background-color: #1e1e1e; color: #aaaaaa; font-size: %1pt;")
        .arg(scaledPointSizeText(9, detectFontScale()));
}

// The number of rows on the filing's button, 11 px at the normal type size: the program's
// smallest type.
QString countBadgeStyleSheet()
{
    return QStringLiteral("QLabel { background-color: rgba(255,255,255,235); color: rgb(56,58,60); "
                          "border: 1px solid rgb(180,182,184); border-radius: 3px; padding: 0px 3px; "
                          "font-weight: bold; font-size: %1pt; }")
        .arg(scaledPointSizeText(8, detectFontScale()));
}

} // namespace

QList<QToolButton *> Camera::sidebarPageButtons() const
{
    return {ui->toolButton_Welcome, ui->toolButton_Klient_Mainmenu, ui->toolButton_Analyse,
            ui->toolButton_Ablage,  ui->toolButton_Projektion,      ui->toolButton_Werkzeuge};
}

void Camera::fitSidebarToType()
{
    if (!ui)
        return;
    // As wide as the widest button's icon and text; each button as high as the form makes it
    // where the column has room, and on a low window no lower than its icon and text need.
    int width = 0;
    for (QToolButton *button : sidebarPageButtons()) {
        button->ensurePolished();
        const QSize need = FixedSizeGrowth::toolButtonNeed(button);
        width = qMax(width, need.width());
        button->setProperty("qivoSidebarNeed", qMin(need.height(), button->maximumHeight()));
    }
    ui->sideBar_left->setMinimumWidth(qMax(100, width));
    ui->sideBar_left->setMaximumWidth(qMax(120, width));
    showSidebarClientLines();
    updateViewfinderGeometry();
    fitWelcomePageToType();
    fitFilingSourcesToType();
    fitAnalysisConfigurationToType();
    fitPrintButtonsToType();
    fitPrintOptionsToType();
    for (auto [label, sheet] : {std::pair{noCameraLabel, noCameraStyleSheet()}, std::pair{ablageCountBadge, countBadgeStyleSheet()}})
        if (label && label->styleSheet() != sheet)
            label->setStyleSheet(sheet);
    fitViewTicksToType();
}

void Camera::fitSidebarButtonsToHeight()
{
    // The buttons as high as the form makes them (or as they grew with the type) where the
    // column has room for them above the client's picture and lines; else as high as their
    // icons and texts need, so that they never lie over each other; the client's picture and
    // the room above the buttons then give way too.
    QLabel *picture = ui->label_bildKlientSidebarLeft;
    if (!picture->property("qivoFormMinimumHeight").isValid())
        picture->setProperty("qivoFormMinimumHeight", picture->minimumHeight());
    const int pictureHeight = picture->property("qivoFormMinimumHeight").toInt();
    QWidget *top = ui->widget_Platzhalter;
    if (!top->property("qivoFormHeight").isValid())
        top->setProperty("qivoFormHeight", top->maximumHeight());
    const int topHeight = top->property("qivoFormHeight").toInt();
    int full = topHeight + pictureHeight + ui->label_textKlientSideBarLeft->minimumHeight() + 3;
    for (const QToolButton *button : sidebarPageButtons())
        full += button->maximumHeight();
    const bool room = ui->sideBar_left->height() >= full;
    if (picture->minimumHeight() != (room ? pictureHeight : 0))
        picture->setMinimumHeight(room ? pictureHeight : 0);
    if (top->height() != (room ? topHeight : 8))
        top->setFixedHeight(room ? topHeight : 8);
    for (QToolButton *button : sidebarPageButtons()) {
        const int need = button->property("qivoSidebarNeed").toInt();
        const int height = room || need <= 0 ? button->maximumHeight() : need;
        if (button->minimumHeight() != height)
            button->setMinimumHeight(height);
    }
}

void Camera::showSidebarClientLines()
{
    if (!ui)
        return;
    // The client's details without blank lines between them, each within the column's width
    // with the whole text in the tool tip where one is shortened: wrapped by the label, a date
    // or a place would break in two.
    QLabel *label = ui->label_textKlientSideBarLeft;
    label->setWordWrap(false);
    const QFontMetrics metrics(label->font());
    // Not laid out yet while hidden: the whole lines until it shows.
    const int room = label->isVisible() ? qMax(1, label->contentsRect().width() - 2 * label->margin() - 2)
                                        : QWIDGETSIZE_MAX;
    const auto fits = [&](const QString &text) { return metrics.horizontalAdvance(text) <= room; };
    QStringList lines;
    bool shortened = false;
    for (const QString &line : m_clientName.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // A line too long is broken between its words where each part fits ("12345" above
        // "Musterstadt"), and shortened where a word alone does not.
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fits(line) || !std::all_of(words.cbegin(), words.cend(), fits)) {
            const QString shown = metrics.elidedText(line, Qt::ElideRight, room);
            shortened = shortened || shown != line;
            lines << shown;
            continue;
        }
        QString part;
        for (const QString &word : words) {
            const QString longer = part.isEmpty() ? word : part + QLatin1Char(' ') + word;
            if (!part.isEmpty() && !fits(longer)) {
                lines << part;
                part = word;
            } else {
                part = longer;
            }
        }
        lines << part;
    }
    const QString text = lines.join(QLatin1Char('\n'));
    if (label->text() != text)
        label->setText(text);
    // Client fields are plain text in the tool tip too, never markup.
    label->setToolTip(shortened ? OutsideText::toolTip(m_clientName.split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                                           .join(QLatin1Char('\n')))
                                : QString());
    label->setMinimumHeight(lines.isEmpty() ? 0 : metrics.lineSpacing() * int(lines.size()) + 2 * label->margin() + 2);
    // A screen reader reads the client's whole name, however short the lines show it.
    label->setAccessibleName(m_clientName.split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QLatin1Char(' ')));
}
