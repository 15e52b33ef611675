#pragma once

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QSize>
#include <QString>

#include <atomic>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

// Reads entry pictures of .pro files through one read-only SQLite connection per file, opened
// at the first picture of that file and kept until close() or the reader goes, so that many
// pictures of the same databases cost one open each. A file changed or replaced since it was
// opened is opened anew, so a reader may live long. The information row's picture stands in
// for an entry without one, as for loadProEntryPicture. A reader belongs to the thread that
// calls it; it may hand its files to the reading threads for the time of a call.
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
    // What picture() gives for each (path, id), in order. The files are opened, read and the
    // pictures decoded on the reading threads (ReadingThreads), one file per thread at a time.
    // Each row read adds one to `done` when it is given (from any thread); once `stop` is set
    // no further row is read, and the rows left stay null.
    QList<QImage> pictures(const QList<std::pair<QString, int>> &rows, const QSize &size,
                           std::atomic<qsizetype> *done = nullptr, const std::atomic<bool> *stop = nullptr);
    // Closes every connection.
    void close();

private:
    struct Source
    {
        sqlite3 *db = nullptr;            // null when the file could not be opened
        sqlite3_stmt *select = nullptr;   // the picture of one row
        bool opening = false;             // to be opened by the call under way
        QDateTime modified;  // the file as it was opened
        qint64 size = -1;
        bool fallbackRead = false;
        QByteArray fallbackBytes;  // the information row's picture
        QSize fallbackSize;
        QImage fallback;
    };

    // Thumbnails decoded from the same bytes are decoded once: databases often give many
    // entries one picture. The bytes are the key, so equal pictures are found exactly; what is
    // kept, bytes and thumbnails, is limited in size.
    class DecodedThumbnails
    {
    public:
        QImage decode(const QByteArray &bytes, const QSize &size);
        void clear();

    private:
        QMutex m_mutex;
        QSize m_size;
        QHash<QByteArray, QImage> m_images;
        qsizetype m_keptBytes = 0;
    };

    // The source of the path, marked for opening when it is new or its file changed.
    Source &source(const QString &path);
    static void open(Source &src, const QString &path);
    static QByteArray blob(Source &src, int id);
    QImage read(Source &src, int id, const QSize &size);
    static void closeSource(Source &src);

    QHash<QString, Source> m_sources;
    DecodedThumbnails m_decoded;
};
