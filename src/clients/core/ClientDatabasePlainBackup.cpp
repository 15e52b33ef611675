/*
 * Handles the client database as plain files, with the main file and its "-wal" and "-shm"
 * neighbours treated as one set. A backup copies the set into a new folder and thins out older
 * folders only once that copy is complete. A recreation renames the set aside, copies the template
 * in and deletes the renamed files last, so up to that point the old state can be brought back by
 * renaming.
 */
#include "clients/core/ClientDatabasePlainBackup.h"

#include "app/core/Clock.h"
#include "app/core/FileWriting.h"
#include "clients/core/ClientDatabaseFile.h"
#include "clients/core/ClientDatabaseSql.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QUuid>

#include <algorithm>

namespace ClientDatabasePlainBackup {

namespace {

// Owner-only access outside Windows; on Windows the folder keeps the permissions it was created
// with.
void makeFolderPrivate(const QString &path)
{
#ifndef Q_OS_WIN
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                    | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
#else
    Q_UNUSED(path);
#endif
}

// Keeps the newest `keep` folders "<baseName>_*" directly inside `root`. Folders that are links
// are never followed or removed.
void pruneBackups(const QString &root, const QString &baseName, int keep)
{
    QDir dir(root);
    QFileInfoList folders = dir.entryInfoList({baseName + QStringLiteral("_*")},
                                              QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden);
    // Oldest first; the names carry the time stamp, so they decide between equal times.
    std::sort(folders.begin(), folders.end(), [](const QFileInfo &a, const QFileInfo &b) {
        const QDateTime ta = a.lastModified();
        const QDateTime tb = b.lastModified();
        return ta != tb ? ta < tb : a.fileName() < b.fileName();
    });
    // With 7 folders and a `keep` of 5 this removes indexes 0 and 1, the two oldest; with 5 or
    // fewer the loop does not run. A folder that cannot be removed is logged and the others are
    // still handled.
    for (qsizetype i = 0; i + keep < folders.size(); ++i) {
        if (!QDir(folders.at(i).absoluteFilePath()).removeRecursively())
            qWarning() << "createDatabaseBackup: could not remove old backup" << folders.at(i).absoluteFilePath();
    }
}

} // namespace

QStringList clientDatabaseFiles(const QString &databasePath)
{
    QStringList files;
    for (const char *suffix : {"-wal", "-shm"}) {
        const QString side = databasePath + QLatin1String(suffix);
        if (QFileInfo::exists(side))
            files << side;
    }
    files << databasePath;
    return files;
}

// Replaces character by character without merging, so "before import: A/B" becomes
// "before_import__A_B". A slash left in place would turn one folder name into a nested path.
QString cleanTag(const QString &tag)
{
    QString cleaned = tag;
    for (const QChar c : {QChar(' '), QChar(':'), QChar('/'), QChar('\\')})
        cleaned.replace(c, QLatin1Char('_'));
    return cleaned;
}

QString createBackup(const QString &backupRoot, const QString &databasePath, const QString &tag, int keep)
{
    if (!QFileInfo(backupRoot).isDir() && !QDir().mkpath(backupRoot)) {
        qWarning() << "createDatabaseBackup: failed to create backup root:" << backupRoot;
        return {};
    }
    const QString baseName = QFileInfo(databasePath).completeBaseName();
    // All values go in through a single arg() call, so a "%1" inside the tag stays plain text. The
    // random digits keep apart two backups with the same tag and millisecond.
    const QString name = QStringLiteral("%1_%2_%3_%4")
                             .arg(baseName, Clock::now().toString(QStringLiteral("yyyyMMdd_hhmmss_zzz")),
                                  cleanTag(tag), QUuid::createUuid().toString(QUuid::Id128).left(8));
    const QString folder = QDir(backupRoot).filePath(name);
    // Tested before the folder is made, so a missing source leaves no empty backup folder.
    if (!QFileInfo::exists(databasePath)) {
        qWarning() << "createDatabaseBackup: source db does not exist:" << databasePath;
        return {};
    }
    if (!QDir().mkpath(folder)) {
        qWarning() << "createDatabaseBackup: failed to create backup directory:" << folder;
        return {};
    }
    // Set before the first copy, so the files do not lie in a more widely readable folder in the
    // meantime.
    makeFolderPrivate(folder);
    for (const QString &file : clientDatabaseFiles(databasePath)) {
        // A side file can vanish between listing and copying, since SQLite removes it when the
        // last connection closes.
        if (!QFileInfo::exists(file))
            continue;
        const QString target = QDir(folder).filePath(QFileInfo(file).fileName());
        if (!FileWriting::copy(file, target, FileWriting::Existing::Keep).isEmpty()) {
            qWarning() << "createDatabaseBackup: copy failed from" << file << "to" << target;
            QDir(folder).removeRecursively();
            return {};
        }
        ClientDatabaseMigration::makeFileOwnerWritable(target);
    }
    // Runs only after a complete copy, so a failed backup costs no older one. The new folder
    // counts towards `keep`; 0 or less keeps everything.
    if (keep > 0)
        pruneBackups(backupRoot, baseName, keep);
    return folder;
}

RecreateResult replaceWithTemplate(const QString &databasePath, QString *blockingFile)
{
    if (blockingFile)
        blockingFile->clear();
    // One stamp for the whole set, so files moved aside together can be recognised by their common
    // ending.
    const QString suffix =
        QStringLiteral(".recreate_") + Clock::now().toString(QStringLiteral("yyyyMMdd_hhmmss_zzz"));

    // The main file first: while it stays, its write-ahead log must stay beside it.
    QStringList files{databasePath};
    for (const char *side : {"-wal", "-shm"})
        files << databasePath + QLatin1String(side);

    QList<QPair<QString, QString>> movedAside;  // original, aside
    // Undoes the renames in reverse order, the main file last. Whatever holds an original name by
    // then is removed first, because QFile::rename does not overwrite. A failure is logged and the
    // remaining files are still tried.
    const auto putBack = [&movedAside] {
        for (auto it = movedAside.crbegin(); it != movedAside.crend(); ++it) {
            if (QFileInfo::exists(it->first) && !QFile::remove(it->first))
                qWarning() << "Could not clear the way to put back" << it->first;
            if (!QFile::rename(it->second, it->first))
                qWarning() << "Could not put back" << it->second << "as" << it->first;
        }
    };

    for (const QString &file : files) {
        // exists() follows links and reports a broken one as absent, yet it still occupies the
        // name; the link test makes sure it is moved aside too.
        if (!QFileInfo::exists(file) && !QFileInfo(file).isSymLink())
            continue;
        const QString aside = file + suffix;
        if (!QFile::rename(file, aside)) {
            putBack();
            if (blockingFile)
                *blockingFile = file;
            return RecreateResult::FileNotRemoved;
        }
        movedAside.append({file, aside});
    }

    if (!FileWriting::copy(ClientDatabaseMigration::clientDatabaseTemplateResource(), databasePath,
                           FileWriting::Existing::Keep)
             .isEmpty()) {
        putBack();
        return RecreateResult::NotInstalled;
    }
    ClientDatabaseMigration::makeFileOwnerWritable(databasePath);
    // The new database is in place by now, so an old file that cannot be deleted only causes a
    // warning and the result stays Recreated.
    for (const auto &[original, aside] : movedAside) {
        if (!QFile::remove(aside))
            qWarning() << "The replaced client database file stays beside the new one:" << aside;
    }
    return RecreateResult::Recreated;
}

} // namespace ClientDatabasePlainBackup
