/*
 * Positions a button over a host widget from the host's events; the constructor does not install
 * the filter, so the caller has to.
 */
#include "imageanalysis/RightOverlayButtonFilter.h"

#include <QEvent>
#include <QWidget>

RightOverlayButtonFilter::RightOverlayButtonFilter(QWidget *host, QWidget *button, QObject *parent)
    : QObject(parent)
    , host(host)
    , button(button)
{
}

bool RightOverlayButtonFilter::eventFilter(QObject *watched, QEvent *event)
{
    // The position is in the host's coordinates, which suits a button that is its child.
    if (host && watched == host && button && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        button->move(host->width() - button->width(), (host->height() - button->height()) / 2);
    return false;
}
