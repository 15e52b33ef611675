#pragma once

// Remedy database files with hand-made tables for the tests of the database layer.

#include "../databases/ProFixture.h"

#include "databases/core/ProDatabaseFormat.h"

namespace DbLayerFixture {

// One row of an entry table; an id of 0 lets SQLite choose.
struct Row
{
    int id = 0;
    QString column1;
    QString column2;
    QString column3;
    QByteArray picture;
};

// A complete entry table `table` (a plain name, quoted here) with the information row first.
inline void writeTable(const QString &path, const QString &table, const QList<Row> &rows,
                       const QString &infoSendText = QStringLiteral("DB_Sendetext"))
{
    ProFixture::Db db(path);
    const QString quoted = quoteIdentifier(table);
    db.exec(QString::fromLatin1(ProFixture::kCompleteTable).arg(quoted));
    const QString insert = QStringLiteral("INSERT INTO %1 (ID, column1, column2, column3, bilder) VALUES (?, ?, ?, ?, ?)")
                               .arg(quoted);
    db.exec(insert, {1, QStringLiteral("Info"), QStringLiteral("Beschreibung der Datenbank"), infoSendText,
                     QByteArray()});
    for (const Row &row : rows)
        db.exec(insert, {row.id > 0 ? QVariant(row.id) : QVariant(), row.column1, row.column2, row.column3,
                         row.picture});
}

// A database whose entries are named by the given names.
inline void writeNamed(const QString &path, const QStringList &names)
{
    QList<Row> rows;
    for (const QString &name : names)
        rows.append({0, name, QString(), QString(), QByteArray()});
    writeTable(path, QStringLiteral("main"), rows);
}

} // namespace DbLayerFixture
