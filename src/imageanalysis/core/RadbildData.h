#pragma once

#include "imageanalysis/core/DatabaseLayerSettings.h"
#include "imageanalysis/core/SystemEntries.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>

// The records of one image template. Positions and point lists are pixels of the template's
// background picture (the editor's scene coordinates); an unset colour is an invalid QColor.
// Elements refer to one another only by id; -1 means none.

// A named group of regions.
struct RegionGroup
{
    int id = -1;
    QString name;
    QColor color = QColor(0, 120, 215);
};

// One label that several regions show together.
struct SharedAnnotation
{
    int id = -1;
    QString label;
    QPointF labelPos;
    QString annotationStyle = QStringLiteral("orthogonal");
    QString annotationShape = QStringLiteral("rectangle");
    QColor labelColor;
    QColor backgroundColor;
    QColor lineColor;
    int lineWidth = 8;
    int fontSize = 30;
};

// One analysis region: a point (type 0, one point) or a segment (type 1, the polygon's corners).
struct RegionData
{
    int type = 0;
    QList<QPointF> geometry;
    QString label;
    QPointF labelPos;
    int fontSize = 30;
    int groupId = -1;
    QString annotationStyle = QStringLiteral("orthogonal");
    QString annotationShape = QStringLiteral("rectangle");
    QString symbolSystem;
    double symbolSize = 20.0;
    int amplifier = 100;
    double scaleMin = 0.0;
    double scaleMax = 100.0;
    int opacity = 50;
    QColor labelColor;
    QColor backgroundColor;
    QColor lineColor;
    int lineWidth = 8;
    int sharedAnnotationId = -1;
};

// A free text, a free picture or a picture with text on the template.
struct FreeTextData
{
    QString text;
    QPointF scenePos;
    int fontSize = 20;
    QColor labelColor;
    QColor backgroundColor;
    double rotation = 0.0;
    QByteArray imageData;  // Base64 text of a PNG file; empty for a plain text
    int imageWidth = 200;
    bool imageBeforeText = true;
    bool imageOnly = false;
    double opacity = 1.0;
};

// The image template document: the template proper (fields up to `freeTexts`, stored in the
// template file) and the analysis state of the open template (never stored).
struct RadbildData
{
    int version = 1;  // below 1: not a valid template
    QString projectId;  // a UUID without braces
    QString displayName;
    QList<RegionGroup> groups;
    int nextGroupId = 1;
    QList<SharedAnnotation> sharedAnnotations;
    int nextSharedAnnotationId = 1;
    QString imagePath;
    QByteArray imageData;  // the background picture as the Base64 text of a PNG file
    QList<RegionData> regions;
    QList<FreeTextData> freeTexts;

    QString displayMode = QStringLiteral("color");
    QList<SymbolSystemEntry> symbolEntries;
    QList<ColorSystemEntry> colorEntries;
    bool showLabels = true;
    bool showLegend = false;
    QString legendTitle;
    int legendFontSize = 0;  // 0: automatic
    bool legendPreview = true;
    bool legendColorFromSystem = true;
    QColor legendBackgroundColor;
    int legendBackgroundAlpha = 235;
    QPointF legendScenePos;
    DatabaseLayerSettings databaseLayer;

    // Sets the analysis state back to that of a new document; the template proper stays.
    void resetAnalysisState();
};
