// The database layer's draw in the module: entries of the pool's databases assigned to the
// regions from the current values, then the overlays laid out anew and the view redrawn.
#include "imageanalysis/BildanalyseModul.h"

#include "app/Prompt.h"
#include "app/core/DatabaseLock.h"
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
    // A database of the pool that another program holds is told; nothing is drawn without it.
    if (!drawn.inUse.isEmpty())
        Prompt::warning(this, tr("Datenbank-Ebene"),
                        tr("Die Datenbank-Ebene wurde nicht neu belegt.") + QStringLiteral("\n\n")
                            + DatabaseLock::inUseListText(drawn.inUse));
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
