#include "databases/core/ProPictureReader.h"

#include "databases/core/EntryPictures.h"
#include "databases/core/ProDatabaseFormat.h"
#include "databases/core/ReadingThreads.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QUuid>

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
        if (found->modified == file.lastModified() && found->size == file.size())
            return found.value();
        closeSource(found.value());
        m_sources.erase(found);
    }
    Source opened;
    opened.modified = file.lastModified();
    opened.size = file.size();
    // Only an existing regular file is opened, and only for reading: a stale path never
    // creates an empty database.
    if (isExistingRegularFile(path)) {
        const QString name = QStringLiteral("QivoPictureReader_") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        bool ok = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(path);
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (db.open()) {
                opened.table = findFirstProTable(db);
                ok = !opened.table.isEmpty();
                if (!ok)
                    db.close();
            }
        }
        if (ok)
            opened.connectionName = name;
        else
            QSqlDatabase::removeDatabase(name);
    }
    return m_sources.insert(path, opened).value();
}

QImage ProPictureReader::picture(const QString &path, int id, const QSize &size)
{
    if (path.isEmpty() || id < 1)
        return QImage();
    Source &src = source(path);
    if (src.connectionName.isEmpty())
        return QImage();
    const QSqlDatabase db = QSqlDatabase::database(src.connectionName, false);
    const QImage own = decodeProPictureImage(readProPictureBlob(db, src.table, id), size);
    if (!own.isNull() || id == 1)
        return own;
    return fallbackPicture(src, size);
}

QList<QImage> ProPictureReader::pictures(const QList<std::pair<QString, int>> &rows, const QSize &size)
{
    QList<QByteArray> blobs(rows.size());
    QList<bool> opened(rows.size(), false);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const auto &[path, id] = rows.at(i);
        if (path.isEmpty() || id < 1)
            continue;
        Source &src = source(path);
        if (src.connectionName.isEmpty())
            continue;
        opened[i] = true;
        blobs[i] = readProPictureBlob(QSqlDatabase::database(src.connectionName, false), src.table, id);
    }
    QList<QImage> images(rows.size());
    ReadingThreads::forEachPart(int(rows.size()), [&blobs, &images, &size](int i) {
        images[i] = decodeProPictureImage(blobs.at(i), size);
    });
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Looked up again: adding a source may have moved the others.
        if (opened.at(i) && images.at(i).isNull() && rows.at(i).second != 1)
            images[i] = fallbackPicture(*m_sources.find(rows.at(i).first), size);
    }
    return images;
}

QImage ProPictureReader::fallbackPicture(Source &src, const QSize &size)
{
    if (!src.fallbackRead) {
        src.fallbackRead = true;
        const QSqlDatabase db = QSqlDatabase::database(src.connectionName, false);
        src.fallbackBytes = readProPictureBlob(db, src.table, 1);
    }
    if (src.fallbackBytes.isEmpty())
        return QImage();
    if (src.fallback.isNull() || src.fallbackSize != size) {
        src.fallback = decodeProPictureImage(src.fallbackBytes, size);
        src.fallbackSize = size;
    }
    return src.fallback;
}

void ProPictureReader::close()
{
    for (const Source &src : std::as_const(m_sources))
        closeSource(src);
    m_sources.clear();
}

void ProPictureReader::closeSource(const Source &src)
{
    if (src.connectionName.isEmpty())
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(src.connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(src.connectionName);
}
