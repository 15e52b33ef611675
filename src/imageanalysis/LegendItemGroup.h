#pragma once

#include <QGraphicsItemGroup>
#include <QPointF>

// The legend of the analysis scene. Every move writes the legend's position into the point
// given to the constructor (the open template's legend position), so a dragged legend keeps
// its place.
class LegendItemGroup : public QGraphicsItemGroup
{
public:
    explicit LegendItemGroup(QPointF *positionStore, QGraphicsItem *parent = nullptr);

    QPointF *positionStore;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
};
