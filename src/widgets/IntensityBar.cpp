/*
 * Draws a progress bar with its number beside it. paintEvent() asks numberRect() for the number's
 * share, shrinks the bar by it and draws the text itself; without a number the bar takes the whole
 * widget.
 */
#include "widgets/IntensityBar.h"

#include <QStyleOptionProgressBar>
#include <QStylePainter>

IntensityBar::IntensityBar(QWidget *parent)
    : QProgressBar(parent)
{
}

QRect IntensityBar::numberRect() const
{
    if (!isTextVisible())
        return {};
    // Room for the widest number of the range, so bars of one column stay aligned.
    const QFontMetrics metrics = fontMetrics();
    const QString widest = QStringLiteral("-%1").arg(qMax(qAbs(minimum()), qAbs(maximum())));
    // The 6 pixels are the 3 that paintEvent() leaves at each side: a 24 pixel number in a 200
    // pixel bar takes 30, from x 170. Half the width is the limit.
    const int width = qMin(qMax(metrics.horizontalAdvance(widest), metrics.horizontalAdvance(text())) + 6,
                           rect().width() / 2);
    return invertedAppearance() ? QRect(0, 0, width, height()) : QRect(rect().width() - width, 0, width, height());
}

void IntensityBar::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QStylePainter painter(this);
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    const QRect number = numberRect();
    if (!number.isEmpty()) {
        option.rect = invertedAppearance() ? rect().adjusted(number.width(), 0, 0, 0)
                                           : rect().adjusted(0, 0, -number.width(), 0);
    }
    // The style must not draw the text again inside the bar.
    option.textVisible = false;
    painter.drawControl(QStyle::CE_ProgressBar, option);
    if (!number.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(number.adjusted(3, 0, -3, 0),
                         Qt::AlignVCenter | (invertedAppearance() ? Qt::AlignLeft : Qt::AlignRight), text());
    }
}
