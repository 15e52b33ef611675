#pragma once

#include <QString>
#include <QStringList>

class QSqlDatabase;
class QSqlError;

// Another program holding an SQLite file of the program (a second copy of Qivo on a shared
// folder, a backup tool, a database browser): how long a statement waits for it, and how the
// refusal is recognised and told. The wait is short, because most statements run on the
// window's thread: the window never freezes on a lock, it says that the file is in use.
namespace DatabaseLock {

// How long a statement waits for another program's lock before SQLite refuses it: enough for
// the other program to finish an ordinary write, short enough not to freeze the window.
constexpr int kWaitMs = 500;

// The connect options of a QSQLITE connection with that wait, read-only when asked.
QString connectOptions(bool readOnly = false);
// Adds a QSQLITE connection of that name on `path` with connectOptions(readOnly); not opened.
QSqlDatabase addConnection(const QString &connectionName, const QString &path, bool readOnly = false);

// True for SQLite's refusals because another connection holds the file (busy or locked, with
// any extended code), from Qt's driver or from SQLite's own interface.
bool isLocked(const QSqlError &error);
bool isLockedCode(int sqliteCode);

// The reason in the words the failure texts use: "die Datenbankdatei wird gerade von einem
// anderen Programm verwendet".
QString reasonText();
// A sentence for a message: the database `path` (shown by its file name) is in use by another
// program, and what to do about it.
QString inUseText(const QString &path);
// The same for several databases: one is told as by inUseText, more by their count and the
// names of the first few.
QString inUseListText(const QStringList &paths);

} // namespace DatabaseLock
