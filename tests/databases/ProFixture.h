#pragma once

// Small helpers that build remedy database files by SQL for the tests.

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>
#include <QVariant>

namespace ProFixture {

// An open connection to a file for the duration of a scope.
class Db
{
public:
    explicit Db(const QString &path)
        : m_name(QStringLiteral("fixture_") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        if (!db.open())
            qWarning() << "fixture: cannot open" << path << db.lastError().text();
    }
    ~Db()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

    // Runs a statement with positional bound values; a failure fails the running test.
    bool exec(const QString &sql, const QVariantList &values = {}) const
    {
        QSqlQuery query(db());
        if (!query.prepare(sql)) {
            qWarning() << "fixture: prepare failed" << sql << query.lastError().text();
            return false;
        }
        for (const QVariant &v : values)
            query.addBindValue(v);
        if (!query.exec()) {
            qWarning() << "fixture: exec failed" << sql << query.lastError().text();
            return false;
        }
        return true;
    }
    // The first column of every row of a query.
    QVariantList column(const QString &sql) const
    {
        QVariantList values;
        QSqlQuery query(db());
        if (!query.exec(sql))
            qWarning() << "fixture: query failed" << sql << query.lastError().text();
        while (query.next())
            values << query.value(0);
        return values;
    }

private:
    QString m_name;
};

inline const char *kCompleteTable =
    "CREATE TABLE %1 (ID INTEGER PRIMARY KEY AUTOINCREMENT, column1 TEXT, column2 TEXT, column3 TEXT, "
    "column4 TEXT, column5 TEXT, filename TEXT, bilder BLOB)";

// A complete database with table `table` (given as SQL identifier), an information row and the
// entries (column1, column2, column3 each).
inline void writeDatabase(const QString &path, const QString &table, const QList<QStringList> &entries,
                          const QStringList &infoRow = {QString(), QString(), QString()})
{
    Db db(path);
    db.exec(QString::fromLatin1(kCompleteTable).arg(table));
    db.exec(QStringLiteral("INSERT INTO %1 (column1, column2, column3) VALUES (?, ?, ?)").arg(table),
            {infoRow.value(0), infoRow.value(1), infoRow.value(2)});
    for (const QStringList &e : entries)
        db.exec(QStringLiteral("INSERT INTO %1 (column1, column2, column3) VALUES (?, ?, ?)").arg(table),
                {e.value(0), e.value(1), e.value(2)});
}

inline QImage filledImage(int w, int h, const QColor &colour, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(w, h, format);
    image.fill(colour);
    return image;
}

inline QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// Leaves `path` as a write stopped half-way leaves it (the program killed in a transaction):
// every `column2` of `table` changed to "halb geschrieben" in the file, with a hot journal
// "<path>-journal" beside it that holds the pages as they were. A small page cache makes SQLite
// write changed pages into the file before the commit; the file and its journal are copied in
// that moment and put back after the transaction was rolled back. Returns false when SQLite
// wrote no journal or no page.
inline bool leaveStoppedWrite(const QString &path, const QString &table)
{
    const QString journal = path + QStringLiteral("-journal");
    const QString heldFile = path + QStringLiteral(".held");
    const QString heldJournal = journal + QStringLiteral(".held");
    const QByteArray before = fileBytes(path);
    {
        Db db(path);
        QSqlQuery query(db.db());
        if (!query.exec(QStringLiteral("PRAGMA cache_size=1")) || !query.exec(QStringLiteral("BEGIN"))
            || !query.exec(QStringLiteral("UPDATE %1 SET column2 = 'halb geschrieben' || "
                                          "printf('%.2000c', '.')").arg(table)))
            return false;
        const bool copied = QFile::copy(path, heldFile) && QFile::copy(journal, heldJournal);
        query.exec(QStringLiteral("ROLLBACK"));
        if (!copied)
            return false;
    }
    if (fileBytes(heldFile) == before || !QFile::remove(path) || !QFile::rename(heldFile, path))
        return false;
    QFile::remove(journal);
    return QFile::rename(heldJournal, journal);
}

} // namespace ProFixture
