#pragma once

class QObject;

// A window that filters the events of widgets in its own tree (or of the whole application)
// takes itself off all of them first thing in its destructor. Its members and child widgets go
// only after the destructor's body, and what they send while they go (a layout removed, a
// child gone, the focus leaving) must not reach a filter whose object is half taken down: its
// form and members may be gone already. Qt takes a filter off by itself only when its QObject
// part goes, after all of that.
//
// A helper object that filters a widget it belongs to goes after that widget has begun to go:
// its filter compares the watched object with the pointers it keeps and tests the event's type
// before it calls anything on the widget, so the events of a widget being destroyed (a child
// removed, the focus leaving) reach nothing of it.
namespace OwnEventFilters {

// Takes `filter` off the application and off every object below it.
void removeAll(QObject *filter);

} // namespace OwnEventFilters
