// Selection in the template editor: the rubber band of the hand tool, the regions marked with
// it and their highlight, the rectangle hit test of both views, and the analysis view's rubber
// band with its click selection.
#include "imageanalysis/BildanalyseModul.h"

#include "imageanalysis/DbLayerOverlayGroup.h"
#include "imageanalysis/LegendItemGroup.h"
#include "imageanalysis/core/EditorDrawing.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGroupBox>
#include <QLabel>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

namespace {

// Opaque on purpose: the pens of both rubber bands and of the region highlights use it as it
// stands, and selectionBlue() derives the translucent fills from it.
const QColor kSelectionBlue(9, 105, 218, 255);

// Changes the alpha of a copy, so the shared colour stays opaque for the outlines. An alpha of 30
// out of 255 covers about 12 % and 40 about 16 %, which leaves the picture under the fill
// readable.
QColor selectionBlue(int alpha)
{
    QColor colour = kSelectionBlue;
    colour.setAlpha(alpha);
    return colour;
}

// The marked region shown in the inspector: the smallest index, so the choice does not depend
// on the set's hashing.
int firstOf(const QSet<int> &set)
{
    // The empty set has to be caught first: min_element would return the end iterator, which must
    // not be dereferenced. The -1 is the same value the selection code stores for "no current
    // region".
    return set.isEmpty() ? -1 : *std::min_element(set.cbegin(), set.cend());
}

// Any overlap counts as a hit; the region need not lie wholly inside the rectangle. Regions of
// type 0 are judged by their first point alone, the others as polygons. Both views use this test,
// so a change here alters what their bands catch.
bool regionHitByRect(const RegionData &region, const QRectF &rect)
{
    if (region.type == 0)
        return !region.geometry.isEmpty() && rect.contains(region.geometry.first());
    // Fewer than three points enclose no area, so such a region cannot be caught by a band.
    if (region.geometry.size() < 3)
        return false;
    // The quick way out: one corner inside the band settles it without building and intersecting
    // polygons.
    for (const QPointF &point : region.geometry) {
        if (rect.contains(point))
            return true;
    }
    // Catches overlaps in which no corner of the region lies in the band, such as a small band
    // drawn in the middle of a large region or one that crosses just an edge.
    const QPolygonF box({rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft()});
    return !QPolygonF(region.geometry).intersected(box).isEmpty();
}

// Takes the item out of its scene, which gives up ownership, and then deletes it. A null item is
// ignored, and without a matching scene the item is simply deleted. The pointer comes by value, so
// the caller must reset its own variable or clear its list afterwards, or it keeps a dangling
// pointer.
void removeAndDelete(QGraphicsScene *scene, QGraphicsItem *item)
{
    if (!item)
        return;
    if (scene && item->scene() == scene)
        scene->removeItem(item);
    delete item;
}

// Least width and height of a band in scene units, since its corners come from mapToScene(). If
// either side is shorter, the release counts as a click: 30 by 5 is a click, 8 by 8 a band. At a
// view scale of 0.5, 8 units are 4 pixels on the screen.
constexpr double kMinimumBand = 8.0;

} // namespace

// Forgets the marked regions together with their highlight items and a band still being drawn. The
// current region and the inspector are left as they are; a caller that wants those reset too does
// it itself, as the click branch of editorRubberBandEnd() does.
void BildanalyseModul::clearMultiSelection()
{
    multiSelectedRegions.clear();
    if (editorScene) {
        for (QGraphicsItem *item : std::as_const(multiSelectionHighlightItems))
            removeAndDelete(editorScene, item);
        removeAndDelete(editorScene, editorRubberBandItem);
        // Must become null with the deletion: editorRubberBandPress() creates a new item just when
        // this is null, and editorRubberBandStep() would otherwise write to a deleted one.
        editorRubberBandItem = nullptr;
    }
    multiSelectionHighlightItems.clear();
    editorRubberBandActive = false;
    editorRubberBandRect = QRectF();
}

