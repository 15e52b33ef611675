/*
 * Tries the sources of a symbol's picture in turn and returns the first that decodes: the embedded
 * Base64 bytes, then the file, each as a raster and then as an SVG.
 */
#include "imageanalysis/SymbolPreviewPixmap.h"

#include "app/core/DataFilePath.h"
#include "imageanalysis/SymbolPixmap.h"
#include "imageanalysis/core/SymbolEntryImage.h"

#include <QFile>

QPixmap symbolPreviewPixmap(const SymbolSystemEntry &step, const QSize &size, const QString &systemFolder)
{
    if (!step.imageData.isEmpty()) {
        const QByteArray bytes = QByteArray::fromBase64(step.imageData);
        // With no format given, Qt detects it from the bytes. A 100 by 50 raster asked for at 40
        // by 40 comes back as 40 by 20.
        QPixmap raster;
        if (raster.loadFromData(bytes))
            return raster.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        const QPixmap svg = renderSvgPixmap(bytes, size);
        if (!svg.isNull())
            return svg;
    }
    const QString path = symbolPictureFile(step, systemFolder);
    if (path.isEmpty())
        return QPixmap();
    // Read once by the rule for data files: a raster picture, else an SVG drawing.
    const QByteArray file = DataFilePath::readWhole(path, DataFilePath::kSizeLimit);
    QPixmap raster;
    if (raster.loadFromData(file))
        return raster.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return renderSvgPixmap(file, size);
}
