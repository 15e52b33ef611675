/*
 * Shrinks a picture where needed and encodes it in memory for the database.
 */
#include "editor/core/StoredPicture.h"

#include <QBuffer>

QImage limitStoredPicture(const QImage &image)
{
    // 2048 by 1024 becomes 1024 by 512.
    if (image.width() > kStoredPictureLimit || image.height() > kStoredPictureLimit)
        return image.scaled(kStoredPictureLimit, kStoredPictureLimit, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

QByteArray encodeStoredPicture(const QImage &image)
{
    if (image.isNull())
        return QByteArray();
    const QImage limited = limitStoredPicture(image).convertToFormat(QImage::Format_RGB32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // A failed save gives no bytes at all, not the part already written.
    if (!buffer.open(QIODevice::WriteOnly) || !limited.save(&buffer, "JPG", 90))
        return QByteArray();
    return bytes;
}
