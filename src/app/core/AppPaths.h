#pragma once

#include <QString>

// The one place that knows where Qivo keeps its data: the folder "Qivo" in the user's
// documents folder, its subfolders and the files of the application core.
class AppPaths
{
public:
    enum class Folder {
        Settings,
        Databases,
        Clients,
        Tests,
        Sessions,
        Ablagen,
        AblagenAutosave,   // Ablagen/Automatische Speicherungen
        AblagenDrafts,     // Ablagen/Drafts
        AblagenRecovery,   // Ablagen/Recovery
        DestinationTargetFiles,
        Levels,            // Ebenen_Levels
        Templates,
        Textblocks,        // Templates/Textblocks
        ColourSystems,     // Symbol_Farb_Systeme
        ImageAnalysisPresets,  // Bildanalyse_Voreinstellungen
        ImageAnalysisHistory,  // Bildanalyse_Verlaeufe
        RadionicPictures,  // Radionikbilder
        Spreadsheets,      // Excel-Dateien
        Videos,
        Backups,
    };

    // Qt's writable documents location.
    static QString documentsLocation();
    // <Documents>/Qivo
    static QString dataFolder();
    // The path of a subfolder of the data folder (not created).
    static QString folder(Folder which);
    // The folder's name relative to the data folder, e.g. "Ablagen/Recovery".
    static QString relativeName(Folder which);
    // Creates the folder with all missing parents; returns its path, or an empty string when
    // it cannot be created.
    static QString ensureFolder(Folder which);
    // Creates the data folder and every subfolder; false when one could not be created.
    static bool ensureAllFolders();

    // <Documents>/Qivo/Settings/qivoSettings.conf (INI)
    static QString settingsFilePath();
    // <Documents>/Qivo/Settings/qivo.log
    static QString logFilePath();
    // <Documents>/Qivo/Settings/crash_report.log
    static QString crashReportPath();
    // <Documents>/Qivo/Settings/running.lock
    static QString crashMarkerPath();
    // <Documents>/Qivo/Settings/qivo_crash_report_email.txt
    static QString shareableCrashReportPath();

    // The single-instance lock "dorenta.qivo.lock", one per user: in the user's runtime folder
    // when $XDG_RUNTIME_DIR is set and usable, else in the settings folder; on Windows in the
    // user's temporary folder.
    static QString instanceLockPath();
};
