#include "clients/core/ClientDatabaseSql.h"

#include "app/core/SqlFailure.h"
#include "clients/core/ClientDatabaseText.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace ClientDatabaseMigration {

namespace {

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// Clearing at the start lets a caller read a text left afterwards as belonging to this call.
void clearError(QString *error)
{
    if (error)
        error->clear();
}

} // namespace

QString mainConnectionName()
{
    return QStringLiteral("Klienten");
}

QString uniqueNumberIndexName()
{
    return QStringLiteral("qivo_unique_klienten_nummer");
}

// Table and column names cannot be bound as query parameters, so they are quoted into the
// statement. Inner quotes are doubled: a"b becomes "a""b". Quoting also allows names with a space,
// such as Bemerkung 1.
QString quoteSqlIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The same doubling for text values: O'Neil becomes 'O''Neil'.
QString quoteSqlLiteral(const QString &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString sqlErrorText(const QSqlQuery &query)
{
    return SqlFailure::reasonText(query.lastError());
}

// SQLite answers table_info for an unknown table with no rows instead of an error, so an empty
// list with an empty `error` means that there is no such table.
QStringList tableColumnNames(QSqlDatabase &db, const QString &table, QString *error)
{
    clearError(error);
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoteSqlIdentifier(table)))) {
        setError(error, sqlErrorText(query));
        return {};
    }
    QStringList names;
    while (query.next())
        names.append(query.value(1).toString());
    return names;
}

// Joins the six table_info fields of each column (position, name, type, not-null, default, key)
// into one text, so two layouts can be compared as strings. A key column at position 0 gives 0,
// Nummer, INTEGER, 0, an empty default and 1. Indexes and CHECK rules are not part of it.
QString tableSchemaSignature(QSqlDatabase &db, const QString &table, QString *error)
{
    clearError(error);
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoteSqlIdentifier(table)))) {
        setError(error, sqlErrorText(query));
        return {};
    }
    QStringList rows;
    while (query.next()) {
        QStringList fields;
        for (int i = 0; i < 6; ++i)
            fields.append(query.value(i).toString());
        // Control characters separate fields and rows because, unlike commas or spaces, they do
        // not turn up in ordinary names, types or defaults.
        rows.append(fields.join(QChar(0x1F)));
    }
    return rows.join(QChar(0x1E));
}

// False also when the query failed; `error` then holds a text.
bool hasTableColumn(QSqlDatabase &db, const QString &table, const QString &column, QString *error)
{
    const QStringList names = tableColumnNames(db, table, error);
    return names.contains(column, Qt::CaseInsensitive);
}

QStringList expectedClientColumns()
{
    return {QStringLiteral("Nummer"),       QStringLiteral("Anrede"),       QStringLiteral("Vorname"),
            QStringLiteral("Nachname"),     QStringLiteral("Geburtsdatum"), QStringLiteral("Strasse"),
            QStringLiteral("Postleitzahl"), QStringLiteral("Wohnort"),      QStringLiteral("Bemerkung 1"),
            QStringLiteral("Bemerkung 2")};
}

// Compares by position and ignores case. Further columns after the expected ones are accepted.
bool checkClientColumns(QSqlDatabase &db, const QString &table, QString *error)
{
    // A failing column list leaves its own text, which a too-short list must not overwrite.
    const QStringList names = tableColumnNames(db, table, error);
    const QStringList expected = expectedClientColumns();
    // This test also keeps names.at(i) below within the list.
    if (names.size() < expected.size()) {
        if (error && error->isEmpty())
            *error = ClientDatabaseText::tr("Table %1 has only %2 columns instead of at least %3.")
                         .arg(table, QString::number(names.size()), QString::number(expected.size()));
        return false;
    }
    for (int i = 0; i < expected.size(); ++i) {
        if (names.at(i).compare(expected.at(i), Qt::CaseInsensitive) != 0) {
            // Positions are shown counting from 1: a wrong fourth column has i = 3 and is reported
            // as position 4.
            setError(error, ClientDatabaseText::tr("Table %1 has column \"%3\" at position %2 instead of \"%4\".")
                                .arg(table, QString::number(i + 1), names.at(i), expected.at(i)));
            return false;
        }
    }
    return true;
}

