#pragma once

#include <QByteArray>

class QImage;

// The PNG encoding of a picture, as templates and database results keep their pictures;
// empty for a null picture.
QByteArray picturePngBytes(const QImage &picture);
