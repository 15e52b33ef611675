/*
 * Collects polygon corners from mouse events and mirrors them as graphics items in the scene.
 * handleViewportEvent turns presses into addPolygonPoint, moves into updateRubberBand and double
 * clicks into closePolygon; points, closed and nearStart hold the state, from which
 * rebuildPolygonItems recreates dots, edges and fill. Pens are cosmetic and keep their width at
 * any zoom, whereas radii are scene lengths worked out when an item is made, so after a zoom the
 * dots need a rebuild to regain their size on screen. setControls has to come first, because
 * without the controls no corner is accepted.
 */
#include "imageanalysis/RadionicPolygonEditor.h"

#include <QAbstractButton>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QLineF>
#include <QMouseEvent>
#include <QPen>
#include <QPixmap>
#include <QTabWidget>

#include <algorithm>
#include <cmath>

namespace {

// Closing distance, corner dot radii and the closing hint radius, in view pixels.
constexpr double kPolygonCloseDistance = 30.0;
constexpr double kPolygonDotRadius = 5.0;
constexpr double kPolygonFirstDotNearRadius = 8.0;
constexpr double kPolygonClosingHintRadius = 12.0;

const QColor kPolygonDarkBlue(20, 35, 140, 255);
const QColor kPolygonGreen(46, 160, 67, 255);
const QColor kPolygonHalo(255, 255, 255, 235);

QPen polygonEditorPen(const QColor &colour, double width, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(colour, width, style, Qt::RoundCap, Qt::RoundJoin);
    pen.setCosmetic(true);
    return pen;
}

// Takes the pointer by reference to null it, so a second call does nothing. An item removed from
// its scene belongs to the caller, which is why the delete follows.
template<typename Item>
void polygonEditorDelete(Item *&item)
{
    if (!item)
        return;
    if (item->scene())
        item->scene()->removeItem(item);
    delete item;
    item = nullptr;
}

template<typename Item>
void polygonEditorDeleteAll(QList<Item *> &items)
{
    // item is a copy of the list's pointer, so nulling it leaves dangling entries in the list
    // until clear drops them.
    for (Item *item : std::as_const(items))
        polygonEditorDelete(item);
    items.clear();
}

} // namespace

RadionicPolygonEditor::RadionicPolygonEditor(QGraphicsScene *scene, QGraphicsView *view)
    : scene(scene)
    , view(view)
{
}

void RadionicPolygonEditor::setControls(QTabWidget *tabs, int drawingTab, QAbstractButton *drawRegionButton)
{
    this->tabs = tabs;
    this->drawingTab = drawingTab;
    this->drawRegionButton = drawRegionButton;
}

bool RadionicPolygonEditor::handleViewportEvent(QObject *watched, QEvent *event)
{
    if (!view || watched != view->viewport())
        return false;
    const bool drawing = isDrawingPolygon();
    if (!drawing && event->type() != QEvent::MouseMove)
        return false;

    switch (event->type()) {
    // Qt sends this in place of the second press, and the first press has already added a corner:
    // two clicks and a double click make a triangle. With fewer than three corners closePolygon
    // does nothing, yet the event is still consumed.
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !drawing)
            return false;
        closePolygon();
        return true;
    }
    case QEvent::MouseMove: {
        if (!drawing || points.isEmpty())
            return false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        updateRubberBand(view->mapToScene(mouse->position().toPoint()));
        return true;
    }
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !drawing)
            return false;
        // The second press of a double click closes instead of adding a corner.
        if (mouse->flags().testFlag(Qt::MouseEventCreatedDoubleClick)) {
            closePolygon();
            return true;
        }
        addPolygonPoint(view->mapToScene(mouse->position().toPoint()));
        return true;
    }
    default:
        return false;
    }
}

// Turns false once the shape is closed, so further clicks go back to the view until clearPolygon
// or resetRadionicScene reopens drawing.
bool RadionicPolygonEditor::isDrawingPolygon() const
{
    return tabs && tabs->currentIndex() == drawingTab && drawRegionButton && drawRegionButton->isChecked()
           && !closed;
}

// With an 800 by 600 picture, (850, -5) becomes (800, 0).
QPointF RadionicPolygonEditor::clampToScene(QPointF point) const
{
    if (!scene)
        return point;
    const QRectF rect = scene->sceneRect();
    return QPointF(std::clamp(point.x(), rect.left(), rect.right()),
                   std::clamp(point.y(), rect.top(), rect.bottom()));
}

// Three corners are required so that closing gives at least a triangle. The reach is in view
// pixels: at half scale, 30 px are 60 scene units.
bool RadionicPolygonEditor::nearFirstCorner(QPointF scenePoint) const
{
    return points.size() >= 3
           && QLineF(scenePoint, points.first()).length() <= viewToSceneDistance(kPolygonCloseDistance);
}

void RadionicPolygonEditor::addPolygonPoint(QPointF scenePoint)
{
    if (closed || !drawRegionButton || !drawRegionButton->isChecked())
        return;
    const QPointF point = clampToScene(scenePoint);
    if (nearFirstCorner(point)) {
        closePolygon();
        return;
    }
    points.append(point);
    rebuildPolygonItems();
}

void RadionicPolygonEditor::closePolygon()
{
    if (closed || points.size() < 3)
        return;
    // closed is set and the rubber band cleared before the rebuild, which reads closed to add the
    // last edge and the fill, and nearStart, reset by clearRubberBand, to draw the first dot at
    // normal size.
    closed = true;
    clearRubberBand();
    rebuildPolygonItems();
}

