/*
 * Spreads numbered parts of work over a thread pool of its own and blocks the caller until they
 * are done. The pool is made at first use and resized in pool() when the wanted count has changed.
 */
#include "databases/core/ReadingThreads.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <atomic>

namespace {

std::atomic<int> g_readingThreads{0};

Q_GLOBAL_STATIC(QThreadPool, readingPool)

} // namespace

namespace ReadingThreads {

int count()
{
    const int set = g_readingThreads.load();
    return set > 0 ? set : qMax(1, QThread::idealThreadCount());
}

void setCount(int threads)
{
    g_readingThreads.store(qMax(0, threads));
}

QThreadPool *pool()
{
    QThreadPool *p = readingPool();
    const int wanted = count();
    if (p->maxThreadCount() != wanted)
        p->setMaxThreadCount(wanted);
    return p;
}

void forEachPart(int parts, const std::function<void(int part)> &work)
{
    if (parts <= 0)
        return;
    if (parts == 1 || count() == 1) {
        for (int part = 0; part < parts; ++part)
            work(part);
        return;
    }
    QThreadPool *threads = pool();
    QSemaphore finished;
    for (int part = 0; part < parts; ++part) {
        // The references to locals hold because the caller stays in this function until each part
        // has released the semaphore; the caller runs no part itself here.
        threads->start([&work, &finished, part] {
            work(part);
            finished.release();
        });
    }
    finished.acquire(parts);
}

void releaseLater(QList<DatenbankForm> &&records)
{
    QList<DatenbankForm> released = std::move(records);
    if (released.isEmpty() || count() == 1)
        return;
    // Priority -1 also lets parts queued later, at the default 0, go first.
    pool()->start([released = std::move(released)]() mutable { released = QList<DatenbankForm>(); }, -1);
}

} // namespace ReadingThreads
