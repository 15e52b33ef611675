#include "editor/core/EditorTableSql.h"

#include "databases/core/ProDatabaseFormat.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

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
    if (columns.isEmpty())
        return false;
    const bool missingName = !columns.contains(QStringLiteral("filename"));
    const bool missingPicture = !columns.contains(QStringLiteral("bilder"));
    if (!missingName && !missingPicture)
        return true;

    const bool inTransaction = db.transaction();
    const QString quoted = quoteIdentifier(table);
    const auto addColumn = [&](const char *definition, const char *what) {
        QSqlQuery query(db);
        if (query.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoted, QLatin1String(definition))))
            return true;
        setEditorSqlError(error, QStringLiteral("Fehler beim Ergänzen der Spalte %1: %2")
                                     .arg(QLatin1String(what), query.lastError().text()));
        if (inTransaction)
            db.rollback();
        return false;
    };
    if (missingName && !addColumn("filename TEXT", "filename"))
        return false;
    if (missingPicture && !addColumn("bilder BLOB", "bilder"))
        return false;
    if (inTransaction && !db.commit()) {
        setEditorSqlError(error, QStringLiteral("Fehler beim Abschließen der Datenbankschema-Migration: %1")
                                     .arg(db.lastError().text()));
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
    if (ok)
        *ok = true;
    return query.next() ? query.value(0).toByteArray() : QByteArray();
}

namespace {

bool updateEditorColumn(const QSqlDatabase &db, const QString &table, const char *column, int id,
                        const QVariant &value, QString *error)
{
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("UPDATE %1 SET %2 = :value WHERE ID = :ID")
                           .arg(quoteIdentifier(table), QLatin1String(column)))) {
        setEditorSqlError(error, query.lastError().text());
        return false;
    }
    query.bindValue(QStringLiteral(":value"), value);
    query.bindValue(QStringLiteral(":ID"), id);
    if (!query.exec()) {
        setEditorSqlError(error, query.lastError().text());
        return false;
    }
    return true;
}

} // namespace

bool updatePictureName(const QSqlDatabase &db, const QString &table, int id, const QString &name, QString *error)
{
    // A null text would store NULL; the name column holds text, empty when there is none.
    return updateEditorColumn(db, table, "filename", id, name.isNull() ? QStringLiteral("") : name, error);
}

bool updatePictureBytes(const QSqlDatabase &db, const QString &table, int id, const QByteArray &bytes,
                        QString *error)
{
    const QVariant value = bytes.isNull() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(bytes);
    return updateEditorColumn(db, table, "bilder", id, value, error);
}

NewDatabaseResult createEmptyDatabase(const QString &path, const QString &connectionName, QString *error)
{
    NewDatabaseResult result = NewDatabaseResult::Created;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(path);
        if (!db.open()) {
            setEditorSqlError(error, db.lastError().text());
            result = NewDatabaseResult::OpenFailed;
        } else {
            QSqlQuery query(db);
            if (!query.exec(QStringLiteral("create table table1 (ID INTEGER PRIMARY KEY AUTOINCREMENT, column1 TEXT, "
                                           "column2 TEXT, column3 TEXT, column4 TEXT, column5 TEXT, filename TEXT, "
                                           "bilder BLOB)"))) {
                setEditorSqlError(error, query.lastError().text());
                result = NewDatabaseResult::CreateFailed;
            } else if (!query.exec(QStringLiteral("INSERT INTO table1 (column1,column2,column3,column4,column5,"
                                                  "filename,bilder) VALUES ('', '', '', '', '', '', '');"))) {
                setEditorSqlError(error, query.lastError().text());
                result = NewDatabaseResult::InsertFailed;
            }
            query.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connectionName);
    // The caller made sure no file was there before: a half-made one would block the name.
    if (result == NewDatabaseResult::CreateFailed || result == NewDatabaseResult::InsertFailed)
        QFile::remove(path);
    return result;
}

} // namespace EditorSql
