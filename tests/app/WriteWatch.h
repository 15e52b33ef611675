#pragma once

#include <QString>
#include <QStringList>

// Watches every file the program writes below a folder, in the process that compiles
// WriteWatch.cpp: its open, link and write functions stand in front of the C library's (for
// Qt's, SQLite's and the program's calls alike). A write counts as past the checked write
// routine when the program's own code (the qivo libraries) writes a named file below a watched
// folder and FileWriting is not on the call stack: a file opened to be created, truncated or
// appended to, an existing file written in place, a file written through fopen, or a file
// that appears from an unnamed temporary one (QSaveFile, QTemporaryFile). Not counted: SQLite
// writing its databases and journals (its own transactions), the routine's temporary files
// (FileWriting::temporaryPathFor, handed to libraries and committed by the routine), and what
// the test itself writes.
namespace WriteWatch {

struct Finding
{
    QString path;
    QString how;       // "created", "truncated", "appended", "written in place", "fopen", "linked"
    QString function;  // the program's function nearest to the call, demangled
};

// Starts watching below `folders`, leaving out `excluded` folders below them. Clears what was
// found before.
void start(const QStringList &folders, const QStringList &excluded = {});
void stop();
QList<Finding> findings();
// The files that the routine gave their names, in order (a file written through it appears
// from an unnamed temporary file).
QStringList routineFiles();

} // namespace WriteWatch
