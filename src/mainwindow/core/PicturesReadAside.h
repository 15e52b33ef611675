#pragma once

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QWaitCondition>

#include <memory>

// Pictures read from their files on pool threads (one task each) from the moment this is made,
// and taken when they are needed. A picture whose reading has not begun by then is read on the
// spot; one being read is waited for.
class PicturesReadAside
{
public:
    explicit PicturesReadAside(const QStringList &paths);

    // The picture of `path` (null when it cannot be read).
    QImage take(const QString &path);

private:
    enum class State { Queued, Reading, Read };
    struct Shared
    {
        QMutex mutex;
        QWaitCondition read;
        QHash<QString, State> states;
        QHash<QString, QImage> images;
    };
    std::shared_ptr<Shared> m_shared;
};
