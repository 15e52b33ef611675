/*
 * Mirrors the group's position into a point owned elsewhere, which must outlive the group; a null
 * pointer turns the mirroring off.
 */
#include "imageanalysis/LegendItemGroup.h"

LegendItemGroup::LegendItemGroup(QPointF *positionStore, QGraphicsItem *parent)
    : QGraphicsItemGroup(parent)
    , positionStore(positionStore)
{
    // Without this flag Qt sends no position changes to itemChange(), and the stored point would
    // never be updated.
    setFlag(ItemSendsGeometryChanges);
}

QVariant LegendItemGroup::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // This notification comes after the move, so pos() is already the new position.
    if (change == ItemPositionHasChanged && positionStore)
        *positionStore = pos();
    return QGraphicsItemGroup::itemChange(change, value);
}
