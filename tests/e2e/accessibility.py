#!/usr/bin/python3
# Reads the running window on the accessibility bus as a screen reader does (AT-SPI) and checks:
# every focusable control has a name and no two controls share one; each on-screen key has the
# name and description of the key table; after pressing "ก" the enabled state of every key, read
# from the bus and as rebuilt from the state-change events a screen reader receives, is the
# window's. Usage: accessibility.py PROGRAM-PID EXPECTATIONS-FILE (made by key-expectations).
import sys
import time

import pyatspi
from gi.repository import GLib

pid, expectations_file = int(sys.argv[1]), sys.argv[2]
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


def wait_for(what, condition, seconds=20):
    end = time.monotonic() + seconds
    while True:
        pump_events()
        result = condition()
        if result or time.monotonic() > end:
            if not result:
                fail("timed out waiting for " + what)
            return result
        time.sleep(0.05)


def find_application():
    desktop = pyatspi.Registry.getDesktop(0)
    for application in desktop:
        if application is not None and application.get_process_id() == pid and application.childCount > 0:
            return application
    return None


def controls_of(node):
    """Every accessible object below node, but not the cells of a table."""
    for child in node:
        yield child
        if child.getRole() != pyatspi.ROLE_TABLE:
            yield from controls_of(child)


def place_in(control, origin):
    x, y, width, height = control.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (x - origin[0], y - origin[1], width, height)


def is_enabled(control):
    return control.getState().contains(pyatspi.STATE_ENABLED)


# State-change events as a screen reader receives them, in order.
events = []


def on_state_changed(event):
    if event.type in ("object:state-changed:enabled", "object:state-changed:sensitive"):
        events.append((event.source.path, event.type.rsplit(":", 1)[1], bool(event.detail1)))


def pump_events():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def check_names(controls):
    names = {}
    for control in controls:
        states = control.getState()
        if states.contains(pyatspi.STATE_FOCUSABLE) and not control.name.strip():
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


def main():
    keys, (start, after) = read_expectations()
    application = wait_for("the program on the accessibility bus", find_application)
    if not application:
        return
    window = application[0]
    controls = list(controls_of(window))
    check_names(controls)

    table = next(control for control in controls if control.getRole() == pyatspi.ROLE_TABLE)
    # Positions in the key table count from the client area, which holds the list.
    origin = table.parent.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)[:2]
    buttons = [control for control in controls if control.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    key_buttons = find_keys(buttons, keys, origin)
    if len(key_buttons) != len(keys):
        return

    def header():
        return table.queryTable().getColumnHeader(0).name

    def live_states():
        return {number: is_enabled(button) for number, button in key_buttons.items()}

    if header() != start["header"]:
        fail("the list's column header is %r, not %r" % (header(), start["header"]))
    for difference in differences(live_states(), start["enabled"], keys):
        fail("at start " + difference)

    pyatspi.Registry.registerEventListener(on_state_changed, "object:state-changed")
    heard = live_states()
    # The program learns of the new listener through the registry; give it a moment.
    time.sleep(0.3)
    press = key_buttons[1].queryAction()
    press.doAction(next(i for i in range(press.nActions) if press.getName(i) == "Press"))
    if not wait_for("the search after pressing " + after["text"], lambda: header() == after["header"]):
        return
    pump_events()

    path_to_number = {button.path: number for number, button in key_buttons.items()}
    for path, state, value in events:
        if path in path_to_number and state == "enabled":
            heard[path_to_number[path]] = value
    for difference in differences(live_states(), after["enabled"], keys):
        fail("after %s, on the bus %s" % (after["text"], difference))
    for difference in differences(heard, after["enabled"], keys):
        fail("after %s, by the events %s" % (after["text"], difference))
    print("%d state-change events for the keys; %d keys enabled after %s" % (
        sum(1 for path, state, _ in events if path in path_to_number and state == "enabled"),
        sum(after["enabled"]), after["text"]))


main()
if failures:
    sys.exit(1)
print("accessibility test passed")
