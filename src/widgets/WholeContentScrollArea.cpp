/*
 * A frameless scroll area that asks its layout for the full size of its content, so that it needs
 * to scroll only when given less. The height asked for can depend on the width, which is why a
 * change of width makes the layout ask again.
 */
#include "widgets/WholeContentScrollArea.h"

#include <QResizeEvent>
#include <QScrollBar>

WholeContentScrollArea::WholeContentScrollArea(QWidget *parent) : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // What lies behind the text shows through, as it did without the scroll area.
    setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"
                                 "QScrollArea > QWidget { background: transparent; }"));
    viewport()->setAutoFillBackground(false);
}

QSize WholeContentScrollArea::sizeHint() const
{
    const QWidget *content = widget();
    if (!content)
        return QScrollArea::sizeHint();
    QSize hint = content->sizeHint();
    // Before the content has a width, its hinted width stands in.
    if (content->hasHeightForWidth())
        hint.setHeight(content->heightForWidth(content->width() > 0 ? content->width() : hint.width()));
    const int frame = 2 * frameWidth();
    // The vertical bar's width is always included, so its appearing does not narrow the content
    // below its hint.
    return hint + QSize(frame + verticalScrollBar()->sizeHint().width(), frame);
}

void WholeContentScrollArea::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // A change of height alone leaves the hint as it is.
    if (event->oldSize().width() != event->size().width())
        updateGeometry();
}
