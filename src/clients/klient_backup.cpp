// Plain backups of the client database and its recreation from the template. Nothing in the
// program calls these slots; they are offered through the meta-object system.
#include "clients/Klient.h"

#include "app/Prompt.h"
#include "clients/core/ClientBackupRoot.h"
#include "clients/core/ClientDatabasePlainBackup.h"

#include <QDir>

// Adds the stored backup root to the caller's arguments and returns the backup's folder, or an
// empty text when none was made.
QString Klient::createDatabaseBackup(QString dbPath, QString tag, int maxBackups)
{
    return ClientDatabasePlainBackup::createBackup(loadBackupRootPath(), dbPath, tag, maxBackups);
}

// Secures the database first and replaces it only if that worked. Each outcome is shown to the
// user, and only a completed replacement returns true.
bool Klient::backupAndRecreateClientDatabase(QString dbPath)
{
    using ClientDatabasePlainBackup::RecreateResult;
    const QString folder = createDatabaseBackup(dbPath, QStringLiteral("corrupt"), 0);
    // Stops before the database file is touched, since no copy exists to go back to.
    if (folder.isEmpty()) {
        Prompt::critical(nullptr, tr("Database error"),
                         tr("The client database could not be secured.\n\nThe current database was not replaced."));
        return false;
    }
    // Filled by the replacement with the path of the file that could not be removed, for the
    // message below.
    QString blocking;
    switch (ClientDatabasePlainBackup::replaceWithTemplate(dbPath, &blocking)) {
    case RecreateResult::FileNotRemoved:
        Prompt::critical(nullptr, tr("Database error"),
                         tr("The client database backup was created, but the original database file could not be "
                            "removed:\n%1\n\nBackup folder:\n%2\n\nThe current database was not replaced.")
                             .arg(QDir::toNativeSeparators(blocking), QDir::toNativeSeparators(folder)));
        return false;
    case RecreateResult::NotInstalled:
        Prompt::critical(nullptr, tr("Database error"),
                         tr("Client database backup succeeded, but the new default database could not be "
                            "installed.\n\nBackup folder:\n%1")
                             .arg(QDir::toNativeSeparators(folder)));
        return false;
    case RecreateResult::Recreated:
        break;
    }
    // The arg call belongs to the second text alone, because it binds tighter than the plus.
    Prompt::warning(nullptr, tr("Client database repaired"),
                    tr("The client database was corrupt and has been repaired.\n\n")
                        + tr("A backup of the original database files was saved in:\n%1")
                              .arg(QDir::toNativeSeparators(folder)));
    return true;
}

// The leading :: selects the free function; without it the method would call itself without end.
void Klient::saveBackupRootPath(const QString &folder)
{
    ::saveBackupRootPath(folder);
}
