/*
 * Scans and copies folder trees for the backup, and copies folders for the installers, all through
 * the same entry walk. The backup scan and copy recurse with one shared progress record and the
 * original root, so counts run on across subfolders and exclusion keys keep their meaning at every
 * depth. A callback that returns false stops the run, and the false result passes up through the
 * recursion with the failure record filled where the run stopped. The installers' copy has neither
 * progress nor exclusions.
 */
#include "mainwindow/core/BackupCopy.h"

#include "app/core/FileWriting.h"
#include "app/core/FolderWalk.h"
#include "mainwindow/core/BackupText.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>

#include <cerrno>

namespace {

using BackupText::tr;

QString cancelledText()
{
    return tr("Backup wurde abgebrochen.");
}

// Sets every field, so a record used before keeps no old `cancelled` flag or path.
void fail(BackupFailure *failure, const QString &source, const QString &target, const QString &message,
          bool cancelled = false)
{
    if (!failure)
        return;
    failure->sourcePath = source;
    failure->targetPath = target;
    failure->message = message;
    failure->cancelled = cancelled;
}

// Entries that are neither files nor folders are not walked.
bool walkable(const QFileInfo &info)
{
    // Both tests follow symbolic links, so a link to a file counts as that file.
    return info.isDir() || info.isFile();
}

} // namespace

// Exclusion lists must hold keys in exactly this form, because they are compared as case-sensitive
// text. For the root "/data", "/data/Logs/x.txt" gives "Logs/x.txt"; an excluded "Logs/" would
// match nothing, "Logs" does.
QString BackupCopy::relativeKey(const QString &root, const QString &path)
{
    return QDir::cleanPath(QDir(root).relativeFilePath(path));
}

QFileInfoList BackupCopy::walkEntries(const QString &folder, bool includeHidden)
{
    QDir::Filters filters = QDir::AllEntries | QDir::NoDotAndDotDot;
    if (includeHidden)
        filters |= QDir::Hidden | QDir::System;
    // Links to folders are followed only as FolderWalk allows, below this folder.
    QFileInfoList entries = FolderWalk(folder).entries(folder, filters, QDir::Unsorted);
    // On Unix the System filter also lists pipes, sockets and dangling links, which are dropped
    // here before a caller could try to open them.
    entries.removeIf([](const QFileInfo &info) { return !walkable(info); });
    return entries;
}

// Adds to what `stats` already holds, so the caller starts with a zeroed record. A folder with a
// 10-byte file and a subfolder holding a 5-byte file gives 3 entries, 2 files and 15 bytes; the
// start folder itself is not counted.
bool BackupCopy::collectBackupFiles(const QString &folder, const QStringList &excluded, const QString &root,
                                    BackupScanStats *stats, const BackupScanCallback &callback,
                                    BackupFailure *failure)
{
    if (!QFileInfo(folder).isDir()) {
        fail(failure, folder, QString(), tr("Quellordner nicht gefunden."));
        return false;
    }
    BackupScanStats local;
    BackupScanStats *s = stats ? stats : &local;
    const QFileInfoList entries = walkEntries(folder);
    for (const QFileInfo &entry : entries) {
        // Skipping a folder here also leaves out everything below it, as it is never entered.
        if (excluded.contains(relativeKey(root, entry.absoluteFilePath())))
            continue;
        ++s->entryCount;
        // The callback sees this entry counted, but its bytes and file count not yet added.
        if (callback && !callback(*s)) {
            fail(failure, entry.absoluteFilePath(), QString(), cancelledText(), true);
            return false;
        }
        if (entry.isDir()) {
            // Passes `s`, not `stats`, so the callback gets running totals even when the caller
            // gave no record.
            if (!collectBackupFiles(entry.absoluteFilePath(), excluded, root, s, callback, failure))
                return false;
        } else {
            s->totalBytes += entry.size();
            ++s->fileCount;
        }
    }
    return true;
}

