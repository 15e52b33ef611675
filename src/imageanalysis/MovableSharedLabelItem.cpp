/*
 * Reports the scene position of a shared label through a callback after each position change, then
 * lets the base class handle the change.
 */
#include "imageanalysis/MovableSharedLabelItem.h"

MovableSharedLabelItem::MovableSharedLabelItem(int index, const QString &text, QGraphicsItem *parent)
    : QGraphicsTextItem(text, parent)
    , index(index)
{
}

QVariant MovableSharedLabelItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionHasChanged && positionChanged)
        positionChanged(index, scenePos());
    return QGraphicsTextItem::itemChange(change, value);
}
