/*
 * Serves pictures in two phases. On the calling thread, pictures() groups the wanted rows by file
 * and brings the Source of each file up to date; then the reading threads take whole files, open
 * those marked and read and decode their rows. During the second phase m_sources is not altered
 * and a Source is used by one part, so the connections need no lock. The thumbnail cache is shared
 * by the parts and has a mutex.
 */
#include "databases/core/ProPictureReader.h"

#include "app/core/DatabaseLock.h"
#include "databases/core/EntryPictures.h"
#include "databases/core/ProDatabaseFile.h"
#include "databases/core/ProDatabaseFormat.h"
#include "databases/core/ReadingThreads.h"

#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <sqlite3.h>

ProPictureReader::ProPictureReader() = default;

ProPictureReader::~ProPictureReader()
{
    close();
}

ProPictureReader::Source &ProPictureReader::source(const QString &path)
{
    const QFileInfo file(path);
    auto found = m_sources.find(path);
    if (found != m_sources.end()) {
        // Time and size together tell whether the file is still the one opened; a difference drops
        // the connection and the kept fallback picture with it. A file that failed to open stays
        // here with a null db and is not tried again until one of them changes.
        if (found->modified == file.lastModified() && found->size == file.size())
            return found.value();
        closeSource(found.value());
        m_sources.erase(found);
    }
    Source added;
    added.modified = file.lastModified();
    added.size = file.size();
    // Only an existing regular file is opened, and only for reading: a stale path never
    // creates an empty database.
    added.opening = isExistingRegularFile(path);
    return m_sources.insert(path, added).value();
}

void ProPictureReader::open(Source &src, const QString &path)
{
    src.opening = false;
    // Without a lock of its own: the connection is used by one thread at a time.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &src.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                        nullptr)
        != SQLITE_OK) {
        closeSource(src);
        return;
    }
    sqlite3_busy_timeout(src.db, DatabaseLock::kWaitMs);
    const QString table = firstProTable(src.db);
    const QByteArray sql =
        QStringLiteral("SELECT bilder FROM %1 WHERE ID = ?").arg(quoteIdentifier(table)).toUtf8();
    // Closing on failure keeps the rule read() relies on: after open(), a non-null db comes with a
    // prepared select.
    if (table.isEmpty()
        || sqlite3_prepare_v2(src.db, sql.constData(), int(sql.size()), &src.select, nullptr) != SQLITE_OK)
        closeSource(src);
}

QByteArray ProPictureReader::blob(Source &src, int id)
{
    sqlite3_reset(src.select);
    sqlite3_bind_int(src.select, 1, id);
    QByteArray bytes;
    if (sqlite3_step(src.select) == SQLITE_ROW) {
        const void *data = sqlite3_column_blob(src.select, 0);
        // Copied, since SQLite's pointer does not outlive the reset below.
        if (data)
            bytes = QByteArray(static_cast<const char *>(data), sqlite3_column_bytes(src.select, 0));
    }
    // Ends the read, so the kept connection holds no shared lock on the file between calls.
    sqlite3_reset(src.select);
    return bytes;
}

QImage ProPictureReader::DecodedThumbnails::decode(const QByteArray &bytes, const QSize &size)
{
    // Only thumbnails: full pictures are large and rarely asked for twice in a row. The bytes
    // and thumbnails kept are limited, as a reader may live long.
    constexpr qsizetype kBudget = 32 * 1024 * 1024;
    if (bytes.isEmpty() || !size.isValid())
        return decodeProPictureImage(bytes, size);
    {
        QMutexLocker lock(&m_mutex);
        // The cache holds thumbnails of one size; asking for another empties it.
        if (size != m_size) {
            m_images.clear();
            m_keptBytes = 0;
            m_size = size;
        }
        const auto found = m_images.constFind(bytes);
        if (found != m_images.cend())
            return found.value();
    }
    // Decoded outside the lock; two threads meeting the same new bytes both decode them alike.
    const QImage image = decodeProPictureImage(bytes, size);
    QMutexLocker lock(&m_mutex);
    const qsizetype cost = bytes.size() + image.sizeInBytes();
    // Tested again, as another thread may have changed the cache during the decoding. Nothing is
    // evicted: once the budget is reached, new pictures are decoded but not kept. With 200,000
    // bytes of picture and a 40,000-byte thumbnail each, 139 fit into the 33,554,432 bytes. A null
    // image is kept too, so broken bytes are not decoded again.
    if (size == m_size && m_keptBytes + cost <= kBudget && !m_images.contains(bytes)) {
        m_images.insert(bytes, image);
        m_keptBytes += cost;
    }
    return image;
}

