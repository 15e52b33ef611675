#include "app/Startup.h"

#include "app/AppTheme.h"
#include "app/ExitOnSignal.h"
#include "app/Prompt.h"
#include "app/QivoApplication.h"
#include "app/RecoveryDialog.h"
#include "app/SettingsFailureNotice.h"
#include "app/StartupSplashGuard.h"
#include "app/core/AppIdentity.h"
#include "app/core/AppPaths.h"
#include "app/core/AppTypography.h"
#include "app/core/CrashHandler.h"
#include "app/core/CrashMarker.h"
#include "app/core/LogFile.h"
#include "app/core/PlatformEnvironment.h"
#include "app/core/PrivateData.h"
#include "app/core/QtTranslations.h"
#include "app/core/ProgramEnd.h"
#include "app/core/StartQuestions.h"
#include "app/core/TerminationSignals.h"
#include "editor/core/ImportReplacement.h"
#include "imageanalysis/core/TemplateInstaller.h"
#include "mainwindow/Camera.h"
#include "mainwindow/core/BackupStaging.h"
#include "mainwindow/core/CameraSettings.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QLocale>
#include <QLockFile>
#include <QPainter>
#include <QPointer>
#include <QSplashScreen>
#include <QSvgRenderer>
#include <QTranslator>

namespace {

const char *const kFontFiles[] = {
    ":/fonts/Inter/static/Inter-Regular.ttf",
    ":/fonts/Inter/static/Inter-Bold.ttf",
    ":/fonts/Roboto/Roboto-Regular.ttf",
    ":/fonts/Roboto/Roboto-Bold.ttf",
};

// Registers the embedded fonts and chooses the UI family.
void loadFonts()
{
    bool interAvailable = false;
    for (const char *file : kFontFiles) {
        const QString path = QString::fromLatin1(file);
        const int id = QFontDatabase::addApplicationFont(path);
        if (id < 0) {
            qDebug() << "Failed to load font:" << path;
            continue;
        }
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.contains(QStringLiteral("Inter"), Qt::CaseInsensitive))
            interAvailable = true;
    }
    QString family = QStringLiteral("Inter");
    if (!interAvailable) {
        const QString system = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family().trimmed();
        if (!system.isEmpty())
            family = system;
        qWarning() << "Inter font unavailable, fallback to system UI font:" << family;
    }
    setUiFontFamily(family);
    installFormFontSubstitutions();
}

void applyTypographyAtStart(QApplication &app)
{
    const QString settingsFile = appSettingsFilePath();
    QDir().mkpath(QFileInfo(settingsFile).absolutePath());
    const double scale = readFontScale(settingsFile);
    try {
        applyAppTypography(&app, scale);
    } catch (...) {
        qWarning() << "Typography apply failed; fallback to system font and empty stylesheet.";
        app.setStyleSheet(QString());
        QApplication::setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    }
    qDebug() << "App font:" << QApplication::font() << "scale:" << scale << "family:" << uiFontFamily();
}

} // namespace

QPixmap startupSplashPixmap()
{
    QImage logo(1022, 1024, QImage::Format_ARGB32_Premultiplied);
    logo.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/images/qivo_logo.svg"));
    QPainter painter(&logo);
    renderer.render(&painter);
    painter.end();
    return QPixmap::fromImage(logo.scaled(200, 200, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void showSecondInstanceBox()
{
    // The box comes before the main window, which installs the program's translation: it
    // speaks the practitioner's language (German unless English was chosen) by itself.
    QTranslator translation;
    if (CameraSettings::read(AppPaths::settingsFilePath()).currentLanguage != QLatin1String("english")
        && translation.load(QStringLiteral(":/qivo_en.qm")))
        QCoreApplication::installTranslator(&translation);
    PromptMessage message;
    message.icon = QMessageBox::Warning;
    message.text = QCoreApplication::translate(
        "Startup", "The application is already running.\nAllowed to run only one instance of the application.");
    Prompt::message(message);
    QCoreApplication::removeTranslator(&translation);
}

int qivoMain(int &argc, char **argv)
{
    // Before the first folder is made: the data folder holds client data.
    restrictNewFilesToOwner();
    makeDataFolderPrivate();
    installCrashHandlers();
    disablePlatformDarkMode();
    QivoApplication app(argc, argv);
    registerApplicationIdentity();
    requestLightColourScheme();
    initLogFile();
    SettingsFailureNotice::install();
    // Dates, weekdays and numbers read German whatever the machine's language; Qt's own dialogs
    // speak German from the first box on (the main window's language switch takes them away
    // again for the English display).
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QtTranslations::installGerman();
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, &removeCrashMarker);

    loadFonts();
    applyTypographyAtStart(app);
    installBuiltinTemplates();
    QDir().mkpath(AppPaths::folder(AppPaths::Folder::Settings));

    QLockFile instanceLock(AppPaths::instanceLockPath());
    if (!instanceLock.tryLock(100)) {
        showSecondInstanceBox();
        return 1;
    }

    // This instance alone works on the data folder now: what a killed spreadsheet import left
    // beside the databases goes.
    for (const QString &leftover : ImportReplacement::removeLeftovers(AppPaths::folder(AppPaths::Folder::Databases)))
        qDebug() << "Rest eines abgebrochenen Excel-Imports entfernt:" << leftover;
    // The working folders a killed backup left (copies of the data folder) go aside.
    BackupStaging::removeLeftovers();

    // From here on a termination signal ends the program like the menu's Exit, and a closed
    // main window ends it whatever box is still open.
    TerminationSignals terminationSignals;
    ExitOnSignal exitOnSignal;
    QObject::connect(&terminationSignals, &TerminationSignals::received, &exitOnSignal, &ExitOnSignal::request);
    QObject::connect(&exitOnSignal, &ExitOnSignal::closed, &app, [] { QCoreApplication::exit(0); });

    const QPixmap splashPicture = startupSplashPixmap();
    QSplashScreen splash(splashPicture, Qt::WindowStaysOnTopHint);
    splash.show();
    splash.raise();
    splash.activateWindow();
    QCoreApplication::processEvents();

    // The guard stays until the splash has closed: the main window's first paint, which
    // finish() waits for, completes the window and may show the first start's box.
    StartupSplashGuard guard(&splash);
    app.installEventFilter(&guard);
    Camera mainWindow(nullptr);
    exitOnSignal.watch(&mainWindow);
    splash.finish(&mainWindow);
    app.removeEventFilter(&guard);

    RecoveryDialog recovery(nullptr);
    QObject::connect(&recovery, &RecoveryDialog::recoveryFilesSelected, &mainWindow, &Camera::handleRecoveryFiles);
    if (crashMarkerExists()) {
        qDebug() << "Achtung: Programm ist letztes Mal abgestürzt!";
        // Asked with the start's other questions once the main window stands; the backup
        // prompts come after them. A program already ending offers nothing; the report stays
        // until a dialog showed it, and so it does when the window was closed before it stood.
        const StartQuestions::Step ofTheStart;
        StartQuestions::ask([shown = QPointer<RecoveryDialog>(&recovery)] {
            if (!shown || ProgramEnd::isUnderway())
                return;
            shown->exec();
            QFile::remove(crashReportFilePath());
        });
    } else {
        qDebug() << "lockFileAbsturz existiert nicht";
    }

    // Settings that the last run could not save are told with the start's questions.
    SettingsFailureNotice::showLastRun(&mainWindow);

    writeCrashMarker();
    exitOnSignal.armForEventLoop(&mainWindow);
    const int result = QApplication::exec();
    removeCrashMarker();
    return result;
}
