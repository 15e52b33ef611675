/*
 * Draws a slider with one or two handles for a span of values and moves them by mouse and keys.
 * Values are turned into pixels by lowerPosition() and upperPosition() over usableLength(), and
 * mouseMoveEvent() turns pixels back. Each change ends in setLowerValue() or setUpperValue(),
 * which clamp to the range, renew the accessible description, emit the signal and repaint. These
 * two do not compare the handles with each other; that is left to the mouse and key handlers.
 * Setting either end of the range resets both values to its ends.
 */
#include "widgets/RangeSlider.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

RangeSlider::RangeSlider(QWidget *parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    describeValues();
}

// The options are a mask of the handles; without the lower one the keys start on the upper.
RangeSlider::RangeSlider(Qt::Orientation orientation, int options, QWidget *parent)
    : QWidget(parent)
    , m_orientation(orientation)
    , m_options(options)
    , m_currentHandle(options & LowerHandle ? LowerHandle : UpperHandle)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    describeValues();
}

QSize RangeSlider::minimumSizeHint() const
{
    return QSize(38, 18);
}

int RangeSlider::length() const
{
    return m_orientation == Qt::Horizontal ? width() : height();
}

int RangeSlider::crossLength() const
{
    return m_orientation == Qt::Horizontal ? height() : width();
}

int RangeSlider::usableLength() const
{
    // The travel left to the handles: a second handle takes its own length off, matching the shift
    // upperPosition() adds.
    int length = this->length() - 2 * kMargin - kHandleSide;
    if ((m_options & BothHandles) == BothHandles)
        length -= kHandleSide;
    return length;
}

// With minimum equal to maximum the interval is 0; the handles then stand at the start.
int RangeSlider::lowerPosition() const
{
    const double interval = m_interval > 0 ? m_interval : 1;
    // The difference is taken in 64 bits, so it cannot overflow. With a usable length of 200 and a
    // range of 0 to 100, the value 25 gives 200 * 0.25 + 1 = 51.
    const float ratio = float(double(qint64(m_lowerValue) - m_minimum) / interval);
    return int(float(usableLength()) * ratio + 1.0f);
}

int RangeSlider::upperPosition() const
{
    const double interval = m_interval > 0 ? m_interval : 1;
    const float ratio = float(double(qint64(m_upperValue) - m_minimum) / interval);
    // The upper handle stands one handle length further on when there is a lower one, so equal
    // values put them next to each other, not on top.
    return int(float(usableLength()) * ratio + 1.0f + (hasLower() ? float(kHandleSide) : 0.0f));
}

QRectF RangeSlider::handleRect(int position) const
{
    if (m_orientation == Qt::Horizontal)
        return QRectF(position, (height() - kHandleSide) / 2, kHandleSide, kHandleSide);
    return QRectF((width() - kHandleSide) / 2, position, kHandleSide, kHandleSide);
}

QRectF RangeSlider::trackRect() const
{
    if (m_orientation == Qt::Horizontal)
        return QRectF(kMargin, (height() - kTrackThickness) / 2, width() - 2 * kMargin, kTrackThickness);
    return QRectF((width() - kTrackThickness) / 2, kMargin, kTrackThickness, height() - 2 * kMargin);
}

void RangeSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                           | QPainter::SmoothPixmapTransform);

    const QRectF track = trackRect();
    QPen pen(QBrush(Qt::gray), 0.8, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(pen);
    painter.setBrush(QColor(208, 208, 208));
    painter.drawRoundedRect(track, 1, 1, Qt::AbsoluteSize);

    pen.setColor(Qt::darkGray);
    pen.setWidth(1);
    painter.setPen(pen);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(250, 250, 250));
    // Both places are computed even for a handle that is not shown, as the coloured span below
    // needs them.
    const QRectF lowerRect = handleRect(lowerPosition());
    const QRectF upperRect = handleRect(upperPosition());
    if (hasLower())
        painter.drawRoundedRect(lowerRect, 2, 2, Qt::AbsoluteSize);
    if (hasUpper())
        painter.drawRoundedRect(upperRect, 2, 2, Qt::AbsoluteSize);
    // The handle the keys move, while they do.
    if (hasFocus() && (m_options & m_currentHandle)) {
        painter.save();
        painter.setPen(QPen(m_enabledColour.darker(130), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect((m_currentHandle == LowerHandle ? lowerRect : upperRect).adjusted(1, 1, -1, -1), 2, 2,
                                Qt::AbsoluteSize);
        painter.restore();
    }

    painter.setRenderHint(QPainter::Antialiasing, false);
    QRectF span = track;
    if (m_orientation == Qt::Horizontal) {
        // The span runs between the inner edges of the handles; where a handle is missing, it
        // reaches to the outer edge of the place that handle would have.
        span.setLeft((hasLower() ? lowerRect.right() : lowerRect.left()) + 0.5);
        span.setRight((hasUpper() ? upperRect.left() : upperRect.right()) - 0.5);
    } else {
        span.setTop((hasLower() ? lowerRect.bottom() : lowerRect.top()) + 0.5);
        span.setBottom((hasUpper() ? upperRect.top() : upperRect.bottom()) - 0.5);
    }
    painter.setBrush(m_colour);
    painter.drawRect(span);
}

void RangeSlider::mousePressEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;

    const QPoint point = event->position().toPoint();
    const bool horizontal = m_orientation == Qt::Horizontal;
    const int position = horizontal ? point.x() : point.y();
    const int crossPosition = horizontal ? point.y() : point.x();
    const int lo = lowerPosition();
    const int up = upperPosition();

    // Where both rectangles hold the point, the upper handle wins. A handle is noted even near the
    // slider's edge, where the return below only stops the stepping.
    m_upperPressed = handleRect(up).contains(point);
    m_lowerPressed = !m_upperPressed && handleRect(lo).contains(point);
    // The distance of the press from the handle's centre, which mouseMoveEvent() takes off again:
    // pressed 4 pixels past the centre, the centre follows 4 pixels behind the pointer.
    if (m_upperPressed)
        m_grabOffset = position - up - kHandleSide / 2;
    else if (m_lowerPressed)
        m_grabOffset = position - lo - kHandleSide / 2;

    if (crossPosition < 2 || crossPosition > crossLength() - 2)
        return;

    // A press on the track steps by a tenth of the range, at least 1: 250 gives 25, 9 gives 1.
    const int step = m_interval >= 10 ? m_interval / 10 : 1;
    if (position < lo) {
        setLowerValue(m_lowerValue - step);
    } else if ((position > lo + kHandleSide || !hasLower()) && (position < up || !hasUpper())) {
        // The step stops at the other value: 95 + 10 with an upper value of 98 gives 98.
        const auto raiseLower = [&] { setLowerValue(std::min(m_lowerValue + step, m_upperValue)); };
        const auto dropUpper = [&] { setUpperValue(std::max(m_upperValue - step, m_lowerValue)); };
        if (hasLower() && hasUpper()) {
            // The nearer handle comes towards the pointer; the exact middle of the free track goes
            // to the upper one.
            if (position - lo - kHandleSide < (up - lo - kHandleSide) / 2)
                raiseLower();
            else
                dropUpper();
        } else if (hasLower()) {
            raiseLower();
        } else if (hasUpper()) {
            dropUpper();
        }
    } else if (position > up + kHandleSide) {
        setUpperValue(m_upperValue + step);
    }
}

void RangeSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // A slider too short to show its track cannot be dragged.
    const int usable = usableLength();
    if (usable <= 0)
        return;

    const QPoint point = event->position().toPoint();
    const int position = m_orientation == Qt::Horizontal ? point.x() : point.y();
    const int centre = position - m_grabOffset;
    const bool both = (m_options & BothHandles) == BothHandles;

    if (m_lowerPressed && hasLower()) {
        // The lower handle takes the upper value once its far edge would pass the upper handle's
        // start.
        if (centre + kHandleSide / 2 > upperPosition())
            setLowerValue(m_upperValue);
        else
            setLowerValue(int(m_interval * (double(centre - 10) / usable) + m_minimum));
    } else if (m_upperPressed && hasUpper()) {
        if (centre >= lowerPosition() + (both ? 27 : 9))
            setUpperValue(int(double(centre - 10 - (both ? kHandleSide : 0)) / usable * m_interval + m_minimum));
        else
            setUpperValue(m_lowerValue);
    }
}

void RangeSlider::mouseReleaseEvent(QMouseEvent *)
{
    m_lowerPressed = false;
    m_upperPressed = false;
}

