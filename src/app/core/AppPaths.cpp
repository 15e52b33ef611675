/*
 * Builds the program's paths as text from the user's documents folder: dataFolder() hangs below
 * it, folder() adds a relative name, and the file paths add a file name to the settings folder.
 * Nothing is cached, so each call asks QStandardPaths again. Only ensureFolder() and
 * ensureAllFolders() create folders; whoever writes to one of the other paths needs its folder to
 * exist already.
 */
#include "app/core/AppPaths.h"

#include <QDir>
#include <QStandardPaths>

QString AppPaths::documentsLocation()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString AppPaths::dataFolder()
{
    return documentsLocation() + QStringLiteral("/Qivo");
}

QString AppPaths::relativeName(Folder which)
{
    // Without a default case, compilers can warn when a new Folder value has no name here.
    switch (which) {
    case Folder::Settings: return QStringLiteral("Settings");
    case Folder::Databases: return QStringLiteral("Databases");
    case Folder::Clients: return QStringLiteral("Clients");
    case Folder::Tests: return QStringLiteral("Tests");
    case Folder::Sessions: return QStringLiteral("Sessions");
    case Folder::Ablagen: return QStringLiteral("Ablagen");
    case Folder::AblagenAutosave: return QStringLiteral("Ablagen/Automatische Speicherungen");
    case Folder::AblagenDrafts: return QStringLiteral("Ablagen/Drafts");
    case Folder::AblagenRecovery: return QStringLiteral("Ablagen/Recovery");
    case Folder::DestinationTargetFiles: return QStringLiteral("Destination_Target_Files");
    case Folder::Levels: return QStringLiteral("Ebenen_Levels");
    case Folder::Templates: return QStringLiteral("Templates");
    case Folder::Textblocks: return QStringLiteral("Templates/Textblocks");
    case Folder::ColourSystems: return QStringLiteral("Symbol_Farb_Systeme");
    case Folder::ImageAnalysisPresets: return QStringLiteral("Bildanalyse_Voreinstellungen");
    case Folder::ImageAnalysisHistory: return QStringLiteral("Bildanalyse_Verlaeufe");
    case Folder::RadionicPictures: return QStringLiteral("Radionikbilder");
    case Folder::Spreadsheets: return QStringLiteral("Excel-Dateien");
    case Folder::Videos: return QStringLiteral("Videos");
    case Folder::Backups: return QStringLiteral("Backups");
    }
    // Reached only for a number outside the enum; folder() then yields the data folder with a
    // trailing slash.
    return QString();
}

QString AppPaths::folder(Folder which)
{
    return dataFolder() + QLatin1Char('/') + relativeName(which);
}

QString AppPaths::ensureFolder(Folder which)
{
    const QString path = folder(which);
    // mkpath() also succeeds when the folder is already there, so repeated calls do no harm.
    return QDir().mkpath(path) ? path : QString();
}

bool AppPaths::ensureAllFolders()
{
    bool ok = true;
    // Walks the enum by number, so Settings must stay first, Backups last and the values without
    // gaps. A folder added after Backups would be left out. ensureFolder() stands before "&& ok"
    // so that one failure does not keep the remaining folders from being created.
    for (int i = int(Folder::Settings); i <= int(Folder::Backups); ++i)
        ok = !ensureFolder(Folder(i)).isEmpty() && ok;
    return ok;
}

QString AppPaths::settingsFilePath()
{
    return folder(Folder::Settings) + QStringLiteral("/qivoSettings.conf");
}

QString AppPaths::logFilePath()
{
    return folder(Folder::Settings) + QStringLiteral("/qivo.log");
}

QString AppPaths::crashReportPath()
{
    return folder(Folder::Settings) + QStringLiteral("/crash_report.log");
}

QString AppPaths::crashMarkerPath()
{
    return folder(Folder::Settings) + QStringLiteral("/running.lock");
}

QString AppPaths::shareableCrashReportPath()
{
    return folder(Folder::Settings) + QStringLiteral("/qivo_crash_report_email.txt");
}

QString AppPaths::instanceLockPath()
{
    const QString name = QStringLiteral("dorenta.qivo.lock");
#ifdef Q_OS_UNIX
    // Qt checks the runtime folder (this user's, 0700) and creates it when missing; without
    // the variable it would make one up in /tmp, so then the settings folder serves.
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // Empty when Qt finds the runtime folder unusable; the settings folder below then serves
        // as well.
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (!runtime.isEmpty())
            return runtime + QLatin1Char('/') + name;
    }
    return folder(Folder::Settings) + QLatin1Char('/') + name;
#else
    return QDir::temp().absoluteFilePath(name);
#endif
}
