#pragma once

#include "mainwindow/core/BackupRecords.h"

#include <QFileInfoList>
#include <QString>
#include <QStringList>

// Folder walks of the full backup (scan and copy with progress and cancel) and the plain
// folder copy of the first-start installers. Walks list hidden and system entries and skip
// symbolic links to folders and entries that are neither a file nor a folder (dangling links,
// sockets, pipes), so a link cycle cannot hang them and a pipe cannot block a read. Copies
// get read and write permission for their owner only.
class BackupCopy
{
public:
    // The entry's path relative to `root`, cleaned (forward slashes, no "." or "..").
    static QString relativeKey(const QString &root, const QString &path);
    // The entries a walk visits, in the file system's order.
    static QFileInfoList walkEntries(const QString &folder, bool includeHidden = true);

    // Scans `folder` recursively; entries whose relative key (against `root`) is in `excluded`
    // are skipped without counting. Null records and an empty callback are allowed.
    static bool collectBackupFiles(const QString &folder, const QStringList &excluded, const QString &root,
                                   BackupScanStats *stats, const BackupScanCallback &callback,
                                   BackupFailure *failure);
    // Copies `source` into `target` recursively with the same exclusion rule. Each file goes
    // through `copyFile` when one is given, else through copyFileWithProgress.
    static bool copyDirectoryWithProgress(const QString &source, const QString &target, const QStringList &excluded,
                                          const QString &root, BackupCopyProgress *progress,
                                          const BackupCopyCallback &callback, BackupFailure *failure,
                                          const BackupFileCopy &copyFile = {});
    // Copies one file in chunks of 1 MiB through the checked write: an existing target is
    // replaced only by the whole copy; after a failure or a cancel it stays as it was.
    static bool copyFileWithProgress(const QString &source, const QString &target, BackupCopyProgress *progress,
                                     const BackupCopyCallback &callback, BackupFailure *failure);

    // The installers' folder copy: creates `toDir`, copies `fromDir` recursively without
    // overwriting (with `coverFileIfExist` an existing file is replaced), stops with false
    // at the first failed copy. Works on resource folders (":/...") too.
    static bool copyDirectoryFiles(const QString &fromDir, const QString &toDir, bool coverFileIfExist);

    // Read and write for the owner, nothing for anyone else.
    static bool setOwnerReadWrite(const QString &path);

    static constexpr qint64 kChunkSize = 1024 * 1024;
};
