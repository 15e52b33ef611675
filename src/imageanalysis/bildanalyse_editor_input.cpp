// Mouse and keys of the template editor: the tool modes' clicks, the hand tool's picks and
// drags, the temporary hand tool on the space bar and the editor's keys.
#include "imageanalysis/BildanalyseModul.h"

#include "imageanalysis/FreeTextGraphicsItem.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QGraphicsScene>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// Keys under which graphics items carry their owner: the region index under 257, the shared
// annotation id under 258. The label code writes the same two numbers through constants of its
// own, so a change here must be made there too.
constexpr int kItemRegionKey = 257;
constexpr int kItemSharedKey = 258;
// In view pixels, so the pick square is 24 pixels wide at every zoom.
constexpr int kPickTolerance = 12;
// Compared with the sum of the horizontal and vertical travel between press and release: 3 right
// and 2 down is a click, 4 right and 2 down already a move.
constexpr int kClickSlop = 6;

} // namespace

// Tries the item itself first, then its direct parent, no higher. The result is -1 for null and
// for items that belong to no region.
int BildanalyseModul::getRegionIndexForItem(QGraphicsItem *item) const
{
    // The position in editorRegionItems doubles as the region index and wins over the tag. An item
    // without a tag leaves ok false; without that test its toInt() result of 0 would pass for
    // region 0.
    const auto indexOf = [this](QGraphicsItem *candidate) {
        const int position = editorRegionItems.indexOf(candidate);
        if (position >= 0)
            return position;
        bool ok = false;
        const int tagged = candidate->data(kItemRegionKey).toInt(&ok);
        return ok ? tagged : -1;
    };
    if (!item)
        return -1;
    const int own = indexOf(item);
    if (own >= 0 || !item->parentItem())
        return own;
    return indexOf(item->parentItem());
}

