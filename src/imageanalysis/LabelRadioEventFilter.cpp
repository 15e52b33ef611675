/*
 * Checks the linked button when the left mouse button is released on a watched widget, and
 * consumes that release. Other events pass through, as does the release once the button no longer
 * exists.
 */
#include "imageanalysis/LabelRadioEventFilter.h"

#include <QAbstractButton>
#include <QMouseEvent>

LabelRadioEventFilter::LabelRadioEventFilter(QAbstractButton *radioButton, QObject *parent)
    : QObject(parent)
    , radioButton(radioButton)
{
}

bool LabelRadioEventFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
        && radioButton) {
        // Sets rather than toggles, so clicking the label of an already chosen option leaves it
        // chosen.
        radioButton->setChecked(true);
        return true;
    }
    return QObject::eventFilter(watched, event);
}
