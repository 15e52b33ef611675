#pragma once

#include <QImage>
#include <QString>

// The picture an object description stands for when no camera picture is taken: the trimmed
// text drawn on white, 960 x 720, 32-bit RGB, word-wrapped into (48, 48, 864, 624) in the
// application font at 20 points; text beyond that area is cut off. Null for a blank description.
QImage descriptionImage(const QString &description);
