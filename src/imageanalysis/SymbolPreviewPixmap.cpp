#include "imageanalysis/SymbolPreviewPixmap.h"

#include "imageanalysis/SymbolPixmap.h"
#include "imageanalysis/core/SymbolEntryImage.h"

#include <QFile>

QPixmap symbolPreviewPixmap(const SymbolSystemEntry &step, const QSize &size, const QString &systemFolder)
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
    const QString path = symbolPictureFile(step, systemFolder);
    if (path.isEmpty())
        return QPixmap();
    QPixmap raster;
    if (raster.load(path))
        return raster.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QPixmap();
    return renderSvgPixmap(file.readAll(), size);
}