// Builds the highlight anew from multiSelectedRegions instead of tracking differences, so it can
// be called after any change to the set. The old items go first, which keeps repeated calls from
// stacking frames on one another.
void BildanalyseModul::updateEditorMultiSelectionHighlight()
{
    if (!editorScene)
        return;
    for (QGraphicsItem *item : std::as_const(multiSelectionHighlightItems))
        removeAndDelete(editorScene, item);
    // The list still holds the addresses of the items just deleted; it has to be empty before new
    // ones are appended.
    multiSelectionHighlightItems.clear();
    const QRectF sceneRect = editorScene->sceneRect();
    // The margin and the pen width are worked out from the scene's extent, so they are computed
    // once here and shared by all the highlights of this pass.
    const double grow = scaledPenWidthF(6.0, sceneRect);
    const double width = scaledPenWidthF(3.0, sceneRect);
    for (const int index : std::as_const(multiSelectedRegions)) {
        // The set stores bare indices, which can outlast the regions they were taken from. One
        // that no longer fits the list is passed over, because at() requires a valid index.
        if (index < 0 || index >= currentTemplate.regions.size())
            continue;
        const RegionData &region = currentTemplate.regions.at(index);
        QGraphicsItem *item = nullptr;
        if (region.type == 1 && region.geometry.size() > 2) {
            // Polygons are framed by their enlarged bounding box, not along their outline. With a
            // margin of 6, a region reaching from (10, 10) to (50, 40) gets a frame from (4, 4) to
            // (56, 46).
            const QRectF box = QPolygonF(region.geometry).boundingRect().adjusted(-grow, -grow, grow, grow);
            item = editorScene->addRect(box, QPen(kSelectionBlue, width, Qt::DashLine), QBrush(selectionBlue(30)));
        } else if (region.type == 0 && !region.geometry.isEmpty()) {
            const double radius = scaledPenWidthF(8.0, sceneRect) + scaledPenWidthF(14.0, sceneRect);
            const QPointF centre = region.geometry.first();
            // The ellipse is given by its enclosing square, hence the shift by the radius: centre
            // (100, 50) and radius 22 give a square at (78, 28) with sides of 44.
            item = editorScene->addEllipse(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
                                           QPen(kSelectionBlue, width, Qt::SolidLine), QBrush(selectionBlue(40)));
        }
        // Other types and regions with too few points produce no item, and no null may enter the
        // list.
        if (!item)
            continue;
        // Below the rubber band's 100, so a band drawn across marked regions stays visible on top
        // of them.
        item->setZValue(25);
        multiSelectionHighlightItems.append(item);
    }
}

// Returns indices into currentTemplate.regions, which hold as long as that list keeps its order.
// Unlike findRegionsInAnalyseRect() it does not leave out hidden regions.
QSet<int> BildanalyseModul::findEditorRegionsInRect(const QRectF &rect) const
{
    QSet<int> hits;
    if (!editorScene)
        return hits;
    for (int i = 0; i < currentTemplate.regions.size(); ++i) {
        if (regionHitByRect(currentTemplate.regions.at(i), rect))
            hits.insert(i);
    }
    return hits;
}

// The counterpart for the analysis view: outside view mode 1 it finds nothing, and regions in
// hiddenRegions are skipped so that a band cannot select what the user has hidden.
QSet<int> BildanalyseModul::findRegionsInAnalyseRect(const QRectF &rect) const
{
    QSet<int> hits;
    if (viewMode != 1 || !analyseScene || currentTemplate.regions.isEmpty())
        return hits;
    for (int i = 0; i < currentTemplate.regions.size(); ++i) {
        if (!hiddenRegions.contains(i) && regionHitByRect(currentTemplate.regions.at(i), rect))
            hits.insert(i);
    }
    return hits;
}

// Begins a band. Without Ctrl or Meta the earlier marks and the current region's highlight go at
// once; with one of them they stay, so that editorRubberBandEnd() can add the new hits. It expects
// an existing editor scene.
void BildanalyseModul::editorRubberBandPress(QPoint viewPos, Qt::KeyboardModifiers modifiers)
{
    if (!modifiers.testAnyFlags(Qt::ControlModifier | Qt::MetaModifier)) {
        clearMultiSelection();
        for (QGraphicsItem *item : std::as_const(currentRegionHighlightItems))
            removeAndDelete(editorScene, item);
        currentRegionHighlightItems.clear();
    }
    // Kept in view coordinates and mapped to the scene anew at each step, with the scroll position
    // and zoom the view has then.
    editorRubberBandOrigin = viewPos;
    editorRubberBandActive = true;
    // Emptied so that a release without any movement in between is taken for a click and not for
    // the previous band.
    editorRubberBandRect = QRectF();
    if (!editorRubberBandItem) {
        editorRubberBandItem = editorScene->addRect(QRectF(), QPen(kSelectionBlue, 2, Qt::DashLine),
                                                    QBrush(selectionBlue(30)));
        editorRubberBandItem->setZValue(100);
    }
}

void BildanalyseModul::editorRubberBandStep(QPointF scenePos)
{
    const QPointF origin = ui->graphicsView_editor->mapToScene(editorRubberBandOrigin);
    // normalized() allows dragging in any direction. From (100, 100) to (40, 60) the raw width is
    // -60; normalised it is a rectangle at (40, 60) of 60 by 40, which can pass the minimum size
    // at the end.
    editorRubberBandRect = QRectF(origin, scenePos).normalized();
    if (editorRubberBandItem)
        editorRubberBandItem->setRect(editorRubberBandRect);
}

