// The template editor: tool modes, the editor scene with one shape item per region, creating
// point and segment regions, the regions table's rows and deleting regions. Mouse and keys are in
// bildanalyse_editor_input.cpp, the labels in bildanalyse_editor_labels.cpp.
#include "imageanalysis/BildanalyseModul.h"

#include "app/core/SettingsFile.h"
#include "imageanalysis/GlimoraSettingsDialog.h"
#include "imageanalysis/core/EditorDrawing.h"
#include "imageanalysis/BildanalyseModulForm.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsScene>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>
#include <functional>

namespace {

// Item data key under which each shape carries its region index, so that an item found in the
// scene leads back to its region.
constexpr int kRegionKey = 257;

// A cosmetic pen keeps its width in screen pixels, so the outline being drawn is equally visible
// at every zoom.
QPen pendingSegmentPen(const QColor &colour, double width, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(colour, width, style, Qt::RoundCap, Qt::RoundJoin);
    pen.setCosmetic(true);
    return pen;
}

const QColor kPendingEdgeColour(20, 35, 140, 255);
// A wider light line under the dark edge keeps the outline readable on dark and bright pictures
// alike.
const QColor kPendingHaloColour(255, 255, 255, 235);

} // namespace

// Switches the tool and ends any drag, as a drag begun with one tool must not go on under another.
// Values outside 0 to 4 are clamped, since the mode also indexes the table of cursors: 7 becomes
// 4.
void BildanalyseModul::setEditorMode(int mode)
{
    editorMode = std::clamp(mode, 0, 4);
    dragRegionIndex = -1;
    dragFreeTextIndex = -1;
    dragMovesMultiSelection = false;
    // A segment being drawn survives the hand tool, so the user can pan and go on.
    if (editorMode == 1 || editorMode == 3 || editorMode == 4)
        cancelPendingSegment();
    if (!ui || !ui->graphicsView_editor)
        return;
    // One cursor per mode, in the order hand, point, segment, free text, free image; a new mode
    // needs an entry here and a wider clamp.
    static const Qt::CursorShape cursors[] = {Qt::ArrowCursor, Qt::CrossCursor, Qt::ArrowCursor, Qt::IBeamCursor,
                                              Qt::CrossCursor};
    ui->graphicsView_editor->setDragMode(QGraphicsView::NoDrag);
    // A cursor set on the viewport itself would hide the one set on the view, so it is removed
    // first.
    ui->graphicsView_editor->viewport()->unsetCursor();
    ui->graphicsView_editor->setCursor(cursors[editorMode]);
}

// The five toggle handlers ignore the signal of the button that goes off and act on the one that
// goes on, and only while the editor view is shown.
void BildanalyseModul::onModeHandToggled(bool checked)
{
    if (checked && viewMode == 0)
        setEditorMode(0);
}

void BildanalyseModul::onModePointToggled(bool checked)
{
    if (checked && viewMode == 0)
        setEditorMode(1);
}

void BildanalyseModul::onModeSegmentToggled(bool checked)
{
    if (checked && viewMode == 0)
        setEditorMode(2);
}

void BildanalyseModul::onModeFreeTextToggled(bool checked)
{
    if (checked && viewMode == 0)
        setEditorMode(3);
}

void BildanalyseModul::onModeFreeImageToggled(bool checked)
{
    if (checked && viewMode == 0)
        setEditorMode(4);
}

void BildanalyseModul::setupAnalyseRegionsTable() {}
// Clicks in the editor view are handled by the event filter.
void BildanalyseModul::onEditorViewClicked(QPointF) {}

// Removes every trace of an unfinished segment: corner markers, edges with their halos, the rubber
// line and the points. Calling it with nothing pending does no harm, so other methods use it
// freely as a reset.
void BildanalyseModul::cancelPendingSegment()
{
    for (QList<QGraphicsItem *> *items : {&pendingSegmentPointItems, &pendingSegmentLineItems, &pendingSegmentHaloItems}) {
        for (QGraphicsItem *item : std::as_const(*items)) {
            // The item may already be outside a scene; either way it is deleted here, as a removed
            // item belongs to the caller.
            if (item->scene())
                item->scene()->removeItem(item);
            delete item;
        }
        items->clear();
    }
    // Pointers to the members are used so that each can be set to null. updateSegmentRubberLine()
    // tells by the null that new lines are needed.
    for (QGraphicsLineItem **line : {&segmentRubberLine, &segmentRubberHalo}) {
        if (!*line)
            continue;
        if ((*line)->scene())
            (*line)->scene()->removeItem(*line);
        delete *line;
        *line = nullptr;
    }
    pendingSegmentPoints.clear();
}

