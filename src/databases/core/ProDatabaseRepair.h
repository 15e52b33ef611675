#pragma once

#include <QString>

class QSqlDatabase;

// Repair of .pro files that the checker lists as repairable (read-only, no table, missing
// columns), and deletion of files it lists as faulty. A schema repair follows a safety copy
// of the file and runs in one transaction, so a failed repair leaves the database as it was.
// The operations return an error text, its reasons in German words; empty means success.

// Repairs the file according to the flags found for it by the last check.
QString repairDatabase(const QString &path, qint32 flags);
// Copies the file, and its -wal and -shm files when they exist, to the same names + ".bak".
// False with the German reason in `failure` (when given) when a copy cannot be written.
bool backupDatabaseFiles(const QString &path, QString *failure = nullptr);
// Opens the file read-write on a connection of its own and repairs its schema.
QString repairDatabaseFile(const QString &path);
QString repairOpenDatabase(QSqlDatabase &db);

// Creates "table1" with all columns and an information row of empty cells.
bool createEntryTable(QSqlDatabase &db, QString *errorText);
// Adds every required column but ID that the table lacks.
bool addMissingColumns(QSqlDatabase &db, const QString &table, QString *errorText);
// Rebuilds a table without ID column: ID first (keeping row ids), then the old columns, then
// the missing required ones, under the old name.
bool rebuildTable(QSqlDatabase &db, const QString &table, QString *errorText);

// "BLOB" for bilder, "TEXT" for every other column.
QString columnTypeFor(const QString &column);
bool tableExists(const QSqlDatabase &db, const QString &name);
// The CREATE statement of a table, empty when unknown.
QString tableCreateSql(const QSqlDatabase &db, const QString &name);

// Deletes a database file together with its -wal, -shm and -journal files (the .bak safety
// copies stay). False, with the database left in place, when the file cannot be removed.
bool deleteProDatabaseFiles(const QString &path);
