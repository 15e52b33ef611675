#pragma once

#include <QRect>
#include <QSize>

// The size of the image-analysis picture-source dialog on a screen with this available area:
// two fifths of its width, at most 500, and two thirds of its height, at most 620 (fractions
// dropped).
QSize captureDialogSize(const QRect &available);
