#pragma once

#include <QList>

class QWidget;

// The order of Tab for widgets the program adds to a form: a widget made in code comes after
// every control of its window, which sends Tab from the form's last control back to it (the
// organizer's help after its own buttons). Placed here, Tab follows the reading order.
class TabChain
{
public:
    // Tab reaches `added` right after `formWidget`: after it where Tab stops there, else after
    // the nearest control before it that Tab stops at. A panel that takes no focus itself brings
    // its controls, in their order among themselves.
    static void placeAfter(QWidget *added, QWidget *formWidget);
    // Tab reaches `added` right before `formWidget`.
    static void placeBefore(QWidget *added, QWidget *formWidget);
    // Tab goes through the controls in this order, from where the first one stands.
    static void follow(const QList<QWidget *> &controls);

private:
    // The nearest widget Tab stops at, going back from `from` (itself included where `included`),
    // outside `outside`; null when none is before it in its window.
    static QWidget *stopBefore(QWidget *from, const QWidget *outside, bool included);
    static void placeFrom(QWidget *before, QWidget *added);
};