// Decides between band and click by size. A band marks regions and opens the inspector for them; a
// click resets the marks, the current region and the inspector, with or without a modifier key.
void BildanalyseModul::editorRubberBandEnd(Qt::KeyboardModifiers modifiers)
{
    editorRubberBandActive = false;
    removeAndDelete(editorScene, editorRubberBandItem);
    editorRubberBandItem = nullptr;
    const QRectF band = editorRubberBandRect;
    if (!band.isEmpty() && band.width() >= kMinimumBand && band.height() >= kMinimumBand) {
        const QSet<int> hits = findEditorRegionsInRect(band);
        // With Ctrl or Meta the hits join the marks kept at the press. Without, they replace them,
        // so a band that catches nothing leaves nothing marked.
        if (modifiers.testAnyFlags(Qt::ControlModifier | Qt::MetaModifier))
            multiSelectedRegions.unite(hits);
        else
            multiSelectedRegions = hits;
        updateEditorMultiSelectionHighlight();
        if (!multiSelectedRegions.isEmpty()) {
            showInspectorForRegion(firstOf(multiSelectedRegions));
            // Comes after showInspectorForRegion() so that the wording for several regions is the
            // last to be written to the hint and the delete button.
            if (multiSelectedRegions.size() > 1 && ui) {
                const int count = int(multiSelectedRegions.size());
                ui->label_inspectorHint->setText(tr("%1 Regionen markiert – Änderungen gelten für alle.").arg(count));
                ui->label_inspectorHint->show();
                ui->pushButton_regionDelete->setText(tr("%1 Regionen löschen").arg(count));
            }
        }
    } else {
        clearMultiSelection();
        currentRegionIndex = -1;
        editorInspectorMode = 0;
        showEditorInspectorHint();
        syncRegionsTableCurrentRow(-1);
        updateInspectorEnabledState();
        applyBerechnungSectionVisibility();
        refreshEditorLabels();
    }
    editorRubberBandRect = QRectF();
}

// Reduces the inspector to its hint. The text is set each time because editorRubberBandEnd() uses
// the same label for the number of marked regions.
void BildanalyseModul::showEditorInspectorHint()
{
    if (!ui)
        return;
    ui->label_inspectorTitle->hide();
    ui->groupBox_inspectorBeschriftung->hide();
    ui->groupBox_inspectorGeteilte->hide();
    ui->groupBox_inspectorGruppe->hide();
    ui->pushButton_regionDelete->hide();
    ui->label_inspectorHint->setText(
        tr("Klicken Sie auf eine Region im Bild oder wählen Sie eine in der Liste „Regionen“."));
    ui->label_inspectorHint->show();
}

// Drives the band and the selection in the analysis view. True means the event is used up here;
// false lets the view and its items handle it. A left press starts the band, moves stretch it, and
// the left release hands over to analyseRubberBandRelease().
bool BildanalyseModul::filterAnalyseViewportEvent(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonDblClick)
        return filterAnalyseDoubleClick(static_cast<QMouseEvent *>(event));
    if (type == QEvent::ContextMenu)
        return filterAnalyseContextMenu(static_cast<QContextMenuEvent *>(event));
    // Past this check the event is one of three mouse events, which is what makes the cast below
    // valid.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    QGraphicsView *view = ui->graphicsView_analyse;
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint v = mouse->position().toPoint();
    const QPointF p = view->mapToScene(v);
    const bool left = mouse->button() == Qt::LeftButton;
    const bool ctrl = mouse->modifiers().testAnyFlags(Qt::ControlModifier | Qt::MetaModifier);

    // Handled before the button is looked at: a move event carries no button in button(), so the
    // flag set by the press decides.
    if (type == QEvent::MouseMove) {
        if (!analyseRubberBandActive)
            return false;
        analyseRubberBandRect = QRectF(view->mapToScene(analyseRubberBandOrigin), p).normalized();
        if (analyseRubberBandItem)
            analyseRubberBandItem->setRect(analyseRubberBandRect);
        return true;
    }
    if (type == QEvent::MouseButtonRelease) {
        // Releasing another button during a drag leaves the band running.
        if (!left || !analyseRubberBandActive)
            return false;
        analyseRubberBandRelease(p, mouse->modifiers());
        return true;
    }
    if (!left)
        return false;
    QGraphicsItem *top = analyseScene->itemAt(p, view->transform());
    // itemAt() returns the topmost item, which may be a child of the legend, so the chain of
    // parents is searched. A press on the legend is passed on and starts no band.
    for (QGraphicsItem *item = top; item; item = item->parentItem()) {
        if (dynamic_cast<LegendItemGroup *>(item))
            return false;
    }
    // A press on a database overlay selects its region at once and is still passed on, so the
    // group receives it as well. The type() comparison is what justifies the static_cast.
    for (QGraphicsItem *item = top; item; item = item->parentItem()) {
        if (item->type() == DbLayerOverlayGroup::Type) {
            selectAnalyseRegion(static_cast<DbLayerOverlayGroup *>(item)->regionIndex);
            return false;
        }
    }
    analyseRubberBandOrigin = v;
    analyseRubberBandActive = true;
    analyseRubberBandRect = QRectF();
    if (!analyseRubberBandItem) {
        analyseRubberBandItem = analyseScene->addRect(QRectF(), QPen(kSelectionBlue, 4, Qt::DashLine),
                                                      QBrush(selectionBlue(30)));
        analyseRubberBandItem->setZValue(100);
    }
    // Without Ctrl, and unless several regions are being selected, a press on empty ground clears
    // the selection immediately. A press on a region changes nothing yet; the release decides.
    if (regionSelectionMode != 1 && !ctrl && findAnalyseRegionAt(p) < 0) {
        selectedRegions.clear();
        currentRegion = -1;
        refreshAnalyseSelection();
    }
    return true;
}

