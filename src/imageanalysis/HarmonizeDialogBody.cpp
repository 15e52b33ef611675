#include "imageanalysis/HarmonizeDialogBody.h"

#include <QApplication>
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
    // The scroll area brings a control into view when Tab moves between its own controls; a
    // control reached from outside it (the button row below) is brought into view here.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && widget() && widget()->isAncestorOf(now))
            ensureWidgetVisible(now);
    });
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
