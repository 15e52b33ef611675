/*
 * Builds a database of chosen search results in steps that the caller strings together: create the
 * table, encode each record's picture, then insert the record with those bytes. Nothing here opens
 * the connection or begins a transaction. The steps that run SQL return false on failure and copy
 * the query's error when a pointer for it is given.
 */
#include "databases/core/SearchResultDatabase.h"

#include "databases/core/ProDatabaseFormat.h"

#include <QBuffer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

QString forbiddenDatabaseNameCharacters()
{
    return QStringLiteral("<>:\"/\\|?*#&%$\u00A7{}");
}

bool hasForbiddenDatabaseNameCharacter(const QString &name)
{
    // An empty name holds none of the characters and so gives false; a caller that needs a
    // non-empty name has to test for that itself.
    for (const QChar ch : forbiddenDatabaseNameCharacters()) {
        if (name.contains(ch))
            return true;
    }
    return false;
}

bool createSearchResultTable(QSqlDatabase &db, QSqlError *error)
{
    QSqlQuery query(db);
    if (!query.exec(proEntryTableCreateSql(QStringLiteral("table1")))) {
        if (error)
            *error = query.lastError();
        return false;
    }
    if (!query.exec(QStringLiteral("INSERT INTO table1 (column1, column2, column3, column4, column5, filename, bilder) "
                                   "VALUES ('DB_Name', 'DB_Beschreibung', 'DB_Sendetext', 'DB_Quelle', "
                                   "'DB_Externer_Link', 'DB_Bild_DateiName', 'DB_Bild')"))) {
        if (error)
            *error = query.lastError();
        return false;
    }
    return true;
}

QByteArray searchResultPictureBytes(const DatenbankForm &record)
{
    QPixmap picture = record.picture;
    // QPixmap belongs to the GUI thread, whereas the bytes returned can be handed to any thread.
    if (picture.isNull()) {
        picture = QPixmap(40, 40);
        picture.fill(Qt::gray);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG"))
        return QByteArray();
    return bytes;
}

bool insertSearchResultRecord(QSqlDatabase &db, const DatenbankForm &record, const QByteArray &png,
                              QSqlError *error)
{
    QSqlQuery query(db);
    // Preparing reads the schema: a file another program holds refuses it already, and the
    // statement is not run without it (its parameters would be named as the fault).
    if (!query.prepare(QStringLiteral("INSERT INTO table1 (column1, column2, column3, bilder) "
                                      "VALUES (:column1, :column2, :column3, :bilder);"))) {
        if (error)
            *error = query.lastError();
        return false;
    }
    // The statement leaves out column4, column5 and filename, so SQLite fills them with their
    // column defaults, or NULL where the table declares none.
    query.bindValue(QStringLiteral(":column1"), record.text);
    query.bindValue(QStringLiteral(":column2"), record.beschreibung);
    query.bindValue(QStringLiteral(":column3"), record.sendeText);
    query.bindValue(QStringLiteral(":bilder"), png);
    if (!query.exec()) {
        if (error)
            *error = query.lastError();
        return false;
    }
    return true;
}
