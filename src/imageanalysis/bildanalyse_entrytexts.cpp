// The database results of the analysis as the view reads them: the result of a region and the
// regions whose database overlay has something to show or shows an entry picture.
#include "imageanalysis/BildanalyseModul.h"

#include "imageanalysis/core/DatabaseEntryTexts.h"

int BildanalyseModul::dbResultIndexForRegion(int regionIndex) const
{
    return ::dbResultIndexForRegion(dbLayerResultRegions, regionIndex);
}

DbResultDisplay BildanalyseModul::dbResultDisplay() const
{
    DbResultDisplay display;
    display.displayMode = displayMode;
    display.mergeLabelsWithResults = dbMergeLabelsWithResults;
    display.showLabels = currentTemplate.showLabels;
    display.showEntryImages = dbShowEntryImages;
    display.showEntryText = dbShowEntryText;
    display.regionCount = regionCount();
    return display;
}

QSet<int> BildanalyseModul::regionsWithDbOverlayContent() const
{
    return ::regionsWithDbOverlayContent(dbResultDisplay(), dbLayerResults, dbLayerResultRegions,
                                         [this](int region) { return effectiveRegionLabel(region); });
}

QSet<int> BildanalyseModul::regionsWithDbPicture() const
{
    return ::regionsWithDbPicture(dbResultDisplay(), dbLayerResults, dbLayerResultRegions);
}

QList<DbOverlayLayoutAnchor> BildanalyseModul::dbOverlayLayoutAnchors() const
{
    return ::dbOverlayLayoutAnchors(collectLabelLayoutItems());
}
