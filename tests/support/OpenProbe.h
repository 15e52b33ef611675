#pragma once

#include <QString>
#include <QStringList>

// Watches files the program must never open: every attempt of this process to open one of
// them (through open, openat or fopen, by any name: relative, through a link) is recorded and
// refused, so a FIFO never blocks the caller and a device such as /dev/zero is never read.
//
// The probe replaces the C library's open, removal and rename functions for the whole process. OpenProbe.cpp must
// therefore be a source of the test executable itself (linked with -rdynamic, as every test
// is), never of the shared support library, so that only the tests that ask for it carry it.
// With QIVO_OPEN_PROBE_ABORT set, the first attempt aborts the process instead, so that the
// crash report names the caller.
namespace OpenProbe {

// Adds a file to watch; it is identified by device and inode (links followed). False when it
// does not exist or the probe is full (it holds a few dozen files).
bool watch(const QString &path);
// Makes the file read-only for this process, as a read-only file mode does for a user other than
// root (the tests run as root, whom no file mode stops): every attempt to open it for writing
// fails with EACCES, while it still opens for reading. SQLite then opens the database read-only
// and refuses each write with its read-only error. These attempts are not recorded. False as
// for watch().
bool refuseWrites(const QString &path);
// Makes the folder refuse new files for this process, as a folder without write permission
// does for a user other than root: every attempt to create a file that does not exist yet in
// it (open with O_CREAT, or an unnamed file with O_TMPFILE) fails with EACCES, while the files
// in it still open for reading and writing. SQLite then cannot make the journal, log or log
// index beside a database there and says that the folder is read-only
// (SQLITE_READONLY_DIRECTORY). These attempts are not recorded. False as for watch().
bool refuseNewFilesIn(const QString &folder);
// Makes the folder refuse every change of its entries for this process, as a folder without
// write permission does for a user other than root: new files are refused as above, and
// removing or renaming an entry of it (unlink, unlinkat, rmdir, remove, rename, renameat,
// renameat2, from or into it) fails with EACCES. The entries themselves stay writable; a folder
// below it is a folder of its own. False as for watch().
bool refuseChangesIn(const QString &folder);
// Forgets every watched file and every recorded attempt.
void reset();
// The names under which watched files were opened since the last call, in order.
QStringList takeAttempts();

} // namespace OpenProbe
