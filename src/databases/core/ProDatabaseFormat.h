#pragma once

#include <QString>

class QSqlDatabase;
class QSqlError;

// The .pro remedy database file: one SQLite table of entries (ID, column1..column5, filename,
// bilder); the row with ID 1 describes the database as a whole.

// The name of the entry table: the first table of the schema whose name does not begin with
// "sqlite_"; empty when the database is not open or has no such table. Empty too when the
// schema cannot be read; `error` then holds why (a file another program holds is not a file
// without a table: DatabaseLock::isLocked tells it), else it is left invalid.
QString findFirstProTable(const QSqlDatabase &db, QSqlError *error = nullptr);

// The name as an SQL identifier: inner double quotes doubled, the whole in double quotes.
QString quoteIdentifier(const QString &name);

// "CREATE TABLE <name> (...)" with the columns of a complete entry table.
QString proEntryTableCreateSql(const QString &quotedTableName);

// True when the path names an existing regular file (a symbolic link to one counts).
bool isExistingRegularFile(const QString &path);
