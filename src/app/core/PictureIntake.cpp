#include "app/core/PictureIntake.h"

#include "app/core/FileWriting.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>

namespace PictureIntake {

namespace {

QString intakeTr(const char *text)
{
    return QCoreApplication::translate("PictureIntake", text);
}

QString megabytes(qint64 bytes)
{
    return QLocale(QLocale::German).toString(double(bytes) / (1024 * 1024), 'f', 1);
}

QString megapixels(qint64 pixels)
{
    return QLocale(QLocale::German).toString(double(pixels) / 1e6, 'f', 1);
}

Picture refused(Refusal why, const QString &reason)
{
    Picture picture;
    picture.refusal = why;
    picture.reason = reason;
    return picture;
}

QString notReadText(const QString &name, const QString &reason)
{
    return intakeTr("Die Datei „%1“ wird nicht gelesen: %2.").arg(name, reason);
}

// Qt refuses to decode a picture whose pixels would take more than its allocation limit (128 MiB
// by default: about 33.5 megapixels). A picture is counted before it is decoded, and within
// kPixelLimit the limit is raised for that read alone; a reader that cannot scale while decoding
// holds the whole picture once (4 bytes a pixel).
constexpr int kRaisedAllocationLimitMiB = int((kPixelLimit * 4) / (1024 * 1024)) + 64;
QMutex g_allocationLimitLock;

QImage readRaised(QImageReader &reader)
{
    QMutexLocker lock(&g_allocationLimitLock);
    const int previous = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(qMax(previous, kRaisedAllocationLimitMiB));
    const QImage image = reader.read();
    QImageReader::setAllocationLimit(previous);
    return image;
}

} // namespace

QImage fitted(const QImage &picture, int maxSide)
{
    if (picture.isNull() || maxSide <= 0 || (picture.width() <= maxSide && picture.height() <= maxSide))
        return picture;
    return picture.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

Picture readDevice(QIODevice *device, const QString &name, int maxSide, bool autoTransform)
{
    QImageReader reader(device);
    reader.setDecideFormatFromContent(true);
    // Without the request the reader's own default holds (Qt turns a photo as noted).
    if (autoTransform)
        reader.setAutoTransform(true);
    if (!reader.canRead())
        return refused(Refusal::NoPicture, notReadText(name, intakeTr("sie enthält kein lesbares Bild")));
    const QSize size = reader.size();
    Picture picture;
    picture.originalSize = size;
    picture.format = reader.format();
    const qint64 pixels = size.isValid() ? qint64(size.width()) * size.height() : 0;
    if (pixels > kPixelLimit)
        return refused(Refusal::TooManyPixels,
                       notReadText(name, intakeTr("das Bild hat %1 Megapixel (%2 × %3), erlaubt sind höchstens %4 "
                                                  "Megapixel")
                                             .arg(megapixels(pixels), QString::number(size.width()),
                                                  QString::number(size.height()), megapixels(kPixelLimit))));
    if (maxSide > 0 && size.isValid() && (size.width() > maxSide || size.height() > maxSide))
        reader.setScaledSize(size.scaled(maxSide, maxSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage image = pixels > 0 ? readRaised(reader) : reader.read();
    if (image.isNull())
        return refused(Refusal::NoPicture, notReadText(name, intakeTr("sie enthält kein lesbares Bild")));
    // A reader that knew no size beforehand gave the picture whole.
    picture.image = fitted(image, maxSide);
    if (!picture.originalSize.isValid())
        picture.originalSize = image.size();
    return picture;
}

Picture read(const QString &path, int maxSide)
{
    const QString name = QFileInfo(path).fileName();
    const QFileInfo info(path);
    // stat() only: a FIFO or a device is never opened, an oversized file never read.
    if (path.isEmpty() || !info.isFile())
        return refused(Refusal::NotRegular, DataFilePath::notRegularText(path));
    if (info.size() >= kFileLimit)
        return refused(Refusal::TooLarge,
                       notReadText(name, intakeTr("sie ist %1 MiB groß, erlaubt sind weniger als %2 MiB")
                                             .arg(megabytes(info.size()), QString::number(kFileLimit / (1024 * 1024)))));
    QFile file;
    QString reason;
    if (!DataFilePath::openRegular(file, path, &reason))
        return refused(Refusal::NotRegular,
                       reason.isEmpty() ? DataFilePath::notRegularText(path)
                                        : FileWriting::readFailureText(name, reason));
    return readDevice(&file, name, maxSide);
}

Picture readBytes(const QByteArray &bytes, const QString &name, int maxSide)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readDevice(&buffer, name, maxSide);
}

bool hasTranslucency(const QImage &picture)
{
    if (!picture.hasAlphaChannel())
        return false;
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) < 250)
                return true;
        }
    }
    return false;
}

QByteArray encode(const QImage &picture, int maxSide, Format format)
{
    if (picture.isNull())
        return QByteArray();
    const QImage scaled = fitted(picture, maxSide);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return QByteArray();
    if (format == Format::Photo && !hasTranslucency(scaled)) {
        if (scaled.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", 85) && !bytes.isEmpty())
            return bytes;
        buffer.seek(0);
        bytes.clear();
    }
    if (!scaled.save(&buffer, "PNG"))
        return QByteArray();
    return bytes;
}

QString store(const QString &path, const QImage &picture, int maxSide, Format format, qint64 readerLimit)
{
    const QByteArray bytes = encode(picture, maxSide, format);
    if (bytes.isEmpty())
        return FileWriting::failureText(path, intakeTr("das Bild konnte nicht kodiert werden"));
    return FileWriting::writeWithin(path, bytes, readerLimit);
}

} // namespace PictureIntake
