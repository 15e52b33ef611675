#pragma once

#include <QString>

#include <functional>

// Whether a downloaded remedy database is whole before it may replace the user's own: it opens
// as SQLite, has its entry table and passes SQLite's integrity check. A download that fails is
// kept aside under a name of its own, so the user's database stays as it was.
namespace DownloadedDatabase {

// Whether a file of this name, downloaded, becomes a remedy database (it ends in ".pro").
bool isDatabaseName(const QString &fileName);

// Empty when the file at `path` is a whole remedy database; else the German reason. The check
// reads the whole file (a large database takes a while): call it off the window's thread.
QString problem(const QString &path);

// Called at the start of every check, on the thread that runs it; for tests that watch where
// the check runs. Set it while no check runs.
void setCheckObserver(std::function<void()> observer);

// The name (without folder) under which a failed download of `fileName` is kept in `folder`:
// its dots turned into "_", followed by ".download_failed_<n>", n the first number not taken.
QString failedName(const QString &folder, const QString &fileName);

} // namespace DownloadedDatabase
