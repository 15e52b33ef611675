// The database layer's draw in the module: entries of the pool's databases assigned to the
// regions from the current values, then the overlays laid out anew and the view redrawn.
#include "imageanalysis/BildanalyseModul.h"

#include "imageanalysis/core/DbLayerDraw.h"

void BildanalyseModul::drawDbLayerResults()
{
    DbLayerDrawInput input;
    input.pool = dbLayerPool;
    input.resultsPerDatabase = dbLayerResultCount;
    input.regionTargetCount = dbLayerRegionTargetCount;
    input.mappedValues = mappedValues;
    input.valueCorrection = valueCorrection;
    input.regionCount = regionCount();
    const DbLayerDrawResult drawn = ::drawDbLayerResults(input);
    // An empty pool or a template without regions keeps what an earlier draw left.
    if (!drawn.applied)
        return;
    dbLayerResults = drawn.entries;
    dbLayerResultRegions = drawn.regions;
    if (!drawn.hasEntries) {
        if (viewMode == 1) {
            refreshAnalyseValueMarkers();
            refreshAnalyseScene();
        }
        return;
    }
    applyDbLayerAutoLayout(true);
    refreshAnalyseValueMarkers();
    if (viewMode == 1)
        refreshAnalyseScene();
}
