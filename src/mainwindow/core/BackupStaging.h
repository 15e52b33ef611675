#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QLockFile;

// The private working folder of one full backup, "<temp>/qivo_backup_XXXXXX": it holds a copy
// of the whole data folder while the archive is made. A lock file inside marks it as in use for
// as long as the folder exists, so that a sweep (of this process or another) leaves a running
// backup's folder alone; the lock of a killed program is stale and the folder is then an
// earlier run's leftover.
//
// Removal goes aside: a folder given up (its backup ended) and the leftovers found by a sweep
// are removed on a thread of their own, one after the other, while the window goes on. At the
// program's end the removal under way may finish for a few seconds; what is left then keeps its
// stale lock and goes at the next start.
class BackupStaging
{
public:
    // Creates the folder and locks it; isValid() tells whether that worked.
    BackupStaging();
    // Hands the folder to the removal aside; returns at once.
    ~BackupStaging();
    BackupStaging(const BackupStaging &) = delete;
    BackupStaging &operator=(const BackupStaging &) = delete;

    bool isValid() const { return m_lock != nullptr; }
    // The working folder.
    const QString &path() const { return m_path; }

    // "qivo_backup_" followed by the six letters or digits the system puts in place of XXXXXX.
    static bool isStagingName(const QString &name);
    // The lock file's name inside a working folder.
    static QString lockFileName();

    // Hands every working folder of an earlier run in the system's temporary folder to the
    // removal aside: the folders of this user by the name pattern, never a link, and none whose
    // lock a running backup holds. Returns their paths at once.
    static QStringList removeLeftovers();

    // Waits up to `timeoutMs` until every folder handed over is removed; true when none is left.
    static bool waitForRemovals(int timeoutMs);
    // Tests: while held, handed-over folders wait before their removal starts.
    static void holdRemovals(bool hold);

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};
