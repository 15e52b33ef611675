/*
 * Paints a vertical slider in two layers: the style draws the groove and tick marks, then the
 * round handle and the numbers go on top. The places of handle and numbers come from the style's
 * own handle rectangle, so they follow the style's geometry. Return and Enter emit the current
 * value and stop there, while other keys go on to the base class.
 */
#include "widgets/FollowupSlider.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionSlider>

FollowupSlider::FollowupSlider(QWidget *parent)
    : QSlider(Qt::Vertical, parent)
{
    setRange(0, 100);
    setTickInterval(10);
    setSingleStep(10);
    setPageStep(10);
    setFocusPolicy(Qt::StrongFocus);
    setTickPosition(QSlider::TicksBothSides);
}

void FollowupSlider::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit valueCommitted(value());
        event->accept();
        return;
    }
    QAbstractSlider::keyPressEvent(event);
}

void FollowupSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QStyleOptionSlider option;
    initStyleOption(&option);

    QStyleOptionSlider grooveOption = option;
    // SC_SliderHandle is left out, so the style does not draw its own handle beneath the round
    // one.
    grooveOption.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderTickmarks;
    style()->drawComplexControl(QStyle::CC_Slider, &grooveOption, &painter, this);

    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const QPointF centre = QRectF(handle).center();

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The faint disc one pixel lower is the handle's shadow; it must be painted first so that the
    // handle covers it.
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawEllipse(centre + QPointF(0, 1), 14, 14);
    painter.setBrush(m_handleColour);
    painter.drawEllipse(centre, 14, 14);

    QFont font = painter.font();
    font.setWeight(QFont::Weight(700));
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The text box is the square around the circle of radius 14, which centres the number on the
    // handle.
    painter.drawText(QRectF(centre.x() - 14, centre.y() - 14, 28, 28), Qt::AlignCenter, QString::number(value()));

    font.setWeight(QFont::Weight(400));
    font.setPointSizeF(font.pointSizeF() - 1);
    painter.setFont(font);
    painter.setPen(QColor(80, 80, 80));
    const QFontMetrics metrics(font);
    // Fits the widest number of the 0 to 100 range, with 4 pixels to spare.
    const int w = metrics.horizontalAdvance(QStringLiteral("100")) + 4;
    const int h = metrics.height();
    const int right = rect().right();
    // The 64-bit counter can pass the largest int, so the loop ends even for a maximum close to
    // it.
    for (qint64 step = minimum(); step <= maximum(); step += 10) {
        const int v = int(step);
        // Asks the style where the handle would sit at this step by changing only position and
        // value in a copy of the option. The label for 30 is thus centred on the height the handle
        // has at 30.
        QStyleOptionSlider stepOption = option;
        stepOption.sliderPosition = v;
        stepOption.sliderValue = v;
        const QRect stepHandle = style()->subControlRect(QStyle::CC_Slider, &stepOption, QStyle::SC_SliderHandle, this);
        const int y = stepHandle.center().y();
        painter.drawText(QRect(right - w, y - h / 2, w, h), Qt::AlignRight | Qt::AlignVCenter, QString::number(v));
    }
}
