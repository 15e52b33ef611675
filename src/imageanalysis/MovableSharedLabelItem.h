#pragma once

#include <QGraphicsTextItem>
#include <QPointF>

#include <functional>

// The label that several regions share, in the template editor. After every move it tells
// `positionChanged` (shared annotation id, scene position). Its creator sets flags, font and
// colour.
class MovableSharedLabelItem : public QGraphicsTextItem
{
public:
    MovableSharedLabelItem(int index, const QString &text, QGraphicsItem *parent = nullptr);

    int index;
    std::function<void(int, QPointF)> positionChanged;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
};
