#include "app/FocusRing.h"

#include "app/KeyboardFocus.h"

#include <QPainter>

namespace {

// The ring's width: seen at a glance, thin enough to leave a control's text alone.
constexpr int kRingWidth = 2;

} // namespace

FocusRing::FocusRing(QWidget *control) : QFocusFrame(control)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setObjectName(QStringLiteral("qivo_focus_ring"));
}

void FocusRing::cover(const QRect &area)
{
    setGeometry(area);
    raise();
    show();
}

void FocusRing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // The accent's ring with a white line inside it: seen on light faces and on the accent's own
    // (a blue button).
    QPen ring(QColor(QString::fromLatin1(KeyboardFocus::kRingColour)), kRingWidth);
    ring.setJoinStyle(Qt::RoundJoin);
    painter.setPen(ring);
    const qreal inset = kRingWidth / 2.0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 4, 4);
    QPen inner(Qt::white, 1);
    painter.setPen(inner);
    const qreal innerInset = kRingWidth + 0.5;
    painter.drawRoundedRect(QRectF(rect()).adjusted(innerInset, innerInset, -innerInset, -innerInset), 3, 3);
}
