#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Places the labels of a pie chart beside it so that no two labels overlap: a label sits in a
// column right of the pie when its slice's middle lies on the right half, else in one left of
// it; in each column the labels start at the height of their slices and are pushed apart
// vertically, staying inside `bounds` as far as their heights allow.
namespace PieLabelLayout {

struct Label
{
    qreal angle = 0;  // the slice's middle in degrees, 0 at twelve o'clock, clockwise
    QSizeF size;
};

// The rectangle of each label, in the order given. `radius` is the distance from `centre` at
// which the columns start.
QList<QRectF> place(const QPointF &centre, qreal radius, const QList<Label> &labels, const QRectF &bounds,
                    qreal gap = 2);

// The point at `radius` from `centre` in the direction of `angle` (degrees as in Label).
QPointF pointAt(const QPointF &centre, qreal radius, qreal angle);

} // namespace PieLabelLayout
