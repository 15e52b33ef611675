/*
 * Copies a database through SQLite's online backup into a separate file, so that what is sent is
 * one state and not a file parted from its journal. take() opens source and target, copies the
 * pages, closes both and removes the target after a failure; an empty `reason` means that all went
 * well so far and lets the copying start. isNeeded() tells beforehand whether the copy is needed
 * at all.
 */
#include "network/core/DatabaseSnapshot.h"

#include "app/core/FileWriting.h"
#include "databases/core/DatabaseJournal.h"
#include "network/core/DownloadedFile.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>

#include <sqlite3.h>

namespace {

int g_snapshotBusyTimeoutMs = 2000;

QString snapshotText(const char *text)
{
    return QCoreApplication::translate("DatabaseSnapshot", text);
}

bool isBusy(int code)
{
    // Extended codes carry the primary one in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517
    // & 0xff gives 5, which is SQLITE_BUSY.
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

} // namespace

int DatabaseSnapshot::busyTimeoutMs()
{
    return g_snapshotBusyTimeoutMs;
}

void DatabaseSnapshot::setBusyTimeoutMs(int ms)
{
    g_snapshotBusyTimeoutMs = ms;
}

bool DatabaseSnapshot::isNeeded(const QString &path, const QString &fileName)
{
    return DownloadedFile::kindOf(fileName) == DownloadedFile::Kind::Database
           && !DatabaseJournal::existingJournals(path).isEmpty();
}

QString DatabaseSnapshot::take(const QString &path, const QString &target)
{
    sqlite3 *source = nullptr;
    sqlite3 *copy = nullptr;
    QString reason;
    // Read-write, never created, never written: SQLite reads the state a reader sees (the WAL
    // included; a journal left by a stopped write rolled back first).
    int result = sqlite3_open_v2(QFile::encodeName(path).constData(), &source, SQLITE_OPEN_READWRITE, nullptr);
    if (result == SQLITE_OK) {
        sqlite3_busy_timeout(source, g_snapshotBusyTimeoutMs);
        result = sqlite3_open_v2(QFile::encodeName(target).constData(), &copy,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (result == SQLITE_OK)
            sqlite3_busy_timeout(copy, g_snapshotBusyTimeoutMs);
        else
            reason = FileWriting::failureText(target, QString::fromUtf8(copy ? sqlite3_errmsg(copy) : sqlite3_errstr(result)));
    } else {
        // A failed open usually still yields a handle whose message says more; without a handle
        // only the general text of the code is left.
        reason = snapshotText("die Datenbank lässt sich nicht öffnen: %1")
                     .arg(QString::fromUtf8(source ? sqlite3_errmsg(source) : sqlite3_errstr(result)));
    }
    if (reason.isEmpty()) {
        // A backup that cannot start leaves its error in the target connection, so code and
        // message are read from `copy`.
        sqlite3_backup *backup = sqlite3_backup_init(copy, "main", source, "main");
        if (!backup) {
            result = sqlite3_extended_errcode(copy);
            reason = QString::fromUtf8(sqlite3_errmsg(copy));
        } else {
            // -1 copies all remaining pages in one call, so SQLITE_DONE is the good end here. The
            // result of finish counts only then; after a failed step the step's own code is kept.
            result = sqlite3_backup_step(backup, -1);
            const int finish = sqlite3_backup_finish(backup);
            if (result == SQLITE_DONE)
                result = finish;
            if (result != SQLITE_OK && result != SQLITE_DONE)
                reason = QString::fromUtf8(sqlite3_errstr(result));
        }
        if (!reason.isEmpty()) {
            if (isBusy(result))
                reason = snapshotText("die Datenbank wird gerade von einem anderen Programm verwendet; bitte später "
                                      "erneut abgleichen");
            else
                reason = snapshotText("die Datenbank ließ sich nicht lesen: %1").arg(reason);
        }
    }
    if (copy && sqlite3_close(copy) != SQLITE_OK && reason.isEmpty())
        reason = FileWriting::failureText(target, QString::fromUtf8(sqlite3_errmsg(copy)));
    // Called after a failed open too, since the handle may exist all the same; for a null handle
    // it does nothing.
    sqlite3_close_v2(source);
    if (!reason.isEmpty()) {
        qWarning() << "Database not copied for its upload:" << path << reason;
        QFile::remove(target);
    }
    return reason;
}
