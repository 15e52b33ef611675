#pragma once

#include "databases/core/DbCheckResult.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QSqlDatabase;
class QSqlError;

// Checks of .pro files for the database checker. Each check opens a short-lived read-only
// connection of its own and never touches the connections of other windows.

// The columns an entry table must have: ID, column1..column5, filename, bilder.
const QStringList &requiredProColumns();
// The columns whose text makes a row an entry: column1..column5, filename.
const QStringList &entryTextColumns();

// The .pro files of a folder tree in one go, as ProFileCollector walks it (linked folders and
// files outside the tree left out).
QStringList collectProFiles(const QString &folder);

// Checks one file; flags 0 means sound.
DbCheckResult checkDatabaseFile(const QString &path);
// The checks that need an open database: integrity, entry table, columns, content.
void checkOpenDatabase(const QSqlDatabase &db, DbCheckResult &result);

// The columns of a table as (name, declared type) pairs; false with an error text when the
// statement fails.
bool readTableColumns(const QSqlDatabase &db, const QString &table, QList<QPair<QString, QString>> &columns,
                      QString *errorText = nullptr, QSqlError *error = nullptr);
// True when the columns (as read by readTableColumns) hold one of that name, in any letter case.
bool hasTableColumn(const QList<QPair<QString, QString>> &columns, const QString &name);
// Line breaks to blanks, white space simplified.
QString singleLineErrorText(const QString &text);
// SQLite's busy and locked errors.
bool isLockedError(const QSqlError &error);

// Why SQLite refused a file, for the checker's findings: the common reasons (no database, a
// damaged file, a read error, a full disk, ...) in the user's language by SQLite's own error
// code; any other reason as SQLite's text on one line.
QString sqliteReasonText(const QSqlError &error);
