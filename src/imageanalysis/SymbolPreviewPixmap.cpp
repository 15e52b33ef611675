#include "imageanalysis/SymbolPreviewPixmap.h"

#include "imageanalysis/SymbolPixmap.h"

#include <QFile>

QPixmap symbolPreviewPixmap(const SymbolSystemEntry &step, const QSize &size)
{
    if (!step.imageData.isEmpty()) {
        const QByteArray bytes = QByteArray::fromBase64(step.imageData);
        QPixmap raster;
        if (raster.loadFromData(bytes))
            return raster.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        const QPixmap svg = renderSvgPixmap(bytes, size);
        if (!svg.isNull())
            return svg;
    }
    if (step.imagePath.isEmpty())
        return QPixmap();
    QPixmap raster;
    if (raster.load(step.imagePath))
        return raster.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QFile file(step.imagePath);
    if (!file.open(QIODevice::ReadOnly))
        return QPixmap();
    return renderSvgPixmap(file.readAll(), size);
}