// Builds the whole editor view anew from currentTemplate. The pending segment is dropped and the
// free text items are detached first, because buildEditorRegionItems() empties the scene and
// deletes what is still in it.
void BildanalyseModul::rebuildEditorScene()
{
    if (!ui || !editorScene)
        return;
    clearMultiSelection();
    cancelPendingSegment();
    detachEditorFreeTextItems();
    buildEditorRegionItems();
    refreshEditorFreeTexts();
    syncRegionsTableRows();
    refreshEditorLabels();
    // The section and the zoom are adjusted only while the editor is the visible view.
    if (viewMode == 0) {
        applyBerechnungSectionVisibility();
        onEditorFitInView();
    }
}

// Forgets all stored item pointers, empties the scene and creates picture and shapes again. The
// lists of the pending segment are not cleared here, so cancelPendingSegment() must run before;
// otherwise they would keep pointers to deleted items.
void BildanalyseModul::buildEditorRegionItems()
{
    editorRegionItems.clear();
    editorLabelItems.clear();
    editorFreeTextItems.clear();
    currentRegionHighlightItems.clear();
    multiSelectionHighlightItems.clear();
    editorLabelItemsByRegion.clear();
    editorLeaderItemsByRegion.clear();
    editorShapeItemsByRegion.clear();
    sharedLabelItems.clear();
    sharedShapeItems.clear();
    sharedLeaderItems.clear();
    editorRubberBandItem = nullptr;
    segmentRubberLine = nullptr;
    segmentRubberHalo = nullptr;
    // Deletes all items still in the scene, which is why the lists and pointers above are emptied
    // and not deleted one by one.
    editorScene->clear();
    const QPixmap picture = QPixmap::fromImage(templatePictures.picture(currentTemplate.imageData));
    if (!picture.isNull()) {
        auto *background = editorScene->addPixmap(picture);
        background->setZValue(0);
        // Set before the shapes are made, since their pen widths and radii are scaled by the scene
        // rectangle.
        editorScene->setSceneRect(picture.rect());
    }
    // A region read from a file without a drawable shape keeps a null entry, so that the
    // position of every item in the list stays its region index.
    for (int i = 0; i < currentTemplate.regions.size(); ++i)
        editorRegionItems.append(makeEditorRegionItem(i));
}

// Draws one region and returns its shape, or null when the geometry does not suffice: a segment
// needs three points, a point region one. The picture lies at height 0, segments at 1 and points
// at 2, so a point inside a segment stays visible.
QGraphicsItem *BildanalyseModul::makeEditorRegionItem(int regionIndex)
{
    const RegionData &region = currentTemplate.regions.at(regionIndex);
    const QRectF sceneRect = editorScene->sceneRect();
    QGraphicsItem *item = nullptr;
    if (region.type == 1 && region.geometry.size() > 2) {
        auto *polygon = editorScene->addPolygon(QPolygonF(region.geometry),
                                                QPen(Qt::blue, scaledPenWidthF(1.0, sceneRect), Qt::SolidLine),
                                                hatchBrush(region.opacity));
        polygon->setZValue(1);
        item = polygon;
    } else if (region.type == 0 && !region.geometry.isEmpty()) {
        const double radius = scaledEditorPointRadius(sceneRect);
        const QPointF centre = region.geometry.first();
        // The rectangle is centred on the point: with a radius of 7, a point at (100, 50) gets a
        // square from (93, 43) with sides of 14.
        auto *circle = editorScene->addEllipse(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
                                               QPen(Qt::blue, 1), QBrush(Qt::white));
        circle->setZValue(2);
        item = circle;
    }
    if (item)
        item->setData(kRegionKey, regionIndex);
    return item;
}

