#pragma once

#include <QString>

// What SQLite sees of a remedy database that is to go up while SQLite keeps part of it beside
// the file: a WAL another program writes into, or the journal of a write under way. The file
// alone would then be an older or a half state of the database. Such a database is copied
// through SQLite's backup, which reads one consistent state, into a file of its own, and that
// copy is sent. A database another program holds locked for writing is told to be in use.
namespace DatabaseSnapshot {

// Whether the file at `path` needs a copy before it goes up: a database (by its name) with a
// journal file beside it.
bool isNeeded(const QString &path, const QString &fileName);

// Copies what SQLite sees of the database at `path` into `target` (a new file). Empty on
// success; else the German reason (the database in use, not readable, the copy not written),
// and no file is left at `target`. Reads the whole database: call it off the window's thread.
QString take(const QString &path, const QString &target);

// How long a database locked by another program is waited for (2000 ms); tests shorten it.
int busyTimeoutMs();
void setBusyTimeoutMs(int ms);

} // namespace DatabaseSnapshot
