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

QString DatabaseJournal::copyForReplacement(const QString &database, const QString &copy, bool *copyFailed)
{
    settle(database);
    const QString failure = FileWriting::copy(database, copy);
    if (copyFailed)
        *copyFailed = !failure.isEmpty();
    if (!failure.isEmpty())
        return failure;
    const QString journal = clearForReplacement(database, copy);
    return journal.isEmpty() ? QString() : FileWriting::failureText(database, journal);
}