// Adds the region to the template first, because makeEditorRegionItem() reads it from there by
// index. Region list and item list grow together; table, inspector and the modified mark are left
// to the caller.
void BildanalyseModul::addPointRegionItem(QPointF point)
{
    const QRectF sceneRect = editorScene->sceneRect();
    RegionData region;
    region.type = 0;
    region.geometry = {point};
    region.labelPos = defaultRegionLabelPosition(point, sceneRect);
    region.symbolSize = defaultSymbolSize;
    currentTemplate.regions.append(region);
    editorRegionItems.append(makeEditorRegionItem(currentTemplate.regions.size() - 1));
}

// Adds all points first and updates the table once afterwards. The inspector then shows the last
// region added.
void BildanalyseModul::appendPointRegions(QList<QPointF> points)
{
    if (!ui || !editorScene || points.isEmpty())
        return;
    for (const QPointF &point : std::as_const(points))
        addPointRegionItem(point);
    syncRegionsTableRows();
    showInspectorForRegion(currentTemplate.regions.size() - 1);
    markProjectModified();
}

// Handles one click of the segment tool and returns true when it closed the outline. From three
// corners on, a click near the first corner closes it and adds no corner of its own; any other
// click appends one.
bool BildanalyseModul::editorSegmentClick(QPointF scenePos)
{
    const QRectF sceneRect = editorScene->sceneRect();
    if (pendingSegmentPoints.size() >= 3
        && QLineF(scenePos, pendingSegmentPoints.first()).length() < scaledPenWidthF(12.0, sceneRect)) {
        finishPendingSegment();
        return true;
    }
    pendingSegmentPoints.append(scenePos);
    if (pendingSegmentPoints.size() >= 2) {
        // Joins the corner before with the new one, so n corners have n - 1 edges. The closing
        // edge is never drawn here, as the finished polygon brings it.
        const QLineF edge(pendingSegmentPoints.at(pendingSegmentPoints.size() - 2), scenePos);
        auto *halo = editorScene->addLine(edge, pendingSegmentPen(kPendingHaloColour, 5));
        halo->setZValue(2);
        pendingSegmentHaloItems.append(halo);
        auto *line = editorScene->addLine(edge, pendingSegmentPen(kPendingEdgeColour, 2.5));
        line->setZValue(2.1);
        pendingSegmentLineItems.append(line);
    }
    // Half the size and the full size of the corner marker, scaled with the picture. Its height of
    // 2.2 puts it above the edges at 2.1 and their halos at 2.
    const double m5 = scaledPenWidthF(5.0, sceneRect);
    const double m10 = scaledPenWidthF(10.0, sceneRect);
    QPen markerPen(Qt::white, 2);
    markerPen.setCosmetic(true);
    auto *marker = editorScene->addEllipse(QRectF(scenePos.x() - m5, scenePos.y() - m5, m10, m10), markerPen,
                                           QBrush(kPendingEdgeColour));
    marker->setZValue(2.2);
    pendingSegmentPointItems.append(marker);
    // The rubber line shrinks to the new corner and has no length until updateSegmentRubberLine()
    // stretches it again; otherwise it would still start at the previous corner.
    if (segmentRubberLine) {
        segmentRubberLine->setLine(QLineF(scenePos, scenePos));
        if (segmentRubberHalo)
            segmentRubberHalo->setLine(QLineF(scenePos, scenePos));
    }
    return false;
}

// Stretches the dashed line from the last corner to the given position. At least one corner must
// be pending, because last() may not be called on an empty list.
void BildanalyseModul::updateSegmentRubberLine(QPointF scenePos)
{
    const QLineF line(pendingSegmentPoints.last(), scenePos);
    if (segmentRubberLine) {
        segmentRubberLine->setLine(line);
        if (segmentRubberHalo)
            segmentRubberHalo->setLine(line);
        return;
    }
    // The first call creates both lines and later calls only move them. They are not in the
    // pending lists, so cancelPendingSegment() handles them separately.
    segmentRubberHalo = editorScene->addLine(line, pendingSegmentPen(kPendingHaloColour, 5));
    segmentRubberHalo->setZValue(2);
    segmentRubberLine = editorScene->addLine(line, pendingSegmentPen(kPendingEdgeColour, 2, Qt::DashLine));
    segmentRubberLine->setZValue(2.1);
}

