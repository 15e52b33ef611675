/*
 * Builds a database under a temporary name and moves it to its final path once it is complete. The
 * caller runs open(), writes through database() and ends with commit(); the connection is looked
 * up by name in Qt's registry each time and not kept as a member. A refusal in commit() goes
 * through discard(), and so does the destruction of an object that was not committed.
 */
#include "databases/core/NewDatabaseFile.h"

#include "app/core/DatabaseLock.h"
#include "app/core/FileWriting.h"
#include "app/core/SqlFailure.h"
#include "databases/core/DatabaseJournal.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>

NewDatabaseFile::NewDatabaseFile(const QString &path, const QString &connectionName)
    : m_path(path)
    , m_temporary(FileWriting::temporaryPathFor(path))
    , m_connection(connectionName)
{
}

NewDatabaseFile::~NewDatabaseFile()
{
    if (!m_committed)
        discard();
    else
        closeConnection();
}

bool NewDatabaseFile::open()
{
    m_reason.clear();
    // A connection already registered under the name is reused, since adding it again would
    // replace it. The false keeps Qt from opening it before the database name is set.
    QSqlDatabase db = QSqlDatabase::contains(m_connection)
                          ? QSqlDatabase::database(m_connection, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(m_temporary);
    if (db.open())
        return true;
    m_reason = SqlFailure::reasonText(db.lastError(), m_temporary);
    return false;
}

QSqlDatabase NewDatabaseFile::database() const
{
    return QSqlDatabase::database(m_connection, false);
}

void NewDatabaseFile::closeConnection()
{
    if (!QSqlDatabase::contains(m_connection))
        return;
    {
        // The handle must be gone before removeDatabase(), hence the block; copies obtained from
        // database() and queries on them must be gone by then too.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

bool NewDatabaseFile::commit(Existing existing)
{
    closeConnection();
    m_reason.clear();
    const QFileInfo present(m_path);
    // exists() follows links, so a link whose target is missing shows up only through isSymLink().
    if (present.exists() || present.isSymLink()) {
        // Only a database file is replaced: a link or anything else under the name stays.
        if (existing == Existing::Refuse || present.isSymLink() || !present.isFile()) {
            m_reason = FileWriting::failureText(
                m_path, QCoreApplication::translate("FileWriting", "es gibt schon eine Datei dieses Namens"));
            discard();
            return false;
        }
        // A database another connection holds stays: replaced, it would go on being written
        // by that connection, unseen.
        if (DatabaseJournal::isHeld(m_path)) {
            m_reason = FileWriting::failureText(m_path, DatabaseLock::reasonText());
            discard();
            return false;
        }
        // A journal of the old file beside the new one would be applied to it.
        DatabaseJournal::settle(m_path);
        const QString failure = DatabaseJournal::clearForReplacement(m_path, QString());
        if (!failure.isEmpty()) {
            m_reason = FileWriting::failureText(m_path, failure);
            discard();
            return false;
        }
    }
    m_reason = FileWriting::commitTemporary(m_temporary, m_path);
    if (!m_reason.isEmpty()) {
        discard();
        return false;
    }
    // Set only after the rename succeeded; from here on the destructor closes the connection and
    // removes no files.
    m_committed = true;
    return true;
}

void NewDatabaseFile::discard()
{
    closeConnection();
    // SQLite names its side files by appending to the database name. Removing one that does not
    // exist merely returns false.
    for (const QString &file : {m_temporary, m_temporary + QStringLiteral("-journal"),
                                m_temporary + QStringLiteral("-wal"), m_temporary + QStringLiteral("-shm")})
        QFile::remove(file);
}
