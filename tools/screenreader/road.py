#!/usr/bin/python3
# The practitioner's main road by keyboard while Orca listens, started by orca-road.sh:
#   road.py watch             writes the focused object ("role|name") to $QIVO_ROAD_DIR/focus
#   road.py drive CLIENT RUNS from the welcome page: the client chosen from its button, two
#                             databases ticked, picture mode, the client's picture, then RUNS
#                             analyses, each followed by keys on the result page (the rows'
#                             "Potenz" buttons by Space, a row's choice box, a row deleted).
# Keys are typed with xdotool into the program's window; the accessibility bus only tells where
# the focus is (and where the client's button is on the welcome page).
import os
import subprocess
import sys
import time

import pyatspi

FOCUS = os.environ.get('QIVO_ROAD_DIR', '/tmp') + '/focus'


def log(*args):
    print(time.strftime('%H:%M:%S'), *args, flush=True)


def program():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == 'Qivo':
            return app
    return None


def showing(acc):
    try:
        return acc.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def walk(acc, depth=0, budget=None):
    budget = budget if budget is not None else [20000]
    if acc is None or depth > 60 or budget[0] <= 0:
        return
    budget[0] -= 1
    yield acc
    if depth > 0 and not showing(acc):
        return
    try:
        count = acc.childCount
    except Exception:
        return
    for i in range(min(count, 400)):
        try:
            child = acc.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1, budget)


def find(name, role=None):
    for acc in walk(program()):
        try:
            if acc.name == name and showing(acc) and (role is None or acc.getRoleName() == role):
                return acc
        except Exception:
            pass
    return None


def key(*keys, pause=0.15):
    for k in keys:
        subprocess.run(['xdotool', 'key', '--clearmodifiers', k], check=False)
        time.sleep(pause)


def focused():
    try:
        role, name = open(FOCUS).read().split('|', 1)
        return role, name
    except Exception:
        return None, None


def tabto(name, role=None, maxn=80, partial=False):
    for _ in range(maxn):
        r, n = focused()
        if n is not None and ((name in n) if partial else n == name) and (role is None or r == role):
            return True
        key('Tab', pause=0.12)
    log('not reached by Tab: %s (focus on %s)' % (name, focused()))
    return False


def wait_for(pred, secs=60):
    end = time.time() + secs
    while time.time() < end:
        try:
            value = pred()
            if value:
                return value
        except Exception:
            pass
        time.sleep(0.3)
    return None


def dismiss_boxes():
    # A message box in front: its default button.
    for _ in range(3):
        role, name = focused()
        if role == 'push button' and name in ('OK', 'Verstanden', 'Ja', 'Schließen', 'Abbrechen'):
            key('Return')
            time.sleep(0.5)
            continue
        break


def watch():
    def heard(event):
        try:
            if event.type.startswith('object:state-changed:focused') and not event.detail1:
                return
            line = '%s|%s' % (event.source.getRoleName(), event.source.name.replace('\n', ' '))
        except Exception:
            return
        with open(FOCUS + '.tmp', 'w') as f:
            f.write(line)
        os.replace(FOCUS + '.tmp', FOCUS)

    pyatspi.Registry.registerEventListener(heard, 'object:state-changed:focused', 'focus:')
    with open(FOCUS, 'w') as f:
        f.write('start|')
    pyatspi.Registry.start()


def drive(client, runs):
    wait_for(lambda: find(client, 'push button'), 120) or sys.exit('no button for the client ' + client)
    find(client, 'push button').queryComponent().grabFocus()
    time.sleep(0.3)
    key('space')
    time.sleep(1.5)
    log('client chosen', focused())
    key('Return')
    time.sleep(1)
    dismiss_boxes()
    start = find('Radionik - Analyse', 'push button')
    if start is not None:
        start.queryComponent().grabFocus()
        time.sleep(0.2)
    else:
        tabto('Radionik - Analyse')
    key('space')
    wait_for(lambda: find('Datenbanken der Analyse', 'tree'))
    log('databases', tabto('Datenbanken der Analyse', 'tree'))
    # Open the root, past its folders to the first two databases.
    key('Right', *(['Down'] * 9), 'space', 'Down', 'space')
    log('next', tabto('WEITER...', 'push button'))
    key('space')
    time.sleep(1)
    log('picture mode', tabto('Video Modus'))
    key('Right', 'space')
    time.sleep(0.5)
    log('client picture', tabto('Benutze Klientenbild'))
    key('space')
    time.sleep(0.5)
    for run in range(runs):
        if run > 0:
            key('Escape', 'Escape')
            dismiss_boxes()
            # Back to the configuration by Ctrl+Shift+Tab in the page's tabs.
            tabto('Resultate', 'table', maxn=40)
            key('ctrl+shift+Tab')
            time.sleep(0.5)
        log('run', run, tabto('Radionische Analyse'))
        # Started by keyboard and typed on while it goes.
        key('space', 'Tab', 'Down', 'Tab', 'Down', pause=0.03)
        log('result page', bool(wait_for(lambda: find('4 Auswertung', 'page tab list'), 60)))
        time.sleep(0.5)
        key('Escape', 'Escape')
        dismiss_boxes()
        tabto('Resultate', 'table', maxn=40)
        key('Down', 'Down', 'Down', 'Tab', 'shift+Tab', pause=0.03)
        # A potency drawn from a row's own button, twice: the table is built anew under the focus.
        for _ in range(2):
            if tabto('Potenz:', 'push button', partial=True, maxn=60):
                log('potency from', focused()[1])
                key('space', 'Tab', 'Down', 'Tab', pause=0.03)
                time.sleep(0.8)
                dismiss_boxes()
            tabto('Resultate', 'table', maxn=40)
            key('Down', 'Down', pause=0.03)
        # A row's choice box by Space, then a row deleted by keyboard with keys typed on.
        if tabto('Auswahl:', partial=True, maxn=30):
            key('space', 'Tab', 'space', pause=0.03)
        tabto('Resultate', 'table', maxn=40)
        key('Down', 'Delete', 'Tab', 'Down', 'Tab', pause=0.03)
        time.sleep(0.5)
        dismiss_boxes()
        key('Escape')
        tabto('Resultate', 'table', maxn=40)
        key('End', 'Home', 'Page_Down', 'Up', pause=0.03)
        log('run done', run, focused())
    log('road done')


if __name__ == '__main__':
    if sys.argv[1] == 'watch':
        watch()
    else:
        drive(sys.argv[2], int(sys.argv[3]))
