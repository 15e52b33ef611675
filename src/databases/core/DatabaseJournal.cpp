#include "databases/core/DatabaseJournal.h"

#include "app/core/DatabaseLock.h"
#include "app/core/FileWriting.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>

namespace {

const char *const kJournalSuffixes[] = {"-journal", "-wal", "-shm"};

} // namespace

QStringList DatabaseJournal::existingJournals(const QString &database)
{
    QStringList journals;
    for (const char *suffix : kJournalSuffixes) {
        const QString journal = database + QLatin1String(suffix);
        if (QFileInfo(journal).exists() || QFileInfo(journal).isSymLink())
            journals << journal;
    }
    return journals;
}

bool DatabaseJournal::settle(const QString &database)
{
    if (existingJournals(database).isEmpty())
        return true;
    const QFileInfo info(database);
    if (!info.isFile())
        return false;
    sqlite3 *connection = nullptr;
    const QByteArray name = QFile::encodeName(database);
    // Read-write, never created: a hot journal is rolled back by the first read, and closing the
    // last connection of a WAL database writes the WAL into it and removes it.
    int result = sqlite3_open_v2(name.constData(), &connection, SQLITE_OPEN_READWRITE, nullptr);
    if (result == SQLITE_OK) {
        sqlite3_busy_timeout(connection, DatabaseLock::kWaitMs);
        result = sqlite3_exec(connection, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    if (result != SQLITE_OK)
        qWarning() << "Journal of the database not settled:" << database
                   << (connection ? sqlite3_errmsg(connection) : sqlite3_errstr(result));
    sqlite3_close_v2(connection);
    return existingJournals(database).isEmpty();
}

QString DatabaseJournal::clearForReplacement(const QString &database, const QString &backup)
{
    // A journal of an earlier file under the backup's name belongs to no copy any more.
    if (!backup.isEmpty()) {
        for (const char *suffix : kJournalSuffixes)
            QFile::remove(backup + QLatin1String(suffix));
    }
    for (const QString &journal : existingJournals(database)) {
        const QString suffix = journal.mid(database.size());
        if (!backup.isEmpty()) {
            const QString kept = backup + suffix;
            if (::rename(QFile::encodeName(journal).constData(), QFile::encodeName(kept).constData()) == 0)
                continue;
            qWarning() << "Journal not moved to the backup:" << journal << kept;
        }
        if (std::remove(QFile::encodeName(journal).constData()) != 0)
            return QCoreApplication::translate("DatabaseJournal", "das Journal „%1“ der alten Datenbank lässt sich "
                                                                  "nicht entfernen: %2")
                .arg(QDir::toNativeSeparators(journal), FileWriting::reasonText(errno));
    }
    return QString();
}

bool DatabaseJournal::isHeld(const QString &database)
{
    if (!QFileInfo(database).isFile())
        return false;
    // Only a file that says it is an SQLite database is opened: SQLite is never handed another
    // file to lock. Its header also says whether it is in WAL mode (read and write version 2).
    bool walMode = false;
    {
        QFile file(database);
        static const QByteArray kMagic("SQLite format 3", 16);
        const QByteArray header = file.open(QIODevice::ReadOnly) ? file.read(20) : QByteArray();
        if (header.size() < 20 || !header.startsWith(kMagic))
            return false;
        walMode = header.at(18) == 2 && header.at(19) == 2;
    }
    sqlite3 *connection = nullptr;
    const QByteArray name = QFile::encodeName(database);
    bool held = false;
    // Read-write, never created. A write lock taken and given back at once: refused while
    // another connection writes (after the wait). It writes nothing, and a journal left by a
    // stopped write is rolled back by it.
    int result = sqlite3_open_v2(name.constData(), &connection, SQLITE_OPEN_READWRITE, nullptr);
    if (result == SQLITE_OK) {
        sqlite3_busy_timeout(connection, DatabaseLock::kWaitMs);
        result = sqlite3_exec(connection, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (result == SQLITE_OK)
            sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
        else
            held = DatabaseLock::isLockedCode(sqlite3_extended_errcode(connection));
    }
    sqlite3_close_v2(connection);
    // The last connection of a WAL database writes the WAL into it and removes it when it closes:
    // a WAL still there after ours belongs to a connection still open.
    if (!held && walMode && QFileInfo::exists(database + QStringLiteral("-wal")))
        held = true;
    if (held)
        qWarning() << "Database held by another connection:" << database;
    return held;
}

QString DatabaseJournal::copyForReplacement(const QString &database, const QString &copy, bool *copyFailed,
                                            bool *inUse)
{
    const bool held = isHeld(database);
    if (inUse)
        *inUse = held;
    if (held) {
        if (copyFailed)
            *copyFailed = true;
        return DatabaseLock::reasonText();
    }
    settle(database);
    const QString failure = FileWriting::copy(database, copy);
    if (copyFailed)
        *copyFailed = !failure.isEmpty();
    if (!failure.isEmpty())
        return failure;
    const QString journal = clearForReplacement(database, copy);
    return journal.isEmpty() ? QString() : FileWriting::failureText(database, journal);
}
