#pragma once

#include <QGraphicsTextItem>
#include <QPointF>

#include <functional>

// The label of one region in the template editor. After every move it tells
// `positionChanged` (region index, scene position). Its creator sets flags, font and colour.
class MovableLabelItem : public QGraphicsTextItem
{
public:
    MovableLabelItem(int index, const QString &text, QGraphicsItem *parent = nullptr);

    int index;
    std::function<void(int, QPointF)> positionChanged;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
};
