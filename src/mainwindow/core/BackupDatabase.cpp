#include "mainwindow/core/BackupDatabase.h"

#include "app/core/FileWriting.h"
#include "databases/core/DatabaseJournal.h"
#include "mainwindow/core/BackupText.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>

namespace {

int g_backupDatabaseBusyMs = 2000;

// Pages copied between two looks at the cancel (4 MiB at the usual page size).
constexpr int kBackupPagesPerStep = 1024;
// The bytes every SQLite database file begins with.
constexpr char kSqliteFileHeader[] = "SQLite format 3";
// A database with content has at least one page of at least 512 bytes.
constexpr qint64 kSmallestSqliteFile = 512;
// How often a running check looks at the cancel.
constexpr int kBackupCheckOpsPerLook = 20000;

const char *const kBackupJournalSuffixes[] = {"-wal", "-shm", "-journal"};

int primaryCode(int code)
{
    return code & 0xff;
}

bool isBusyCode(int code)
{
    return primaryCode(code) == SQLITE_BUSY || primaryCode(code) == SQLITE_LOCKED;
}

bool isUnreadableCode(int code)
{
    return primaryCode(code) == SQLITE_CORRUPT || primaryCode(code) == SQLITE_NOTADB;
}

struct BackupConnection
{
    sqlite3 *db = nullptr;
    ~BackupConnection() { sqlite3_close_v2(db); }
    QString message() const { return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString(); }
};

// The first value the statement gives, as text; the code of the statement's end in `code`.
QString backupFirstValue(sqlite3 *db, const char *sql, int *code)
{
    sqlite3_stmt *statement = nullptr;
    *code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (*code != SQLITE_OK)
        return QString();
    QString value;
    *code = sqlite3_step(statement);
    if (*code == SQLITE_ROW) {
        value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        *code = SQLITE_OK;
    } else if (*code == SQLITE_DONE) {
        *code = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return value;
}

// The integrity check's first finding ("ok" when there is none), or an empty text with the
// failed statement's code. The check looks at the cancel through `step` now and then.
QString backupIntegrity(sqlite3 *db, const BackupDatabase::Step &step, qint64 bytes, int *code)
{
    struct Look
    {
        const BackupDatabase::Step *step;
        qint64 bytes;
        QElapsedTimer since;
    } look {&step, bytes, {}};
    look.since.start();
    sqlite3_progress_handler(
        db, kBackupCheckOpsPerLook,
        [](void *context) -> int {
            auto *look = static_cast<Look *>(context);
            if (!*look->step || look->since.elapsed() < 20)
                return 0;
            look->since.restart();
            return (*look->step)(look->bytes) ? 0 : 1;
        },
        &look);
    const QString result = backupFirstValue(db, "PRAGMA integrity_check(1)", code);
    sqlite3_progress_handler(db, 0, nullptr, nullptr);
    return result;
}

} // namespace

int BackupDatabase::busyTimeoutMs()
{
    return g_backupDatabaseBusyMs;
}

void BackupDatabase::setBusyTimeoutMs(int ms)
{
    g_backupDatabaseBusyMs = ms;
}

bool BackupDatabase::isDatabase(const QString &path)
{
    QFile file(path);
    if (file.size() < kSmallestSqliteFile || !file.open(QIODevice::ReadOnly))
        return false;
    return file.read(sizeof kSqliteFileHeader) == QByteArray(kSqliteFileHeader, sizeof kSqliteFileHeader);
}

QString BackupDatabase::databaseOfJournal(const QString &path)
{
    for (const char *suffix : kBackupJournalSuffixes) {
        if (!path.endsWith(QLatin1String(suffix)))
            continue;
        const QString database = path.chopped(int(qstrlen(suffix)));
        if (QFileInfo(database).isFile() && isDatabase(database))
            return database;
    }
    return QString();
}

BackupDatabase::Result BackupDatabase::copy(const QString &source, const QString &target, const Step &step)
{
    BackupConnection from;
    BackupConnection to;
    const auto result = [&](Outcome outcome, const QString &reason = QString()) {
        // The copy is closed before it is kept or removed.
        sqlite3_close_v2(to.db);
        to.db = nullptr;
        if (outcome != Outcome::Copied && outcome != Outcome::Damaged) {
            QFile::remove(target);
            for (const QString &journal : DatabaseJournal::existingJournals(target))
                QFile::remove(journal);
        }
        return Result {outcome, reason};
    };
    const auto readFailure = [&](int code, const QString &message) {
        if (isBusyCode(code))
            return result(Outcome::InUse, BackupText::tr("die Datenbank wird gerade von einem anderen Programm verwendet"));
        if (isUnreadableCode(code))
            return result(Outcome::Unreadable, message);
        return result(Outcome::Failed, BackupText::tr("die Datenbank „%1“ ließ sich nicht lesen: %2")
                                           .arg(QDir::toNativeSeparators(source), message));
    };

    // Read and write, never created: SQLite reads what a reader sees, the WAL included, and a
    // journal left by a stopped write is rolled back first; the last connection to close puts
    // the WAL into the file, as any reader's does.
    int code = sqlite3_open_v2(QFile::encodeName(source).constData(), &from.db, SQLITE_OPEN_READWRITE, nullptr);
    if (code != SQLITE_OK)
        return readFailure(code, from.db ? from.message() : QString::fromUtf8(sqlite3_errstr(code)));
    sqlite3_busy_timeout(from.db, g_backupDatabaseBusyMs);
    // One read transaction over the whole copy: its state is the one copied, whatever other
    // connections write meanwhile.
    code = sqlite3_exec(from.db, "BEGIN", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK)
        backupFirstValue(from.db, "SELECT count(*) FROM sqlite_master", &code);
    if (code != SQLITE_OK)
        return readFailure(code, from.message());
    const qint64 pageSize = backupFirstValue(from.db, "PRAGMA page_size", &code).toLongLong();

    QFile::remove(target);
    code = sqlite3_open_v2(QFile::encodeName(target).constData(), &to.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                           nullptr);
    if (code != SQLITE_OK)
        return result(Outcome::Failed,
                      FileWriting::reasonText(to.db ? to.message() : QString::fromUtf8(sqlite3_errstr(code))));
    sqlite3_busy_timeout(to.db, g_backupDatabaseBusyMs);

    sqlite3_backup *backup = sqlite3_backup_init(to.db, "main", from.db, "main");
    if (!backup)
        return result(Outcome::Failed, FileWriting::reasonText(to.message()));
    bool cancelled = false;
    do {
        code = sqlite3_backup_step(backup, kBackupPagesPerStep);
        if (code == SQLITE_OK || code == SQLITE_DONE) {
            const qint64 copied = qint64(sqlite3_backup_pagecount(backup) - sqlite3_backup_remaining(backup)) * pageSize;
            if (step && !step(copied))
                cancelled = true;
        }
    } while (code == SQLITE_OK && !cancelled);
    const int finished = sqlite3_backup_finish(backup);
    if (code == SQLITE_DONE)
        code = finished;
    sqlite3_exec(from.db, "COMMIT", nullptr, nullptr, nullptr);
    if (cancelled)
        return result(Outcome::Cancelled);
    if (code != SQLITE_OK && code != SQLITE_DONE) {
        const int written = primaryCode(code);
        if (written == SQLITE_FULL || written == SQLITE_IOERR || written == SQLITE_CANTOPEN
            || written == SQLITE_READONLY) {
            // What the disk of the copy refuses, where it refuses.
            const QString why =
                FileWriting::refusalReason(target, kBackupPagesPerStep * std::max<qint64>(pageSize, 512));
            if (!why.isEmpty())
                return result(Outcome::Failed, why);
        }
        return readFailure(code, QString::fromUtf8(sqlite3_errstr(code)));
    }

    // The copy stands alone: no WAL beside it in the archive.
    backupFirstValue(to.db, "PRAGMA journal_mode=DELETE", &code);
    if (code != SQLITE_OK)
        return result(Outcome::Failed, FileWriting::reasonText(to.message()));
    const qint64 bytes = QFileInfo(source).size();
    const QString found = backupIntegrity(to.db, step, bytes, &code);
    if (primaryCode(code) == SQLITE_INTERRUPT)
        return result(Outcome::Cancelled);
    if (code == SQLITE_OK && found == QLatin1String("ok"))
        return result(Outcome::Copied);
    const QString copyFinding = code == SQLITE_OK ? found : to.message();

    // The copy is not whole: the database itself, or its copy?
    const QString sourceFinding = backupIntegrity(from.db, step, bytes, &code);
    if (primaryCode(code) == SQLITE_INTERRUPT)
        return result(Outcome::Cancelled);
    if ((code == SQLITE_OK && sourceFinding != QLatin1String("ok")) || isUnreadableCode(code))
        return result(Outcome::Damaged, code == SQLITE_OK ? sourceFinding : from.message());
    qWarning() << "Database copy of the backup not whole:" << source << copyFinding;
    return result(Outcome::Failed, BackupText::tr("die Kopie der Datenbank „%1“ ist nicht unversehrt: %2")
                                       .arg(QDir::toNativeSeparators(source), copyFinding));
}
