#include "mainwindow/core/PicturesReadAside.h"

#include <QMutexLocker>
#include <QRunnable>
#include <QThreadPool>

PicturesReadAside::PicturesReadAside(const QStringList &paths)
    : m_shared(std::make_shared<Shared>())
{
    // The reader holds the shared part: it may finish after this object is gone.
    QThreadPool::globalInstance()->start(QRunnable::create([shared = m_shared, paths] {
        for (const QString &path : paths) {
            const QImage image(path);
            const QMutexLocker lock(&shared->mutex);
            shared->images.insert(path, image);
        }
    }));
}

QImage PicturesReadAside::take(const QString &path)
{
    {
        const QMutexLocker lock(&m_shared->mutex);
        if (const auto read = m_shared->images.find(path); read != m_shared->images.end()) {
            const QImage image = *read;
            m_shared->images.erase(read);
            return image;
        }
    }
    return QImage(path);
}