// Turns the pending corners into a region of type 1. With fewer than three corners there is no
// area, so the drawing is discarded and the template stays unchanged.
void BildanalyseModul::finishPendingSegment()
{
    if (!editorScene || pendingSegmentPoints.size() < 3) {
        cancelPendingSegment();
        return;
    }
    RegionData region;
    region.type = 1;
    region.geometry = pendingSegmentPoints;
    QPointF mean;
    for (const QPointF &point : std::as_const(pendingSegmentPoints))
        mean += point;
    // The label position starts from the average of the corners: (0, 0), (30, 0) and (0, 30) give
    // (10, 10). The size is at least three here, so the division is valid.
    mean /= pendingSegmentPoints.size();
    region.labelPos = defaultRegionLabelPosition(mean, editorScene->sceneRect());
    region.symbolSize = defaultSymbolSize;
    currentTemplate.regions.append(region);
    editorRegionItems.append(makeEditorRegionItem(currentTemplate.regions.size() - 1));
    // Runs only after the region has taken its own copy of the corners, since it empties the
    // pending list.
    cancelPendingSegment();
    syncRegionsTableRows();
    showInspectorForRegion(currentTemplate.regions.size() - 1);
    markProjectModified();
}

// Shifts a segment by all its corners and a point region by its single point, then updates the
// shape. The index must be valid, as the access here is not checked.
void BildanalyseModul::moveRegionBy(int regionIndex, QPointF delta)
{
    RegionData &region = currentTemplate.regions[regionIndex];
    if (region.type == 1) {
        for (QPointF &point : region.geometry)
            point += delta;
    } else if (!region.geometry.isEmpty()) {
        region.geometry.first() += delta;
    }
    updateRegionItemGeometry(regionIndex);
}

// Brings the existing shape in line with the region's geometry without rebuilding the scene, so
// item pointers and the region index stored in the item stay valid while a region is dragged.
void BildanalyseModul::updateRegionItemGeometry(int regionIndex)
{
    if (regionIndex < 0 || regionIndex >= currentTemplate.regions.size() || regionIndex >= editorRegionItems.size())
        return;
    const RegionData &region = currentTemplate.regions.at(regionIndex);
    QGraphicsItem *item = editorRegionItems.at(regionIndex);
    // The shape's class must fit the region's type. A null entry fails both casts, so a region
    // without a drawable shape is passed over and only the labels are refreshed.
    if (auto *polygon = dynamic_cast<QGraphicsPolygonItem *>(item); polygon && region.type == 1
        && region.geometry.size() > 2) {
        polygon->setPolygon(QPolygonF(region.geometry));
    } else if (auto *circle = dynamic_cast<QGraphicsEllipseItem *>(item); circle && region.type == 0
               && !region.geometry.isEmpty()) {
        const double radius = scaledPenWidthF(14.0, editorScene ? editorScene->sceneRect() : QRectF());
        const QPointF centre = region.geometry.first();
        circle->setRect(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius));
        circle->setPen(QPen(Qt::blue, 1));
        circle->setBrush(Qt::white);
    }
    refreshEditorLabels();
}

namespace {

// The type cell of a row of the regions table: a screen reader that comes to it reads the
// region's label with its type ("Punkt: Leber"), as the label may change by editing.
class RegionKindItem : public QTableWidgetItem
{
public:
    using QTableWidgetItem::QTableWidgetItem;

    // The label is looked up in column 1 of the same row at each query, so nothing has to be
    // updated here after an edit. Line breaks and repeated spaces are reduced to single spaces; a
    // blank label, or a cell outside a table, gives the plain type.
    QVariant data(int role) const override
    {
        if (role == Qt::AccessibleTextRole && tableWidget()) {
            const QTableWidgetItem *label = tableWidget()->item(row(), 1);
            if (label && !label->text().trimmed().isEmpty())
                return QStringLiteral("%1: %2").arg(text(), label->text().simplified());
        }
        return QTableWidgetItem::data(role);
    }
};

} // namespace

