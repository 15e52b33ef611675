#include "imageanalysis/core/SymbolEntryImage.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

QImage symbolEntryImage(const SymbolSystemEntry &entry, const QSize &size)
{
    if (!entry.imageData.isEmpty()) {
        // The path is not tried when the embedded picture fails.
        const QByteArray bytes = QByteArray::fromBase64(entry.imageData);
        QImage image;
        if (image.loadFromData(bytes))
            return image;
        return renderSvgImage(bytes, size);
    }
    if (!entry.imagePath.isEmpty()) {
        const QImage image(entry.imagePath);
        if (!image.isNull())
            return image;
        QFile file(entry.imagePath);
        if (file.open(QIODevice::ReadOnly))
            return renderSvgImage(file.readAll(), size);
    }
    return QImage();
}

QImage renderSvgImage(const QByteArray &svg, const QSize &size)
{
    if (svg.isEmpty() || size.isEmpty())
        return QImage();
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return QImage();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}
