/*
 * Keeps a database overlay joined to its region while it is dragged. A move reaches itemChange,
 * which runs the redraw callback first and reports the new position second. The redraw measures
 * the content with overlayContentRect and gives shadow and line the same path, so the two cannot
 * drift apart.
 */
#include "imageanalysis/DbLayerOverlayGroup.h"

#include "imageanalysis/core/DbLayerOverlayGeometry.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsPathItem>

DbLayerOverlayGroup::DbLayerOverlayGroup(int regionIndex, QGraphicsItem *parent)
    : QGraphicsItemGroup(parent)
    , regionIndex(regionIndex)
{
    // Without ItemSendsGeometryChanges Qt would not deliver ItemPositionHasChanged, and a drag
    // would move the box but leave line and listener behind.
    setFlags(ItemIsMovable | ItemSendsGeometryChanges | ItemIsSelectable);
    setAcceptHoverEvents(true);
}

int DbLayerOverlayGroup::type() const
{
    return Type;
}

QVariant DbLayerOverlayGroup::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionHasChanged) {
        if (updateLeaderLine)
            updateLeaderLine(this);
        if (positionChanged)
            positionChanged(regionIndex, pos());
    }
    return QGraphicsItemGroup::itemChange(change, value);
}

QRectF overlayContentRect(const QGraphicsItem *group)
{
    if (!group)
        return {};
    const DbLayerOverlayGroup *overlay =
        group->type() == DbLayerOverlayGroup::Type ? static_cast<const DbLayerOverlayGroup *>(group) : nullptr;
    QRectF content;
    for (const QGraphicsItem *child : group->childItems()) {
        // The decorations are children too; counting the old line would make the new line depend
        // on where the last one ran.
        if (overlay
            && (child == overlay->leaderShadow || child == overlay->leaderLine || child == overlay->anchorDot
                || child == overlay->frame))
            continue;
        content = content.united(child->mapRectToParent(child->boundingRect()));
    }
    return content;
}

void updateOverlayLeaderLine(QGraphicsItem *group)
{
    if (!group || group->type() != DbLayerOverlayGroup::Type)
        return;
    auto *overlay = static_cast<DbLayerOverlayGroup *>(group);
    const QRectF content = overlayContentRect(overlay);
    if (content.isEmpty())
        return;
    // The anchor stays in scene coordinates and is mapped anew on each call: anchor (100, 50) with
    // an unscaled top-level group at (30, 20) gives (70, 30).
    const QPointF a = overlay->mapFromScene(overlay->anchor);
    const QPainterPath path = leaderLinePath(a, content);
    if (overlay->leaderShadow)
        overlay->leaderShadow->setPath(path);
    if (overlay->leaderLine)
        overlay->leaderLine->setPath(path);
    if (overlay->anchorDot) {
        const double r = overlay->anchorDotRadius;
        overlay->anchorDot->setRect(a.x() - r, a.y() - r, 2 * r, 2 * r);
    }
}
