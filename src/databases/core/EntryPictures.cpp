/*
 * Fetches entry pictures from .pro files and scales, compares and encodes them. Bytes read from a
 * row are decoded to a QImage, which may happen on any thread, and become a QPixmap on the GUI
 * thread. Records can be filled singly, as a list, or as a list while the event loop keeps
 * turning. Thumbnails may replace full pictures only where a source row allows loading them again;
 * in JSON, records without such a row carry their picture with them.
 */
#include "databases/core/EntryPictures.h"

#include "app/core/DatabaseLock.h"
#include "app/core/PictureIntake.h"

#include "app/core/BackgroundWork.h"
#include "databases/core/ProDatabaseFormat.h"
#include "databases/core/ProPictureReader.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

#include <cstdlib>

namespace {

bool isPngData(const QByteArray &bytes)
{
    // The first four bytes of the eight-byte PNG signature decide; data shorter than the signature
    // is not taken for PNG.
    return bytes.size() >= 8 && bytes.startsWith("\x89PNG");
}

bool isValidTargetSize(const QSize &size)
{
    // QSize::isValid accepts 0 by 0, so the sides are checked as well; an empty size means no
    // scaling.
    return size.isValid() && size.width() > 0 && size.height() > 0;
}

int shorterSide(const QPixmap &picture)
{
    return qMin(picture.width(), picture.height());
}

} // namespace

QPixmap loadProEntryPicture(const QString &path, int id, const QSize &size)
{
    // Paths come from JSON files and records: only an existing regular file is opened, and only
    // for reading, so a stale path never creates an empty database.
    if (path.isEmpty() || id < 1 || !isExistingRegularFile(path))
        return QPixmap();
    // Connection names are shared by the whole program, so a unique one keeps simultaneous loads
    // from replacing each other's connection.
    const QString connectionName = QStringLiteral("QivoDbImage_") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QPixmap picture;
    {
        QSqlDatabase db = DatabaseLock::addConnection(connectionName, path, true);
        if (db.open()) {
            const QString table = findFirstProTable(db);
            if (!table.isEmpty()) {
                picture = decodeProPicture(readProPictureBlob(db, table, id), size);
                // Row 1 is the information row, whose picture stands in. For id 1 it has just been
                // tried, so it is not read again.
                if (picture.isNull() && id != 1)
                    picture = decodeProPicture(readProPictureBlob(db, table, 1), size);
            }
            db.close();
        }
    }
    // Must come after the block above: a connection may only be removed once no QSqlDatabase
    // object for it is alive.
    QSqlDatabase::removeDatabase(connectionName);
    return picture;
}

QByteArray readProPictureBlob(const QSqlDatabase &db, const QString &table, int id)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // A table name cannot be bound as a value, so it is quoted into the text while the ID is
    // bound.
    if (!query.prepare(QStringLiteral("SELECT bilder FROM %1 WHERE ID = :id").arg(quoteIdentifier(table))))
        return QByteArray();
    query.bindValue(QStringLiteral(":id"), id);
    if (!query.exec() || !query.next())
        return QByteArray();
    return query.value(0).toByteArray();
}

