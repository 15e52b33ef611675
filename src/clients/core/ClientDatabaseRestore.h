#pragma once

#include "clients/core/ClientDatabasePaths.h"
#include "clients/core/ClientDatabaseRecords.h"

#include <QSqlDatabase>

// Making a chosen backup file the active client database: the backup is checked, the current
// database backed up first (a verified backup; a plain copy of its files tagged "pre_restore"
// when it is damaged, as a verified backup refuses a damaged file), a proven copy installed while the previous file is kept aside, and
// the restored file inspected and brought to the current layout. When a step after the swap
// fails, the previous database is put back. The chosen file itself is never changed.
namespace ClientDatabaseMigration {

ClientBackupRestoreResult restoreClientDatabaseBackup(QSqlDatabase &db, const ClientDatabasePaths &paths,
                                                      const QString &backupFile);

// Puts `previousPath` (the file moved aside before the restore) back as `activePath` and
// reopens the connection. False when the file could not be moved back (the connection then
// stays closed) or the connection does not open.
bool restorePreviousDatabase(QSqlDatabase &db, const QString &activePath, const QString &previousPath);

} // namespace ClientDatabaseMigration
