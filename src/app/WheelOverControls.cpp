/*
 * Finds the box a wheel turn is aimed at, leaves the turn to it if it has the focus, and otherwise
 * climbs its parents to the nearest scroll area.
 */
#include "app/WheelOverControls.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>

namespace {

bool isBox(const QWidget *widget)
{
    return qobject_cast<const QComboBox *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget);
}

} // namespace

QAbstractScrollArea *scrollAreaTakingWheel(QWidget *receiver)
{
    if (!receiver)
        return nullptr;
    // The edit field of a box turns the box's value.
    QWidget *box = isBox(receiver) ? receiver
                   : receiver->parentWidget() && isBox(receiver->parentWidget()) ? receiver->parentWidget()
                                                                                  : nullptr;
    if (!box)
        return nullptr;
    const QWidget *focus = QApplication::focusWidget();
    // The focus may sit on a child, such as a spin box's edit field.
    if (focus && (focus == box || box->isAncestorOf(focus)))
        return nullptr;
    // Scrolled content lies inside the viewport, so an area counts only when the climb reaches it
    // through there. The search ends at the box's own window.
    for (QWidget *up = box->parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
        auto *area = qobject_cast<QAbstractScrollArea *>(up->parentWidget());
        if (area && area->viewport() == up)
            return area;
    }
    return nullptr;
}
