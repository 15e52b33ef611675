#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Where the value texts of the analysis view stand: centred on their regions wherever that
// leaves them clear of each other and of what else is written on the picture, and otherwise at
// the nearest free place around their region, from where a leader line leads back to it. Pure
// geometry: the result depends only on the input.

// One value text to place.
struct ValueTextBox
{
    QPointF anchor;  // the centre of its region
    QSizeF size;     // the text's box (with the room its backing takes when it is moved)
    QRectF marker;   // its own marker, which a moved text of another region does not cover
};

struct ValueTextPlace
{
    QPointF centre;
    bool moved = false;  // not on its anchor: drawn on a backing with a leader line
};

// Places the boxes: first every box that collides with nothing centred on its anchor, then the
// others in list order, each at the first free spot on rings of growing distance around its
// anchor (`step` apart, up to `reach`), inside `bounds`, kept `gap` apart from the boxes placed
// before and from `obstacles` (label texts, the legend, free texts); a moved box also keeps
// clear of the other boxes' markers. A box that finds no free spot stays on its anchor. One
// result per box, in list order.
QList<ValueTextPlace> placeValueTexts(const QList<ValueTextBox> &boxes, const QList<QRectF> &obstacles,
                                      const QRectF &bounds, double gap, double step, double reach);
