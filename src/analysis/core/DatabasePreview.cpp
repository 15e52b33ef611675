/*
 * Reads one cell of the row with ID 1 from a database file and tells apart a file that does not
 * open, one in use, one without a table and one that was read. readPreviewInfoCell opens a private
 * connection, finds the table and leaves the query to readInfoRowCell, which also works on a
 * connection the caller has open. previewDescriptionText turns a description cell into display
 * text.
 */
#include "analysis/core/DatabasePreview.h"

#include "app/core/DatabaseLock.h"
#include "databases/core/ProDatabaseFormat.h"
#include "databases/core/TextRepair.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QUuid>

bool readInfoRowCell(const QSqlDatabase &db, const QString &table, const QString &column, QVariant *value,
                     QString *error)
{
    if (value)
        *value = QVariant();
    if (!db.isOpen() || !db.tables(QSql::Tables).contains(table)) {
        if (error)
            *error = QStringLiteral("The database has no table %1.").arg(table);
        return false;
    }
    if (!db.record(table).contains(column)) {
        if (error)
            *error = QStringLiteral("The table %1 has no column %2.").arg(table, column);
        return false;
    }
    QSqlQuery query(db);
    // Identifiers cannot be bound like values, so the checked names are quoted into the statement.
    query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE ID = :ID").arg(quoteIdentifier(column), quoteIdentifier(table)));
    query.bindValue(QStringLiteral(":ID"), QStringLiteral("1"));
    if (!query.exec()) {
        if (error)
            *error = query.lastError().text();
        return false;
    }
    if (query.next() && value)
        *value = query.value(0);
    return true;
}

PreviewInfoCell readPreviewInfoCell(const QString &path, const QString &column)
{
    PreviewInfoCell cell;
    if (!isExistingRegularFile(path))
        return cell;
    // The handle and its queries live in the inner block because removeDatabase needs them gone; a
    // unique name keeps other connections from being replaced.
    const QString connection = QStringLiteral("QivoCamDb_") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase db = DatabaseLock::addConnection(connection, path, true);
        if (db.open()) {
            // The schema is asked first: a file another program holds is told as such at once,
            // not after every further statement has waited for it.
            QSqlError error;
            const QString table = findFirstProTable(db, &error);
            cell.tableCount = DatabaseLock::isLocked(error) ? 0 : int(db.tables(QSql::Tables).size());
            // The lock is tested before the count, which is 0 for a locked file as well and would
            // read as NoTable.
            if (DatabaseLock::isLocked(error)) {
                cell.status = PreviewInfoCell::InUse;
            } else if (cell.tableCount == 0 || table.isEmpty()) {
                cell.status = PreviewInfoCell::NoTable;
            } else {
                cell.status = PreviewInfoCell::Read;
                // A failed query leaves the status at Read; only the error text tells it from a
                // missing row.
                readInfoRowCell(db, table, column, &cell.value, &cell.error);
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return cell;
}

QString previewDescriptionText(const QVariant &value)
{
    const QString text = repairMojibake(value.toString());
    return text.contains(QLatin1String("DB_Beschreibung")) ? QString() : text;
}