void RangeSlider::keyPressEvent(QKeyEvent *event)
{
    const int page = m_interval >= 10 ? m_interval / 10 : 1;
    // Up and Right raise the value, whichever way the slider lies.
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        moveCurrentHandle(-1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        moveCurrentHandle(1);
        break;
    case Qt::Key_PageDown:
        moveCurrentHandle(-page);
        break;
    case Qt::Key_PageUp:
        moveCurrentHandle(page);
        break;
    case Qt::Key_Home:
        placeCurrentHandle(m_minimum);
        break;
    case Qt::Key_End:
        placeCurrentHandle(m_maximum);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void RangeSlider::moveCurrentHandle(int steps)
{
    placeCurrentHandle((m_currentHandle == LowerHandle ? m_lowerValue : m_upperValue) + steps);
}

void RangeSlider::placeCurrentHandle(int value)
{
    if (!(m_options & m_currentHandle))
        return;
    // A handle stops at the other one.
    if (m_currentHandle == LowerHandle) {
        // With the upper value at 45, raising the lower one from 40 by 10 stops at 45. Without an
        // upper handle the bound is the range's end.
        const int bound = hasUpper() ? m_upperValue : m_maximum;
        setLowerValue(std::min(value, bound));
    } else {
        // Home on the upper handle therefore stops at the lower value where there is a lower
        // handle, not at the minimum.
        const int bound = hasLower() ? m_lowerValue : m_minimum;
        setUpperValue(std::max(value, bound));
    }
}

void RangeSlider::focusInEvent(QFocusEvent *event)
{
    // Entered backwards, the keys move the upper handle first.
    if ((m_options & BothHandles) == BothHandles)
        m_currentHandle = event->reason() == Qt::BacktabFocusReason ? UpperHandle
                          : event->reason() == Qt::TabFocusReason   ? LowerHandle
                                                                    : m_currentHandle;
    QWidget::focusInEvent(event);
    // The ring around the current handle shows only with the focus, so both focus changes repaint.
    update();
}

void RangeSlider::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

bool RangeSlider::focusNextPrevChild(bool next)
{
    // Tab goes from the lower handle to the upper one, Shift+Tab back, before the focus leaves.
    if ((m_options & BothHandles) == BothHandles && hasFocus()) {
        if (next && m_currentHandle == LowerHandle) {
            m_currentHandle = UpperHandle;
            update();
            // True keeps the focus here; Tab leaves the slider only from the last handle in its
            // direction.
            return true;
        }
        if (!next && m_currentHandle == UpperHandle) {
            m_currentHandle = LowerHandle;
            update();
            return true;
        }
    }
    return QWidget::focusNextPrevChild(next);
}

void RangeSlider::describeValues()
{
    // What a screen reader reads of the two values, beside the slider's name.
    const QString values = (m_options & BothHandles) == BothHandles
                               ? tr("%1 bis %2").arg(m_lowerValue).arg(m_upperValue)
                               : QString::number(hasLower() ? m_lowerValue : m_upperValue);
    setAccessibleDescription(values);
}

void RangeSlider::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        // The colour of the span follows the enabled state; the ring keeps to m_enabledColour.
        m_colour = isEnabled() ? m_enabledColour : m_disabledColour;
        update();
    }
}

void RangeSlider::setLowerValue(int aLowerValue)
{
    // Clamped to the range alone. The signal goes out even when the value has not changed, so a
    // slot that sets the value back must guard against a loop.
    m_lowerValue = std::max(std::min(aLowerValue, m_maximum), m_minimum);
    describeValues();
    emit lowerValueChanged(m_lowerValue);
    update();
}

void RangeSlider::setUpperValue(int aUpperValue)
{
    m_upperValue = std::max(std::min(aUpperValue, m_maximum), m_minimum);
    describeValues();
    emit upperValueChanged(m_upperValue);
    update();
}

void RangeSlider::setMinimum(int aMinimum)
{
    if (aMinimum <= m_maximum) {
        m_minimum = aMinimum;
    } else {
        // A minimum above the maximum swaps the ends: 80 on a range of 0 to 50 gives 50 to 80.
        const int oldMaximum = m_maximum;
        m_minimum = oldMaximum;
        m_maximum = aMinimum;
    }
    m_interval = m_maximum - m_minimum;
    update();
    // The range must be in place first, as the setters clamp to it; earlier values are lost, and
    // rangeChanged comes after both value signals.
    setLowerValue(m_minimum);
    setUpperValue(m_maximum);
    emit rangeChanged(m_minimum, m_maximum);
}

void RangeSlider::setMaximum(int aMaximum)
{
    if (aMaximum >= m_minimum) {
        m_maximum = aMaximum;
    } else {
        // The mirror of setMinimum(): -20 on a range of 0 to 50 gives -20 to 0.
        const int oldMinimum = m_minimum;
        m_maximum = oldMinimum;
        m_minimum = aMaximum;
    }
    m_interval = m_maximum - m_minimum;
    update();
    setLowerValue(m_minimum);
    setUpperValue(m_maximum);
    emit rangeChanged(m_minimum, m_maximum);
}

void RangeSlider::SetMinimum(int aMinimum)
{
    setMinimum(aMinimum);
}

void RangeSlider::SetMaximum(int aMaximum)
{
    setMaximum(aMaximum);
}

void RangeSlider::SetLowerValue(int aLowerValue)
{
    setLowerValue(aLowerValue);
}

void RangeSlider::SetUpperValue(int aUpperValue)
{
    setUpperValue(aUpperValue);
}

void RangeSlider::SetRange(int aMinimum, int aMaximum)
{
    // Each call resets both values, so the value signals and rangeChanged go out twice.
    setMinimum(aMinimum);
    setMaximum(aMaximum);
}
