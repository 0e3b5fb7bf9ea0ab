#!/usr/bin/python3
# Runs the program and reads its window on the accessibility bus as a screen reader does (AT-SPI):
# every focusable control has a name and no two controls share one; each on-screen key has the
# name and description of the key table; after pressing "ก" the enabled state of every key, read
# from the bus and as rebuilt from the state-change events a screen reader hears, is the window's,
# a notification showed the list's new header, and neither the list nor one of its cells was
# reported focused (the focus is in the search box). Then the window is closed and the program must
# end with exit status 0.
# Usage: accessibility.py PROGRAM DATA-FOLDER CLOSE-WINDOW EXPECTATIONS-FILE (from key-expectations)
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from atspi_window import application_of, controls_below
from running_program import close_and_wait
from waiting import DEADLINE_SECONDS, note_wait

program, data_folder, close_window, expectations_file = sys.argv[1:5]
failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message)


def read_expectations():
    keys, states = [], []
    with open(expectations_file, encoding="utf-8") as lines:
        for line in lines:
            fields = line.rstrip("\n").split("\t")
            if fields[0] == "key":
                number, left, top, width, height = map(int, fields[1:6])
                keys.append({"number": number, "place": (left, top, width, height),
                             "name": fields[6], "description": fields[7]})
            else:
                states.append({"text": fields[1], "header": fields[2],
                               "enabled": [flag == "1" for flag in fields[3]]})
    return keys, states


# State changes as a screen reader hears them, in order: (object path, state, new value, and for
# the focus and showing states the object's role and name when the change came).
events = []


def on_state_changed(event):
    state = event.type.rsplit(":", 1)[1]
    source = event.source
    role, name = (source.getRole(), source.name) if state in ("focused", "showing") else (None, None)
    events.append((source.path, state, bool(event.detail1), role, name))


def pump_events():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, condition):
    started = time.monotonic()
    while True:
        pump_events()
        result = condition()
        if result:
            note_wait(what, started)
            return result
        if time.monotonic() > started + DEADLINE_SECONDS:
            fail("timed out waiting for " + what)
        time.sleep(0.05)


def place_in(control, origin):
    x, y, width, height = control.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (x - origin[0], y - origin[1], width, height)


def check_names(controls):
    names = {}
    for control in controls:
        if control.getState().contains(pyatspi.STATE_FOCUSABLE) and not control.name.strip():
            fail("a focusable %s has no name" % control.getRoleName())
        if control.name:
            names.setdefault(control.name, []).append(control.getRoleName())
    for name, roles in names.items():
        if len(roles) > 1:
            fail("%d controls share the name %r: %s" % (len(roles), name, ", ".join(roles)))


def find_keys(buttons, keys, origin):
    """The accessible object of each key, found by its place in the window's client area."""
    by_place = {place_in(button, origin): button for button in buttons}
    found = {}
    for key in keys:
        button = by_place.get(key["place"])
        if button is None:
            fail("no push button at the place of b%d %s" % (key["number"], key["place"]))
            continue
        found[key["number"]] = button
        if button.name != key["name"]:
            fail("b%d is named %r, not %r" % (key["number"], button.name, key["name"]))
        if button.description != key["description"]:
            fail("b%d is described %r, not %r" % (key["number"], button.description, key["description"]))
    return found


def differences(enabled_by_number, expected, keys):
    return ["b%d %s is %s" % (key["number"], key["name"], "enabled" if enabled_by_number[key["number"]] else "disabled")
            for key, should_be in zip(keys, expected) if enabled_by_number[key["number"]] != should_be]


def check_window(pid):
    keys, (start, after) = read_expectations()
    application = wait_for("the program on the accessibility bus", lambda: application_of(pid))
    if not application:
        return
    controls = list(controls_below(application[0]))
    check_names(controls)

    table = next(control for control in controls if control.getRole() == pyatspi.ROLE_TABLE)
    # Places in the key table count from the client area, which holds the list.
    origin = table.parent.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)[:2]
    buttons = [control for control in controls if control.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    key_buttons = find_keys(buttons, keys, origin)
    if len(key_buttons) != len(keys):
        return

    def header():
        return table.queryTable().getColumnHeader(0).name

    def live_states():
        return {number: button.getState().contains(pyatspi.STATE_ENABLED) for number, button in key_buttons.items()}

    if header() != start["header"]:
        fail("the list's column header is %r, not %r" % (header(), start["header"]))
    for difference in differences(live_states(), start["enabled"], keys):
        fail("at start " + difference)

    heard = live_states()
    heard_from = len(events)
    press = key_buttons[1].queryAction()
    press.doAction(next(i for i in range(press.nActions) if press.getName(i) == "Press"))
    if not wait_for("the search after pressing " + after["text"], lambda: header() == after["header"]):
        return
    pump_events()

    number_of_path = {button.path: number for number, button in key_buttons.items()}
    key_events = [(number_of_path[path], value) for path, state, value, _, _ in events[heard_from:]
                  if state == "enabled" and path in number_of_path]
    for _, state, value, role, name in events[heard_from:]:
        if state == "focused" and value and role in (pyatspi.ROLE_TABLE, pyatspi.ROLE_TABLE_CELL):
            fail("after %s the list's %r was reported focused" % (after["text"], name))
    shown = [name for _, state, value, role, name in events[heard_from:]
             if state == "showing" and value and role == pyatspi.ROLE_NOTIFICATION]
    if not any(name.startswith(after["header"]) for name in shown):
        fail("after %s no notification showed %r; notifications: %r" % (after["text"], after["header"], shown))
    for number, value in key_events:
        heard[number] = value
    for difference in differences(live_states(), after["enabled"], keys):
        fail("after %s, on the bus %s" % (after["text"], difference))
    for difference in differences(heard, after["enabled"], keys):
        fail("after %s, as heard from the events %s" % (after["text"], difference))
    print("%d enabled-state events for the keys; %d keys enabled after %s" % (
        len(key_events), sum(after["enabled"]), after["text"]))


def main():
    # The program learns from the registry which events someone listens to; listening before it
    # starts leaves no race between that and the first press.
    pyatspi.Registry.registerEventListener(on_state_changed, "object:state-changed")
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    process = subprocess.Popen([program], cwd=data_folder, env=environment)
    try:
        check_window(process.pid)
    finally:
        # The program must end with status 0.
        problem = close_and_wait(process, close_window)
        if problem:
            fail(problem)
    if failures:
        sys.exit(1)
    print("accessibility test passed")


main()
