/*
 * Reads and changes a remedy database over Qt SQL, with the outcome in the return value and the
 * reason in an optional text. Except for the creation of a new file, the functions work on a
 * connection the caller has already opened. Rows are addressed by ID, and the column check reads
 * the table's schema first to see what has to be added. Changes made of several statements end in
 * one commit, or in a rollback once a step fails.
 */
#include "editor/core/EditorTableSql.h"

#include "app/core/DatabaseLock.h"
#include "app/core/SqlFailure.h"
#include "databases/core/NewDatabaseFile.h"
#include "databases/core/ProDatabaseFormat.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// The text is written on failure only and never cleared, so callers must go by the return value,
// not by an empty text.
void setEditorSqlError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

namespace EditorSql {

QSet<QString> tableColumns(const QSqlDatabase &db, const QString &table, QString *error)
{
    QSet<QString> columns;
    if (!db.isOpen() || table.isEmpty())
        return columns;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(table)))) {
        setEditorSqlError(error, query.lastError().text());
        return columns;
    }
    while (query.next()) {
        // Field 1 of table_info is the column's name. SQLite ignores letter case in column names,
        // so "Bilder" has to count as "bilder" here.
        const QString name = query.value(1).toString().trimmed().toLower();
        if (!name.isEmpty())
            columns.insert(name);
    }
    return columns;
}

bool ensurePictureColumns(QSqlDatabase &db, const QString &table, QString *error)
{
    if (!db.isOpen() || table.isEmpty())
        return false;
    const QSet<QString> columns = tableColumns(db, table, error);
    // Without this stop, an unreadable table would look like one that lacks both columns.
    if (columns.isEmpty())
        return false;
    const bool missingName = !columns.contains(QStringLiteral("filename"));
    const bool missingPicture = !columns.contains(QStringLiteral("bilder"));
    if (!missingName && !missingPicture)
        return true;

    // Remembers whether this function began the transaction: one already running on the connection
    // makes the call fail, and its commit or rollback stays with whoever began it.
    const bool inTransaction = db.transaction();
    const QString quoted = quoteIdentifier(table);
    const auto addColumn = [&](const char *definition, const char *what) {
        QSqlQuery query(db);
        if (query.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoted, QLatin1String(definition))))
            return true;
        setEditorSqlError(error, QStringLiteral("Fehler beim Ergänzen der Spalte %1: %2")
                                     .arg(QLatin1String(what), SqlFailure::reasonText(query.lastError(), db)));
        if (inTransaction)
            db.rollback();
        return false;
    };
    if (missingName && !addColumn("filename TEXT", "filename"))
        return false;
    if (missingPicture && !addColumn("bilder BLOB", "bilder"))
        return false;
    // The reason is read before the rollback, which may replace the connection's last error. The
    // rollback ends the transaction that a refused commit can leave open.
    if (inTransaction && !db.commit()) {
        setEditorSqlError(error, QStringLiteral("Fehler beim Abschließen der Datenbankschema-Migration: %1")
                                     .arg(SqlFailure::reasonText(db.lastError(), db)));
        db.rollback();
        return false;
    }
    return true;
}

QByteArray pictureOfId(const QSqlDatabase &db, const QString &table, int id, bool *ok, QString *error)
{
    if (ok)
        *ok = false;
    QSqlQuery query(db);
    // The result is read once, so Qt need not cache the row with its picture.
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT bilder FROM %1 WHERE ID = :ID").arg(quoteIdentifier(table)))) {
        setEditorSqlError(error, query.lastError().text());
        return QByteArray();
    }
    query.bindValue(QStringLiteral(":ID"), id);
    if (!query.exec()) {
        setEditorSqlError(error, query.lastError().text());
        return QByteArray();
    }
    // Set before a row is looked for: an empty result with `ok` true means no such row or no
    // picture, with `ok` false a failed query.
    if (ok)
        *ok = true;
    return query.next() ? query.value(0).toByteArray() : QByteArray();
}

