#pragma once

#include <QString>

#include <functional>

// The SQLite databases of the data folder in a full backup. A database may be open while the
// backup runs (the client register in WAL mode, a remedy database being edited, another
// program's connection): its file and the journal files beside it, read one after the other,
// would belong to different moments and make a broken copy. So a database is copied through
// SQLite's backup inside one read transaction, which gives one consistent state of it with
// whatever its WAL holds, and the copy is checked (PRAGMA integrity_check) before it goes into
// the archive. The copy is an ordinary database file without journal files; the source is only
// read (a journal left by a stopped write is rolled back first, as for any reader).
class BackupDatabase
{
public:
    enum class Outcome {
        Copied,      // the copy holds one consistent state and passed the check
        Damaged,     // the copy holds the database's state, which is damaged already at its place
        Unreadable,  // SQLite cannot read the file as a database; nothing was copied
        InUse,       // another program kept it locked longer than the wait; nothing was copied
        Cancelled,   // nothing was copied
        Failed,      // nothing was copied; `reason` says why in words (the copy not written, not whole)
    };
    struct Result
    {
        Outcome outcome = Outcome::Failed;
        QString reason;
    };
    // Bytes of the database copied so far; false cancels.
    using Step = std::function<bool(qint64 copiedBytes)>;

    // Whether the file begins as every SQLite database does.
    static bool isDatabase(const QString &path);
    // For "<database>-wal", "-shm" or "-journal" beside a database: the database's path;
    // otherwise empty.
    static QString databaseOfJournal(const QString &path);

    // Copies the database at `source` into the new file `target` and checks the copy. Reads
    // the whole database: call it off the window's thread.
    static Result copy(const QString &source, const QString &target, const Step &step);

    // How long a database another program holds locked is waited for (2000 ms); tests shorten it.
    static int busyTimeoutMs();
    static void setBusyTimeoutMs(int ms);
};
