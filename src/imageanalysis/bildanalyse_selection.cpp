// The region selection of the analysis view: the selection state and its three modes, the
// region list and the mode box beside the picture, the hit tests that turn a scene point
// into a region, and the blue highlight of the selected regions.
#include "imageanalysis/BildanalyseModul.h"

#include "imageanalysis/core/DatabaseEntryTexts.h"
#include "imageanalysis/core/DbLayerOverlayGeometry.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QAction>
#include <QGraphicsEllipseItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QListWidget>
#include <QMenu>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

// Item data key under which scene items of the analysis carry their region index.
constexpr int kAnalyseRegionItemKey = Qt::UserRole + 1;
// The selection outline lies between the lines to moved value texts (13) and the values' backings
// and texts (14, 15); the marker rebuild keeps it by its list.
constexpr double kSelectionHighlightZ = 13.5;

// The first member that iterating the set yields, -1 for an empty set. The selection has no
// order of its own, so no sorting is applied.
int firstSelected(const QSet<int> &regions)
{
    return regions.isEmpty() ? -1 : *regions.cbegin();
}

} // namespace

// The mapped values count only if there is exactly one per region; otherwise every region is
// reported as having none. The size test stands before the access, so at() never gets an index
// outside the list. Hidden regions and the value -1 also count as no value.
bool BildanalyseModul::regionHasValue(int regionIndex) const
{
    const int regions = regionCount();
    return regionIndex >= 0 && regionIndex < regions && mappedValues.size() == regions && !isRegionHidden(regionIndex)
           && mappedValues.at(regionIndex) != -1;
}

// Derives the mode from the size of the selection: 2 for all regions, 1 for several, 0 for one or
// none. With five regions, three selected give 1 and five give 2. The test for all comes first, so
// in a template with a single region, selecting it gives 2 and not 0.
void BildanalyseModul::deriveRegionSelectionMode()
{
    const int regions = regionCount();
    const int selected = int(selectedRegions.size());
    if (regions > 0 && selected == regions)
        regionSelectionMode = 2;
    else if (selected > 1)
        regionSelectionMode = 1;
    else
        regionSelectionMode = 0;
}

// Valid selected regions take precedence. Only when there are none does the mode decide: 0 yields
// the current region, 2 yields all regions, and 1 yields an empty set.
QSet<int> BildanalyseModul::regionsForInspector() const
{
    const int regions = regionCount();
    QSet<int> targets;
    // Indexes outside the template are dropped: with four regions, a selection of 1 and 7 yields
    // only 1.
    for (int index : selectedRegions) {
        if (index >= 0 && index < regions)
            targets.insert(index);
    }
    if (!targets.isEmpty())
        return targets;
    if (regionSelectionMode == 0) {
        if (currentRegion >= 0 && currentRegion < regions)
            targets.insert(currentRegion);
    } else if (regionSelectionMode == 2) {
        for (int i = 0; i < regions; ++i)
            targets.insert(i);
    }
    return targets;
}

// Makes one region the whole selection and passes it on to the widgets. The mode has to be derived
// before syncAnalyseRegionSelection, which writes it to the mode box. An index out of range
// changes nothing.
void BildanalyseModul::selectAnalyseRegion(int regionIndex)
{
    if (regionIndex < 0 || regionIndex >= regionCount())
        return;
    currentRegion = regionIndex;
    selectedRegions = {regionIndex};
    deriveRegionSelectionMode();
    syncAnalyseRegionSelection();
    updateAnalyseSelectionOverlay();
    updateAnalyseInspector();
    if (!ui || !ui->listWidget_dbLayerResults)
        return;
    QListWidget *results = ui->listWidget_dbLayerResults;
    // Setting the current item must not look like a click by the user. The earlier blocking state
    // is restored at the end instead of plain false, so that a caller's own block survives.
    const bool wasBlocked = results->blockSignals(true);
    for (int row = 0; row < results->count(); ++row) {
        QListWidgetItem *item = results->item(row);
        // Rows are matched by the region index stored in the item, since a row number need not
        // equal it.
        if (item->data(Qt::UserRole).toInt() == regionIndex) {
            results->setCurrentItem(item);
            results->scrollToItem(item, QAbstractItemView::EnsureVisible);
            break;
        }
    }
    results->blockSignals(wasBlocked);
}

