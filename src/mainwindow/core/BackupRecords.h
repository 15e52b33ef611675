#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// Records of a full backup of the data folder: the scan's statistics, the copy's progress and
// the reason a step stopped, and the backup settings the settings dialog edits.

struct BackupScanStats
{
    qint64 totalBytes = 0;  // sum of the sizes of all files found
    int fileCount = 0;      // files found
    int entryCount = 0;     // files and folders visited (raised before each callback)
};

struct BackupCopyProgress
{
    qint64 totalBytes = 0;
    qint64 copiedBytes = 0;
    int totalFiles = 0;
    int copiedFiles = 0;
};

struct BackupFailure
{
    QString sourcePath;
    QString targetPath;
    QString message;
    bool cancelled = false;
};

// Return false to stop because the user cancelled.
using BackupScanCallback = std::function<bool(const BackupScanStats &)>;
using BackupCopyCallback = std::function<bool(const BackupCopyProgress &)>;
// Copies one file of a folder copy in place of the plain copy, with the same records and rules.
using BackupFileCopy = std::function<bool(const QString &source, const QString &target, BackupCopyProgress *progress,
                                          const BackupCopyCallback &callback, BackupFailure *failure)>;

// What the main window and the backup settings dialog exchange.
struct BackupSettings
{
    bool enabled = false;
    QString interval = QStringLiteral("weekly");
    QString targetFolder;
    QDateTime lastSuccessfulAt;
    QString lastArchivePath;
};