// Fixes the two columns that the other table methods count on: type in column 0, label in column
// 1. Single selection of whole rows matches the inspector, which shows one region at a time.
void BildanalyseModul::setupEditorRegionsTable()
{
    if (!ui || !ui->tableWidget_regions)
        return;
    QTableWidget *table = ui->tableWidget_regions;
    table->setColumnCount(2);
    table->setHorizontalHeaderLabels({tr("Typ"), tr("Beschriftung")});
    table->verticalHeader()->hide();
    table->setShowGrid(false);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setMinimumHeight(120);
    // Each row as high as its text needs within the items' padding, in the type in force.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    fitRegionsTableWidth();
}

void BildanalyseModul::fitRegionsTableWidth()
{
    if (!ui || !ui->tableWidget_regions)
        return;
    // The table is at least as wide as its kinds and both headings need in the type in force,
    // so the inspector widens to show them whole.
    QTableWidget *table = ui->tableWidget_regions;
    const QHeaderView *header = table->horizontalHeader();
    // sizeHintForColumn() is public in the base class but protected in the table view, hence the
    // access through this pointer.
    const QAbstractItemView *view = table;
    // With a frame of 1, a type heading of 40, types of 70 and a label heading of 110 the need is
    // 2 + 70 + 110 = 182. The scroll bar's width is added unless it is switched off, so its
    // appearance does not squeeze the columns.
    int need = 2 * table->frameWidth() + std::max(header->sectionSizeHint(0), view->sizeHintForColumn(0))
               + header->sectionSizeHint(1);
    if (table->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        need += table->verticalScrollBar()->sizeHint().width();
    if (table->minimumWidth() != need)
        table->setMinimumWidth(need);
}

// Fills a row that must already exist, as the row count is set by syncRegionsTableRows(). The
// table takes over the new items and deletes those they replace. The type is fixed by the region
// and cannot be edited; the label can.
void BildanalyseModul::appendRegionTableRow(int row, const RegionData &region)
{
    if (!ui || !ui->tableWidget_regions)
        return;
    auto *kind = new RegionKindItem(region.type == 1 ? tr("Segment") : tr("Punkt"));
    kind->setFlags(kind->flags() & ~Qt::ItemIsEditable);
    ui->tableWidget_regions->setItem(row, 0, kind);
    auto *label = new QTableWidgetItem(region.label);
    label->setFlags(label->flags() | Qt::ItemIsEditable);
    ui->tableWidget_regions->setItem(row, 1, label);
}

// Makes the table match currentTemplate.regions row by row, so that row number and region index
// are the same, which the handlers below depend on.
void BildanalyseModul::syncRegionsTableRows()
{
    if (!ui || !ui->tableWidget_regions)
        return;
    QTableWidget *table = ui->tableWidget_regions;
    // Filling cells would otherwise raise change signals as if the user had edited labels. The
    // call that selects the current row finds the signals already blocked and leaves them so on
    // its return.
    const bool wasBlocked = table->blockSignals(true);
    table->setRowCount(currentTemplate.regions.size());
    for (int row = 0; row < currentTemplate.regions.size(); ++row)
        appendRegionTableRow(row, currentTemplate.regions.at(row));
    syncRegionsTableCurrentRow(currentRegionIndex);
    refreshEditorLabels();
    table->blockSignals(wasBlocked);
    fitRegionsTableWidth();
}

// Shows the given row as selected without raising a selection signal. A row outside the table,
// such as -1 for no region, just clears the selection.
void BildanalyseModul::syncRegionsTableCurrentRow(int row)
{
    if (!ui || !ui->tableWidget_regions)
        return;
    QTableWidget *table = ui->tableWidget_regions;
    const bool wasBlocked = table->blockSignals(true);
    table->clearSelection();
    if (row >= 0 && row < table->rowCount()) {
        table->selectRow(row);
        if (QTableWidgetItem *item = table->item(row, 0))
            table->scrollToItem(item);
    }
    table->blockSignals(wasBlocked);
}

void BildanalyseModul::onRegionsTableSelectionChanged()
{
    if (!ui || !ui->tableWidget_regions || inspectorUpdating || viewMode != 0)
        return;
    const QList<QTableWidgetItem *> selected = ui->tableWidget_regions->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = selected.first()->row();
    // A row whose region is already in the inspector is left alone, unless the inspector is in
    // another mode. This spares a needless refresh and keeps a selection of several regions.
    if (row >= 0 && row < currentTemplate.regions.size() && (row != currentRegionIndex || editorInspectorMode != 1)) {
        clearMultiSelection();
        showInspectorForRegion(row);
    }
}

void BildanalyseModul::onRegionsTableCellChanged(int row, int column)
{
    if (!ui || row < 0 || row >= currentTemplate.regions.size())
        return;
    // The label is always read from column 1, whichever column changed. The missing item is passed
    // over, and the region then keeps its label.
    if (QTableWidgetItem *item = ui->tableWidget_regions->item(row, 1))
        currentTemplate.regions[row].label = item->text();
    if (column == 1 && row == currentRegionIndex) {
        // The inspector's field follows an edit made in the table; blocked signals keep this from
        // coming back as an edit of the field.
        const bool wasBlocked = ui->lineEdit_inspectorLabel->blockSignals(true);
        ui->lineEdit_inspectorLabel->setText(currentTemplate.regions.at(row).label);
        ui->lineEdit_inspectorLabel->blockSignals(wasBlocked);
    }
    refreshEditorLabels();
    markProjectModified();
}

// Returns the inspector to its hint, disables the fields and clears the table's selection
// silently, so that no selection handler runs for it.
void BildanalyseModul::resetRegionInspector()
{
    if (!ui)
        return;
    showEditorInspectorHint();
    setRegionInspectorFieldsEnabled(false);
    const bool wasBlocked = ui->tableWidget_regions->blockSignals(true);
    ui->tableWidget_regions->clearSelection();
    ui->tableWidget_regions->blockSignals(wasBlocked);
}

// Deletes the selected group if it holds more than one region, otherwise the current region. The
// shapes are rebuilt afterwards, since both their place in the list and the index stored in them
// follow the region order.
void BildanalyseModul::onRegionDeleteClicked()
{
    if (!ui)
        return;
    QList<int> doomed;
    if (multiSelectedRegions.size() > 1)
        doomed = multiSelectedRegions.values();
    else if (currentRegionIndex >= 0 && currentRegionIndex < currentTemplate.regions.size())
        doomed = {currentRegionIndex};
    // Highest index first, because each removal moves the later regions down by one. For 1 and 3,
    // removing 3 leaves 1 in place; the other way round, index 3 would hit the region that was
    // number 4.
    std::sort(doomed.begin(), doomed.end(), std::greater<>());
    for (const int index : std::as_const(doomed)) {
        if (index >= 0 && index < currentTemplate.regions.size())
            currentTemplate.regions.removeAt(index);
    }
    // The stored indices no longer fit the shortened list. They are reset before the table is
    // filled, which would otherwise select a row by the old index.
    multiSelectedRegions.clear();
    currentRegionIndex = -1;
    editorInspectorMode = 0;
    syncRegionsTableRows();
    clearMultiSelection();
    // Has to come before the scene is emptied below, while the items of a pending segment still
    // exist.
    cancelPendingSegment();
    if (editorScene) {
        buildEditorRegionItems();
        refreshEditorLabels();
    }
    resetRegionInspector();
    updateInspectorEnabledState();
    applyBerechnungSectionVisibility();
    markProjectModified();
}

void BildanalyseModul::storeEditorLabelAutoLayoutOutward(double factor)
{
    // The factor in use stays between 1.0 and 4.0: 0.5 becomes 1.0 and 6.0 becomes 4.0.
    editorLabelAutoLayoutOutward = std::clamp(factor, 1.0, 4.0);
    SettingsFile settings(GlimoraSettingsDialog::settingsPath());
    settings.setValue(QStringLiteral("Bildanalyse/EditorLabelAutoLayoutOutward"), factor);
}