// Asks the topmost scene item first and falls back to the regions' geometry. The view's transform
// is passed because the scene needs it to hit items that ignore the view's scaling.
int BildanalyseModul::analyseRegionIndexAt(QPointF scenePos) const
{
    if (analyseScene && ui && ui->graphicsView_analyse) {
        const int regions = regionCount();
        for (QGraphicsItem *item = analyseScene->itemAt(scenePos, ui->graphicsView_analyse->transform()); item;
             item = item->parentItem()) {
            const QVariant tag = item->data(kAnalyseRegionItemKey);
            // An item without an index does not end the search, because one of its parents may
            // carry it.
            if (!tag.isValid() || !tag.canConvert<int>())
                continue;
            bool ok = false;
            const int index = tag.toInt(&ok);
            if (ok && index >= 0 && index < regions)
                return index;
        }
    }
    // Reached when neither the topmost item nor its parents carry an index. The selection
    // highlights are such items, so a point on one of them is resolved by geometry.
    return findAnalyseRegionAt(scenePos);
}

// Tests the regions in template order and returns the first hit, so where regions overlap the
// lowest index wins. Hidden regions are passed over.
int BildanalyseModul::findAnalyseRegionAt(QPointF scenePos) const
{
    if (viewMode != 1 || !analyseScene)
        return -1;
    const double scale = overlayScaleForRect(analyseScene->sceneRect());
    for (int i = 0; i < currentTemplate.regions.size(); ++i) {
        if (hiddenRegions.contains(i))
            continue;
        const RegionData &region = currentTemplate.regions.at(i);
        if (region.type == 1 && region.geometry.size() >= 3) {
            if (QPolygonF(region.geometry).containsPoint(scenePos, Qt::OddEvenFill))
                return i;
        } else if (region.type == 0 && !region.geometry.isEmpty()) {
            // The radius follows the picture scale but never falls below 0.5 scene units. At scale
            // 0.1, a symbol size of 30 gives 3, while a size of 2 gives 0.2 and is raised to 0.5.
            const double radius = std::max(0.5, scale * std::clamp(region.symbolSize, 1.0, 200.0));
            const QPointF d = scenePos - region.geometry.first();
            if (std::hypot(d.x(), d.y()) <= radius)
                return i;
        }
    }
    return -1;
}

void BildanalyseModul::onAnalyseRegionClicked(int regionIndex)
{
    if (viewMode != 1)
        return;
    // Only the current region changes here; the selected set, and with it the highlight, stays as
    // it is.
    currentRegion = regionIndex;
    updateAnalyseInspector();
}

// Applies a mode chosen in the box and fits the selection to it. The mode is not derived
// afterwards: with one region selected, deriveRegionSelectionMode would turn a chosen mode 1
// straight back into 0.
void BildanalyseModul::onAnalyseRegionSelectionChanged(int index)
{
    if (viewMode != 1 || !ui || !ui->listWidget_analyseRegions)
        return;
    resetPresetSelection();
    const int oldMode = regionSelectionMode;
    // The clamp also turns -1, the index of a box without a current entry, into mode 0.
    regionSelectionMode = std::clamp(index, 0, 2);
    const int regions = regionCount();
    if (regionSelectionMode == 2) {
        selectedRegions.clear();
        for (int i = 0; i < regions; ++i)
            selectedRegions.insert(i);
        currentRegion = regions > 0 ? firstSelected(selectedRegions) : -1;
    } else if (regionSelectionMode == 0) {
        if (selectedRegions.size() > 1) {
            // Reduces several regions to one and prefers the current region if it is selected: 2,
            // 5 and 7 with 5 current leaves 5. Otherwise any member of the set is kept.
            const int keep = currentRegion >= 0 && selectedRegions.contains(currentRegion) ? currentRegion
                                                                                          : firstSelected(selectedRegions);
            selectedRegions = {keep};
            currentRegion = keep;
        } else if (selectedRegions.size() == 1) {
            currentRegion = firstSelected(selectedRegions);
        }
    } else if (oldMode == 2) {
        // Changing from all regions to mode 1 starts with an empty selection. Coming from mode 0,
        // the selected region is kept.
        selectedRegions.clear();
        currentRegion = -1;
    }
    syncAnalyseRegionSelection();
    updateAnalyseSelectionOverlay();
    updateAnalyseInspector();
}

