/*
 * Reads, stores and checks the folder for client database backups. Loading and saving share one
 * settings key and the same clean-up of the path, so a saved folder compares equal to the one in
 * force. The check only judges a folder by its path and stores nothing; saving does not call it.
 */
#include "clients/core/ClientBackupRoot.h"

#include "app/core/SettingsFile.h"
#include "clients/core/ClientDatabaseBackup.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

const char kGroup[] = "ClientDatabaseMaintenance";
const char kKey[] = "backupRootPath";

QString cleanedFolder(const QString &folder)
{
    const QString trimmed = folder.trimmed();
    return trimmed.isEmpty() ? QString() : QDir::cleanPath(trimmed);
}

QString comparablePath(const QString &path)
{
    // The canonical path is empty for a folder that does not exist, so the absolute path stands
    // in.
    QString resolved = QFileInfo(path).canonicalFilePath();
    if (resolved.isEmpty())
        resolved = QDir(path).absolutePath();
    return QDir::cleanPath(resolved);
}

} // namespace

QString loadBackupRootPath()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(kGroup));
    const QString stored = cleanedFolder(settings.value(QLatin1String(kKey)).toString());
    return stored.isEmpty() ? ClientDatabaseMigration::defaultClientBackupRoot() : stored;
}

QString saveBackupRootPath(const QString &folder)
{
    const QString cleaned = cleanedFolder(folder);
    // Choosing the default while none is stored writes nothing, so the default stays in force. An
    // empty result here means nothing was written.
    if (cleaned.isEmpty() || cleaned == QLatin1String(".") || cleaned == loadBackupRootPath())
        return QString();
    SettingsFile settings = SettingsFile::nativeStore();
    settings.beginGroup(QLatin1String(kGroup));
    settings.setValue(QLatin1String(kKey), cleaned);
    return settings.save();
}

bool isSameOrInsidePath(const QString &path, const QString &folder)
{
    const QString a = comparablePath(path);
    const QString b = comparablePath(folder);
    if (a.compare(b, Qt::CaseInsensitive) == 0)
        return true;
    // The closing slash keeps /data/db2 from counting as inside /data/db; a root such as "/"
    // already has it.
    const QString prefix = b.endsWith(QLatin1Char('/')) ? b : b + QLatin1Char('/');
    return a.startsWith(prefix, Qt::CaseInsensitive);
}

BackupRootProblem backupRootProblem(const QString &folder, const QString &databasePath)
{
    const QString cleaned = cleanedFolder(folder);
    if (cleaned.isEmpty() || cleaned == QLatin1String("."))
        return BackupRootProblem::Missing;
    const QString databaseFolder = QDir::cleanPath(QFileInfo(databasePath).absolutePath());
    // Checked both ways: with the database in /data/db, both /data/db/backup and /data overlap,
    // while /data/backup does not.
    if (isSameOrInsidePath(cleaned, databaseFolder) || isSameOrInsidePath(databaseFolder, cleaned))
        return BackupRootProblem::OverlapsDatabase;
    return BackupRootProblem::None;
}
