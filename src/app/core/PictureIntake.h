#pragma once

#include "app/core/DataFilePath.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <atomic>

class QIODevice;

// The one way a picture comes into the program and is stored again. A picture chosen by hand
// (a camera photo, a scan) is read bounded and already scaled to the size it is used at, so an
// ordinary 48-megapixel photo is taken and never held whole; a refusal names the file and why
// in German. A picture is stored at the size it is used, as JPEG when it is a photo without
// transparent pixels and as PNG where transparency or a fixed file kind asks for it, with 8 bits
// a channel, and only when the file fits the limit of the reader that reads it back. A file cut
// short is refused rather than taken with its missing part grey, and a picture of a kind no
// reader here knows (a phone's HEIC photo) is named as such.
namespace PictureIntake {

// A file chosen by hand is read up to this size ...
constexpr qint64 kFileLimit = 200LL * 1024 * 1024;
// ... and a picture up to this many pixels (a 100-megapixel scan is taken).
constexpr qint64 kPixelLimit = 100LL * 1000 * 1000;

// The longer side each kind of picture is stored at, by where it is shown or printed.
constexpr int kPhotoSide = 2048;        // client and timeline pictures, template backgrounds,
                                        // analysis pictures, screenshots and previews
constexpr int kFreePictureSide = 1024;  // free pictures of a template, shown 200 px wide
constexpr int kSymbolSide = 512;        // symbols of a symbol system (drawn up to 200 px)
constexpr int kDevicePictureSide = 300; // the picture cell of the device register
constexpr int kLogoSide = 1024;         // the letterhead's logo and background
constexpr int kRowPictureSide = 800;    // the pictures of rows of a sending or the filing area
// A picture analysed from its file is read at its own size up to this side (the number series
// of an analysis is taken from its pixels), and only a larger one is scaled.
constexpr int kAnalysisSide = 8192;

// Why a picture was not read.
enum class Refusal {
    None,
    NotRegular,     // missing, a FIFO, a device, a folder
    TooLarge,       // the file is larger than the limit
    TooManyPixels,  // the picture has more than kPixelLimit pixels
    NoPicture,      // the file holds no picture a reader knows
    Unsupported,    // the file holds a picture of a known kind that no reader here takes (HEIC)
    Incomplete,     // the file ends before its picture does
    Cancelled,      // the practitioner stopped the read (no reason to show)
};

struct Picture
{
    QImage image;           // null when refused
    Refusal refusal = Refusal::None;
    QString reason;         // the German sentence for a refusal, naming the file
    QSize originalSize;     // the picture's own size before scaling (when known)
    QByteArray format;      // the kind the content told ("jpeg", "png", "svg", ...)
};

// The picture in the file `path` chosen by hand: a regular file (links followed, opened without
// blocking) smaller than kFileLimit, holding a picture of at most kPixelLimit pixels, read scaled
// so that neither side exceeds `maxSide` (aspect ratio kept; 0: the picture's own size) and
// turned as the camera noted, with at most 8 bits a channel. Safe to call on any thread; once
// `stop` (may be null) is set the read ends soon, refused as Cancelled.
Picture read(const QString &path, int maxSide, const std::atomic_bool *stop = nullptr);

// The same for a picture held in `bytes`; `name` names it in a refusal.
Picture readBytes(const QByteArray &bytes, const QString &name, int maxSide);

// The same for an open device; the kind is told by the content. `autoTransform` turns a photo
// as its camera noted; without it the reader's default holds.
Picture readDevice(QIODevice *device, const QString &name, int maxSide, bool autoTransform = true,
                   const std::atomic_bool *stop = nullptr);

// The picture scaled down smoothly so that neither side exceeds `maxSide` (0: as it is).
QImage fitted(const QImage &picture, int maxSide);

// True when a pixel of the picture is translucent (alpha below 250).
bool hasTranslucency(const QImage &picture);

// The picture with 8 bits a channel (a 16-bit scan, a floating-point picture); one that has
// them already is returned as it is.
QImage eightBit(const QImage &picture);

enum class Format {
    Photo,  // JPEG (quality 85), PNG when the picture has translucent pixels
    Png,    // always PNG: line art, or a file whose name fixes the kind
};

// The picture fitted to `maxSide`, with 8 bits a channel, and encoded; empty for a null picture
// and when `stop` (may be null) was set meanwhile.
QByteArray encode(const QImage &picture, int maxSide, Format format, const std::atomic_bool *stop = nullptr);

// Stores the picture fitted and encoded at `path` through the checked write, refused unwritten
// when the file would reach `readerLimit`, the limit of the reader that reads it back. Empty on
// success, else the German text of FileWriting.
QString store(const QString &path, const QImage &picture, int maxSide, Format format,
              qint64 readerLimit = DataFilePath::kSizeLimit);

} // namespace PictureIntake