void BildanalyseModul::onAnalyseRegionsTableSelectionChanged()
{
    if (viewMode != 1 || !ui || !ui->listWidget_analyseRegions)
        return;
    selectedRegions.clear();
    const int regions = regionCount();
    for (QListWidgetItem *item : ui->listWidget_analyseRegions->selectedItems()) {
        const int index = item->data(Qt::UserRole).toInt();
        if (index >= 0 && index < regions)
            selectedRegions.insert(index);
    }
    currentRegion = firstSelected(selectedRegions);
    // The mode stays 1 even for one selected row or none. Mode 0 would make
    // syncAnalyseRegionSelection hide the list while the user is still choosing in it, unless some
    // region is hidden.
    regionSelectionMode = regions > 0 && selectedRegions.size() == regions ? 2 : 1;
    syncAnalyseRegionSelection();
    updateAnalyseSelectionOverlay();
    updateAnalyseInspector();
}

// Makes the clicked row the only selection before a menu opens, so that the highlight and the
// inspector already show the region the menu acts on.
void BildanalyseModul::onAnalyseRegionsListContextMenu(const QPoint &position)
{
    if (!ui || !ui->listWidget_analyseRegions || viewMode != 1)
        return;
    QListWidget *list = ui->listWidget_analyseRegions;
    QListWidgetItem *item = list->itemAt(position);
    if (!item)
        return;
    const int index = item->data(Qt::UserRole).toInt();
    if (index < 0 || index >= regionCount())
        return;
    selectedRegions = {index};
    currentRegion = index;
    deriveRegionSelectionMode();
    syncAnalyseRegionSelection();
    updateAnalyseSelectionOverlay();
    updateAnalyseInspector();

    const QPoint globalPosition = list->viewport()->mapToGlobal(position);
    if (hiddenRegions.contains(index)) {
        QMenu menu(this);
        menu.setWindowOpacity(1.0);
        menu.setAttribute(Qt::WA_TranslucentBackground, false);
        menu.setAttribute(Qt::WA_StyledBackground, true);
        menu.setAutoFillBackground(false);
        QAction *show = menu.addAction(tr("Region einblenden"));
        // exec returns null when the menu is dismissed, which does not match the action, so the
        // region stays hidden.
        if (menu.exec(globalPosition) == show)
            showAnalyseRegion(index);
        return;
    }
    if (displayMode == 2) {
        if (::dbResultIndexForRegion(dbLayerResultRegions, index) < 0)
            showDbRegionContextMenu(index, globalPosition);
        else
            showDbResultContextMenu(index, globalPosition);
    } else {
        showColorRegionContextMenu(index, globalPosition);
    }
}

// A double click on a hidden region only shows it again. For a visible one it selects the region
// and then edits its label, but not in display mode 2 or while the analysis values are incomplete.
void BildanalyseModul::onAnalyseRegionsListDoubleClicked(QListWidgetItem *item)
{
    if (!item || viewMode != 1)
        return;
    const int index = item->data(Qt::UserRole).toInt();
    if (index < 0 || index >= regionCount())
        return;
    if (hiddenRegions.contains(index)) {
        showAnalyseRegion(index);
        return;
    }
    if (displayMode == 2 || !hasCompleteAnalysisValues())
        return;
    selectedRegions = {index};
    currentRegion = index;
    deriveRegionSelectionMode();
    syncAnalyseRegionSelection();
    updateAnalyseSelectionOverlay();
    updateAnalyseInspector();
    editRegionLabel(index);
}

