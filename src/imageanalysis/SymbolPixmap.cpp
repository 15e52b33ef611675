/*
 * Converts the images from symbolEntryImage and renderSvgImage to pixmaps, which in Qt need a
 * running GUI application.
 */
#include "imageanalysis/SymbolPixmap.h"

#include "imageanalysis/core/SymbolEntryImage.h"

QPixmap symbolEntryPixmap(const SymbolSystemEntry &entry, const QSize &size, const QString &systemFolder)
{
    return QPixmap::fromImage(symbolEntryImage(entry, size, systemFolder));
}

QPixmap renderSvgPixmap(const QByteArray &svg, const QSize &size)
{
    return QPixmap::fromImage(renderSvgImage(svg, size));
}
