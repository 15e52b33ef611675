#pragma once

#include <QString>

#include <functional>

// Whether a downloaded file is whole for its kind before it may replace anything: a remedy
// database as DownloadedDatabase checks it, a JSON file (an analysis, a sending) parsed as the
// program's readers parse it and no larger than they read. A body the server cut short while
// the transfer still ended cleanly (a length header smaller than the file, or no length and an
// early close) fails here. The kind follows the end of the name; an archive takes the kind of
// the name it archives ("Kurs_pro.archive_local_1", "x.pro.archive": a database).
namespace DownloadedFile {

enum class Kind { Database, Json, Other };
Kind kindOf(const QString &fileName);

// Empty when the file at `path` is whole as a file named `fileName`; else the German reason.
// A database or a large JSON file takes a while: call it off the window's thread.
QString problem(const QString &path, const QString &fileName);

// Called at the start of every check, on the thread that runs it; for tests that watch where
// the check runs. Set it while no check runs.
void setCheckObserver(std::function<void()> observer);

} // namespace DownloadedFile