// Carries the selection state to the widgets and never changes the state itself, so callers must
// set the selected regions and the mode first.
void BildanalyseModul::syncAnalyseRegionSelection()
{
    if (!ui)
        return;
    if (QComboBox *mode = ui->comboBox_analyseRegionSelection) {
        const bool wasBlocked = mode->blockSignals(true);
        if (mode->currentIndex() != regionSelectionMode)
            mode->setCurrentIndex(regionSelectionMode);
        mode->blockSignals(wasBlocked);
    }
    if (QListWidget *list = ui->listWidget_analyseRegions) {
        // Hidden regions keep the list visible in every mode, because its context menu and double
        // click are ways to show them again.
        list->setVisible(regionSelectionMode == 1 || !hiddenRegions.isEmpty());
        const bool wasBlocked = list->blockSignals(true);
        // The selection is rebuilt from the set by each item's stored region index, with signals
        // blocked so that the list does not report the intermediate steps.
        list->clearSelection();
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem *item = list->item(row);
            if (selectedRegions.contains(item->data(Qt::UserRole).toInt()))
                item->setSelected(true);
        }
        list->blockSignals(wasBlocked);
    }
    // The hide and show buttons follow every change of the selection.
    updateAnalyseHideShowActions();
}

void BildanalyseModul::updateAnalyseSelectionOverlay()
{
    if (viewMode != 1 || !analyseScene)
        return;
    const QList<QGraphicsItem *> previous = std::exchange(selectionOverlayItems, {});
    const QList<QGraphicsItem *> sceneItems = analyseScene->items();
    for (QGraphicsItem *item : previous) {
        if (sceneItems.contains(item))
            analyseScene->removeItem(item);
        delete item;
    }
    // Tested only after the old highlights are gone, so that an empty selection leaves none
    // behind.
    if (selectedRegions.isEmpty())
        return;

    const double scale = overlayScaleForRect(analyseScene->sceneRect());
    QPen pen(QColor(9, 105, 218, 200));
    // The line width grows with the picture scale: 0.5 gives 3, while 0.05 would give 0.3 and is
    // raised to 0.5.
    pen.setWidthF(std::max(0.5, 6.0 * scale));
    pen.setStyle(Qt::SolidLine);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::BevelJoin);

    for (int index : selectedRegions) {
        if (index < 0 || index >= currentTemplate.regions.size())
            continue;
        const RegionData &region = currentTemplate.regions.at(index);
        QGraphicsItem *highlight = nullptr;
        if (region.type == 1 && region.geometry.size() >= 3) {
            highlight = analyseScene->addPolygon(QPolygonF(region.geometry), pen, Qt::NoBrush);
        } else if (region.type == 0 && !region.geometry.isEmpty()) {
            double size = std::clamp(region.symbolSize, 1.0, 200.0);
            // Display mode 2 halves the symbol size. The clamp in the next step then lifts small
            // results back to 1: a size of 30 becomes 15, but 1 becomes 0.5 and ends at 1 again.
            if (displayMode == 2)
                size /= 2.0;
            const double radius = std::max(0.5, scale * std::clamp(size, 1.0, 200.0));
            const double gap = std::max(0.5, 4.0 * scale);
            // The ring lies outside the marker by the gap. At scale 0.5, a size of 30 gives radius
            // 15 and gap 2, so the ring has radius 17 and the ellipse is 34 wide.
            const double ring = radius + gap;
            const QPointF centre = region.geometry.first();
            highlight = analyseScene->addEllipse(centre.x() - ring, centre.y() - ring, 2 * ring, 2 * ring, pen,
                                                 Qt::NoBrush);
        }
        // No shape was made for a polygon with fewer than three points, a symbol without a
        // position or a region of another type.
        if (!highlight)
            continue;
        // Above the markers and the lines to moved values, below the values themselves, so that a
        // selection never draws over the numbers it outlines.
        highlight->setZValue(kSelectionHighlightZ);
        // Remembered so that the next call can take the highlight out of the scene again.
        selectionOverlayItems.append(highlight);
    }
}
