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

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget = nullptr) override;

public slots:
    void refresh();

private:
    QPointer<HarmonizeEffect> m_effect;
    QRectF m_rect{0, 0, 340, 265};
};
