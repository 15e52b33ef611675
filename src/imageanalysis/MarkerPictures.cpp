/*
 * Loads the pictures of symbol steps, picks one by percentage and derives a text colour that
 * contrasts with it. Each source is tried as a raster image first and as SVG second, and a null
 * pixmap signals that nothing could be loaded.
 */
#include "imageanalysis/MarkerPictures.h"

#include "app/core/DataFilePath.h"
#include "imageanalysis/SymbolPixmap.h"
#include "imageanalysis/core/SymbolEntryImage.h"
#include "imageanalysis/core/ValueMarkerStyle.h"

#include <QFile>

namespace {

const QSize kSvgSymbolSize(100, 100);

} // namespace

QPixmap symbolEntryPixmap(const SymbolSystemEntry &entry, const QString &baseFolder)
{
    if (!entry.imageData.isEmpty()) {
        const QByteArray bytes = QByteArray::fromBase64(entry.imageData);
        QPixmap pixmap;
        if (pixmap.loadFromData(bytes))
            return pixmap;
        // The same decoded bytes get a second try as SVG; if that fails too, control falls through
        // to the picture file instead of giving up.
        pixmap = renderSvgPixmap(bytes, kSvgSymbolSize);
        if (!pixmap.isNull())
            return pixmap;
    }
    const QString path = symbolPictureFile(entry, baseFolder);
    if (!path.isEmpty()) {
        // Read once by the rule for data files: a raster picture, else an SVG drawing.
        const QByteArray file = DataFilePath::readWhole(path, DataFilePath::kSizeLimit);
        QPixmap pixmap;
        if (pixmap.loadFromData(file))
            return pixmap;
        return renderSvgPixmap(file, kSvgSymbolSize);
    }
    return QPixmap();
}

QPixmap symbolPixmapForPercent(double percent, const QList<SymbolSystemEntry> &steps, double radius,
                               const QString &baseFolder)
{
    const int side = int(2 * radius);
    for (const SymbolSystemEntry &step : steps) {
        // Both bounds count, so with steps 0–50 and 50–100 a value of 50 takes the earlier one in
        // the list. Written as a negated test, it also skips every step when the percent is NaN.
        if (!(step.von <= percent && percent <= step.bis))
            continue;
        const QPixmap pixmap = symbolEntryPixmap(step, baseFolder);
        // A step without a loadable picture does not end the search; a later overlapping step can
        // still supply one.
        if (pixmap.isNull())
            continue;
        return pixmap.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return QPixmap();
}

QColor contrastTextColorForPixmap(const QPixmap &pixmap)
{
    if (pixmap.isNull())
        return Qt::black;
    return contrastTextColorForImage(pixmap.toImage());
}
