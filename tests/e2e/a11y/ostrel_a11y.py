"""Drives the program's windows through the accessibility bus (AT-SPI), as a screen reader or a
desktop test tool sees them, for end-to-end tests.

Run inside a session where assistive technology sees programs (a11y_session beside this file).
Parts are found by role and name; an action or a new value is played by the program after the
request has returned, so every change is waited for (wait_for, wait_state, wait_value) rather
than read at once.

    app = ostrel_a11y.application("ostrel_gallery")
    box = ostrel_a11y.find(app, "check box", "Normal")
    ostrel_a11y.click(box)
    ostrel_a11y.wait_state(box, "checked")

Run as a program it prints what a reader sees of a running program, one part a line:
    /usr/bin/python3 tests/e2e/a11y/ostrel_a11y.py [ostrel_gallery]
"""
import argparse
import os
import sys
import time
import warnings

try:
    import pyatspi
except ImportError:
    # The tests that need the bus are skipped (ctest's skip code) where it cannot be read.
    print("python3-pyatspi is not installed", file=sys.stderr)
    sys.exit(77)
from gi.repository import GLib

# pyatspi calls libatspi functions that newer versions of the library mark as deprecated.
warnings.filterwarnings("ignore", category=DeprecationWarning, module="pyatspi")

TIMEOUT = 10.0
POLL = 0.05


def tool_arguments(*names):
    """The test script's options `--NAME PATH`, each required, as absolute paths, and the
    arguments left for unittest."""
    parser = argparse.ArgumentParser()
    for name in names:
        parser.add_argument("--" + name, required=True)
    options, rest = parser.parse_known_args()
    for name in names:
        setattr(options, name, os.path.abspath(getattr(options, name)))
    return options, rest


def wait_for(condition, timeout=TIMEOUT, what="the condition"):
    """Calls `condition` until it returns a true value and returns that value; raises
    TimeoutError naming `what` when it has not after `timeout` seconds. Errors of the bus while
    the program changes count as not yet."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            result = condition()
        except Exception:  # a part that went away mid-call reads as "not yet"
            result = None
        if result:
            return result
        if time.monotonic() > deadline:
            raise TimeoutError(f"waited {timeout:g} s for {what}")
        time.sleep(POLL)


def application(name, pid=None, timeout=TIMEOUT):
    """The application `name` (its program name; of process `pid` where given) once it is on
    the bus with a window."""
    def found():
        for app in pyatspi.Registry.getDesktop(0):
            if (app is not None and app.name == name and app.childCount > 0
                    and (pid is None or app.get_process_id() == pid)):
                return app
        return None
    return wait_for(found, timeout, f"{name} on the accessibility bus")


def role_name(acc):
    return acc.getRoleName()


def states(acc):
    """The names of the part's states: "checked", "selected", "sensitive", "showing", ..."""
    return {pyatspi.stateToString(s) for s in acc.getState().getStates()}


def describe(acc):
    """One line for messages: role, name and states."""
    return f"{role_name(acc)} {acc.name!r} [{','.join(sorted(states(acc)))}]"


def tree(root, depth=0):
    """The lines of what a reader sees under `root`: role, name, states and screen rectangle of
    each part, indented by depth."""
    try:
        x, y, w, h = extents(root)
        where = f" {x},{y} {w}x{h}"
    except NotImplementedError:
        where = ""
    lines = ["  " * depth + describe(root) + where]
    for child in root:
        if child is not None:
            lines += tree(child, depth + 1)
    return lines


def find_all(root, role=None, name=None):
    """Every part under `root` (in the order of the tree) of that role ("push button", "check
    box", ...) and name; None matches any."""
    def matches(acc):
        return (acc is not None and (role is None or role_name(acc) == role)
                and (name is None or acc.name == name))
    return [acc for acc in pyatspi.findAllDescendants(root, matches)]


def find(root, role, name=None, timeout=TIMEOUT):
    """The first part of that role and name under `root`, waited for."""
    return wait_for(lambda: next(iter(find_all(root, role, name)), None), timeout,
                    f"a {role} named {name!r}")


def extents(acc):
    """(x, y, width, height) on the screen."""
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def actions(acc):
    """The names of the part's actions ("Press", "Toggle", "ShowMenu"); none for a part that
    offers none (a disabled one)."""
    try:
        action = acc.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def click(acc, index=0):
    """Plays the part's action (its default one: what a left click does)."""
    if not acc.queryAction().doAction(index):
        raise RuntimeError(f"{describe(acc)} refused action {index}")


def value(acc):
    return acc.queryValue().currentValue


def set_value(acc, new_value):
    """Asks for a new value, as a drag and release of the part would set it."""
    acc.queryValue().currentValue = new_value


def wait_state(acc, state, present=True, timeout=TIMEOUT):
    """Waits until the part has (or, with present=False, lacks) the state."""
    wait_for(lambda: (state in states(acc)) == present, timeout,
             f"{describe(acc)} to {'have' if present else 'lose'} {state}")


def wait_value(acc, expected, timeout=TIMEOUT):
    wait_for(lambda: value(acc) == expected, timeout,
             f"{describe(acc)} to reach the value {expected}")


class Events:
    """Records the bus's events of the given types ("object:state-changed:checked",
    "object:property-change:accessible-value", ...) from its making to close(): each as (type,
    role, name, detail1) of its source. Readers that listen may read states from their cache, which
    only these events keep fresh."""

    def __init__(self, *types):
        self.seen = []
        self._types = types
        pyatspi.Registry.registerEventListener(self._note, *types)

    def _note(self, event):
        source = event.source
        self.seen.append((event.type, source.getRoleName() if source else "",
                          source.name if source else "", event.detail1))

    def wait(self, predicate, timeout=TIMEOUT, what="an event"):
        """Waits until an event satisfies `predicate(type, role, name, detail1)`; returns it."""
        context = GLib.MainContext.default()

        def arrived():
            while context.pending():
                context.iteration(False)
            return next((e for e in self.seen if predicate(*e)), None)
        return wait_for(arrived, timeout, what)

    def close(self):
        pyatspi.Registry.deregisterEventListener(self._note, *self._types)


if __name__ == "__main__":
    import sys
    print("\n".join(tree(application(sys.argv[1] if len(sys.argv) > 1 else "ostrel"))))


def logged_frames(path):
    """The frames a virtual mouse's frame log holds so far, as hex without their times (the
    violation lines left out); none before the log exists."""
    try:
        with open(path) as log:
            return [line.split()[-1] for line in log
                    if line.strip() and not line.startswith("violation")]
    except FileNotFoundError:
        return []


def unsequenced(frame):
    """A frame's hex in lower case without its sequence number (byte 4), which counts the frames
    sent since the start and so differs between the program and `ostrelctl frames`."""
    digits = frame.replace(" ", "").lower()
    return digits[:8] + digits[10:]