// Searches the tolerance square in three passes of falling priority, each from top to bottom, so a
// small point region can still be picked when a larger shape or a label lies over it.
QGraphicsItem *BildanalyseModul::getEditorItemAtViewPos(QPoint viewPos) const
{
    if (viewMode != 0 || !ui || !ui->graphicsView_editor || !editorScene)
        return nullptr;
    QGraphicsView *view = ui->graphicsView_editor;
    // The two mapped corners are sorted by min and max because a view transform that mirrors an
    // axis would swap them and give a rectangle of negative size.
    const QPointF a = view->mapToScene(viewPos - QPoint(kPickTolerance, kPickTolerance));
    const QPointF b = view->mapToScene(viewPos + QPoint(kPickTolerance, kPickTolerance));
    const QRectF area(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                      QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
    const QList<QGraphicsItem *> items = editorScene->items(area, Qt::IntersectsItemShape, Qt::DescendingOrder);
    for (QGraphicsItem *item : items) {
        const int region = item ? editorRegionItems.indexOf(item) : -1;
        if (region >= 0 && currentTemplate.regions.value(region).type == 0)
            return item;
    }
    for (QGraphicsItem *item : items) {
        if (item && editorRegionItems.contains(item))
            return item;
    }
    // Last come items that only lead to a region through their tag or parent, such as label texts,
    // label shapes and legend lines. Shared labels carry the other key and are not found here;
    // editorHandPress looks for them itself.
    for (QGraphicsItem *item : items) {
        if (getRegionIndexForItem(item) >= 0)
            return item;
    }
    return nullptr;
}

// The pointer leads into the template's own list, so edits through it change the template. It
// holds only until that list is changed; an unknown id gives null.
SharedAnnotation *BildanalyseModul::findSharedAnnotation(int id)
{
    for (SharedAnnotation &annotation : currentTemplate.sharedAnnotations) {
        if (annotation.id == id)
            return &annotation;
    }
    return nullptr;
}

// Keys and focus changes arrive at the view, mouse events at its viewport, hence the two handlers.
// The checks here cover both, as they use ui, the view and the scene without testing them again.
// True means the event goes no further.
bool BildanalyseModul::filterEditorEvent(QObject *watched, QEvent *event)
{
    if (!ui || viewMode != 0 || !editorScene || !ui->graphicsView_editor)
        return false;
    if (watched == ui->graphicsView_editor)
        return filterEditorViewEvent(event);
    if (watched == ui->graphicsView_editor->viewport())
        return filterEditorViewportEvent(event);
    return false;
}

bool BildanalyseModul::filterEditorViewEvent(QEvent *event)
{
    QGraphicsView *view = ui->graphicsView_editor;
    // Once the focus is gone, the release of the space bar may go to another widget, so the
    // temporary hand ends here as well.
    if (event->type() == QEvent::FocusOut) {
        if (spacePanHeld) {
            spacePanHeld = spacePanActive = false;
            setEditorMode(editorMode);
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // A held key sends repeated presses and releases. Without the auto-repeat test the temporary
    // hand would switch off and on while the space bar stays down.
    if (key->key() == Qt::Key_Space && !key->isAutoRepeat()) {
        if (event->type() == QEvent::KeyPress && !spacePanHeld) {
            // While a free text is being edited the space is a typed character and must reach it.
            auto *text = dynamic_cast<FreeTextGraphicsItem *>(editorScene->focusItem());
            if (text && text->textInteractionFlags() != Qt::NoTextInteraction)
                return false;
            spacePanHeld = true;
            view->setCursor(Qt::OpenHandCursor);
            view->viewport()->setCursor(Qt::OpenHandCursor);
            return true;
        }
        if (event->type() == QEvent::KeyRelease && spacePanHeld) {
            // Both flags fall together, so letting go of the space bar ends a running pan even if
            // the mouse button is still down.
            spacePanHeld = spacePanActive = false;
            setEditorMode(editorMode);
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && key->key() == Qt::Key_Escape && editorMode == 2
        && !pendingSegmentPoints.isEmpty()) {
        cancelPendingSegment();
        return true;
    }
    return false;
}

bool BildanalyseModul::filterEditorViewportEvent(QEvent *event)
{
    QGraphicsView *view = ui->graphicsView_editor;
    // Taking the focus on entry lets the space bar and Escape reach filterEditorViewEvent without
    // a click first.
    if (event->type() == QEvent::Enter) {
        view->setFocus(Qt::MouseFocusReason);
        return false;
    }
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
        && type != QEvent::MouseButtonDblClick)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    // View coordinates serve panning, picking and the click test; scene coordinates serve whatever
    // is stored in the template.
    const QPoint v = mouse->position().toPoint();
    const QPointF p = view->mapToScene(v);
    const bool left = mouse->button() == Qt::LeftButton;
    // Checked on every event because editorDragStep indexes the regions with dragRegionIndex
    // unchecked.
    const bool validRegionDrag = dragRegionIndex >= 0 && dragRegionIndex < currentTemplate.regions.size();

    if (type == QEvent::MouseMove) {
        if (spacePanActive) {
            // The scroll bars run against the pointer so that the picture follows it: from x 100
            // to 90 the value grows by 10 and the content shifts 10 to the left.
            view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->value() + spacePanLastViewPos.x() - v.x());
            view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + spacePanLastViewPos.y() - v.y());
            spacePanLastViewPos = v;
            return true;
        }
        if (editorMode == 0 && dragFreeTextIndex >= 0 && dragFreeTextIndex < currentTemplate.freeTexts.size()) {
            editorDragStep(p);
            return true;
        }
        if (editorMode == 0 && dragSharedAnnotationId >= 1) {
            editorDragStep(p);
            return true;
        }
        if (editorMode == 0 && !validRegionDrag && editorRubberBandActive) {
            editorRubberBandStep(p);
            return true;
        }
        // Nothing is being dragged, so only the cursor shows whether something could be picked
        // here; the view still gets the move.
        if (editorMode == 0 && !validRegionDrag) {
            view->setCursor(getEditorItemAtViewPos(v) ? Qt::OpenHandCursor : Qt::ArrowCursor);
            return false;
        }
        if (editorMode == 0) {
            editorDragStep(p);
            return true;
        }
        if (editorMode == 2 && !pendingSegmentPoints.isEmpty())
            updateSegmentRubberLine(p);
        return false;
    }
    if (type == QEvent::MouseButtonDblClick) {
        // Qt sends the second press of a double click as this event instead of a press, so it
        // closes the polygon without passing through editorSegmentClick. Fewer than three points
        // leave the polygon open.
        if (editorMode == 2 && pendingSegmentPoints.size() >= 3) {
            finishPendingSegment();
            return true;
        }
        return false;
    }
    if (type == QEvent::MouseButtonPress) {
        if (!left)
            return false;
        // Tested before the modes, so the view can be panned in the middle of a polygon without
        // setting a point.
        if (spacePanHeld) {
            spacePanActive = true;
            spacePanLastViewPos = v;
            view->setCursor(Qt::ClosedHandCursor);
            return true;
        }
        if (editorMode == 3 || editorMode == 4) {
            if (editorMode == 3)
                addFreeText(p);
            else
                addFreeImage(p);
            ui->pushButton_modeHand->setChecked(true);
            return true;
        }
        if (editorMode == 1 || editorMode == 2) {
            // The current region's outline lies over its shape; it stands for that shape here.
            QGraphicsItem *top = nullptr;
            for (QGraphicsItem *item : editorScene->items(p, Qt::IntersectsItemShape, Qt::DescendingOrder, view->transform())) {
                if (!currentRegionHighlightItems.contains(item) && !multiSelectionHighlightItems.contains(item)) {
                    top = item;
                    break;
                }
            }
            // A press on an existing label or region, or on a direct child of one, sets no new
            // point and is left to the view.
            for (QGraphicsItem *item : {top, top ? top->parentItem() : nullptr}) {
                if (item && (editorLabelItems.contains(item) || editorRegionItems.contains(item)))
                    return false;
            }
            if (editorMode == 1) {
                appendPointRegions({p});
                return false;
            }
            return editorSegmentClick(p);
        }
        if (editorMode == 0) {
            // Consuming the press keeps it from the scene, so items flagged as movable do not
            // start a drag of their own beside editorDragStep.
            editorHandPress(v, p, mouse->modifiers());
            return true;
        }
        return false;
    }
    // MouseButtonRelease
    if (!left)
        return false;
    if (spacePanActive) {
        // The space bar may still be down: spacePanHeld stays set and the next press pans again.
        spacePanActive = false;
        view->setCursor(Qt::OpenHandCursor);
        return true;
    }
    if (editorMode == 0) {
        editorHandRelease(v, mouse->modifiers());
        return true;
    }
    return false;
}

// Settles what the following moves will drag and records it in the drag fields that editorDragStep
// and editorHandRelease read. A free text comes first, then a region, a shared label, and last the
// rubber band.
void BildanalyseModul::editorHandPress(QPoint viewPos, QPointF scenePos, Qt::KeyboardModifiers modifiers)
{
    QGraphicsItem *item = getEditorItemAtViewPos(viewPos);
    pressViewPos = viewPos;
    const int freeText = editorFreeTextAt(scenePos);
    // A press beside a free text that is being edited ends the editing.
    if (auto *edited = dynamic_cast<FreeTextGraphicsItem *>(editorScene->focusItem());
        edited && edited->textInteractionFlags() != Qt::NoTextInteraction
        && (freeText < 0 || edited != editorFreeTextItems.value(freeText)))
        edited->clearFocus();
    if (freeText >= 0) {
        dragFreeTextIndex = freeText;
        dragLastScenePos = scenePos;
        showInspectorForFreeText(freeText);
        return;
    }
    const int region = getRegionIndexForItem(item);
    if (region < 0) {
        // Shared labels are looked up at the exact point, without the pick tolerance.
        const QList<QGraphicsItem *> items =
            editorScene->items(scenePos, Qt::IntersectsItemShape, Qt::DescendingOrder, ui->graphicsView_editor->transform());
        for (QGraphicsItem *candidate : items) {
            bool ok = false;
            const int id = candidate->data(kItemSharedKey).toInt(&ok);
            if (ok && id >= 1) {
                dragSharedAnnotationId = id;
                dragLastScenePos = scenePos;
                return;
            }
        }
        editorRubberBandPress(viewPos, modifiers);
        return;
    }
    const bool additive = modifiers.testAnyFlags(Qt::ControlModifier | Qt::MetaModifier | Qt::ShiftModifier);
    // A press on a member keeps the multi-selection, so that the whole selection can be dragged. A
    // press elsewhere drops it unless a modifier is held.
    const bool inMulti = multiSelectedRegions.size() > 1 && multiSelectedRegions.contains(region);
    if (!additive && !inMulti)
        clearMultiSelection();
    dragRegionIndex = region;
    dragMovesMultiSelection = inMulti;
    // An item that led to the region without being its shape is part of its label, so only the
    // label moves. Within a multi-selection the regions move instead.
    dragMovesLabel = !inMulti && !editorRegionItems.contains(item);
    dragLastScenePos = scenePos;
    if (editorInspectorMode == 2 && ui) {
        // Back from the free-text layout of the inspector to the region layout.
        currentFreeTextIndex = -1;
        editorInspectorMode = 0;
        resetFreeTextPanelToText();
        ui->label_inspectorTitle->show();
        ui->groupBox_inspectorBeschriftung->show();
        ui->groupBox_inspectorGeteilte->hide();
        ui->groupBox_inspectorGruppe->hide();
    }
    showInspectorForRegion(region);
}

// Small steps return before dragLastScenePos is updated, so they add up: 0.3 does nothing, a
// further 0.3 makes 0.6 from the same start and moves by 0.6.
void BildanalyseModul::editorDragStep(QPointF scenePos)
{
    const QPointF delta = scenePos - dragLastScenePos;
    if (std::abs(delta.x()) <= 0.5 && std::abs(delta.y()) <= 0.5)
        return;
    dragLastScenePos = scenePos;
    if (dragFreeTextIndex >= 0) {
        // Template and item shift by the same amount, so nothing has to be rebuilt. The caller has
        // checked the index.
        currentTemplate.freeTexts[dragFreeTextIndex].scenePos += delta;
        if (QGraphicsItem *item = editorFreeTextItems.value(dragFreeTextIndex))
            item->moveBy(delta.x(), delta.y());
    } else if (dragSharedAnnotationId >= 1) {
        if (SharedAnnotation *annotation = findSharedAnnotation(dragSharedAnnotationId)) {
            annotation->labelPos += delta;
            refreshEditorLabels();
        }
    } else if (dragMovesMultiSelection) {
        for (const int index : std::as_const(multiSelectedRegions)) {
            if (index >= 0 && index < currentTemplate.regions.size())
                moveRegionBy(index, delta);
        }
        updateEditorMultiSelectionHighlight();
    } else if (dragMovesLabel) {
        currentTemplate.regions[dragRegionIndex].labelPos += delta;
        refreshEditorLabels();
    } else {
        moveRegionBy(dragRegionIndex, delta);
    }
}

// Ends the drag that editorHandPress began, and must reset its index, or later moves without a
// button would go on dragging. The project counts as modified only from kClickSlop on.
void BildanalyseModul::editorHandRelease(QPoint viewPos, Qt::KeyboardModifiers modifiers)
{
    const bool moved = std::abs(viewPos.x() - pressViewPos.x()) + std::abs(viewPos.y() - pressViewPos.y()) >= kClickSlop;
    if (dragFreeTextIndex >= 0) {
        if (moved)
            markProjectModified();
        dragFreeTextIndex = -1;
        return;
    }
    if (dragSharedAnnotationId >= 1) {
        if (moved)
            markProjectModified();
        dragSharedAnnotationId = -1;
        return;
    }
    if (dragRegionIndex >= 0 && moved) {
        // The inspector is refilled only if it can be showing the dragged region.
        if (!dragMovesMultiSelection && dragRegionIndex == currentRegionIndex)
            fillRegionInspector(dragRegionIndex);
        markProjectModified();
    }
    // dragMovesLabel may keep its value, since each press on a region sets it anew.
    dragRegionIndex = -1;
    dragMovesMultiSelection = false;
    if (editorRubberBandActive)
        editorRubberBandEnd(modifiers);
}

void BildanalyseModul::keyPressEvent(QKeyEvent *event)
{
    // Handles Delete and Escape when they reach the module itself; the view's filter consumes the
    // Escape that it handles. Other keys go on to QWidget.
    if (viewMode == 0) {
        if (event->key() == Qt::Key_Delete
            && (multiSelectedRegions.size() > 1
                || (currentRegionIndex >= 0 && currentRegionIndex < currentTemplate.regions.size()))) {
            onRegionDeleteClicked();
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Escape && editorMode == 2 && !pendingSegmentPoints.isEmpty()) {
            cancelPendingSegment();
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}
