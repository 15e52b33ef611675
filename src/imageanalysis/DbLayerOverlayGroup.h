#pragma once

#include <QGraphicsItemGroup>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <functional>

class QGraphicsEllipseItem;
class QGraphicsPathItem;

// One database overlay box of the analysis scene: the entry drawn for a region, joined to the
// region by a leader line that ends in an anchor dot. The user can drag it; after every move
// the decorations follow (`updateLeaderLine`) and `positionChanged` is told.
class DbLayerOverlayGroup : public QGraphicsItemGroup
{
public:
    enum { Type = QGraphicsItem::UserType + 11 };

    explicit DbLayerOverlayGroup(int regionIndex, QGraphicsItem *parent = nullptr);

    int type() const override;

    int regionIndex;
    QSizeF boxSize;
    QPointF anchor;  // scene position where the leader line meets the region
    double anchorDotRadius = 3.0;
    QGraphicsPathItem *leaderLine = nullptr;
    QGraphicsPathItem *leaderShadow = nullptr;
    QGraphicsEllipseItem *anchorDot = nullptr;
    QGraphicsItem *frame = nullptr;
    // Redraws the leader line and the anchor dot after a move; set by the code that builds
    // the overlay (updateOverlayLeaderLine).
    std::function<void(DbLayerOverlayGroup *)> updateLeaderLine;
    // Told (region index, new position) after every move.
    std::function<void(int, QPointF)> positionChanged;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
};

// The union of the bounding rectangles of the group's children in the group's coordinates,
// leaving out the leader line, its halo, the anchor dot and the frame; empty without content.
QRectF overlayContentRect(const QGraphicsItem *group);

// Redraws the leader line from the group's anchor to its content and moves the anchor dot onto
// the anchor; nothing without content or for an item that is no overlay group.
void updateOverlayLeaderLine(QGraphicsItem *group);
