#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <functional>

// The backup archive: its name, the manifest "backup_manifest.json" and the ZIP packed in
// process from the staged copy of the data folder. The archive is written under a temporary
// name in the target folder and takes its final name only when it is complete.
class BackupArchive
{
public:
    enum class Result { Ok, Cancelled, Failed };
    // Bytes packed so far and in all; return false to cancel.
    using Progress = std::function<bool(qint64 packed, qint64 total)>;

    // "5.2.11"
    static QString versionText();
    // The platform word of the archive name.
    static QString platformName();
    // "QivoBackup_<version>_<yyyy-MM-dd_HH-mm-ss>_<host, made safe>_<platform>.zip"
    static QString archiveFileName(const QDateTime &now, const QString &hostName);

    static QJsonObject manifest(const QDateTime &now, const QString &dataFolder, const QString &hostName,
                                const QString &platform);
    // Writes the manifest into `folder` atomically, indented; false when it could not be saved.
    static bool writeManifest(const QString &folder, const QJsonObject &manifest);

    // Packs `folder` (its name becomes the archive's single root folder) into `archivePath`.
    // Folder walks follow BackupCopy's rules. On Failed, `details` says why. Nothing is left at
    // `archivePath` or beside it unless the result is Ok.
    static Result pack(const QString &folder, const QString &archivePath, const Progress &progress,
                       QString *details);
};
