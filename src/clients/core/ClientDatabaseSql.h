#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QSqlQuery;

// The small SQL building blocks of the client database: quoting, readable error texts,
// column lists, schema signatures, row counts, the integrity check, the recognition of the
// client table and the file permissions of the active database. Free functions without
// state; every failure comes back as the result or as an error text (`error` may be null
// and is cleared first), nothing is shown to the user.
namespace ClientDatabaseMigration {

// The name of the client window's main connection.
QString mainConnectionName();  // "Klienten"
// The unique index on the client number.
QString uniqueNumberIndexName();  // "qivo_unique_klienten_nummer"
// The value of PRAGMA user_version of the current layout.
constexpr int currentUserVersion = 2;

QString quoteSqlIdentifier(const QString &name);
QString quoteSqlLiteral(const QString &text);
// Why the query failed, in German words (SqlFailure), without Qt's driver text.
QString sqlErrorText(const QSqlQuery &query);

QStringList tableColumnNames(QSqlDatabase &db, const QString &table, QString *error);
QString tableSchemaSignature(QSqlDatabase &db, const QString &table, QString *error);
bool hasTableColumn(QSqlDatabase &db, const QString &table, const QString &column, QString *error);

// The ten leading columns of a compatible client table, in order.
QStringList expectedClientColumns();
// `error` keeps a text that is already there when the column list has too few entries.
bool checkClientColumns(QSqlDatabase &db, const QString &table, QString *error);
// The client table's name as the database writes it, or empty.
QString findClientTable(QSqlDatabase &db, QString *error);
bool hasUniqueNumberIndex(QSqlDatabase &db, const QString &table, QString *error);
bool countTableRows(QSqlDatabase &db, const QString &table, qint64 *count, QString *error);
bool checkIntegrity(QSqlDatabase &db, QString *error);

// Opens the connection and switches on the write-ahead log with normal synchronisation.
bool reopenWithJournalSettings(QSqlDatabase &db);

// Makes the file readable and writable for the program. The client database holds names,
// birth dates and addresses, so off Windows only the owner may read and write it (0600); on
// Windows this clears the read-only flag.
void makeFileOwnerWritable(const QString &path);

} // namespace ClientDatabaseMigration
