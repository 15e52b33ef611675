#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

class QSqlDatabase;

// The statements the database editor runs on the entry table of an open remedy database. The
// table name comes from the file and is always quoted; every value is bound.
namespace EditorSql {

// The column names of the table, trimmed and lower-cased; empty when the database is not open,
// the name is empty or the table cannot be read (the reason goes to `error`).
QSet<QString> tableColumns(const QSqlDatabase &db, const QString &table, QString *error = nullptr);

// Adds the picture columns filename (TEXT) and bilder (BLOB) when the table lacks them, letter
// case ignored, in one transaction. False when the table cannot be read or a column cannot be
// added; nothing is changed then.
bool ensurePictureColumns(QSqlDatabase &db, const QString &table, QString *error = nullptr);

// The bytes of bilder of the row with the ID; empty when there is none. `ok` tells whether the
// query ran. (Rows are named by their ID only: a statement without ORDER BY may be answered
// from an index, so a position in its result names no particular row.)
QByteArray pictureOfId(const QSqlDatabase &db, const QString &table, int id, bool *ok = nullptr,
                       QString *error = nullptr);

// Sets filename, or bilder, of the row with the ID. A null byte array stores NULL.
bool updatePictureName(const QSqlDatabase &db, const QString &table, int id, const QString &name,
                       QString *error = nullptr);
bool updatePictureBytes(const QSqlDatabase &db, const QString &table, int id, const QByteArray &bytes,
                        QString *error = nullptr);

// Creates a new remedy database file with the table table1 and its information row (ID 1,
// seven empty texts), through the connection name given. A file that was created but could
// not be completed is removed again.
enum class NewDatabaseResult { Created, OpenFailed, CreateFailed, InsertFailed };
NewDatabaseResult createEmptyDatabase(const QString &path, const QString &connectionName, QString *error = nullptr);

} // namespace EditorSql
