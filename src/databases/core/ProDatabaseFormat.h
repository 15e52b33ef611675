#pragma once

#include <QString>

class QSqlDatabase;

// The .pro remedy database file: one SQLite table of entries (ID, column1..column5, filename,
// bilder); the row with ID 1 describes the database as a whole.

// The name of the entry table: the first table of the schema whose name does not begin with
// "sqlite_"; empty when the database is not open or has no such table.
QString findFirstProTable(const QSqlDatabase &db);

// The name as an SQL identifier: inner double quotes doubled, the whole in double quotes.
QString quoteIdentifier(const QString &name);

// "CREATE TABLE <name> (...)" with the columns of a complete entry table.
QString proEntryTableCreateSql(const QString &quotedTableName);

// True when the path names an existing regular file (a symbolic link to one counts).
bool isExistingRegularFile(const QString &path);
