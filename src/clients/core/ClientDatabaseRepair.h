#pragma once

#include "clients/core/ClientDatabasePaths.h"
#include "clients/core/ClientDatabaseRecords.h"

#include <QSqlDatabase>

// Bringing the open client database to the current layout: the last_used column, valid and
// unique client numbers, the unique number index and user_version 2; one transaction after a
// verified safety backup, validated afterwards, the backup put back when validation fails.
namespace ClientDatabaseMigration {

ClientDatabaseRepairResult repairClientDatabase(QSqlDatabase &db, const ClientDatabasePaths &paths);

bool validateRepairedDatabase(QSqlDatabase &db, const QString &table, qint64 expectedRows, QString *error);

// Replaces the active file by the verified backup; the replaced file stays beside it as
// "<active>.failed_migration_<stamp>". Reopens the connection on the same handle.
bool restoreVerifiedBackup(QSqlDatabase &db, const QString &activePath, const QString &backupFile, QString *error);

// The number for a new client: the largest stored number plus one (1 in an empty table), or -1.
int nextClientNumber(QSqlDatabase &db, const QString &table, QString *error);

} // namespace ClientDatabaseMigration
