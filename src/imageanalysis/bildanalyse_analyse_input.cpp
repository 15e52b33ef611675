// Double clicks and context menus in the analysis view: on a database overlay, on a region or
// on its label.
#include "imageanalysis/BildanalyseModul.h"

#include "imageanalysis/DbLayerOverlayGroup.h"
#include "imageanalysis/core/DatabaseEntryTexts.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QContextMenuEvent>
#include <QGraphicsScene>
#include <QMouseEvent>

namespace {

// The database overlay an item of the analysis scene belongs to, walking up its parents.
DbLayerOverlayGroup *databaseOverlayOf(QGraphicsItem *item)
{
    for (; item; item = item->parentItem()) {
        if (item->type() == DbLayerOverlayGroup::Type)
            return static_cast<DbLayerOverlayGroup *>(item);
    }
    return nullptr;
}

} // namespace

DbLayerOverlayGroup *BildanalyseModul::databaseOverlayAt(QPointF scenePos) const
{
    // Before the scene or the form exists the result is the same null as for a miss, so callers
    // need only one test.
    if (!analyseScene || !ui || !ui->graphicsView_analyse)
        return nullptr;
    // itemAt yields the topmost item alone, often a child of the overlay, hence the walk up its
    // parents. The view transform matters for items that ignore it.
    return databaseOverlayOf(analyseScene->itemAt(scenePos, ui->graphicsView_analyse->transform()));
}

void BildanalyseModul::selectOnlyAnalyseRegion(int regionIndex)
{
    selectedRegions = {regionIndex};
    currentRegion = regionIndex;
    refreshAnalyseSelection();
}

bool BildanalyseModul::filterAnalyseDoubleClick(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    const QPointF p = ui->graphicsView_analyse->mapToScene(event->position().toPoint());
    // In this mode only a database overlay reacts; a miss returns false and no region is tried.
    if (displayMode == 2) {
        DbLayerOverlayGroup *overlay = databaseOverlayAt(p);
        if (!overlay)
            return false;
        // Read before the selection changes, so nothing afterwards depends on the overlay pointer.
        const int region = overlay->regionIndex;
        selectAnalyseRegion(region);
        editRegionResult(region);
        return true;
    }
    if (!hasCompleteAnalysisValues())
        return false;
    const int region = analyseRegionIndexAt(p);
    // The index must fit the region list before it is selected or edited.
    if (region < 0 || region >= regionCount())
        return false;
    selectOnlyAnalyseRegion(region);
    editRegionLabel(region);
    return true;
}

bool BildanalyseModul::filterAnalyseContextMenu(QContextMenuEvent *event)
{
    const QPointF p = ui->graphicsView_analyse->mapToScene(event->pos());
    const QPoint globalPosition = event->globalPos();
    // A hit overlay wins over the region below it; a miss falls through to the region test, unlike
    // in the double click.
    if (displayMode == 2) {
        if (DbLayerOverlayGroup *overlay = databaseOverlayAt(p)) {
            const int region = overlay->regionIndex;
            selectAnalyseRegion(region);
            showDbResultContextMenu(region, globalPosition);
            return true;
        }
    }
    const int region = analyseRegionIndexAt(p);
    if (region < 0 || region >= regionCount() || hiddenRegions.contains(region))
        return false;
    if (displayMode == 2) {
        selectAnalyseRegion(region);
        // A negative index means the region has no database result, which decides between the two
        // menus.
        if (dbResultIndexForRegion(region) < 0)
            showDbRegionContextMenu(region, globalPosition);
        else
            showDbResultContextMenu(region, globalPosition);
    } else {
        selectOnlyAnalyseRegion(region);
        showColorRegionContextMenu(region, globalPosition);
    }
    return true;
}
