#!/usr/bin/python3
# A screen reader stand-in on the accessibility bus: on every object, focus and window event it
# asks, as a screen reader does, for the event's object, its relations, its parents and its
# children. Started by tools/screenreader/run.sh.
import pyatspi

events = 0


def read(accessible):
    try:
        accessible.name
        accessible.getRole()
        accessible.getState()
        accessible.getIndexInParent()
        for relation in accessible.getRelationSet():
            for k in range(relation.getNTargets()):
                target = relation.getTarget(k)
                target.name
                target.getRole()
        parent = accessible.parent
        depth = 0
        while parent is not None and depth < 30:
            parent.name
            parent.getRole()
            parent = parent.parent
            depth += 1
        for i in range(min(accessible.childCount, 64)):
            child = accessible.getChildAtIndex(i)
            if child is not None:
                child.name
                child.getRole()
                child.getState()
    except Exception:
        pass  # an object gone meanwhile is the program's to survive, not the reader's


def heard(event):
    global events
    events += 1
    if events % 200 == 1:
        print(events, event.type, flush=True)
    read(event.source)


pyatspi.Registry.registerEventListener(heard, "object:", "focus:", "window:")
print("reader listening", flush=True)
pyatspi.Registry.start()
