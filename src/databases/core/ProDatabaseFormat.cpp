/*
 * Finds the entry table of a .pro database, quotes its name for SQL, builds the statement for a
 * new table and tests whether a path is a regular file. A name from findFirstProTable is raw
 * schema text and has to pass through quoteIdentifier before it goes into a statement, while
 * proEntryTableCreateSql expects it already quoted.
 */
#include "databases/core/ProDatabaseFormat.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

QString findFirstProTable(const QSqlDatabase &db, QSqlError *error)
{
    if (error)
        *error = QSqlError();
    if (!db.isOpen())
        return QString();
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE "
                                   "'sqlite_%' ORDER BY rowid LIMIT 1"))) {
        // The schema was not read: asking the driver for the tables would only wait for the
        // same refusal again.
        if (error)
            *error = query.lastError();
        return QString();
    }
    if (query.next())
        return query.value(0).toString();
    // The schema was read but gave no matching table, so the driver's own list is searched too.
    const QStringList tables = db.tables(QSql::Tables);
    for (const QString &name : tables) {
        if (!name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            return name;
    }
    return QString();
}

QString quoteIdentifier(const QString &name)
{
    QString quoted = name;
    // A name a"b comes out as "a""b", so the inner quote does not end the identifier.
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString proEntryTableCreateSql(const QString &quotedTableName)
{
    return QStringLiteral("CREATE TABLE %1 (ID INTEGER PRIMARY KEY AUTOINCREMENT, column1 TEXT, column2 TEXT, "
                          "column3 TEXT, column4 TEXT, column5 TEXT, filename TEXT, bilder BLOB)")
        .arg(quotedTableName);
}

bool isExistingRegularFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}
