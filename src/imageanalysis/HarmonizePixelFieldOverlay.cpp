/*
 * Shows the colour grid as translucent cells stretched over a rectangle. Each call of
 * advancePixelAnimation() moves the grid one step and requests a repaint; paint() then divides the
 * current rectangle among the cells, so a resize needs no change to the grid.
 */
#include "imageanalysis/HarmonizePixelFieldOverlay.h"

#include <QPainter>
#include <QPen>

HarmonizePixelFieldOverlay::HarmonizePixelFieldOverlay(const QList<QColor> &palette, QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , m_grid(palette)
{
    // One below the graph display's 100, so that display lies on top where both share a parent.
    setZValue(99);
    setAcceptedMouseButtons(Qt::NoButton);
}

void HarmonizePixelFieldOverlay::advancePixelAnimation()
{
    m_grid.stepPixelField();
    update();
}

void HarmonizePixelFieldOverlay::setRect(const QRectF &rect)
{
    prepareGeometryChange();
    m_rect = rect;
    update();
}

QRectF HarmonizePixelFieldOverlay::boundingRect() const
{
    return m_rect;
}

void HarmonizePixelFieldOverlay::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (m_rect.isEmpty())
        return;
    m_grid.resetGrid();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::NoBrush);
    // Cell sizes may be fractional; 60 columns and 40 rows in 300 × 200 give cells of 5 × 5.
    const double cw = m_rect.width() / HarmonizePixelGrid::kColumns;
    const double ch = m_rect.height() / HarmonizePixelGrid::kRows;
    const QList<QList<QColor>> &rows = m_grid.rows();
    for (int i = 0; i < rows.size() && i < HarmonizePixelGrid::kRows; ++i) {
        const QList<QColor> &row = rows.at(i);
        for (int j = 0; j < row.size() && j < HarmonizePixelGrid::kColumns; ++j) {
            QColor colour = row.at(j);
            // Changes a copy, so the grid's colours keep their own alpha.
            colour.setAlpha(200);
            painter->fillRect(QRectF(m_rect.left() + j * cw, m_rect.top() + i * ch, cw, ch), colour);
        }
    }
    painter->setPen(QPen(QBrush(QColor(0, 140, 40, 120)), 0.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(m_rect);
    painter->restore();
}