QImage decodeProPictureImage(const QByteArray &bytes, const QSize &size)
{
    if (bytes.isEmpty())
        return QImage();
    const bool sized = isValidTargetSize(size);
    // With setScaledSize the result has exactly the given size, whatever the proportions: a 400 by
    // 200 JPEG asked for at 48 by 48 comes out as 48 by 48, a PNG of the same shape as 48 by 24.
    if (!isPngData(bytes) && sized) {
        QBuffer buffer;
        buffer.setData(bytes);
        if (buffer.open(QIODevice::ReadOnly)) {
            QImageReader reader(&buffer);
            reader.setAutoTransform(true);
            reader.setScaledSize(size);
            const QImage image = reader.read();
            if (!image.isNull())
                return image;
        }
    }
    // Reached by PNG data, by calls without a target size, and by data the reader above could not
    // decode.
    QImage image;
    if (!image.loadFromData(bytes))
        return QImage();
    if (sized)
        return image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

QPixmap decodeProPicture(const QByteArray &bytes, const QSize &size)
{
    return QPixmap::fromImage(decodeProPictureImage(bytes, size));
}

void ensureFullResolutionPicture(DatenbankForm &form)
{
    if (!hasSourceRow(form))
        return;
    // The shorter side decides: a 100 by 40 picture counts as a thumbnail and is reloaded, a 60 by
    // 50 one stays.
    if (!form.picture.isNull() && shorterSide(form.picture) > kThumbnailLimit)
        return;
    // The invalid QSize asks for the unscaled picture. If loading fails, the record keeps the
    // thumbnail it has.
    const QPixmap full = loadProEntryPicture(form.datenbankPfad, form.sourceRowId, QSize());
    if (!full.isNull())
        form.picture = full;
}

QPixmap fullResolutionPicture(const DatenbankForm &form)
{
    // Works on a copy, so the caller's record keeps its thumbnail and does not hold the full
    // picture in memory.
    DatenbankForm copy = form;
    ensureFullResolutionPicture(copy);
    return copy.picture;
}

void loadMissingPictures(QList<DatenbankForm> &list, const QSize &size)
{
    loadMissingPictures(list, size, {});
}

void loadMissingPictures(QList<DatenbankForm> &list, const QSize &size, const std::function<void(qsizetype)> &progress)
{
    // Each database is opened once for the whole list.
    ProPictureReader reader;
    for (qsizetype i = 0; i < list.size(); ++i) {
        DatenbankForm &form = list[i];
        // With an invalid size this never skips, so records that already hold a picture are loaded
        // again in full size.
        if (size.isValid() && !form.picture.isNull())
            continue;
        const QString path = sourceDatabasePath(form);
        if (path.isEmpty() || form.sourceRowId <= 0)
            continue;
        form.picture = QPixmap::fromImage(reader.picture(path, form.sourceRowId, size));
        // Reports the position in the list, not the number of pictures loaded: if only the second
        // and fifth records need one, the calls are 2 and 5.
        if (progress)
            progress(i + 1);
    }
}

bool loadMissingPicturesAside(QList<DatenbankForm> &list, const QSize &size,
                              const std::function<bool(qsizetype done, qsizetype total)> &progress)
{
    // The records that get a picture, as loadMissingPictures picks them.
    QList<qsizetype> positions;
    // Runs parallel to positions: rows[k] is the source of the record at positions[k], and images
    // and pixmaps below use the same k.
    QList<std::pair<QString, int>> rows;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const DatenbankForm &form = list.at(i);
        if (size.isValid() && !form.picture.isNull())
            continue;
        const QString path = sourceDatabasePath(form);
        if (path.isEmpty() || form.sourceRowId <= 0)
            continue;
        positions.append(i);
        rows.append({path, form.sourceRowId});
    }
    const qsizetype total = rows.size();
    // With nothing to read, progress is still called once, and its answer becomes the result.
    if (total == 0)
        return progress ? progress(0, 0) : true;

    // Both are shared with the reading work, hence atomic: it counts pictures in read, and a set
    // stop tells it to end early.
    std::atomic<qsizetype> read{0};
    std::atomic<bool> stop{false};
    QList<QImage> images;
    // Pixmaps belong to this thread; one is made per decoded image, so records whose pictures
    // were decoded once share it.
    QList<QPixmap> pixmaps;
    pixmaps.reserve(total);
    QHash<qint64, QPixmap> made;
    // Once stop is set, progress is not asked again and every later call returns false.
    auto goOn = [&](qsizetype done) {
        if (!stop.load() && progress && !progress(done, total))
            stop.store(true);
        return !stop.load();
    };
    BackgroundWork::run(
        [&] {
            ProPictureReader reader;
            images = reader.pictures(rows, size, &read, &stop);
        },
        [&](bool finished) {
            if (!goOn(qMin(read.load(std::memory_order_relaxed), total)))
                return true;
            // images is assigned by the reading work, so it must not be touched before that has
            // finished.
            if (!finished)
                return false;
            // About 20 ms of the conversion at a time, so the window keeps turning.
            QElapsedTimer slice;
            slice.start();
            while (pixmaps.size() < total && slice.elapsed() < 20) {
                const QImage &image = images.at(pixmaps.size());
                // Copies of one QImage share a cacheKey, so a picture used by 50 records is
                // converted once and its pixmap reused 49 times.
                auto found = made.constFind(image.cacheKey());
                if (found == made.cend())
                    found = made.insert(image.cacheKey(), QPixmap::fromImage(image));
                pixmaps.append(found.value());
            }
            return pixmaps.size() == total;
        });
    if (stop.load())
        return false;
    // The records change only here, after everything is converted, so a stopped load leaves them
    // untouched. The positions were taken before the event loop ran, so the list must keep its
    // size and order until now.
    for (qsizetype k = 0; k < total; ++k)
        list[positions.at(k)].picture = pixmaps.at(k);
    return true;
}

