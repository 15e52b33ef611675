#pragma once

#include "LegibilityCheck.h"

#include <QHash>
#include <QList>
#include <QString>

class QWidget;

// What a practitioner who works without a mouse, or with a screen reader, meets in one window.
// The window's Tab chain is walked as the keyboard walks it, from the control that has the focus
// round to it again, and:
// - Tab reaches every control the window shows (buttons, check boxes, fields, boxes, sliders, the
//   tab bar of a tab widget, tables and lists with rows); of a group of choices one is enough,
//   as the arrow keys move inside it ("nicht erreichbar");
// - Tab leaves every control again: a table that moves from cell to cell with Tab, or a text field
//   that takes Tab as a character, keeps the focus for good ("Tab bleibt hängen");
// - Tab enters a group of choices at the chosen one ("Einstieg");
// - the control that has the focus looks otherwise than without it: drawn with and without the
//   focus, enough pixels differ to be seen, more than a text cursor ("Fokus unsichtbar");
// - the focus stands on a control the window shows, or nowhere: a page or panel that went away
//   with the focus in it leaves the next Tab to start from an unseen place ("Fokus verborgen");
// - every control has a name a screen reader reads ("kein Name"), and a text shown shortened is
//   read whole ("Name gekürzt"). Every control Tab stops at counts, a list without rows and a
//   text area too. A name is words: a sign alone ("×", "?", "…") is none ("Name ohne Wort"),
//   and a box of choices is named by its label, not by the choice it shows ("Name ist Wert");
// - whatever takes the focus from Tab is on screen: scrolled into view inside its lists and
//   panes, inside the window and the screen ("Fokus außer Sicht"), and not squeezed narrower
//   or lower than a mark can be seen on ("Fokus zu schmal");
// - a box or window other than the main window shows the mark on its first focus from the
//   moment it opens, before any key ("Fokus nicht markiert");
// - a window's menu bar opens by Alt and a letter of each menu, each item of a menu has a
//   letter of its own, no other control of the window takes the same Alt letter, and the items
//   that end, open, save or print carry the usual shortcut ("Menü-Buchstabe", "Menü-Kürzel").
// The walk gives the focus back to where it was, and the scroll areas their positions.
// Controls whose focus mark was looked at once are not drawn again in later windows.
class KeyboardCheck
{
public:
    QList<LegibilityCheck::Failure> check(const QString &windowName, QWidget *window);

    // The rules that need no walk: the names of the window's controls.
    static QList<LegibilityCheck::Failure> checkNames(const QString &windowName, QWidget *window);
    // The window's menu bar: Alt letters and shortcuts.
    static QList<LegibilityCheck::Failure> checkMenus(const QString &windowName, QWidget *window);

    // Whether the widget is a control a keyboard works with, as the walk counts them.
    static bool isKeyboardControl(const QWidget *widget);

private:
    // The controls whose focus mark has been judged, by a key of the control and its size.
    QHash<QString, bool> m_markJudged;
};
