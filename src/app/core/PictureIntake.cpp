/*
 * Reads pictures from files or bytes within size and pixel limits, and encodes pictures for
 * storing. read checks the path and file size and hands over to readDevice, which probes the
 * header, counts the pixels, looks for a cut file and only then decodes; readBytes joins at
 * readDevice. A failed check ends the read with a refusal instead of an image. In the other
 * direction store calls encode, which shrinks the picture and reduces it to eight bits a channel
 * before writing.
 */
#include "app/core/PictureIntake.h"

#include "app/core/FileWriting.h"
#include "app/core/PictureKind.h"
#include "app/core/PictureWholeness.h"
#include "app/core/StoppableDevice.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>

#include <optional>

namespace PictureIntake {

namespace {

QString intakeTr(const char *text)
{
    return QCoreApplication::translate("PictureIntake", text);
}

// Counts in units of 1024 × 1024 bytes with a German decimal comma: 1572864 bytes give "1,5".
QString megabytes(qint64 bytes)
{
    return QLocale(QLocale::German).toString(double(bytes) / (1024 * 1024), 'f', 1);
}

QString megapixels(qint64 pixels)
{
    return QLocale(QLocale::German).toString(double(pixels) / 1e6, 'f', 1);
}

// Starts from a fresh Picture, so a size or format already found is not passed on with the
// refusal.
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
    // The allocation limit is one static value for the whole process. The lock covers raising,
    // reading and restoring, because two overlapping reads could otherwise restore each other's
    // raised value and leave it in place.
    QMutexLocker lock(&g_allocationLimitLock);
    const int previous = QImageReader::allocationLimit();
    // A higher limit that is already set is not lowered.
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
    // The longer side becomes maxSide: 4000 × 3000 with 1000 gives 1000 × 750. Smaller pictures
    // returned above, so nothing is enlarged.
    return picture.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

Picture readDevice(QIODevice *device, const QString &name, int maxSide, bool autoTransform,
                   const std::atomic_bool *stop)
{
    // A cancelled read ends at the reader's next look at the file.
    std::optional<StoppableDevice> stoppable;
    if (stop)
        stoppable.emplace(device, stop);
    QIODevice *source = stop ? &*stoppable : device;
    const auto cancelled = [stop] { return stop && stop->load(); };
    // The probe below moves the position, so the start is kept for the seek before the
    // completeness check.
    const qint64 start = source->pos();
    QSize size;
    Picture picture;
    {
        // What the file holds, from its header alone.
        QImageReader probe(source);
        // The content decides, so a PNG named ".jpg" is still read.
        probe.setDecideFormatFromContent(true);
        if (autoTransform)
            probe.setAutoTransform(true);
        if (!probe.canRead()) {
            // A cancel can look like an unreadable picture, so it is asked about before a format
            // problem is reported.
            if (cancelled())
                return refused(Refusal::Cancelled, QString());
            // peek leaves the position unchanged.
            const QString kind = PictureKind::unsupportedKind(source->peek(PictureKind::kHeadSize));
            if (!kind.isEmpty())
                return refused(Refusal::Unsupported,
                               notReadText(name, intakeTr("ihr Inhalt ist im Format %1, das nicht unterstützt wird; "
                                                          "bitte das Bild als JPEG exportieren und die JPEG-Datei "
                                                          "wählen")
                                                     .arg(kind)));
            return refused(Refusal::NoPicture, notReadText(name, intakeTr("sie enthält kein lesbares Bild")));
        }
        // Invalid if the format gives no size before decoding. It is the stored size, before any
        // turn noted in the photo, so width and height may be swapped against the final image.
        size = probe.size();
        picture.originalSize = size;
        picture.format = probe.format();
    }
    // Widened before multiplying: 50000 × 50000 is 2.5 billion, too much for a 32-bit int. An
    // unknown size counts as 0, passes the pixel check and is later decoded under the ordinary
    // allocation limit.
    const qint64 pixels = size.isValid() ? qint64(size.width()) * size.height() : 0;
    if (pixels > kPixelLimit)
        return refused(Refusal::TooManyPixels,
                       notReadText(name, intakeTr("das Bild hat %1 Megapixel (%2 × %3), erlaubt sind höchstens %4 "
                                                  "Megapixel")
                                             .arg(megapixels(pixels), QString::number(size.width()),
                                                  QString::number(size.height()), megapixels(kPixelLimit))));
    // Looked at before the picture is decoded: JPEG and BMP readers give a cut picture with its
    // missing part grey.
    if (!source->isSequential())
        source->seek(start);
    if (PictureWholeness::isCut(source)) {
        if (cancelled())
            return refused(Refusal::Cancelled, QString());
        return refused(Refusal::Incomplete,
                       notReadText(name, intakeTr("die Bilddatei ist unvollständig (sie endet vor dem Ende des "
                                                  "Bildes, etwa nach einem abgebrochenen Kopieren oder "
                                                  "Herunterladen)")));
    }
    QImageReader reader(source);
    reader.setDecideFormatFromContent(true);
    // Without the request the reader's own default holds (Qt turns a photo as noted).
    if (autoTransform)
        reader.setAutoTransform(true);
    // Scaling while decoding saves memory where the format supports it. A very flat picture could
    // round to nothing: 10000 × 4 fitted to 1000 gives a height of 0, which expandedTo lifts to 1.
    // The box is square, so a quarter turn afterwards still fits.
    if (maxSide > 0 && size.isValid() && (size.width() > maxSide || size.height() > maxSide))
        reader.setScaledSize(size.scaled(maxSide, maxSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage image = pixels > 0 ? readRaised(reader) : reader.read();
    // Comes before the null test, so that a decode ended by a cancel is not reported as a bad
    // picture; an image that was finished anyway is dropped too.
    if (cancelled())
        return refused(Refusal::Cancelled, QString());
    if (image.isNull())
        return refused(Refusal::NoPicture, notReadText(name, intakeTr("sie enthält kein lesbares Bild")));
    // A reader that knew no size beforehand gave the picture whole.
    picture.image = eightBit(fitted(image, maxSide));
    // Uses the decoded image from before fitted shrank it.
    if (!picture.originalSize.isValid())
        picture.originalSize = image.size();
    return picture;
}

Picture read(const QString &path, int maxSide, const std::atomic_bool *stop)
{
    const QString name = QFileInfo(path).fileName();
    const QFileInfo info(path);
    // stat() only: a FIFO or a device is never opened, an oversized file never read.
    if (path.isEmpty() || !info.isFile())
        return refused(Refusal::NotRegular, DataFilePath::notRegularText(path));
    // A file of exactly kFileLimit bytes is refused too, matching "weniger als" in the message.
    if (info.size() >= kFileLimit)
        return refused(Refusal::TooLarge,
                       notReadText(name, intakeTr("sie ist %1 MiB groß, erlaubt sind weniger als %2 MiB")
                                             .arg(megabytes(info.size()), QString::number(kFileLimit / (1024 * 1024)))));
    QFile file;
    QString reason;
    // Any failure to open is reported as NotRegular; only the text differs, depending on whether a
    // reason was given.
    if (!DataFilePath::openRegular(file, path, &reason))
        return refused(Refusal::NotRegular,
                       reason.isEmpty() ? DataFilePath::notRegularText(path)
                                        : FileWriting::readFailureText(name, reason));
    return readDevice(&file, name, maxSide, true, stop);
}

Picture readBytes(const QByteArray &bytes, const QString &name, int maxSide)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The file size limit belongs to read; here the checks of readDevice alone apply.
    return readDevice(&buffer, name, maxSide);
}

bool hasTranslucency(const QImage &picture)
{
    if (!picture.hasAlphaChannel())
        return false;
    // One common layout lets the loop read each pixel as a QRgb, whatever the source format.
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Alpha 250 to 255 passes as opaque; a single pixel of 249 or less settles the answer.
            if (qAlpha(line[x]) < 250)
                return true;
        }
    }
    return false;
}

QImage eightBit(const QImage &picture)
{
    // Formats with more than eight bits a channel are reduced, keeping an alpha channel if there
    // is one. Others, including indexed ones, come back unchanged.
    switch (picture.format()) {
    case QImage::Format_Grayscale16:
        return picture.convertToFormat(QImage::Format_Grayscale8);
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
    case QImage::Format_BGR30:
    case QImage::Format_A2BGR30_Premultiplied:
    case QImage::Format_RGB30:
    case QImage::Format_A2RGB30_Premultiplied:
    case QImage::Format_RGBX16FPx4:
    case QImage::Format_RGBA16FPx4:
    case QImage::Format_RGBA16FPx4_Premultiplied:
    case QImage::Format_RGBX32FPx4:
    case QImage::Format_RGBA32FPx4:
    case QImage::Format_RGBA32FPx4_Premultiplied:
        return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    default:
        return picture;
    }
}

QByteArray encode(const QImage &picture, int maxSide, Format format, const std::atomic_bool *stop)
{
    if (picture.isNull())
        return QByteArray();
    const QImage scaled = eightBit(fitted(picture, maxSide));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return QByteArray();
    // A cancel ends the encoder at its next write.
    StoppableDevice target(&buffer, stop);
    // JPEG holds no transparency, so a translucent photo goes straight to PNG.
    if (format == Format::Photo && !hasTranslucency(scaled)) {
        if (scaled.convertToFormat(QImage::Format_RGB32).save(&target, "JPEG", 85) && !bytes.isEmpty())
            return bytes;
        // A cancelled JPEG attempt must not start over as PNG.
        if (target.stopped())
            return QByteArray();
        // The failed attempt may have left bytes behind. Both devices go back to the start along
        // with the clearing, or the PNG would begin at the old position.
        buffer.seek(0);
        bytes.clear();
        target.seek(0);
    }
    // The stop is checked even after a successful save, so a cancelled call returns nothing.
    if (!scaled.save(&target, "PNG") || target.stopped())
        return QByteArray();
    return bytes;
}

QString store(const QString &path, const QImage &picture, int maxSide, Format format, qint64 readerLimit)
{
    const QByteArray bytes = encode(picture, maxSide, format);
    // Empty bytes mean a null picture or a failed encoding; nothing is written then.
    if (bytes.isEmpty())
        return FileWriting::failureText(path, intakeTr("das Bild konnte nicht kodiert werden"));
    return FileWriting::writeWithin(path, bytes, readerLimit);
}

} // namespace PictureIntake
