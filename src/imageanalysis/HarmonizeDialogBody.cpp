#include "imageanalysis/HarmonizeDialogBody.h"

#include <QEvent>
#include <QScrollBar>

#include <algorithm>

HarmonizeDialogBody::HarmonizeDialogBody(QWidget *content, QWidget *parent) : WholeContentScrollArea(parent)
{
    setObjectName(QStringLiteral("harmonizeDialogBody"));
    // Tab goes through the controls, not the body: the body scrolls to the control in focus.
    setFocusPolicy(Qt::NoFocus);
    content->setAutoFillBackground(false);
    setWidget(content);
    content->installEventFilter(this);
}

QSize HarmonizeDialogBody::minimumSizeHint() const
{
    QSize least = QScrollArea::minimumSizeHint();
    if (const QWidget *content = widget())
        least.setWidth(std::max(least.width(), content->minimumSizeHint().width() + 2 * frameWidth()
                                                   + verticalScrollBar()->sizeHint().width()));
    return least;
}

bool HarmonizeDialogBody::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return WholeContentScrollArea::eventFilter(watched, event);
}
