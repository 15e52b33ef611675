#pragma once

#include <QByteArray>
#include <QImage>

// Pictures stored in the bilder column of a remedy database: JPEG at quality 90, at most
// 1024 pixels on the longer side.
inline constexpr int kStoredPictureLimit = 1024;

// The picture scaled to fit 1024 by 1024 (smoothly, aspect ratio kept) when it is larger in
// either direction; smaller pictures are returned as they are.
QImage limitStoredPicture(const QImage &image);

// The JPEG bytes of the limited picture, without alpha; empty for a null picture.
QByteArray encodeStoredPicture(const QImage &image);
