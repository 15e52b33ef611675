/*
 * Draws the whole slider without the style and snaps its value to tens. trackRect() fixes the
 * track and positionOf() maps a value onto it; handle, tick marks and labels all take their x from
 * that mapping, so they stay in line with each other. Value changes pass through sliderChange,
 * which rounds before the base class reacts.
 */
#include "widgets/FollowupSliderHorizontal.h"

#include <QDebug>
#include <QKeyEvent>
#include <QPainter>

#include <cmath>

FollowupSliderHorizontal::FollowupSliderHorizontal(QWidget *parent)
    : QSlider(Qt::Horizontal, parent)
{
    setRange(0, 100);
    setTickInterval(10);
    setSingleStep(10);
    setPageStep(10);
    setFocusPolicy(Qt::StrongFocus);
    setTickPosition(QSlider::TicksBelow);
    // The drawing uses fixed offsets from the top: the labels start at 45 + 34 = 79, which leaves
    // 31 pixels for their text.
    setMinimumHeight(110);
}

QSize FollowupSliderHorizontal::sizeHint() const
{
    QSize size = QSlider::sizeHint();
    size.setHeight(110);
    return size;
}

void FollowupSliderHorizontal::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        qDebug() << "Enter/Return im Slider, Wert =" << value();
        emit valueCommitted(value());
        event->accept();
        return;
    }
    QAbstractSlider::keyPressEvent(event);
}

void FollowupSliderHorizontal::sliderChange(SliderChange change)
{
    if (change == QAbstractSlider::SliderValueChange) {
        const int current = value();
        // Rounds to the nearest ten, halves upward: 44 becomes 49 / 10 * 10 = 40 and 45 becomes
        // 50. The result is then held within the range.
        const int snapped = std::max(std::min(((current + 5) / 10) * 10, maximum()), minimum());
        if (snapped != current) {
            // setValue enters sliderChange again, but the value is a full ten by then, so it goes
            // no deeper. With signals blocked, this inner call emits no valueChanged; the previous
            // blocking state is restored afterwards.
            const bool wasBlocked = blockSignals(true);
            setValue(snapped);
            blockSignals(wasBlocked);
        }
    }
    QSlider::sliderChange(change);
}

QRect FollowupSliderHorizontal::trackRect() const
{
    // The 44 pixels on each side exceed the handle's radius of 36, so the circle stays 8 pixels
    // inside the widget at both ends of the track.
    return QRect(44, rect().top() + 34, width() - 88, 12);
}

int FollowupSliderHorizontal::positionOf(int v) const
{
    const QRect track = trackRect();
    // A range with a single value would divide by zero below; that value sits at the start of the
    // track.
    if (minimum() == maximum())
        return track.left();
    // Linear mapping: a widget 488 wide has a track of 400 pixels from x = 44, so in a range of 0
    // to 100 the value 30 lands at 44 + 120 = 164. Subtracting in 64 bits and in double avoids int
    // overflow for wide ranges.
    const double offset = double(qint64(v) - minimum()) / (double(maximum()) - minimum()) * track.width();
    return int(std::lround(track.left() + offset));
}

void FollowupSliderHorizontal::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);

    const QRect widgetRect = rect();
    const QRect track = trackRect();
    const int trackBottom = track.bottom();  // top + 45

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(220, 220, 220));
    painter.drawRoundedRect(track, 6, 6);

    painter.setPen(QPen(QColor(180, 180, 180), 4));
    for (qint64 step = minimum(); step <= maximum(); step += 10) {
        const int v = int(step);
        const int x = positionOf(v);
        painter.drawLine(x, trackBottom + 4, x, trackBottom + 20);
    }

    // 40 is the middle of the track, 34 + 12 / 2, so the handle is centred on it.
    const QPointF centre(positionOf(value()), widgetRect.top() + 40);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawEllipse(centre + QPointF(0, 2), 36, 36);
    painter.setBrush(m_handleColour);
    painter.drawEllipse(centre, 36, 36);

    QFont font = painter.font();
    font.setWeight(QFont::Weight(700));
    font.setPointSizeF(font.pointSizeF() + 2);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(centre.x() - 36, centre.y() - 36, 72, 72), Qt::AlignCenter, QString::number(value()));

    font.setWeight(QFont::Weight(400));
    font.setPointSizeF(font.pointSizeF() - 1);
    painter.setFont(font);
    painter.setPen(QColor(80, 80, 80));
    const QFontMetrics metrics(font);
    const int w = metrics.horizontalAdvance(QStringLiteral("100"));
    const int h = metrics.height();
    for (qint64 step = minimum(); step <= maximum(); step += 10) {
        const int v = int(step);
        QRect label(positionOf(v) - w / 2, trackBottom + 34, w, h);
        // Keeps the label 8 pixels inside the widget. At the ends of the track this takes effect
        // once half a label is wider than about 36 pixels, as with a large font.
        if (label.left() < widgetRect.left() + 8)
            label.moveLeft(widgetRect.left() + 8);
        if (label.right() > widgetRect.right() - 8)
            label.moveRight(widgetRect.right() - 8);
        painter.drawText(label, Qt::AlignCenter, QString::number(v));
    }
}
