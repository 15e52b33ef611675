#pragma once

#include <QImage>
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QSize>

#include <functional>

// The radionic placement of analysis points: a grid of candidates over an area of the template's
// picture, and the choice among them that a picture of the object decides.

// The number series of a picture: `count` values, or an empty list when it cannot give them
// (the program passes generateImageSeededValues).
using SeededValueSource = std::function<QList<int>(const QImage &picture, int count)>;

// The grid points (x, y) with x and y = step / 2, step / 2 + step, ... inside the size and inside
// the area (the whole rectangle, or `roi` under the odd-even rule), row by row from the top, each
// row from the left. Empty for an invalid size, a step below 2, or a roi of fewer than 3 corners.
QList<QPointF> buildRadionicGridPoints(QSize size, const QPolygonF &roi, bool wholeImage, int step);

// Up to min(wanted, candidates) distinct candidates in the order they were drawn. Each pass asks
// `values` for max(32, 8 * missing) values of the picture and reads each as an unsigned index
// modulo the number of candidates, skipping those already taken; at most 200 passes, and an empty
// answer ends the choice. No candidates or wanted < 1: empty, without asking.
QList<QPointF> pickImageSeededPoints(const QImage &picture, const QList<QPointF> &candidates, int wanted,
                                     const SeededValueSource &values);
