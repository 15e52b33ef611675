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

// The number for a new client: the largest number stored as an integer plus one (1 in an empty
// table), or -1. Numbers stored in another form (text of an older register) do not count.
int nextClientNumber(QSqlDatabase &db, const QString &table, QString *error);

// How many rows hold a client number in another form than an integer (text, real, blob; NULL
// does not count); -1 with `error` when the table cannot be read. The repair corrects them.
qint64 countNonIntegerClientNumbers(QSqlDatabase &db, const QString &table, QString *error);

} // namespace ClientDatabaseMigration
