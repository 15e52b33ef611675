#pragma once

#include "imageanalysis/core/EditorDrawing.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>

// One analysis region: a point (type 0, one point: its centre) or a segment (type 1, the
// polygon's corners in order). Its position in RadbildData::regions is its region index.
struct RegionData
{
    int type = 0;
    QList<QPointF> geometry;
    QString label;
    QPointF labelPos;
    int fontSize = 30;  // a region read from a file without a font size gets 12
    int groupId = -1;   // RegionGroup::id, -1 none
    // "orthogonal", "orthogonal_top", "direct", "legend", "centered", "free" or "none"
    QString annotationStyle = QStringLiteral("orthogonal");
    // "rectangle", "rounded_rect", "cloud", "bracket", "hexagon", "circle" or "divided_circle"
    QString annotationShape = QStringLiteral("rectangle");
    QString symbolSystem;
    double symbolSize = 20.0;
    int amplifier = 100;  // percent
    double scaleMin = 0.0;
    double scaleMax = 100.0;
    int opacity = 50;  // percent strength of a segment's hatch
    QColor labelColor;
    QColor backgroundColor;
    QColor lineColor;
    int lineWidth = 8;
    int sharedAnnotationId = -1;  // SharedAnnotation::id shown instead of the own label, -1 none

    // The mean of the region's points; (0, 0) without points.
    QPointF centroid() const { return regionAnchor(geometry); }
    // A point region with its point, or a segment with at least three corners: a region that
    // is drawn, gets a marker and a value.
    bool hasShape() const { return type == 1 ? geometry.size() >= 3 : !geometry.isEmpty(); }
};
