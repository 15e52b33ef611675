/*
 * Reads two columns of one table in an SQLite file into string lists, with a separate query for
 * each column. Every call uses a connection name with a fresh UUID, so it cannot replace a
 * connection opened elsewhere. A step that fails raises no error and leaves its list empty.
 */
#include "legacy/core/ManualSendReader.h"

#include "databases/core/ProDatabaseFormat.h"
#include "databases/core/TextRepair.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

namespace {

// The column goes into the SQL unquoted, so pass fixed names only. An SQL NULL becomes an empty
// text and still keeps its row's place.
QStringList manualSendColumn(const QSqlDatabase &db, const QString &column, const QString &table)
{
    QStringList values;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT %1 FROM %2").arg(column, quoteIdentifier(table))))
        return values;
    while (query.next())
        values << repairMojibake(query.value(0).toString());
    return values;
}

} // namespace

ManualSendColumns readManualSendColumns(const QString &path)
{
    ManualSendColumns columns;
    // Opening read-only also keeps SQLite from creating a file that has gone missing.
    if (!isExistingRegularFile(path))
        return columns;
    const QString connection = QStringLiteral("QivoManualSend_") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            const QString table = findFirstProTable(db);
            if (!table.isEmpty()) {
                columns.names = manualSendColumn(db, QStringLiteral("column1"), table);
                columns.texts = manualSendColumn(db, QStringLiteral("column3"), table);
            }
            db.close();
        }
    }
    // The inner block has ended the life of db by now; Qt warns about a connection still in use if
    // a QSqlDatabase copy outlives this call.
    QSqlDatabase::removeDatabase(connection);
    return columns;
}
