#pragma once

#include <QByteArray>
#include <QList>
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

// Sets filename and bilder of the row with the ID in one statement: both are stored or
// neither. A null byte array stores NULL, a null name an empty text. False with the reason in
// German words (SqlFailure) when the file refuses it; *inUse (when given) tells whether another
// program holding the file refused it.
bool updatePicture(const QSqlDatabase &db, const QString &table, int id, const QString &name,
                   const QByteArray &bytes, QString *error = nullptr, bool *inUse = nullptr);

// Deletes the rows with the IDs in one transaction: all of them or none. False with the reason
// in German words.
bool deleteRows(QSqlDatabase &db, const QString &table, const QList<int> &ids, QString *error = nullptr);

// Creates a new remedy database file with the table table1 and its information row (ID 1,
// seven empty texts), through the connection name given. The database is built beside the path
// and takes its name only whole (NewDatabaseFile): a failure leaves no file behind. The reason
// of a failure is in German words.
enum class NewDatabaseResult { Created, OpenFailed, CreateFailed, InsertFailed };
NewDatabaseResult createEmptyDatabase(const QString &path, const QString &connectionName, QString *error = nullptr);

} // namespace EditorSql
