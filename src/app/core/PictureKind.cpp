/*
 * Tells picture and document kinds that cannot be read here by signatures in their first bytes,
 * and builds the file dialog's filter from the kinds that can. unsupportedKind() tries the ISO
 * media brand first, then fixed signatures one by one, and an empty answer means none matched. The
 * filter follows Qt's list of image readers at run time, so an added image plug-in widens it with
 * no change here.
 */
#include "app/core/PictureKind.h"

#include <QCoreApplication>
#include <QImageReader>

#include <algorithm>

namespace PictureKind {

namespace {

bool startsWith(const QByteArray &head, const char *bytes, int size, int at = 0)
{
    // The explicit size lets a signature contain zero bytes, which a plain C string comparison
    // would stop at. A head shorter than `at + size` never matches.
    return head.size() >= at + size && head.mid(at, size) == QByteArray::fromRawData(bytes, size);
}

// The brand of an ISO media file ("heic", "avif", "isom", ...): the four bytes after "ftyp".
QByteArray isoBrand(const QByteArray &head)
{
    // Twelve bytes are the least that hold a box size, "ftyp" and the brand: bytes 4 to 7 are
    // "ftyp", bytes 8 to 11 are for example "heic".
    if (head.size() < 12 || head.mid(4, 4) != "ftyp")
        return QByteArray();
    return head.mid(8, 4);
}

} // namespace

QString unsupportedKind(const QByteArray &head)
{
    const QByteArray brand = isoBrand(head);
    if (!brand.isEmpty()) {
        // Phones store HEIC photos ("heic", "heix", "mif1", ...); AVIF is its kin with AV1 inside.
        for (const char *heif : {"heic", "heix", "hevc", "hevx", "heim", "heis", "mif1", "msf1", "mif2"}) {
            if (brand == heif)
                return QStringLiteral("HEIC");
        }
        if (brand == "avif" || brand == "avis")
            return QStringLiteral("AVIF");
        // The trailing space belongs to the four-byte brand, so "crx" alone would never match.
        if (brand == "crx ")
            return QStringLiteral("Canon-RAW (CR3)");
        // Any other brand is a video or sound file (MP4, MOV, 3GP, M4A).
        return QCoreApplication::translate("PictureKind", "Video (MP4/MOV)");
    }
    if (startsWith(head, "\xFF\x0A", 2) || startsWith(head, "\x00\x00\x00\x0CJXL \x0D\x0A\x87\x0A", 12))
        return QStringLiteral("JPEG XL");
    if (startsWith(head, "\x00\x00\x00\x0CjP  \x0D\x0A\x87\x0A", 12) || startsWith(head, "\xFF\x4F\xFF\x51", 4))
        return QStringLiteral("JPEG 2000");
    if (startsWith(head, "8BPS", 4))
        return QStringLiteral("Photoshop (PSD)");
    if (startsWith(head, "gimp xcf", 8))
        return QStringLiteral("GIMP (XCF)");
    if (startsWith(head, "%PDF", 4))
        return QStringLiteral("PDF");
    if (startsWith(head, "%!PS", 4) || startsWith(head, "\xC5\xD0\xD3\xC6", 4))
        return QStringLiteral("PostScript (EPS)");
    if (startsWith(head, "IIRO", 4) || startsWith(head, "IIRS", 4))
        return QStringLiteral("Olympus-RAW (ORF)");
    if (startsWith(head, "IIU\x00", 4))
        return QStringLiteral("Panasonic-RAW (RW2)");
    if (startsWith(head, "FUJIFILMCCD-RAW", 15))
        return QStringLiteral("Fujifilm-RAW (RAF)");
    // RIFF is also the container of WebP, so the form type at offset 8 has to be compared as well.
    if (startsWith(head, "RIFF", 4) && startsWith(head, "AVI ", 4, 8))
        return QCoreApplication::translate("PictureKind", "Video (AVI)");
    return QString();
}

QStringList readablePatterns()
{
    QStringList patterns;
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    for (const QByteArray &format : formats)
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format).toLower());
    // std::unique drops only neighbouring doubles, so the list must be sorted first.
    std::sort(patterns.begin(), patterns.end());
    patterns.erase(std::unique(patterns.begin(), patterns.end()), patterns.end());
    return patterns;
}

QString fileDialogFilter()
{
    return QCoreApplication::translate("PictureKind", "Bilder (%1);;Alle Dateien (*)")
        .arg(readablePatterns().join(QLatin1Char(' ')));
}

} // namespace PictureKind
