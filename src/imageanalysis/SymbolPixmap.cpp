#include "imageanalysis/SymbolPixmap.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

QPixmap symbolEntryPixmap(const SymbolSystemEntry &entry, const QSize &size)
{
    if (!entry.imageData.isEmpty()) {
        // The path is not tried when the embedded picture fails.
        const QByteArray bytes = QByteArray::fromBase64(entry.imageData);
        QPixmap pixmap;
        if (pixmap.loadFromData(bytes))
            return pixmap;
        return renderSvgPixmap(bytes, size);
    }
    if (!entry.imagePath.isEmpty()) {
        const QPixmap pixmap(entry.imagePath);
        if (!pixmap.isNull())
            return pixmap;
        QFile file(entry.imagePath);
        if (file.open(QIODevice::ReadOnly))
            return renderSvgPixmap(file.readAll(), size);
    }
    return QPixmap();
}

QPixmap renderSvgPixmap(const QByteArray &svg, const QSize &size)
{
    if (svg.isEmpty() || size.isEmpty())
        return QPixmap();
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return QPixmap();
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return pixmap;
}
