// Menu actions of the main window: themes, font scale, the directive editor, the maintenance
// dialog for the transfer mode, the About box and the instructions on the program's web site.
#include "mainwindow/Camera.h"

#include "app/Prompt.h"
#include "app/core/AppTypography.h"
#include "app/core/CrashHandler.h"
#include "app/core/GlobalValues.h"
#include "imageanalysis/GlimoraSettingsDialog.h"
#include "sending/RadionikSettings.h"
#include "sending/Senden.h"
#include "mainwindow/CameraForm.h"
#include "widgets/FontScaleDialog.h"

#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Turns the main window's menu actions into changed settings and dialogs. A theme choice copies
// the strings of one of two constant records into the global style values and the window's own
// members, then refills the analysis tree. One helper builds the directive editor for both its
// free-standing and its modal form, and the editor reports back through a signal to
// processRadionikText, which stores and saves the result. The maintenance dialog hands its input
// to applyMaintenanceCode, and OK closes it just when that accepts the code. The About box and the
// instructions action take their address from the same method.
struct ThemeTexts
{
    const char *centralWidget;
    const char *listWidgetResult;
    const char *widget;
    const char *lists;
    const char *skin;
};

const ThemeTexts kLightTheme = {
    "background: #fbf7ee; color: #201F1D;",
    "color: #201F1D",
    "color: #201F1D",
    "color: #201F1D;background-color: #fbfbf9;selection-color: gray;selection-background-color: #48a8fb;",
    "QivoLight",
};

const ThemeTexts kDarkTheme = {
    "background: #37404B; color: #C1C3C7;",
    "color: #C1C3C7",
    "color: #C1C3C7",
    "color: #C1C3C7;background-color: #5A6169;selection-color: gray;selection-background-color: darkgray;",
    "QivoDark",
};

} // namespace

// --- Themes ------------------------------------------------------------------------------------

void Camera::on_actionQiVO_light_triggered()
{
    // The style strings are replaced before the tree is filled again, so that whatever reads them
    // during the refill already finds the new theme.
    GlobalValues::colorStyleCentralwidget() = QString::fromLatin1(kLightTheme.centralWidget);
    GlobalValues::colorStylelistWidgetResult() = QString::fromLatin1(kLightTheme.listWidgetResult);
    GlobalValues::colorStylewidget() = QString::fromLatin1(kLightTheme.widget);
    m_styleLists = QString::fromLatin1(kLightTheme.lists);
    m_styleAccentBackground = QStringLiteral("background: #dcd6c6");
    m_settings.currentSkin = QString::fromLatin1(kLightTheme.skin);
    populateAnalysisTreeItem(analysisTreeRootItem, databasesRootPath);
    // Has to follow the refill: the state can only be put back on items that exist.
    restoreAnalysisTreeState();
}

void Camera::on_actionQiVO_dark_triggered()
{
    GlobalValues::colorStyleCentralwidget() = QString::fromLatin1(kDarkTheme.centralWidget);
    GlobalValues::colorStylelistWidgetResult() = QString::fromLatin1(kDarkTheme.listWidgetResult);
    GlobalValues::colorStylewidget() = QString::fromLatin1(kDarkTheme.widget);
    m_styleLists = QString::fromLatin1(kDarkTheme.lists);
    m_settings.currentSkin = QString::fromLatin1(kDarkTheme.skin);
    ui->tableWidgetResult->setAlternatingRowColors(false);
    populateAnalysisTreeItem(analysisTreeRootItem, databasesRootPath);
    restoreAnalysisTreeState();
}

// --- Font scale and image-template settings ---------------------------------------------------

void Camera::on_actionFontScale_triggered()
{
    // The dialog returns just a yes or no. The scale itself is read back from the settings file,
    // so it must be stored there by the time the dialog returns true.
    if (showFontScaleDialog(this))
        applyMenuBarTypography(readFontScale(appSettingsFilePath()));
}

void Camera::on_actionGlimora_Settings_triggered()
{
    GlimoraSettingsDialog dialog(this);
    dialog.exec();
}

void Camera::openImageSettings()
{
    configureCaptureSettings();
}

// --- Directive editor --------------------------------------------------------------------------

namespace {
// Builds the editor with the stored values but does not show it. The given parent owns it; how it
// is shown and when it is deleted is left to the caller. The settings are read during this call
// only, so an editor already open does not follow later changes to them.
RadionikSettings *newDirectiveEditor(Camera *camera, QWidget *parent, const CameraSettings &settings)
{
    auto *dialog = new RadionikSettings(parent);
    QObject::connect(dialog, &RadionikSettings::signal_direktiveTextAccepted, camera, &Camera::processRadionikText);
    dialog->setDirektiveText(settings.customDirective);
    dialog->setStandardDirektive(CameraSettings::defaultDirective());
    dialog->setAutomatischEinfuegen(settings.direktiveAutomatischEinfuegen);
    return dialog;
}
} // namespace

