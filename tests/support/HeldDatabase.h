#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

// Another program's hold on an SQLite database: a connection of its own that has begun an
// exclusive transaction, until release() or its end. SQLite tells the holds of connections in
// one process apart as it tells those of two processes, so the program meets it as it meets a
// second copy of itself, a backup tool or a database browser.
class HeldDatabase
{
public:
    explicit HeldDatabase(const QString &path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name());
        db.setDatabaseName(path);
        m_held = db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    ~HeldDatabase() { release(); }
    HeldDatabase(const HeldDatabase &) = delete;
    HeldDatabase &operator=(const HeldDatabase &) = delete;

    // True while the exclusive transaction is held.
    bool isHeld() const { return m_held; }

    // Lets go of the file: the transaction is rolled back and the connection closed.
    void release()
    {
        if (!QSqlDatabase::contains(name()))
            return;
        {
            QSqlDatabase db = QSqlDatabase::database(name(), false);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(name());
        m_held = false;
    }

private:
    static QString name() { return QStringLiteral("AnderesProgramm"); }
    bool m_held = false;
};
