#include "imageanalysis/core/RadbildData.h"

void RadbildData::resetAnalysisState()
{
    const RadbildData fresh;
    displayMode = fresh.displayMode;
    symbolEntries.clear();
    colorEntries.clear();
    showLabels = fresh.showLabels;
    showLegend = fresh.showLegend;
    legendTitle.clear();
    legendFontSize = fresh.legendFontSize;
    legendPreview = fresh.legendPreview;
    legendColorFromSystem = fresh.legendColorFromSystem;
    legendBackgroundColor = QColor();
    legendBackgroundAlpha = fresh.legendBackgroundAlpha;
    legendScenePos = fresh.legendScenePos;
    databaseLayer = DatabaseLayerSettings();
}
