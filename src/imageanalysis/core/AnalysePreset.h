#pragma once

#include "imageanalysis/core/DbLayerPoolEntry.h"
#include "imageanalysis/core/PresetOverlayPosition.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

// A named snapshot of the display settings of the analysis view, as kept in one preset file.
// The name lives in the file, not in the record.
struct AnalysePreset
{
    int version = 1;  // stored and written, not interpreted
    int analyseZoom = 100;  // percent
    int valueCorrection = 0;
    double displayRangeVon = 0.0;
    double displayRangeBis = 100.0;
    QString displayMode = QStringLiteral("color");  // "color", "symbol" or "database"
    QString colorSystemFilePath;
    QString symbolSystemFilePath;
    bool showLegend = false;
    QString legendTitle;
    int legendFontSize = 12;
    bool legendPreview = true;
    bool legendColorFromSystem = true;
    QColor legendBackgroundColor;  // invalid: none chosen
    int legendBackgroundAlphaPercent = 92;
    double legendScenePosX = 0.0;  // (0, 0): the legend was not placed
    double legendScenePosY = 0.0;
    bool showLabels = true;
    QString backgroundMode = QStringLiteral("colorize");  // "colorize", "original" or "transparent"
    bool colorizeLines = true;
    bool colorizeLabel = false;
    bool showValues = false;
    int valueDisplayMode = 0;  // 0..3
    bool valueDisplayInteger = true;
    int valueVisualizationMode = 0;  // 0..2
    int regionSelectionMode = 0;  // 0 single, 1 several, 2 all regions
    int inspectorFontSize = 20;
    int inspectorValueFontSize = 25;
    double inspectorSymbolSize = 25.0;
    bool vgEnabled = false;
    int vgMethod = 0;  // 0 similarity, 1 clusters
    int vgStrength = 30;  // percent
    int vgSigmaLevel = 2;  // 1..3
    int vgK = 4;
    bool mgEnabled = true;
    int mgStrength = 100;  // percent
    int dtTransform = 0;  // 0..5
    int dtParam = 20;
    int dtTopN = 1;
    bool harmonizeDatabaseRegionsOnly = false;
    QList<DbLayerPoolEntry> dbDatabases;
    int dbRegionTargetCount = 0;  // 0: all regions
    bool dbShowEntryImages = true;
    bool dbShowEntryText = true;
    bool dbMergeLabelsWithResults = true;
    QList<QByteArray> dbPreviewImages;  // encoded pictures, up to six
    QList<PresetOverlayPosition> dbOverlayPositions;
    double dbAutoLayoutOutwardFactor = 1.5;

    friend bool operator==(const AnalysePreset &, const AnalysePreset &) = default;
};
