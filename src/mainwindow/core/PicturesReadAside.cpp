/*
 * Each path moves from queued through reading to read under one mutex, while the picture file
 * itself is decoded outside the lock. A pool task and take() compete for a queued path: whichever
 * changes its state first reads the file.
 */
#include "mainwindow/core/PicturesReadAside.h"

#include <QMutexLocker>
#include <QRunnable>
#include <QThreadPool>

PicturesReadAside::PicturesReadAside(const QStringList &paths)
    : m_shared(std::make_shared<Shared>())
{
    // The states are complete before the first task starts, so this loop needs no lock.
    for (const QString &path : paths)
        m_shared->states.insert(path, State::Queued);
    // Each reader holds the shared part: it may finish after this object is gone.
    for (const QString &path : paths) {
        QThreadPool::globalInstance()->start(QRunnable::create([shared = m_shared, path] {
            {
                const QMutexLocker lock(&shared->mutex);
                // A path listed twice has two tasks; the later one finds the state changed and
                // leaves.
                if (shared->states.value(path) != State::Queued)
                    return;
                shared->states.insert(path, State::Reading);
            }
            const QImage image(path);
            const QMutexLocker lock(&shared->mutex);
            shared->images.insert(path, image);
            shared->states.insert(path, State::Read);
            shared->read.wakeAll();
        }));
    }
}

QImage PicturesReadAside::take(const QString &path)
{
    {
        QMutexLocker lock(&m_shared->mutex);
        // A reader that has not begun (the pool may be busy) is not waited for.
        if (m_shared->states.value(path, State::Queued) == State::Queued) {
            // The pool task for this path, when it starts later, returns without reading.
            m_shared->states.insert(path, State::Read);
        } else {
            // A wake may be for another picture, so the state is checked again.
            while (m_shared->states.value(path) == State::Reading)
                m_shared->read.wait(&m_shared->mutex);
            if (const auto read = m_shared->images.find(path); read != m_shared->images.end()) {
                const QImage image = *read;
                m_shared->images.erase(read);
                return image;
            }
        }
    }
    return QImage(path);
}
