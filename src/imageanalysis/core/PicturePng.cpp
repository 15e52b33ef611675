/*
 * Encodes through an in-memory buffer, because QImage::save needs a file name or device.
 */
#include "imageanalysis/core/PicturePng.h"

#include <QBuffer>
#include <QImage>

QByteArray picturePngBytes(const QImage &picture)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}