// Applies the finished band, or the click if it was too small, to selectedRegions and
// currentRegion. The mode is read before refreshAnalyseSelection(), which derives it anew at the
// end.
void BildanalyseModul::analyseRubberBandRelease(QPointF scenePos, Qt::KeyboardModifiers modifiers)
{
    analyseRubberBandActive = false;
    removeAndDelete(analyseScene, analyseRubberBandItem);
    analyseRubberBandItem = nullptr;
    const bool ctrl = modifiers.testAnyFlags(Qt::ControlModifier | Qt::MetaModifier);
    const bool several = regionSelectionMode == 1;
    // Ctrl has opposite effects in the two modes. With several regions, a plain band adds and a
    // Ctrl band removes; otherwise a plain band replaces and a Ctrl band adds.
    const bool add = several ? !ctrl : ctrl;
    const QRectF band = analyseRubberBandRect;
    if (!band.isEmpty() && band.width() >= kMinimumBand && band.height() >= kMinimumBand) {
        const QSet<int> hits = findRegionsInAnalyseRect(band);
        if (add) {
            selectedRegions.unite(hits);
            // The current region is the smallest of the whole union, not of the new hits: {5}
            // joined with {2, 7} makes 2 current.
            if (!selectedRegions.isEmpty())
                currentRegion = firstOf(selectedRegions);
        } else {
            // With several regions, {1, 2, 3} less the hits {2, 3} leaves {1}, and 1 becomes
            // current.
            if (several)
                selectedRegions.subtract(hits);
            else
                selectedRegions = hits;
            currentRegion = !hits.isEmpty() && !selectedRegions.isEmpty() ? firstOf(selectedRegions) : -1;
        }
    } else {
        const int hit = findAnalyseRegionAt(scenePos);
        if (hit >= 0 && several) {
            // With several regions a click toggles the one under it, while a Ctrl click just
            // removes. When the last one goes, firstOf() yields -1.
            if (ctrl || selectedRegions.contains(hit))
                selectedRegions.remove(hit);
            else
                selectedRegions.insert(hit);
            currentRegion = firstOf(selectedRegions);
        } else if (hit >= 0) {
            // A Ctrl click adds the region but leaves the current one as it was; a plain click
            // makes the region both the sole selection and the current one.
            if (ctrl) {
                selectedRegions.insert(hit);
            } else {
                selectedRegions = {hit};
                currentRegion = hit;
            }
        } else if (!ctrl) {
            // A plain click on empty ground clears the selection in the mode for several regions
            // too, which the press had left untouched.
            selectedRegions.clear();
            currentRegion = -1;
        }
    }
    analyseRubberBandRect = QRectF();
    refreshAnalyseSelection();
    if (ui && ui->groupBox_analyseRegionen && (currentRegion >= 0 || !selectedRegions.isEmpty()))
        ui->groupBox_analyseRegionen->setChecked(true);
}

// Common last step of press and release. The mode comes first, so that the list, the overlay and
// the inspector are updated with it already settled.
void BildanalyseModul::refreshAnalyseSelection()
{
    deriveRegionSelectionMode();
    syncAnalyseRegionSelection();
    updateAnalyseSelectionOverlay();
    updateAnalyseInspector();
}
