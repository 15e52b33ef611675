/*
 * Keeps a scaled picture undistorted by padding the label: a new picture or a resize recomputes
 * the contents margins from the stored picture size and the widget size.
 */
#include "widgets/ClickableLabel.h"

#include <QMouseEvent>

ClickableLabel::ClickableLabel(QWidget *parent)
    : QLabel(parent)
{
}

void ClickableLabel::setPixmap(QPixmap pm)
{
    m_pictureWidth = pm.width();
    m_pictureHeight = pm.height();
    updateMargins();
    QLabel::setPixmap(pm);
    m_picture = pm;
    emit newPixmapLoaded();
}

void ClickableLabel::mousePressEvent(QMouseEvent *)
{
    emit clicked(this);
}

void ClickableLabel::resizeEvent(QResizeEvent *event)
{
    updateMargins();
    QWidget::resizeEvent(event);
}

void ClickableLabel::updateMargins()
{
    const qint64 w = m_pictureWidth;
    const qint64 h = m_pictureHeight;
    const qint64 W = width();
    const qint64 H = height();
    // A null pixmap has size 0, so the margins stay as they were and the divisions below never
    // meet a zero.
    if (w <= 0 || h <= 0 || W <= 0 || H <= 0)
        return;
    // Compares the aspect ratios by cross-multiplying, in 64 bits so the products fit. A 100x200
    // picture in a 300x200 label gives 60000 > 20000, so each side gets (300 - 100) / 2 = 100.
    if (h * W > w * H) {
        const int side = int((W - (w * H) / h) / 2);
        setContentsMargins(side, 0, side, 0);
    } else {
        const int side = int((H - (h * W) / w) / 2);
        setContentsMargins(0, side, 0, side);
    }
}
