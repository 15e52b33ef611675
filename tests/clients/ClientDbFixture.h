#pragma once

#include "clients/core/ClientDatabaseSql.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>

// Client databases built by SQL for the tests, and a few readers.
namespace ClientDbFixture {

// The columns of the client table in the current layout and in the older one.
inline QString currentTableSql(const QString &name = QStringLiteral("Klienten"))
{
    return QStringLiteral("CREATE TABLE \"%1\" (\"Nummer\" INTEGER, \"Anrede\" TEXT, \"Vorname\" TEXT, "
                          "\"Nachname\" TEXT, \"Geburtsdatum\" TEXT, \"Strasse\" TEXT, \"Postleitzahl\" TEXT, "
                          "\"Wohnort\" TEXT, \"Bemerkung 1\" TEXT, \"Bemerkung 2\" TEXT, \"last_used\" TEXT DEFAULT NULL)")
        .arg(name);
}

inline QString olderTableSql(const QString &name = QStringLiteral("Klienten"))
{
    return QStringLiteral("CREATE TABLE \"%1\" (\"Nummer\" INTEGER, \"Anrede\" TEXT, \"Vorname\" TEXT, "
                          "\"Nachname\" TEXT, \"Geburtsdatum\" TEXT, \"Strasse\" TEXT, \"Postleitzahl\" TEXT, "
                          "\"Wohnort\" TEXT, \"Bemerkung 1\" TEXT, \"Bemerkung 2\" TEXT)")
        .arg(name);
}

inline QString uniqueIndexSql()
{
    return QStringLiteral("CREATE UNIQUE INDEX \"qivo_unique_klienten_nummer\" ON \"Klienten\"(\"Nummer\")");
}

// A client row; `number` is an SQL expression ("3", "NULL", "'7'").
inline QString insertSql(const QString &number, const QString &vorname, const QString &nachname)
{
    auto lit = [](const QString &s) { return ClientDatabaseMigration::quoteSqlLiteral(s); };
    return QStringLiteral("INSERT INTO \"Klienten\" (\"Nummer\", \"Vorname\", \"Nachname\") VALUES (%1, %2, %3)")
        .arg(number, lit(vorname), lit(nachname));
}

// Runs the statements on the file (created when missing) on a connection of its own.
inline bool run(const QString &path, const QStringList &statements)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString name = QStringLiteral("fixture_") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ok = db.open();
        for (const QString &sql : statements) {
            QSqlQuery q(db);
            if (ok && !q.exec(sql)) {
                qWarning() << "fixture statement failed:" << sql << q.lastError().text();
                ok = false;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// The test's main connection "Klienten" on the file, opened with WAL like the program does.
inline QSqlDatabase openMain(const QString &path, const QString &options = QString())
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("Klienten"));
    db.setDatabaseName(path);
    db.setConnectOptions(options);
    if (db.open()) {
        QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    }
    return db;
}

inline void closeMain()
{
    if (QSqlDatabase::contains(QStringLiteral("Klienten"))) {
        {
            QSqlDatabase db = QSqlDatabase::database(QStringLiteral("Klienten"), false);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("Klienten"));
    }
}

// The first column of every row of the query.
inline QVariantList column(QSqlDatabase &db, const QString &sql)
{
    QVariantList values;
    QSqlQuery q(db);
    if (!q.exec(sql))
        qWarning() << "query failed:" << sql << q.lastError().text();
    while (q.next())
        values.append(q.value(0));
    return values;
}

inline QVariant scalar(QSqlDatabase &db, const QString &sql)
{
    const QVariantList values = column(db, sql);
    return values.isEmpty() ? QVariant() : values.first();
}

inline QByteArray sha256(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

inline void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Entries of a folder other than "." and "..", hidden ones included.
inline QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace ClientDbFixture