QList<QImage> picturesToShrinkForDraft(const QList<DatenbankForm> &list)
{
    QList<QImage> pictures;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const DatenbankForm &form = list.at(i);
        // Only records with a source row are shrunk, as ensureFullResolutionPicture can load their
        // full picture again; for the others it would be lost.
        if (hasSourceRow(form) && !form.picture.isNull() && shorterSide(form.picture) > kThumbnailLimit) {
            // The result stays empty when nothing needs shrinking; otherwise it has one slot per
            // record. With only the second of three records to shrink it is null, image, null.
            if (pictures.isEmpty())
                pictures.resize(list.size());
            pictures[i] = form.picture.toImage();
        }
    }
    return pictures;
}

QList<QImage> draftThumbnails(const QList<QImage> &pictures)
{
    QList<QImage> thumbnails;
    thumbnails.reserve(pictures.size());
    for (const QImage &picture : pictures) {
        // A 200 by 100 picture becomes 48 by 24. Its shorter side is then within kThumbnailLimit,
        // so it is recognised as a thumbnail later. Null entries are kept to preserve the
        // positions.
        thumbnails << (picture.isNull() ? QImage()
                                        : picture.scaled(kThumbnailLimit, kThumbnailLimit, Qt::KeepAspectRatio,
                                                         Qt::FastTransformation));
    }
    return thumbnails;
}

void applyDraftThumbnails(QList<DatenbankForm> &list, const QList<QImage> &thumbnails)
{
    // The second bound covers the empty list that picturesToShrinkForDraft gives when there is
    // nothing to do.
    for (qsizetype i = 0; i < list.size() && i < thumbnails.size(); ++i) {
        if (!thumbnails.at(i).isNull())
            list[i].picture = QPixmap::fromImage(thumbnails.at(i));
    }
}

