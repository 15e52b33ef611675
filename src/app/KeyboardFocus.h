#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QApplication;
class QWidget;

// The keyboard's way through every window of the program:
// - Tab leaves a table, tree or list (the arrow keys move inside it) and a text field of several
//   lines, where Tab would otherwise be taken as a move to the next cell or as a character and
//   hold the focus there for good;
// - Tab enters a group of choices (the sidebar's page buttons, radio buttons) at the chosen one,
//   where that stands in the order of Tab, as the arrow keys then move on from there;
// - Tab reaches the buttons of a tool bar (the print preview's) as every other button, and
//   leaves a picture view whose scene has no item in focus;
// - the control that took the focus from the keyboard shows a ring, whatever the style sheets
//   draw of it (they leave most buttons and fields without Qt's own focus frame). A focus the
//   mouse or the program gives shows none;
// - a control that takes the focus from the keyboard is brought into view: the lists and panes
//   around it scroll to it, the innermost first (a button in a table's cell, the table in a
//   scrolled page);
// - a new window or box marks its first focus from the moment it shows, as if a key had moved
//   it there; a click of the mouse into a window takes the mark away until the next key;
// - the focus never stays on a control the window no longer shows: where the page, panel or
//   control with the focus goes (another page of a stack or tab widget, a panel hidden by the
//   program, also while another window is active), or the program gives the focus to a control
//   not shown, the focus moves to the first control of what the window shows in its place.
class KeyboardFocus : public QObject
{
    Q_OBJECT

public:
    // Installs the rules on the application; a second call does nothing.
    static void install(QApplication *app);

    // Whether the rules apply (they do once installed); a test compares a window with and
    // without them. A table shown while they are off keeps Tab among its cells.
    static void setActive(bool active);

    // The ring's colour: the theme's accent, 4.8:1 on white.
    static constexpr char kRingColour[] = "#0969da";

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit KeyboardFocus(QApplication *app);

    // Lets Tab go on from the control: a table, tree or list moves between its cells with the
    // arrow keys alone, a text field of several lines takes no Tab character.
    static void passTabOn(QWidget *widget);
    // Scrolls every list and pane around the widget so that it shows, the innermost first.
    static void bringIntoView(QWidget *widget);
    void placeRing();
    // Looks, once the current events are done, whether the window's focus stands on a control it
    // no longer shows, and moves it on.
    void scheduleFocusCheck(QWidget *window);
    static void moveFocusFromHidden(QWidget *window);

    QPointer<QWidget> m_target;  // the control the ring marks
    QPointer<QWidget> m_ring;
    bool m_active = true;
    QList<QPointer<QWidget>> m_focusChecks;  // the windows whose focus is looked at next
};
