/*
 * Gathers the locations that client database maintenance needs in one struct: they come from
 * AppPaths, except the backup root, which the caller passes in.
 */
#include "clients/core/ClientDatabasePaths.h"

#include "app/core/AppPaths.h"

#include <QDir>

ClientDatabasePaths ClientDatabasePaths::forDataFolder(const QString &backupRoot)
{
    ClientDatabasePaths paths;
    paths.databasePath = clientDatabaseFilePath();
    const QString root = backupRoot.trimmed();
    // Trimmed, then cleaned: " /data//old/ " becomes "/data/old".
    paths.backupRoot = root.isEmpty() ? QString() : QDir::cleanPath(root);
    paths.clientsFolder = AppPaths::folder(AppPaths::Folder::Clients);
    paths.autosaveFolder = AppPaths::folder(AppPaths::Folder::AblagenAutosave);
    paths.draftsFolder = AppPaths::folder(AppPaths::Folder::AblagenDrafts);
    return paths;
}

QString clientDatabaseFilePath()
{
    return AppPaths::folder(AppPaths::Folder::Settings) + QStringLiteral("/Clients_Database.db");
}