QPixmap limitPixmapSize(const QPixmap &picture, int n)
{
    // A limit of 0 or less means no limit, and smaller pictures are never enlarged: with n = 400,
    // 800 by 600 becomes 400 by 300 and 300 by 200 stays.
    if (!picture.isNull() && n > 0 && qMax(picture.width(), picture.height()) > n)
        return picture.scaled(n, n, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return picture;
}

QPixmap placeholderPicture()
{
    // Created at the first call, not at program start, because a QPixmap needs the running GUI
    // application.
    static const QPixmap picture(QStringLiteral(":/resources/images/entry_placeholder.png"));
    return picture;
}

QImage placeholderImage()
{
    // As the placeholder pixmap holds it: a translucent picture becomes premultiplied.
    static const QImage image = QImage(QStringLiteral(":/resources/images/entry_placeholder.png"))
                                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return image;
}

QImage renderCenteredOnBackground(const QImage &picture, const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    // A new QImage has undefined content, and the fill also provides the border and the colour
    // behind translucent parts.
    image.fill(colour);
    if (!picture.isNull()) {
        const QImage scaled = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // Centres the picture along the side it does not fill: 200 by 100 on a 100 by 100
        // background is scaled to 100 by 50 and drawn at (0, 25).
        painter.drawImage((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2, scaled);
    }
    return image;
}

QImage renderCenteredOnBackground(const QPixmap &picture, const QSize &size, const QColor &colour)
{
    return renderCenteredOnBackground(picture.toImage(), size, colour);
}

bool isPlaceholderImage(const QImage &picture)
{
    if (picture.isNull())
        return false;
    // Both pictures are brought to 32 by 32 on black, so neither the original size nor lost
    // transparency prevents a match, provided the transparent parts had become black.
    static const QSize compareSize(32, 32);
    static const QImage reference = renderCenteredOnBackground(placeholderImage(), compareSize, Qt::black);
    const QImage image = renderCenteredOnBackground(picture, compareSize, Qt::black);
    qint64 sum = 0;
    for (int y = 0; y < compareSize.height(); ++y) {
        const uchar *a = image.constScanLine(y);
        const uchar *b = reference.constScanLine(y);
        for (int x = 0; x < compareSize.width(); ++x) {
            // Compare the three colour channels of each 32-bit pixel; the fourth byte is unused.
            const QRgb pa = reinterpret_cast<const QRgb *>(a)[x];
            const QRgb pb = reinterpret_cast<const QRgb *>(b)[x];
            sum += std::abs(qRed(pa) - qRed(pb)) + std::abs(qGreen(pa) - qGreen(pb))
                 + std::abs(qBlue(pa) - qBlue(pb));
        }
    }
    // 32 * 32 pixels with 3 channels make 3072 differences, so the limit of 39936 means an average
    // of less than 13 out of 255 per channel.
    return sum < 39936;
}

bool isPlaceholderPicture(const QPixmap &picture)
{
    return isPlaceholderImage(picture.toImage());
}

QString imageToBase64(const QImage &source, int n)
{
    QImage picture = source;
    if (!picture.isNull() && n > 0 && qMax(picture.width(), picture.height()) > n)
        picture = picture.scaled(n, n, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (picture.isNull())
        return QString();
    // A scaled or flattened copy of the placeholder is swapped for the program's own image before
    // the format is chosen, so its translucency counts in the next step.
    if (isPlaceholderImage(picture))
        picture = placeholderImage();

    QBuffer buffer;
    if (!buffer.open(QIODevice::WriteOnly))
        return QString();
    // JPEG has no alpha channel, so translucent pictures must be PNG; the others fall back to PNG
    // only if JPEG fails.
    if (PictureIntake::hasTranslucency(picture)) {
        if (!picture.save(&buffer, "PNG") || buffer.data().isEmpty())
            return QString();
    } else if (!picture.save(&buffer, "JPEG", 85) || buffer.data().isEmpty()) {
        // A failed JPEG attempt may have left bytes behind, and setData is not allowed on an open
        // buffer, so it is closed, emptied and reopened.
        buffer.close();
        buffer.setData(QByteArray());
        if (!buffer.open(QIODevice::WriteOnly))
            return QString();
        if (!picture.save(&buffer, "PNG") || buffer.data().isEmpty())
            return QString();
    }
    return QString::fromLatin1(buffer.data().toBase64());
}

QString pixmapToBase64(const QPixmap &source, int n)
{
    return imageToBase64(source.toImage(), n);
}

void writeFormSourceToJson(QJsonObject &object, const DatenbankForm &form)
{
    // An ID of 0 or less is left out; the reader then keeps the record's default of -1.
    if (form.sourceRowId > 0)
        object.insert(QStringLiteral("sourceRowId"), form.sourceRowId);
    if (!form.datenbankPfad.isEmpty())
        object.insert(QStringLiteral("datenbankPfad"), form.datenbankPfad);
    // The picture is embedded only when it cannot be fetched from a file again, which keeps the
    // JSON small.
    if (!hasSourceRow(form) && !form.picture.isNull()) {
        const QString encoded = pixmapToBase64(form.picture, kJsonPictureLimit);
        if (!encoded.isEmpty())
            object.insert(QStringLiteral("picture"), encoded);
    }
}

void readFormSourceFromJson(const QJsonObject &object, DatenbankForm &form, const QSize &size)
{
    if (object.contains(QStringLiteral("sourceRowId"))) {
        const QJsonValue value = object.value(QStringLiteral("sourceRowId"));
        // A value that is not a number counts as no source row.
        form.sourceRowId = value.isDouble() ? value.toInt() : -1;
    }
    if (object.contains(QStringLiteral("datenbankPfad")))
        form.datenbankPfad = object.value(QStringLiteral("datenbankPfad")).toString();
    const QString encoded = object.value(QStringLiteral("picture")).toString();
    // An embedded picture takes precedence over the file. If it cannot be decoded the picture
    // becomes null, and the source row is not tried.
    if (!encoded.isEmpty()) {
        QPixmap picture;
        if (!picture.loadFromData(QByteArray::fromBase64(encoded.toLatin1())))
            picture = QPixmap();
        form.picture = picture;
    } else if (form.sourceRowId >= 1 && !form.datenbankPfad.isEmpty()) {
        form.picture = loadProEntryPicture(form.datenbankPfad, form.sourceRowId, size);
    }
}
