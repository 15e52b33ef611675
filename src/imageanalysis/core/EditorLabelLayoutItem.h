#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>

// One label box that the editor's label layout places: a region's own label, or a shared
// label (negative index: the shared annotation's id negated).
struct EditorLabelLayoutItem
{
    int index = -1;
    QString annotationStyle;
    QPointF anchor;  // the mean of the region's points
    QSizeF size;  // the label shape, at least 1 by 1; invalid until measured
    double textHeight = 0.0;
    double gap = 0.0;  // distance kept between label and anchor
};

// The same record under the name the label layout uses.
using EditorLabelLayoutRecord = EditorLabelLayoutItem;
