#pragma once

#include <QList>
#include <QtGlobal>

#include <functional>

class QImage;

// The number series every radionic analysis draws its results from. The picture is cut into
// `count` horizontal bands; each band's pixels (without the outermost columns) are summed with
// a running offset onto a random start, and the sum seeds a Mersenne Twister whose first
// output is the band's value. The values cover the whole 32-bit range (negative ones too).

// One bounded draw in 0..bound-1 (the 32-bit output times bound, upper 32 bits).
using SeededValueDraw = std::function<quint32(quint32 bound)>;

// Exactly `count` values, or an empty list when count < 1, the picture's height < 1 or its
// width < 2. Draws come from the program's random source.
QList<int> generateImageSeededValues(const QImage &image, int count);
// The same with the draws taken from `draw` (2 * count + 1 draws, in the order offset, then
// for each band its start and the next offset).
QList<int> generateImageSeededValues(const QImage &image, int count, const SeededValueDraw &draw);
