#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>

// One movable label of the template editor, as measured in the editor scene: a region's own
// label, or a shared label (negative id: the shared annotation's id negated).
struct EditorLabelLayoutItem
{
    int id = -1;  // region index (0 and up), or minus the shared annotation's id
    QString annotationStyle;
    QPointF anchor;  // a region's centroid, or the mean of the member regions' centroids
    QSizeF boxSize;  // the label box with its shape, each side at least 1
    double textHeight = 0.0;  // height of the label text's bounding rectangle
    double gap = 0.0;  // distance kept between anchor and box
};

// The same record under the name the label placement uses.
using EditorLabelLayoutRecord = EditorLabelLayoutItem;
