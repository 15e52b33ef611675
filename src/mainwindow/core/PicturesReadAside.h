#pragma once

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <memory>

// Pictures read from their files on a pool thread from the moment this is made, and taken when
// they are needed; a picture not read yet by then is read on the spot.
class PicturesReadAside
{
public:
    explicit PicturesReadAside(const QStringList &paths);

    // The picture of `path` (null when it cannot be read).
    QImage take(const QString &path);

private:
    struct Shared
    {
        QMutex mutex;
        QHash<QString, QImage> images;
    };
    std::shared_ptr<Shared> m_shared;
};
