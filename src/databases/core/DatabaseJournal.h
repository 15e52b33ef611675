#pragma once

#include <QString>
#include <QStringList>

// The files SQLite keeps beside a database file: "-journal" while a write transaction runs (and
// after a write that was stopped half-way), "-wal" and "-shm" in WAL mode. SQLite takes such a
// file for that of whatever database lies under the name: a stale journal left by a crashed
// write would be applied to a database that replaced the file, and corrupt it. So before a
// database file is replaced, its journals are settled into it and none is left beside it.
namespace DatabaseJournal {

// The journal files that exist beside `database`.
QStringList existingJournals(const QString &database);

// Opens the database once through SQLite, so that a journal left by a stopped write is rolled
// back into it and a WAL is written into it, and closes it again. True when no journal is left
// beside it. A path that is not an existing regular file is never opened.
bool settle(const QString &database);

// For the step after the old database was copied to `backup` (empty: it has none) and before
// another file replaces `database`: every journal still beside it (one SQLite could not settle)
// moves beside the backup under the backup's name, where SQLite finds it with that copy, or is
// removed when there is no backup. Empty on success, else the German reason why one stays.
QString clearForReplacement(const QString &database, const QString &backup);

// Whether another connection holds the SQLite database at `database`, so that replacing the file
// would pull it from under that connection: a write transaction under way (waited for a moment,
// DatabaseLock::kWaitMs, as a writer finishes an ordinary write), or, in WAL mode, any
// connection that has it open (its WAL outlives only the last one). Such a connection may be
// another program's or one of this program's own. A file that is no SQLite database is held
// by nobody.
bool isHeld(const QString &database);

// Copies the file at `database` to `copy` through the checked write (FileWriting::copy), so that
// it stays in its place until another file replaces it in one rename: a journal left by a stopped
// write goes into it first (settle), one still beside it afterwards moves beside the copy
// (clearForReplacement). A database another connection holds (isHeld) is neither copied nor
// touched: the reason is DatabaseLock::reasonText() and `inUse`, when given, is set. Empty on
// success, else the German reason; `copyFailed`, when given, tells whether the copy itself
// failed or did not start, which leaves everything as it was.
QString copyForReplacement(const QString &database, const QString &copy, bool *copyFailed = nullptr,
                           bool *inUse = nullptr);

} // namespace DatabaseJournal