bool BackupCopy::copyDirectoryWithProgress(const QString &source, const QString &target, const QStringList &excluded,
                                           const QString &root, BackupCopyProgress *progress,
                                           const BackupCopyCallback &callback, BackupFailure *failure,
                                           const BackupFileCopy &copyFile)
{
    if (!QFileInfo(source).isDir()) {
        fail(failure, source, target, tr("Quellordner nicht gefunden."));
        return false;
    }
    // Succeeds for a folder that already exists, and creates empty source folders too. Files
    // already in the target that the source lacks stay there.
    if (!QDir().mkpath(target)) {
        fail(failure, source, target, tr("Zielordner konnte nicht erstellt werden."));
        return false;
    }
    BackupCopyProgress local;
    BackupCopyProgress *p = progress ? progress : &local;
    const QFileInfoList entries = walkEntries(source);
    for (const QFileInfo &entry : entries) {
        const QString from = entry.absoluteFilePath();
        if (excluded.contains(relativeKey(root, from)))
            continue;
        const QString to = QDir(target).filePath(entry.fileName());
        if (entry.isDir()) {
            if (!copyDirectoryWithProgress(from, to, excluded, root, p, callback, failure, copyFile))
                return false;
            continue;
        }
        // Either copy adds its own bytes to `p`; the file count is raised below, once the file is
        // done.
        const bool copied = copyFile ? copyFile(from, to, p, callback, failure)
                                     : copyFileWithProgress(from, to, p, callback, failure);
        if (!copied) {
            // A given `copyFile` may leave the record incomplete, so the paths are set here and a
            // missing message is filled in. Its `cancelled` flag is left as it stands.
            if (failure) {
                failure->sourcePath = from;
                failure->targetPath = to;
                if (failure->message.trimmed().isEmpty())
                    failure->message = tr("Datei konnte nicht kopiert werden.");
            }
            return false;
        }
        ++p->copiedFiles;
        // Reports the finished file, which for an empty one is the first report. A cancel here
        // leaves the files copied so far in the target.
        if (callback && !callback(*p)) {
            fail(failure, from, to, cancelledText(), true);
            return false;
        }
    }
    return true;
}

bool BackupCopy::copyFileWithProgress(const QString &source, const QString &target, BackupCopyProgress *progress,
                                      const BackupCopyCallback &callback, BackupFailure *failure)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        fail(failure, source, target, FileWriting::readReasonText(in.errorString()));
        return false;
    }
    BackupCopyProgress local;
    BackupCopyProgress *p = progress ? progress : &local;
    // Through the checked write: the copy replaces an older one of its name only when whole,
    // and a failed or cancelled copy leaves nothing of itself.
    QString reason;
    bool cancelled = false;
    const QString written = FileWriting::write(target, [&](QIODevice &out) -> QString {
        if (auto *file = qobject_cast<QFileDevice *>(&out))
            file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                 | QFileDevice::WriteUser);
        for (;;) {
            const QByteArray chunk = in.read(kChunkSize);
            // An empty chunk is the end of the file unless the device reports an error; returning
            // the empty text tells the write to keep the copy.
            if (chunk.isEmpty()) {
                if (in.error() != QFileDevice::NoError)
                    return reason = FileWriting::readReasonText(in.errorString());
                return QString();
            }
            // Cleared so that a value left by an earlier call is not taken for the cause; if it
            // stays 0, the device's own text is used.
            errno = 0;
            if (out.write(chunk) != chunk.size())
                return reason = errno != 0 ? FileWriting::reasonText(errno) : FileWriting::reasonText(out.errorString());
            // Not taken back when the copy later fails or is cancelled, so the count may include
            // bytes of a dropped file.
            p->copiedBytes += chunk.size();
            if (callback && !callback(*p)) {
                cancelled = true;
                return reason = cancelledText();
            }
        }
    });
    if (!written.isEmpty()) {
        // `reason` is set when reading, writing or the callback stopped the copy. If it is empty,
        // the write failed outside the loop and its own text is used.
        fail(failure, source, target, reason.isEmpty() ? written : reason, cancelled);
        return false;
    }
    setOwnerReadWrite(target);
    return true;
}

bool BackupCopy::copyDirectoryFiles(const QString &fromDir, const QString &toDir, bool coverFileIfExist)
{
    QDir target(toDir);
    // mkdir creates a single level, so the parent of `toDir` must already exist.
    if (!target.exists() && !target.mkdir(target.absolutePath()))
        return false;
    // Unlike the backup walks, this one leaves out hidden and system entries.
    const QFileInfoList entries = walkEntries(fromDir, false);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir()) {
            if (!copyDirectoryFiles(entry.filePath(), target.filePath(entry.fileName()), coverFileIfExist))
                return false;
            continue;
        }
        const QString to = target.filePath(entry.fileName());
        const QString copied = FileWriting::copy(
            entry.filePath(), to, coverFileIfExist ? FileWriting::Existing::Replace : FileWriting::Existing::Keep);
        if (!copied.isEmpty()) {
            qDebug() << "Copy failed:" << entry.fileName();
            return false;
        }
        // Gives the copy write permission even where its source is read-only, as resource files
        // are. A failure is logged but does not stop the copying.
        const bool permissions = setOwnerReadWrite(to);
        qDebug() << "Copy success:" << entry.fileName() << permissions;
    }
    return true;
}

// Replaces the whole permission set instead of adding to it: on Unix a file with 0755 ends at
// 0600, losing its execute bits as well.
bool BackupCopy::setOwnerReadWrite(const QString &path)
{
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                           | QFileDevice::WriteUser);
}
