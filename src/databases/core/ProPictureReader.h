#pragma once

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <utility>

// Reads entry pictures of .pro files through one read-only connection per file, opened at the
// first picture of that file and kept until close() or the reader goes, so that many pictures
// of the same databases cost one open each. A file changed or replaced since it was opened is
// opened anew, so a reader may live long. The information row's picture stands in for an
// entry without one, as for loadProEntryPicture. A reader belongs to the thread that uses it.
class ProPictureReader
{
public:
    ProPictureReader();
    ~ProPictureReader();
    ProPictureReader(const ProPictureReader &) = delete;
    ProPictureReader &operator=(const ProPictureReader &) = delete;

    // The picture of row `id`, scaled as decodeProPictureImage does; null when the file is
    // missing, unreadable or neither the row nor the information row has a picture.
    QImage picture(const QString &path, int id, const QSize &size);
    // What picture() gives for each (path, id), in order. The pictures are read here and
    // decoded on the reading threads (ReadingThreads).
    QList<QImage> pictures(const QList<std::pair<QString, int>> &rows, const QSize &size);
    // Closes every connection.
    void close();

private:
    struct Source
    {
        QString connectionName;  // empty when the file could not be opened
        QString table;
        QDateTime modified;  // the file as it was opened
        qint64 size = -1;
        bool fallbackRead = false;
        QByteArray fallbackBytes;  // the information row's picture
        QSize fallbackSize;
        QImage fallback;
    };

    Source &source(const QString &path);
    // The information row's picture of the source, for an entry without one of its own.
    QImage fallbackPicture(Source &src, const QSize &size);
    static void closeSource(const Source &src);

    QHash<QString, Source> m_sources;
};