void Camera::on_actionRadionc_Settings_triggered()
{
    openRadionikSettings(nullptr);
}

void Camera::openRadionikSettings(QWidget *parent)
{
    // Without a parent the editor opens beside the main window and the call returns at once. With
    // one it is modal to that window, and the call returns after it closes.
    if (!parent) {
        RadionikSettings *dialog = newDirectiveEditor(this, this, m_settings);
        // The main window is the Qt parent here, so without this attribute each closed editor
        // would stay in memory until the main window goes.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
        return;
    }
    // exec() runs its own event loop, in which the parent can be destroyed and take the editor
    // with it. The QPointer is then null and the delete below does nothing, instead of deleting a
    // second time.
    QPointer<RadionikSettings> dialog = newDirectiveEditor(this, parent, m_settings);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->exec();
    delete dialog;
}

void Camera::processRadionikText(QString text, bool automatikEinfuegenDirektive)
{
    m_settings.customDirective = text;
    m_settings.direktiveAutomatischEinfuegen = automatikEinfuegenDirektive;
    // The sending page may not exist yet; the text is then kept in the settings alone.
    if (m_sendenWidget)
        m_sendenWidget->setDirektive(text);
    writeSettings();
}

// --- Maintenance -------------------------------------------------------------------------------

bool Camera::applyMaintenanceCode(const QString &text, QWidget *messageParent)
{
    QString message;
    // The text must match a mode name exactly, including case and blanks. Anything else returns
    // false before a setting is touched, which the dialog uses to stay open.
    if (text == QLatin1String(GlobalValues::kTransferModeHttps))
        message = QStringLiteral("HTTPS-Modus");
    else if (text == QLatin1String(GlobalValues::kTransferModeHttp))
        message = QStringLiteral("HTTP-Modus");
    else
        return false;
    GlobalValues::transferMode() = text;
    // The mode is set and saved before the message appears, so it is already in force while the
    // message is on show.
    writeSettings();
    PromptMessage box;
    box.parent = messageParent;
    box.text = message;
    Prompt::message(box);
    return true;
}

void Camera::on_actionMaintenance_triggered()
{
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Wartung"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *label = new QLabel(QStringLiteral("Wartung"), &dialog);
    layout->addWidget(label);
    auto *code = new QLineEdit(&dialog);
    code->setAccessibleName(tr("Wartungscode"));
    label->setBuddy(code);
    layout->addWidget(code);
    // OK takes the code as Return in the field does (Return presses the default button OK); an
    // unknown code leaves the dialog open. Cancel closes it.
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    // The signal goes to this lambda and not straight to accept(), as the button box does not
    // close a dialog by itself. Capturing the local dialog by reference holds because exec() below
    // keeps it alive while the signal can arrive.
    connect(buttons, &QDialogButtonBox::accepted, &dialog, [this, code, &dialog] {
        if (applyMaintenanceCode(code->text(), &dialog))
            dialog.accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    dialog.exec();
}

// --- About and instructions --------------------------------------------------------------------

void Camera::on_actionAbout_triggered()
{
    const QString version = QStringLiteral(" %1.%2.%3").arg(kQivoVersionMajor).arg(kQivoVersionMinor).arg(kQivoVersionPatch);
    // Just the host name, without scheme or path; the text below puts its own scheme in front.
    const QString site = instructionsUrl().host();
    const QString text =
        QStringLiteral("QiVO ") + version
        + QLatin1Char('\n') + tr("Copyright © 2026 the QiVO makers, https://%1").arg(site) + QStringLiteral("\n\n")
        + tr("The program is provided AS IS with NO WARRANTY OF ANY KIND, INCLUDING THE WARRANTY OF FITNESS FOR A "
             "PARTICULAR PURPOSE. \nThe way of getting information with this system is not accepted by orthodoxe "
             "medicine or science. \nThis project is intented to be a tool for experimenting with alternative "
             "believe systems. Use at your own risk.");
    Prompt::information(this, QStringLiteral("QiVO") + version, text);
}

QUrl Camera::instructionsUrl() const
{
    return m_settings.makerPageUrl(QStringLiteral("/anleitungen/"));
}

void Camera::openTutorials()
{
    QDesktopServices::openUrl(instructionsUrl());
}
