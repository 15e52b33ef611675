#pragma once

#include <QGraphicsObject>
#include <QPointer>
#include <QRectF>

class HarmonizeEffect;

// The head-up display of a harmonization run in the analysis scene: title, the time left, one
// row per channel of the effect with its strength curve and percentage, and a progress bar.
// It repaints on refresh(), which the run connects to the effect's tick.
class HarmonizeGraphOverlay : public QGraphicsObject
{
    Q_OBJECT

public:
    explicit HarmonizeGraphOverlay(HarmonizeEffect *effect, QGraphicsItem *parent = nullptr);

    void setRect(const QRectF &rect);
    QRectF rect() const { return m_rect; }
    // The display is laid out at its own size and drawn scaled by `scale` into its rectangle, so
    // that it keeps its look beside a picture of any size (1: as laid out).
    void setDrawingScale(double scale);
    double drawingScale() const { return m_scale; }
    // The size the display needs at drawing scale 1 for its title, its time and the level names
    // of its channels to stay whole inside their columns: at least 340 × 272.
    QSizeF neededSize() const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget = nullptr) override;

public slots:
    void refresh();

private:
    QPointer<HarmonizeEffect> m_effect;
    QRectF m_rect{0, 0, 340, 265};
    double m_scale = 1;
};