void ProPictureReader::DecodedThumbnails::clear()
{
    QMutexLocker lock(&m_mutex);
    m_images.clear();
    m_keptBytes = 0;
}

QImage ProPictureReader::read(Source &src, int id, const QSize &size)
{
    if (!src.db)
        return QImage();
    const QImage own = m_decoded.decode(blob(src, id), size);
    // Row 1 is the information row itself and has nothing to fall back on.
    if (!own.isNull() || id == 1)
        return own;
    // The flag, not the bytes, records the reading, so an information row without a picture is
    // queried just once.
    if (!src.fallbackRead) {
        src.fallbackRead = true;
        src.fallbackBytes = blob(src, 1);
    }
    if (src.fallbackBytes.isEmpty())
        return QImage();
    if (src.fallback.isNull() || src.fallbackSize != size) {
        src.fallback = decodeProPictureImage(src.fallbackBytes, size);
        src.fallbackSize = size;
    }
    return src.fallback;
}

QImage ProPictureReader::picture(const QString &path, int id, const QSize &size)
{
    return pictures({{path, id}}, size).constFirst();
}

QList<QImage> ProPictureReader::pictures(const QList<std::pair<QString, int>> &rows, const QSize &size,
                                         std::atomic<qsizetype> *done, const std::atomic<bool> *stop)
{
    // The rows by file, each file once.
    struct File
    {
        QString path;
        Source *source = nullptr;
        QList<qsizetype> rows;
    };
    QList<File> files;
    QHash<QString, qsizetype> fileOfPath;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const auto &[path, id] = rows.at(i);
        // Such a row keeps its null image and is not counted in `done`, which can therefore end
        // below rows.size().
        if (path.isEmpty() || id < 1)
            continue;
        auto found = fileOfPath.constFind(path);
        if (found == fileOfPath.cend()) {
            found = fileOfPath.insert(path, files.size());
            files.append({path, nullptr, {}});
            // Called for its check of the file; the reference is dropped because a later insertion
            // could invalidate it.
            source(path);
        }
        files[*found].rows.append(i);
    }
    // Looked up once all are added: adding a source may move the others.
    for (File &file : files)
        file.source = &m_sources.find(file.path).value();

    QList<QImage> images(rows.size());
    // Taken once, before the threads start, so they never detach the list. Each part writes its
    // own indices: for rows of files A, B, A, one part fills 0 and 2, the other 1.
    QImage *image = images.data();
    ReadingThreads::forEachPart(int(files.size()), [&](int part) {
        const File &file = files.at(part);
        // Stopping here leaves `opening` set, so a later call still opens the file.
        if (stop && stop->load(std::memory_order_relaxed))
            return;
        if (file.source->opening)
            open(*file.source, file.path);
        for (qsizetype i : file.rows) {
            if (stop && stop->load(std::memory_order_relaxed))
                return;
            image[i] = read(*file.source, rows.at(i).second, size);
            if (done)
                done->fetch_add(1, std::memory_order_relaxed);
        }
    });
    return images;
}

void ProPictureReader::close()
{
    for (Source &src : m_sources)
        closeSource(src);
    m_sources.clear();
    m_decoded.clear();
}

void ProPictureReader::closeSource(Source &src)
{
    // The statement goes first, as sqlite3_close refuses a connection with open statements. Both
    // calls accept null, so closing twice does no harm.
    sqlite3_finalize(src.select);
    src.select = nullptr;
    sqlite3_close(src.db);
    src.db = nullptr;
}
