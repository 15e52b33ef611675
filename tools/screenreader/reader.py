#!/usr/bin/python3
# A screen reader stand-in on the accessibility bus. It does what a screen reader does to a
# program: on every object, focus and window event it asks for the event's object, its
# relations, its parents and its children; it keeps the objects it met and asks them again
# later; on a focus change it walks the focused window's tree; and it listens to every key (all
# modifier combinations, synchronously), so that the program holds each key until the reader
# answered and handles it afterwards from a posted event. Started by tools/screenreader/run.sh.
import collections

import pyatspi

events = 0
keys = 0
# The objects met, the oldest first: asked again on every later event, as a caching reader does.
met = collections.OrderedDict()
KEEP = 400


def remember(accessible):
    try:
        key = accessible.path
    except Exception:
        return
    met.pop(key, None)
    met[key] = accessible
    while len(met) > KEEP:
        met.popitem(last=False)


def ask(accessible):
    accessible.name
    accessible.getRole()
    accessible.getState()
    accessible.getIndexInParent()
    accessible.description


def read(accessible):
    try:
        ask(accessible)
        remember(accessible)
        for relation in accessible.getRelationSet():
            for k in range(relation.getNTargets()):
                target = relation.getTarget(k)
                ask(target)
                remember(target)
        parent = accessible.parent
        depth = 0
        while parent is not None and depth < 30:
            ask(parent)
            parent = parent.parent
            depth += 1
        for i in range(min(accessible.childCount, 64)):
            child = accessible.getChildAtIndex(i)
            if child is not None:
                ask(child)
                remember(child)
    except Exception:
        pass  # an object gone meanwhile is the program's to survive, not the reader's


def walk(accessible, depth=0, budget=None):
    budget = budget if budget is not None else [1500]
    if accessible is None or depth > 40 or budget[0] <= 0:
        return
    budget[0] -= 1
    try:
        ask(accessible)
        remember(accessible)
        for relation in accessible.getRelationSet():
            for k in range(relation.getNTargets()):
                ask(relation.getTarget(k))
        for i in range(min(accessible.childCount, 200)):
            walk(accessible.getChildAtIndex(i), depth + 1, budget)
    except Exception:
        pass


def window_of(accessible):
    try:
        while accessible is not None and accessible.getRole() not in (
                pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG, pyatspi.ROLE_WINDOW):
            accessible = accessible.parent
    except Exception:
        return None
    return accessible


def ask_again():
    for accessible in list(met.values()):
        try:
            ask(accessible)
            accessible.parent
            for i in range(min(accessible.childCount, 8)):
                accessible.getChildAtIndex(i)
        except Exception:
            pass


def heard(event):
    global events
    events += 1
    if events <= 20 or events % 100 == 1:
        print(events, event.type, keys, flush=True)
    read(event.source)
    if event.type.startswith("focus") or event.type.startswith("window:activate") or (
            event.type.startswith("object:state-changed:focused") and event.detail1):
        walk(window_of(event.source))
    if events % 25 == 0:
        ask_again()


def key(event):
    global keys
    keys += 1
    if keys <= 5 or keys % 50 == 1:
        print("key", keys, events, flush=True)
    ask_again()
    return False  # the program handles the key


pyatspi.Registry.registerEventListener(heard, "object:", "focus:", "window:")
pyatspi.Registry.registerKeystrokeListener(key, mask=list(pyatspi.allModifiers()),
                                           kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT),
                                           synchronous=True, preemptive=True)
print("reader listening", flush=True)
pyatspi.Registry.start()
