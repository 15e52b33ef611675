#pragma once

#include <QColor>
#include <QPointF>
#include <QString>

// One label that several regions show together; a region refers to it by id.
struct SharedAnnotation
{
    int id = -1;
    QString label;
    QPointF labelPos;
    QString annotationStyle = QStringLiteral("orthogonal");  // as RegionData::annotationStyle
    QString annotationShape = QStringLiteral("rectangle");   // as RegionData::annotationShape
    QColor labelColor;
    QColor backgroundColor;
    QColor lineColor;
    int lineWidth = 8;
    int fontSize = 30;
};
