#pragma once

#include "mainwindow/core/BackupRecords.h"

#include <QString>
#include <QStringList>

#include <functional>

// One full backup of the data folder: the folder checks, then in a private temporary working
// folder the scan, the copy, the manifest, the free-space check of the target and the ZIP.
// Every SQLite database is copied as one consistent state and checked (BackupDatabase). The
// caller shows the progress and the notice; success means the complete archive exists under
// its final name. A run that does not succeed leaves no archive, and removes a target folder it
// created itself when that is still empty. The working folder of the run, and those that
// earlier runs left (a killed program), are removed aside (BackupStaging): the run does not
// wait for it. The run needs no window: the caller may run it on a thread of its own.
class FullBackup
{
public:
    struct Notice
    {
        enum Kind { None, Information, Warning, Critical };
        Kind kind = None;
        QString text;
    };
    // Moves the progress to `value` (0..1000, -1 keeps it) with `label` (null keeps it) and lets
    // the user react; returns false when the user cancelled. Called on the run's thread.
    using Progress = std::function<bool(int value, const QString &label)>;

    FullBackup(const QString &dataFolder, const QString &targetFolder);
    ~FullBackup();
    FullBackup(const FullBackup &) = delete;
    FullBackup &operator=(const FullBackup &) = delete;

    // The checks before any progress is shown: the data folder exists, the target exists or
    // can be made, and lies outside the data folder.
    bool checkFolders();
    // The run itself; false after a failure or a cancel, with the notice to show.
    bool run(const Progress &progress);

    const Notice &notice() const { return m_notice; }
    bool succeeded() const { return m_succeeded; }
    // Set once the run has named its archive.
    const QString &archivePath() const { return m_archivePath; }
    // The message that names the archive after success.
    QString successText() const;
    // Databases (paths below the data folder) that were damaged already at their place; the
    // archive holds them as they are.
    const QStringList &damagedDatabases() const { return m_damagedDatabases; }

    // <Documents>/Qivo_Backup, beside the data folder.
    static QString defaultTargetFolder();
    // The trimmed folder, or the default target when that is blank.
    static QString effectiveTargetFolder(const QString &targetFolder);
    // Empty for a blank text, otherwise the cleaned absolute path.
    static QString normalizedPath(const QString &path);
    // True when `candidate` is the data folder or lies below it (both normalised).
    static bool isInsideDataFolder(const QString &candidate, const QString &dataFolder);
    // Relative paths left out of every backup: the crash marker of the running program.
    static QStringList excludedPaths();

    // Estimated need of the target volume: content plus 64 MiB, at least 128 MiB.
    static qint64 requiredBytes(qint64 contentBytes);

private:
    bool stop(Notice::Kind kind, const QString &text);
    // One file of the copy: a database through BackupDatabase, its journal files left to it,
    // every other file as it is.
    bool copyFile(const QString &source, const QString &target, BackupCopyProgress *progress,
                  const BackupCopyCallback &callback, BackupFailure *failure);

    QString m_dataFolder;
    QString m_targetFolder;
    QString m_archivePath;
    bool m_createdTarget = false;
    bool m_succeeded = false;
    Notice m_notice;
    QStringList m_damagedDatabases;
};