// A table called Klienten, in any case, decides the result alone: if its columns do not fit, the
// search ends with that reason rather than taking another table. Only without such a table does
// the first one with fitting columns win.
QString findClientTable(QSqlDatabase &db, QString *error)
{
    clearError(error);
    const QStringList tables = db.tables(QSql::Tables);
    for (const QString &table : tables) {
        if (table.compare(QLatin1String("Klienten"), Qt::CaseInsensitive) != 0)
            continue;
        QString reason;
        if (checkClientColumns(db, table, &reason))
            return table;
        setError(error, reason);
        return {};
    }
    for (const QString &table : tables) {
        QString ignored;
        if (checkClientColumns(db, table, &ignored))
            return table;
    }
    setError(error, ClientDatabaseText::tr("No compatible client table with the expected columns was found."));
    return {};
}

// Looks for an index that by itself keeps client numbers unique, under whatever name. A number
// column that is SQLite's INTEGER PRIMARY KEY has no entry in index_list and so gives false.
bool hasUniqueNumberIndex(QSqlDatabase &db, const QString &table, QString *error)
{
    clearError(error);
    QSqlQuery list(db);
    if (!list.exec(QStringLiteral("PRAGMA index_list(%1)").arg(quoteSqlIdentifier(table)))) {
        setError(error, sqlErrorText(list));
        return false;
    }
    while (list.next()) {
        const bool unique = list.value(2).toInt() != 0;
        // Older SQLite versions return fewer columns without the partial flag; the index then
        // counts as a full one. A partial index covers only some rows and would let duplicates
        // through in the others.
        const bool partial = list.record().count() >= 5 ? list.value(4).toInt() != 0 : false;
        if (!unique || partial)
            continue;
        // A query of its own, so that the position in the outer list is kept.
        QSqlQuery info(db);
        if (!info.exec(QStringLiteral("PRAGMA index_info(%1)").arg(quoteSqlIdentifier(list.value(1).toString())))) {
            setError(error, sqlErrorText(info));
            return false;
        }
        QStringList columns;
        while (info.next())
            columns.append(info.value(2).toString());
        // A unique index over Nummer and Vorname would still allow the same number twice, so
        // exactly one column is required.
        if (columns.size() == 1 && columns.first().compare(QLatin1String("Nummer"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The count is 0 after a failure too; only the return value tells that from an empty table.
bool countTableRows(QSqlDatabase &db, const QString &table, qint64 *count, QString *error)
{
    clearError(error);
    if (count)
        *count = 0;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(quoteSqlIdentifier(table))) || !query.next()) {
        setError(error, sqlErrorText(query));
        return false;
    }
    if (count)
        *count = query.value(0).toLongLong();
    return true;
}

// SQLite answers with the single row "ok" or with rows describing damage. Only the first row is
// read, and its text becomes the error.
bool checkIntegrity(QSqlDatabase &db, QString *error)
{
    clearError(error);
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA integrity_check")) || !query.next()) {
        setError(error, sqlErrorText(query));
        return false;
    }
    const QString text = query.value(0).toString();
    if (text.compare(QLatin1String("ok"), Qt::CaseInsensitive) == 0)
        return true;
    setError(error, text.isEmpty() ? ClientDatabaseText::tr("PRAGMA integrity_check returned no result.") : text);
    return false;
}

// True means that the connection opened; the two settings do not affect the result. WAL mode is
// stored in the database file, while the synchronous level belongs to the connection and must be
// set at each opening.
bool reopenWithJournalSettings(QSqlDatabase &db)
{
    if (!db.open())
        return false;
    QSqlQuery query(db);
    query.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    query.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    return true;
}

void makeFileOwnerWritable(const QString &path)
{
#ifdef Q_OS_WIN
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                    | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                    | QFileDevice::ReadOther | QFileDevice::WriteOther);
#else
    // Qt replaces the whole permission set, so rights that group or others had before are removed.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                    | QFileDevice::WriteUser);
#endif
}

} // namespace ClientDatabaseMigration
