#pragma once

#include "clients/core/ClientDatabasePaths.h"
#include "clients/core/ClientDatabaseRecords.h"

#include <QSqlDatabase>

#include <atomic>

// Verified backups of the client database: a snapshot taken with VACUUM INTO after a full
// checkpoint, in a folder "<stamp>_<purpose>_<id>" of its own below the backup root, accepted
// only after the copy has been opened read-only and compared with the live database.
namespace ClientDatabaseMigration {

VerifiedBackupResult createVerifiedBackup(QSqlDatabase &db, const ClientDatabasePaths &paths, const QString &purpose);

// The snapshot path, or an empty string with the reason in `error`; a failure after the
// backup folder was made removes that folder again.
QString writeVerifiedBackup(QSqlDatabase &db, const ClientDatabasePaths &paths, const QString &table,
                            qint64 expectedRows, const QString &purpose, QString *error);

// Opens the snapshot read-only and checks integrity, table name, row count and the schema.
bool verifyBackupFile(const QString &snapshotPath, const QString &table, qint64 expectedRows,
                      const QString &expectedSignature, QString *error);

// Every "*.db" file below `backupRoot` (subfolders included), checked, newest first. May run on
// a thread of its own; once `stop` is set no further file is checked and the list is partial.
QList<ClientBackupEntry> listClientBackups(const QString &backupRoot, const std::atomic_bool *stop = nullptr);

// <Documents>/Qivo/Backups/Clients_Database
QString defaultClientBackupRoot();

// The folder-name part of a purpose word: simplified, every character outside A-Z a-z 0-9 _ -
// replaced by "_"; "backup" when nothing is left.
QString sanitizeBackupPurpose(const QString &purpose);

} // namespace ClientDatabaseMigration
