#include "imageanalysis/DbLayerOverlayGroup.h"

DbLayerOverlayGroup::DbLayerOverlayGroup(int regionIndex, QGraphicsItem *parent)
    : QGraphicsItemGroup(parent)
    , regionIndex(regionIndex)
{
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