void RadionicPolygonEditor::clearPolygon()
{
    points.clear();
    closed = false;
    clearRubberBand();
    rebuildPolygonItems();
}

void RadionicPolygonEditor::clearRubberBand()
{
    polygonEditorDelete(rubberLine);
    polygonEditorDelete(rubberHalo);
    polygonEditorDelete(closingHintItem);
    nearStart = false;
}

void RadionicPolygonEditor::updateRubberBand(QPointF cursorScenePoint)
{
    if (!scene || !view || points.isEmpty())
        return;
    const QPointF cursor = clampToScene(cursorScenePoint);
    const QLineF line(points.last(), cursor);
    if (rubberHalo && rubberLine) {
        rubberHalo->setLine(line);
        rubberLine->setLine(line);
    } else {
        polygonEditorDelete(rubberHalo);
        polygonEditorDelete(rubberLine);
        rubberHalo = scene->addLine(line, polygonEditorPen(kPolygonHalo, 15));
        rubberHalo->setZValue(2.0);
        rubberLine = scene->addLine(line, polygonEditorPen(kPolygonDarkBlue, 6, Qt::DashLine));
        rubberLine->setZValue(2.1);
    }

    const bool near = nearFirstCorner(cursor);
    // A rebuild replaces every dot and edge, so here it runs only when the cursor crosses the
    // closing distance, not on each move.
    if (near != nearStart) {
        nearStart = near;
        rebuildPolygonItems();
    }
    if (!near) {
        polygonEditorDelete(closingHintItem);
        return;
    }
    const double r = viewToSceneDistance(kPolygonClosingHintRadius);
    const QPointF first = points.first();
    const QRectF rect(first.x() - r, first.y() - r, 2 * r, 2 * r);
    if (closingHintItem) {
        closingHintItem->setRect(rect);
    } else {
        closingHintItem = scene->addEllipse(rect, polygonEditorPen(kPolygonGreen, 3), Qt::NoBrush);
        closingHintItem->setZValue(2.3);
    }
}

// The z values stack the fill (1.5) over the picture (0), then the halos (1.9), the lines (2.0)
// and the dots (2.2), so one edge's halo cannot cover another edge's line. Four corners give three
// edges while open and four once closed.
void RadionicPolygonEditor::rebuildPolygonItems()
{
    if (!scene)
        return;
    polygonEditorDeleteAll(edgeLineItems);
    polygonEditorDeleteAll(edgeHaloItems);
    polygonEditorDeleteAll(cornerDotItems);
    polygonEditorDelete(fill);

    const auto addEdge = [this](QPointF from, QPointF to) {
        QGraphicsLineItem *halo = scene->addLine(QLineF(from, to), polygonEditorPen(kPolygonHalo, 10));
        halo->setZValue(1.9);
        edgeHaloItems.append(halo);
        QGraphicsLineItem *line = scene->addLine(QLineF(from, to), polygonEditorPen(QColor(9, 105, 218, 255), 6));
        line->setZValue(2.0);
        edgeLineItems.append(line);
    };

    QPen dotPen(Qt::white, 2, Qt::SolidLine);
    dotPen.setCosmetic(true);
    for (qsizetype i = 0; i < points.size(); ++i) {
        const bool highlighted = i == 0 && nearStart;
        const double r = viewToSceneDistance(highlighted ? kPolygonFirstDotNearRadius : kPolygonDotRadius);
        const QPointF p = points.at(i);
        QGraphicsEllipseItem *dot = scene->addEllipse(QRectF(p.x() - r, p.y() - r, 2 * r, 2 * r), dotPen,
                                                      highlighted ? kPolygonGreen : kPolygonDarkBlue);
        dot->setZValue(2.2);
        cornerDotItems.append(dot);
        if (i >= 1)
            addEdge(points.at(i - 1), p);
    }

    if (closed && points.size() >= 3) {
        addEdge(points.last(), points.first());
        fill = scene->addPolygon(QPolygonF(points), Qt::NoPen, QColor(9, 105, 218, 40));
        fill->setZValue(1.5);
    }
}

// The absolute values allow for a mirrored view, and with uneven scales the larger one counts. At
// scale 2, 30 px give 15 units; a scale near zero, as after a quarter turn, returns the distance
// unconverted instead of dividing by zero.
double RadionicPolygonEditor::viewToSceneDistance(double viewPixels) const
{
    if (!view)
        return viewPixels;
    const QTransform transform = view->transform();
    const double scale = std::max(std::abs(transform.m11()), std::abs(transform.m22()));
    return scale > 1e-9 ? viewPixels / scale : viewPixels;
}

void RadionicPolygonEditor::resetRadionicScene(const QImage &picture)
{
    if (!scene)
        return;
    points.clear();
    closed = false;
    nearStart = false;
    // Clearing the scene deletes every item; forget them first.
    edgeLineItems.clear();
    edgeHaloItems.clear();
    cornerDotItems.clear();
    fill = nullptr;
    rubberHalo = nullptr;
    rubberLine = nullptr;
    closingHintItem = nullptr;
    // This also deletes items that other code put into the scene, so pointers to them become
    // invalid.
    scene->clear();
    if (picture.isNull())
        return;
    QGraphicsPixmapItem *item = scene->addPixmap(QPixmap::fromImage(picture));
    item->setPos(0, 0);
    item->setZValue(0);
    // An explicit scene rect does not grow with the items drawn, and clampToScene takes its limits
    // from it. Without a picture the former rect stays.
    scene->setSceneRect(0, 0, picture.width(), picture.height());
}
