/*
 * Hands picture requests to one low-priority worker thread and returns the decoded images to the
 * owner's thread as a signal. request() and reset() change the shared state under m_mutex and then
 * wake run(), which sleeps on m_wake while there is nothing to do. Each image travels back through
 * a queued call to deliver(), which drops it if reset() has raised the generation since the
 * request was taken.
 */
#include "databases/core/EntryThumbnailLoader.h"

#include "databases/core/ProPictureReader.h"

#include <QThread>

EntryThumbnailLoader::EntryThumbnailLoader(const QSize &size, QObject *parent)
    : QObject(parent)
    , m_size(size)
{
    m_thread.reset(QThread::create([this] { run(); }));
    m_thread->setObjectName(QStringLiteral("EntryThumbnailLoader"));
    m_thread->start(QThread::LowPriority);
}

EntryThumbnailLoader::~EntryThumbnailLoader()
{
    {
        QMutexLocker lock(&m_mutex);
        m_stop = true;
        m_pending.clear();
    }
    m_wake.wakeAll();
    // run() uses the mutex, the queue and m_size until it returns, so the members must outlive it.
    // A picture being decoded is finished first.
    m_thread->wait();
}

void EntryThumbnailLoader::request(int key, const QString &path, int id)
{
    {
        QMutexLocker lock(&m_mutex);
        m_pending.append({key, path, id});
    }
    m_wake.wakeOne();
}

void EntryThumbnailLoader::reset()
{
    {
        QMutexLocker lock(&m_mutex);
        ++m_generation;
        m_pending.clear();
        m_closeRequested = true;
    }
    m_wake.wakeOne();
}

void EntryThumbnailLoader::run()
{
    // The connections belong to this thread: they are opened, used and closed only here.
    ProPictureReader reader;
    for (;;) {
        Request next;
        quint64 generation = 0;
        bool close = false;
        {
            QMutexLocker lock(&m_mutex);
            while (!m_stop && !m_closeRequested && m_pending.isEmpty())
                m_wake.wait(&m_mutex);
            if (m_stop)
                break;
            if (m_closeRequested) {
                m_closeRequested = false;
                close = true;
            } else {
                next = m_pending.takeLast();
                // Read under the same lock as the request: taken at generation 3, a picture that
                // arrives after reset() has made it 4 is not emitted.
                generation = m_generation;
            }
        }
        if (close) {
            reader.close();
            continue;
        }
        const QImage image = reader.picture(next.path, next.id, m_size);
        QMetaObject::invokeMethod(
            this, [this, generation, key = next.key, image] { deliver(generation, key, image); },
            Qt::QueuedConnection);
    }
    reader.close();
}

void EntryThumbnailLoader::deliver(quint64 generation, int key, const QImage &image)
{
    // Runs on the owner's thread, the only one that changes the generation.
    if (generation == m_generation)
        emit loaded(key, image);
}
