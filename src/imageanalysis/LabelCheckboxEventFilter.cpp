/*
 * Turns a left-button release on a watched widget into a toggle of the linked button and consumes
 * that release. Every other event, and every release once the button is gone, takes the default
 * path.
 */
#include "imageanalysis/LabelCheckboxEventFilter.h"

#include <QAbstractButton>
#include <QMouseEvent>

LabelCheckboxEventFilter::LabelCheckboxEventFilter(QAbstractButton *checkBox, QObject *parent)
    : QObject(parent)
    , checkBox(checkBox)
{
}

bool LabelCheckboxEventFilter::eventFilter(QObject *watched, QEvent *event)
{
    // The QPointer turns null when the button is destroyed, so a label that outlives it simply
    // lets the click through.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
        && checkBox) {
        checkBox->toggle();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
