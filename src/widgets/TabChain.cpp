/*
 * Rearranges the focus chain of a window with QWidget::setTabOrder. Both placing functions first
 * look backwards for a control that takes focus, then hang the added widget, or the controls
 * inside it, behind that one. Where no such control is found, the order stays as it was.
 */
#include "widgets/TabChain.h"

#include <QWidget>

QWidget *TabChain::stopBefore(QWidget *from, const QWidget *outside, bool included)
{
    QWidget *before = included ? from : from->previousInFocusChain();
    while (before && !before->isWindow()) {
        // The added widget and its children are skipped, since they are what is about to be moved
        // and cannot serve as their own predecessor.
        if (before->focusPolicy() != Qt::NoFocus && before != outside && !outside->isAncestorOf(before))
            return before;
        before = before->previousInFocusChain();
        // The focus chain is a ring, so coming back to the start ends the search.
        if (before == from)
            break;
    }
    return nullptr;
}

void TabChain::placeFrom(QWidget *before, QWidget *added)
{
    // Qt moves a control together with its own parts (a spin box's field); a panel without focus
    // of its own is moved control by control.
    QList<QWidget *> stops;
    if (added->focusPolicy() != Qt::NoFocus) {
        stops << added;
    } else {
        for (QWidget *widget = added->nextInFocusChain(); widget && widget != added; widget = widget->nextInFocusChain()) {
            if (!added->isAncestorOf(widget) || widget->focusPolicy() == Qt::NoFocus)
                continue;
            // A widget inside a control already collected moves along with it and gets no link of
            // its own.
            bool part = false;
            for (const QWidget *stop : std::as_const(stops))
                part = part || stop->isAncestorOf(widget);
            if (!part)
                stops << widget;
        }
    }
    for (QWidget *stop : std::as_const(stops)) {
        QWidget::setTabOrder(before, stop);
        // Each stop becomes the anchor of the next: A with stops B and C gives A, B, C, where a
        // fixed anchor would give A, C, B.
        before = stop;
    }
}

void TabChain::placeAfter(QWidget *added, QWidget *formWidget)
{
    if (!added || !formWidget || added == formWidget)
        return;
    if (QWidget *before = stopBefore(formWidget, added, true))
        placeFrom(before, added);
}

void TabChain::placeBefore(QWidget *added, QWidget *formWidget)
{
    if (!added || !formWidget || added == formWidget)
        return;
    if (QWidget *before = stopBefore(formWidget, added, false))
        placeFrom(before, added);
}

void TabChain::follow(const QList<QWidget *> &controls)
{
    for (int i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls.at(i - 1), controls.at(i));
}
