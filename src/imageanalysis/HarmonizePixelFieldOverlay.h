#pragma once

#include "imageanalysis/core/HarmonizePixelGrid.h"

#include <QColor>
#include <QGraphicsObject>
#include <QList>
#include <QRectF>

// The pixel field of a harmonization run: a grid of 40 rows of 60 cells that fills row by row
// with the colours of its palette and scrolls upwards, one step per effect tick.
class HarmonizePixelFieldOverlay : public QGraphicsObject
{
    Q_OBJECT

public:
    explicit HarmonizePixelFieldOverlay(const QList<QColor> &palette, QGraphicsItem *parent = nullptr);

    void setRect(const QRectF &rect);
    QRectF rect() const { return m_rect; }
    const HarmonizePixelGrid &grid() const { return m_grid; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget = nullptr) override;

public slots:
    void advancePixelAnimation();

private:
    QRectF m_rect;
    HarmonizePixelGrid m_grid;
};
