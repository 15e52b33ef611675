/*
 * Turns a symbol step into a picture, from its embedded Base64 text or else from the file its path
 * names. Either way the bytes go to the image loader first and to the SVG renderer only when that
 * fails, so `size` matters just for the second. A null image is the sole sign of failure.
 */
#include "imageanalysis/core/SymbolEntryImage.h"

#include "app/core/DataFilePath.h"
#include "imageanalysis/core/SystemFile.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

QString symbolPictureFile(const SymbolSystemEntry &entry, const QString &systemFolder)
{
    if (entry.imagePath.isEmpty())
        return QString();
    // Only a relative path needs a folder to start from; resources and absolute paths go on with
    // `systemFolder` as given, even when it is empty.
    const bool relative = !entry.imagePath.startsWith(QLatin1String(":/")) && QDir::isRelativePath(entry.imagePath);
    return DataFilePath::loadable(entry.imagePath,
                                  relative && systemFolder.isEmpty() ? symbolFarbSystemeFolder() : systemFolder);
}

QImage symbolEntryImage(const SymbolSystemEntry &entry, const QSize &size, const QString &systemFolder)
{
    if (!entry.imageData.isEmpty()) {
        // The path is not tried when the embedded picture fails.
        const QByteArray bytes = QByteArray::fromBase64(entry.imageData);
        QImage image;
        if (image.loadFromData(bytes))
            return image;
        return renderSvgImage(bytes, size);
    }
    const QString path = symbolPictureFile(entry, systemFolder);
    if (!path.isEmpty()) {
        // Read once by the rule for data files: a raster picture, else an SVG drawing.
        const QByteArray file = DataFilePath::readWhole(path, DataFilePath::kSizeLimit);
        QImage image;
        if (image.loadFromData(file))
            return image;
        return renderSvgImage(file, size);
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
    // A new QImage holds undefined pixels, so it is cleared before the drawing is blended over it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}
