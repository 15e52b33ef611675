#pragma once

#include <QList>
#include <QPointF>

class QAbstractButton;
class QEvent;
class QGraphicsEllipseItem;
class QGraphicsLineItem;
class QGraphicsPolygonItem;
class QGraphicsScene;
class QGraphicsView;
class QImage;
class QObject;
class QTabWidget;

// The region of interest of the radionic point placement, drawn as a polygon on the picture:
// each left click in the view adds a corner, a double click or a click near the first corner
// closes the shape, and a rubber band follows the cursor from the last corner. The scene holds
// the full-size picture at the origin, so scene coordinates are picture pixels.
//
// The dialog that owns the view forwards the events of the view's viewport to
// handleViewportEvent. The editor owns no widgets; its graphics items belong to the scene.
class RadionicPolygonEditor
{
public:
    RadionicPolygonEditor(QGraphicsScene *scene, QGraphicsView *view);

    // Drawing needs the tab of the view to be current and the "draw a region" choice checked.
    void setControls(QTabWidget *tabs, int drawingTab, QAbstractButton *drawRegionButton);

    // True when the event was consumed; false leaves it to the usual handling.
    bool handleViewportEvent(QObject *watched, QEvent *event);

    bool isDrawingPolygon() const;
    void addPolygonPoint(QPointF scenePoint);
    void closePolygon();
    // Back to no polygon at all.
    void clearPolygon();
    void clearRubberBand();
    void updateRubberBand(QPointF cursorScenePoint);
    void rebuildPolygonItems();
    // A distance in view pixels in scene units at the view's current scale.
    double viewToSceneDistance(double viewPixels) const;
    // Empties the scene and the polygon; puts the picture (when not null) into the scene.
    void resetRadionicScene(const QImage &picture);

    const QList<QPointF> &polygonPoints() const { return points; }
    bool polygonClosed() const { return closed; }
    bool cursorNearStart() const { return nearStart; }

    const QList<QGraphicsLineItem *> &edgeLines() const { return edgeLineItems; }
    const QList<QGraphicsLineItem *> &edgeHalos() const { return edgeHaloItems; }
    const QList<QGraphicsEllipseItem *> &cornerDots() const { return cornerDotItems; }
    QGraphicsPolygonItem *fillItem() const { return fill; }
    QGraphicsLineItem *rubberBandLine() const { return rubberLine; }
    QGraphicsLineItem *rubberBandHalo() const { return rubberHalo; }
    QGraphicsEllipseItem *closingHint() const { return closingHintItem; }

private:
    QPointF clampToScene(QPointF point) const;
    bool nearFirstCorner(QPointF scenePoint) const;

    QGraphicsScene *scene = nullptr;
    QGraphicsView *view = nullptr;
    QTabWidget *tabs = nullptr;
    int drawingTab = 0;
    QAbstractButton *drawRegionButton = nullptr;

    QList<QPointF> points;
    bool closed = false;
    bool nearStart = false;

    QList<QGraphicsLineItem *> edgeLineItems;
    QList<QGraphicsLineItem *> edgeHaloItems;
    QList<QGraphicsEllipseItem *> cornerDotItems;
    QGraphicsPolygonItem *fill = nullptr;
    QGraphicsLineItem *rubberHalo = nullptr;
    QGraphicsLineItem *rubberLine = nullptr;
    QGraphicsEllipseItem *closingHintItem = nullptr;
};
