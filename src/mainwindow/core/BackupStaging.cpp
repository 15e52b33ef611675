#include "mainwindow/core/BackupStaging.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// How long the program's end waits for a removal under way.
constexpr int kStagingEndWaitMs = 5000;

// Creating a folder with its lock and a sweep's look at a folder's lock do not overlap: a sweep
// never finds a new folder before its lock is there.
QMutex &stagingLockingMutex()
{
    static QMutex mutex;
    return mutex;
}

std::unique_ptr<QLockFile> stagingLockFor(const QString &folder)
{
    auto lock = std::make_unique<QLockFile>(folder + QLatin1Char('/') + BackupStaging::lockFileName());
    // Held as long as the folder lives, however long that is: only a lock whose program has
    // ended is stale.
    lock->setStaleLockTime(0);
    return lock;
}

// Removes what `folder` holds except `keep`; links are removed, never followed. Stops early
// when `stop` is set and then returns false.
bool removeStagingContents(const QString &folder, const QString &keep, const std::atomic_bool &stop)
{
    QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
    bool whole = true;
    for (const QFileInfo &entry : entries) {
        if (stop.load())
            return false;
        const QString path = entry.absoluteFilePath();
        if (path == keep)
            continue;
        if (entry.isDir() && !entry.isSymLink()) {
            if (!removeStagingContents(path, QString(), stop))
                return false;
            if (!dir.rmdir(entry.fileName()))
                whole = false;
        } else if (!dir.remove(entry.fileName())) {
            whole = false;
        }
    }
    return whole;
}

// The folders handed over, removed one after the other on a thread of their own.
class StagingRemovals
{
public:
    static StagingRemovals &instance()
    {
        static StagingRemovals removals;
        return removals;
    }

    ~StagingRemovals() { end(0); }

    void add(const QString &folder, std::unique_ptr<QLockFile> lock)
    {
        std::unique_lock<std::mutex> locker(m_mutex);
        if (m_ended)
            return;  // the lock goes with it; the next start finds the folder
        m_jobs.push_back({folder, std::move(lock)});
        if (!m_thread.joinable()) {
            m_thread = std::thread([this] { work(); });
            if (QCoreApplication::instance())
                qAddPostRoutine([] { StagingRemovals::instance().end(kStagingEndWaitMs); });
        }
        m_changed.notify_all();
    }

    bool wait(int timeoutMs)
    {
        std::unique_lock<std::mutex> locker(m_mutex);
        return m_changed.wait_for(locker, std::chrono::milliseconds(timeoutMs),
                                  [this] { return m_jobs.empty() && !m_busy; });
    }

    void hold(bool held)
    {
        std::unique_lock<std::mutex> locker(m_mutex);
        m_held = held;
        m_changed.notify_all();
    }

    // Lets the removal under way finish within `timeoutMs`, then stops the thread.
    void end(int timeoutMs)
    {
        if (timeoutMs > 0)
            wait(timeoutMs);
        {
            std::unique_lock<std::mutex> locker(m_mutex);
            m_ended = true;
            m_stop = true;
            m_changed.notify_all();
        }
        if (m_thread.joinable())
            m_thread.join();
        std::unique_lock<std::mutex> locker(m_mutex);
        m_jobs.clear();
    }

private:
    struct Job
    {
        QString folder;
        std::unique_ptr<QLockFile> lock;
    };

    void work()
    {
        std::unique_lock<std::mutex> locker(m_mutex);
        for (;;) {
            m_changed.wait(locker, [this] { return m_ended || (!m_held && !m_jobs.empty()); });
            if (m_ended)
                return;
            Job job = std::move(m_jobs.front());
            m_jobs.pop_front();
            m_busy = true;
            locker.unlock();
            remove(job);
            job.lock.reset();
            locker.lock();
            m_busy = false;
            m_changed.notify_all();
        }
    }

    void remove(Job &job)
    {
        const QString lockPath = job.folder + QLatin1Char('/') + BackupStaging::lockFileName();
        if (!removeStagingContents(job.folder, lockPath, m_stop)) {
            if (!m_stop.load())
                qWarning() << "Backup working folder not removed completely:" << job.folder;
            return;
        }
        // The lock goes last: until then the folder is no one else's to remove. No sweep looks
        // at the folder between the lock's end and the folder's.
        QMutexLocker locker(&stagingLockingMutex());
        job.lock->unlock();
        if (!QDir().rmdir(job.folder))
            qWarning() << "Backup working folder not removed:" << job.folder;
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_jobs;
    std::thread m_thread;
    std::atomic_bool m_stop {false};
    bool m_busy = false;
    bool m_held = false;
    bool m_ended = false;
};

} // namespace

BackupStaging::BackupStaging()
{
    QMutexLocker locker(&stagingLockingMutex());
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/qivo_backup_XXXXXX"));
    if (!folder.isValid())
        return;
    std::unique_ptr<QLockFile> lock = stagingLockFor(folder.path());
    if (!lock->tryLock(0)) {
        qWarning() << "Backup working folder not lockable:" << folder.path() << lock->error();
        return;
    }
    folder.setAutoRemove(false);
    m_path = folder.path();
    m_lock = std::move(lock);
}

BackupStaging::~BackupStaging()
{
    if (m_lock)
        StagingRemovals::instance().add(m_path, std::move(m_lock));
}

bool BackupStaging::isStagingName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^qivo_backup_[A-Za-z0-9]{6}$"));
    return pattern.match(name).hasMatch();
}

QString BackupStaging::lockFileName()
{
    return QStringLiteral(".qivo_backup.lock");
}

QStringList BackupStaging::removeLeftovers()
{
    QStringList handed;
    const QFileInfoList entries =
        QDir(QDir::tempPath())
            .entryInfoList({QStringLiteral("qivo_backup_*")},
                           QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo &entry : entries) {
        if (!isStagingName(entry.fileName()) || entry.isSymLink() || !entry.isDir())
            continue;
#ifdef Q_OS_UNIX
        if (entry.ownerId() != ::getuid())
            continue;
#endif
        const QString folder = entry.absoluteFilePath();
        std::unique_ptr<QLockFile> lock = stagingLockFor(folder);
        {
            QMutexLocker locker(&stagingLockingMutex());
            if (!lock->tryLock(0))
                continue;  // a running backup's, or not ours to lock
        }
        qDebug() << "Arbeitsordner eines früheren Backups wird entfernt:" << folder;
        handed << folder;
        StagingRemovals::instance().add(folder, std::move(lock));
    }
    return handed;
}

bool BackupStaging::waitForRemovals(int timeoutMs)
{
    return StagingRemovals::instance().wait(timeoutMs);
}

void BackupStaging::holdRemovals(bool hold)
{
    StagingRemovals::instance().hold(hold);
}