bool updatePicture(const QSqlDatabase &db, const QString &table, int id, const QString &name,
                   const QByteArray &bytes, QString *error, bool *inUse)
{
    if (inUse)
        *inUse = false;
    QSqlQuery query(db);
    // Reads the query's error when called, so it serves both a failed prepare and a failed exec.
    const auto refused = [&] {
        setEditorSqlError(error, SqlFailure::reasonText(query.lastError(), db));
        if (inUse)
            *inUse = DatabaseLock::isLocked(query.lastError());
        return false;
    };
    if (!query.prepare(QStringLiteral("UPDATE %1 SET filename = :name, bilder = :bytes WHERE ID = :ID")
                           .arg(quoteIdentifier(table))))
        return refused();
    // A null text would store NULL; the name column holds text, empty when there is none.
    query.bindValue(QStringLiteral(":name"), name.isNull() ? QStringLiteral("") : name);
    // A variant made from the type alone is null and binds as NULL; an empty array that is not
    // null takes the other branch.
    query.bindValue(QStringLiteral(":bytes"),
                    bytes.isNull() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(bytes));
    query.bindValue(QStringLiteral(":ID"), id);
    if (!query.exec())
        return refused();
    // An ID that no row has changes nothing and still counts as success.
    return true;
}

bool deleteRows(QSqlDatabase &db, const QString &table, const QList<int> &ids, QString *error)
{
    if (ids.isEmpty())
        return true;
    if (!db.transaction()) {
        setEditorSqlError(error, SqlFailure::reasonText(db.lastError(), db));
        return false;
    }
    QSqlQuery query(db);
    bool deleted = query.prepare(QStringLiteral("DELETE FROM %1 WHERE ID = :ID").arg(quoteIdentifier(table)));
    // The statement is prepared once and run per ID. With IDs 4, 7 and 9 and a failure at 7, 9 is
    // not tried and the rollback brings 4 back.
    for (int i = 0; deleted && i < ids.size(); ++i) {
        query.bindValue(QStringLiteral(":ID"), ids.at(i));
        deleted = query.exec();
    }
    // Kept before finish() and the commit; finish() then releases the statement so that it is not
    // still active during the commit.
    QSqlError failure = query.lastError();
    query.finish();
    if (deleted && db.commit())
        return true;
    // A failed commit leaves its error on the connection, not on the query.
    if (deleted)
        failure = db.lastError();
    db.rollback();
    setEditorSqlError(error, SqlFailure::reasonText(failure, db));
    return false;
}

NewDatabaseResult createEmptyDatabase(const QString &path, const QString &connectionName, QString *error)
{
    NewDatabaseFile file(path, connectionName);
    if (!file.open()) {
        setEditorSqlError(error, file.reason());
        return NewDatabaseResult::OpenFailed;
    }
    NewDatabaseResult result = NewDatabaseResult::Created;
    {
        // The block ends the life of the query and the connection handle before file.commit(),
        // which needs the database no longer in use here.
        QSqlDatabase db = file.database();
        QSqlQuery query(db);
        // AUTOINCREMENT gives the first row ID 1 and never hands out the ID of a deleted row
        // again, so no later entry can take the first row's ID.
        if (!query.exec(QStringLiteral("create table table1 (ID INTEGER PRIMARY KEY AUTOINCREMENT, column1 TEXT, "
                                       "column2 TEXT, column3 TEXT, column4 TEXT, column5 TEXT, filename TEXT, "
                                       "bilder BLOB)"))) {
            setEditorSqlError(error, SqlFailure::reasonText(query.lastError(), path));
            result = NewDatabaseResult::CreateFailed;
        } else if (!query.exec(QStringLiteral("INSERT INTO table1 (column1,column2,column3,column4,column5,"
                                              "filename,bilder) VALUES ('', '', '', '', '', '', '');"))) {
            setEditorSqlError(error, SqlFailure::reasonText(query.lastError(), path));
            result = NewDatabaseResult::InsertFailed;
        }
        query.finish();
    }
    if (result != NewDatabaseResult::Created)
        return result;  // the temporary file goes with `file`
    // A failure here shares its result with a failed table creation; only the text tells them
    // apart.
    if (!file.commit()) {
        setEditorSqlError(error, file.reason());
        return NewDatabaseResult::CreateFailed;
    }
    return result;
}

} // namespace EditorSql
