#!/usr/bin/python3
"""The main window of the real program on the virtual mouse, driven over the accessibility bus
as a screen reader or a desktop test tool would drive it. The frames the virtual mouse logs are
the witness of what reached the mouse; `ostrelctl frames` says what a profile switch must send.

Run inside a11y_session:
    main_window_a11y_test.py --program build/bin/ostrel --ostrelctl build/bin/ostrelctl"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ostrel_a11y as a11y  # noqa: E402

PROGRAM = None
OSTRELCTL = None
TITLE = "Tessel-12 Gaming mouse"
MAIN_WIDTH = 1127
DATA_FOLDER = "QuenbyData20231103B"
# Long enough for the 20 ms flush and its frames to have reached the log.
SETTLE = 1.0
SECTION_TABS = ["DPI", "Lighting", "Pointer", "Polling Rate", "Lift-off", "Debounce"]


def read_text(path):
    """A text file of the data folder: UTF-16 with a byte-order mark, or UTF-8."""
    raw = open(path, "rb").read()
    if raw.startswith(b"\xff\xfe"):
        return raw[2:].decode("utf-16-le")
    return raw.decode("utf-8")


class Program:
    """The program with the virtual mouse in a data folder of its own, its frame log and its
    main window on the bus."""

    def __init__(self, home, script=None):
        self.home = home
        self.log = os.path.join(home, "frames.log")
        self.env = dict(os.environ, XDG_DATA_HOME=os.path.join(home, "data"),
                        XDG_RUNTIME_DIR=os.path.join(home, "run"), XDG_CURRENT_DESKTOP="")
        os.makedirs(self.env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
        arguments = [PROGRAM, "--virtual-mouse", "--frame-log", self.log]
        if script is not None:
            script_file = os.path.join(home, "mouse.script")
            with open(script_file, "w") as out:
                out.write(script)
            arguments += ["--virtual-mouse-script", script_file]
        self.started = time.monotonic()
        self.process = subprocess.Popen(arguments, env=self.env)
        self.app = a11y.application("ostrel", pid=self.process.pid)
        self.window = a11y.wait_for(lambda: next(iter(a11y.find_all(self.app, None, TITLE)),
                                                 None), what="the main window")

    def config_folder(self):
        return os.path.join(self.env["XDG_DATA_HOME"], DATA_FOLDER, "config")

    def frames(self):
        """The frames logged so far, as hex without their times."""
        return a11y.logged_frames(self.log)

    def violations(self):
        if not os.path.exists(self.log):
            return []
        with open(self.log) as log:
            return [line for line in log if line.startswith("violation")]

    def settled_frames(self):
        """The frames once the log has stopped growing."""
        last = None
        while True:
            time.sleep(0.3)
            now = self.frames()
            if now == last:
                return now
            last = now

    def mapped(self):
        """Whether the main window is on the screen (the bus may still call a hidden one
        showing)."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                str(self.process.pid)], capture_output=True, text=True).stdout
        for window in found.split():
            geometry = subprocess.run(["xdotool", "getwindowgeometry", window],
                                      capture_output=True, text=True).stdout
            # The on-screen display is the program's other window, far smaller.
            size = geometry.split("Geometry:")[-1].strip().split("x")
            if len(size) == 2 and int(size[0]) >= MAIN_WIDTH:
                return True
        return False

    def find(self, role, name):
        return a11y.find(self.window, role, name)

    def visible(self):
        """(role, name) of every part the window shows."""
        return {(a11y.role_name(p), p.name) for p in a11y.find_all(self.window)}

    def dialogs(self):
        """The program's other windows: message boxes, confirmations, progress."""
        return [w for w in self.app if w is not None and a11y.role_name(w) != "frame"]

    def terminate(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
        return self.process.wait(a11y.TIMEOUT)

    def setting(self, key):
        for line in read_text(os.path.join(self.config_folder(), "config.ini")).splitlines():
            if line.startswith(key + "="):
                return line.split("=", 1)[1]
        return None


class MainWindowCase(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="ostrel-main-window-")
        self.programs = []

    def tearDown(self):
        for program in self.programs:
            if program.process.poll() is None:
                program.process.kill()
                program.process.wait()
        shutil.rmtree(self.home, ignore_errors=True)

    def start(self, script=None):
        program = Program(self.home, script)
        self.programs.append(program)
        return program


class ProfileTabs(MainWindowCase):
    def test_slot_2_sends_what_differs_from_slot_0_and_stays_current(self):
        first = self.start()
        self.assertEqual(first.terminate(), 0)
        config = first.config_folder()
        # Slot 2 differs from slot 0 in its DPI levels and its lighting effect.
        path = os.path.join(config, "default2.psf")
        text = read_text(path)
        lines = []
        for line in text.splitlines():
            key = line.split("=", 1)[0]
            if key == "DPIOffOnFlagValue":
                line = "DPIOffOnFlagValue=7"
            lines.append(line)
        with open(path, "wb") as out:
            out.write(b"\xff\xfe" + ("\n".join(lines) + "\n").encode("utf-16-le"))
        expected = subprocess.run(
            [OSTRELCTL, "frames", os.path.join(config, "default0.psf"), path],
            capture_output=True, text=True, check=True).stdout.split()
        self.assertNotEqual(expected, [], "the two profiles differ")

        program = self.start()
        before = program.settled_frames()
        a11y.click(program.find("page tab", "Profile 3"))
        sent = program.settled_frames()[len(before):]
        self.assertEqual([a11y.unsequenced(f) for f in sent],
                         [a11y.unsequenced(f) for f in expected])
        self.assertEqual(program.violations(), [])
        self.assertEqual(program.terminate(), 0)
        self.assertEqual(program.setting("CurrentProfile"), "2")


class Commands(MainWindowCase):
    def test_apply_with_nothing_changed_sends_nothing_and_shows_no_progress(self):
        program = self.start()
        before = program.settled_frames()
        a11y.click(program.find("push button", "Apply"))
        deadline = time.monotonic() + SETTLE
        while time.monotonic() < deadline:
            self.assertEqual(program.dialogs(), [])
            time.sleep(0.05)
        self.assertEqual(program.settled_frames(), before)

    def test_section_tabs_keep_at_most_one_other_of_their_list(self):
        # One click after the other from a fresh start (DPI and lighting open), and the sections
        # open after each.
        steps = [
            ("Pointer", {"Pointer", "DPI"}),
            ("Polling Rate", {"Polling Rate", "DPI"}),
            ("DPI", {"Polling Rate"}),
            ("Debounce", {"Debounce", "Polling Rate"}),
            ("Lift-off", {"Lift-off", "Polling Rate"}),
            ("Polling Rate", {"Lift-off"}),
            ("Debounce", {"Lift-off", "Debounce"}),
            ("Lighting", {"Lighting", "Lift-off"}),
            ("DPI", {"DPI", "Lighting"}),
        ]
        # A control of a section is on the bus only while its section is open.
        probes = {"DPI": ("check box", "800"), "Lighting": ("combo box", "Wave"),
                  "Pointer": ("push button", "Mouse Settings")}
        program = self.start()
        for name, after in steps:
            tab = program.find("check box", name)
            was = "checked" in a11y.states(tab)
            a11y.click(tab)
            a11y.wait_state(tab, "checked", present=not was)
            time.sleep(0.3)
            with self.subTest(clicked=name, after=after):
                opened = {tab for tab in SECTION_TABS
                          if "checked" in a11y.states(program.find("check box", tab))}
                self.assertEqual(opened, after)
                shown = program.visible()
                for section, probe in probes.items():
                    self.assertEqual(probe in shown, section in after, probe)

    def test_close_hides_and_a_second_start_brings_it_back(self):
        # With a tray the close button hides the window; without one it would end the program.
        if shutil.which("trayer") is None:
            self.skipTest("trayer is not installed")
        tray = subprocess.Popen(["trayer", "--edge", "bottom", "--align", "right",
                                 "--widthtype", "request", "--height", "24"])
        try:
            a11y.wait_for(lambda: subprocess.run(["xdotool", "search", "--classname", "trayer"],
                                                 capture_output=True).returncode == 0,
                          what="the tray")
            program = self.start()
            self.assertTrue(program.mapped())
            a11y.click(program.find("push button", "Close"))
            a11y.wait_for(lambda: not program.mapped(), what="the window to hide")
            self.assertIsNone(program.process.poll(), "the program keeps running")
            second = subprocess.run([PROGRAM, "--virtual-mouse"], env=program.env, timeout=20)
            self.assertEqual(second.returncode, 0)
            a11y.wait_for(program.mapped, what="the window to come back")
        finally:
            tray.terminate()
            tray.wait()


class FactoryReset(MainWindowCase):
    def confirmation(self, program):
        return a11y.wait_for(lambda: next(iter(program.dialogs()), None),
                             what="the confirmation")

    def test_cancelled_sends_nothing_confirmed_sends_only_the_reset(self):
        first = self.start()
        first.terminate()
        path = os.path.join(first.config_folder(), "default0.psf")
        lines = [("ProfileName=Mine" if line.startswith("ProfileName=") else line)
                 for line in read_text(path).splitlines()]
        with open(path, "wb") as out:
            out.write(b"\xff\xfe" + ("\n".join(lines) + "\n").encode("utf-16-le"))

        program = self.start()
        before = program.settled_frames()
        a11y.click(program.find("push button", "Reset"))
        box = self.confirmation(program)
        a11y.click(a11y.find(box, "push button", "Cancel"))
        a11y.wait_for(lambda: not program.dialogs(), what="the confirmation to close")
        self.assertEqual(program.settled_frames(), before)

        a11y.click(program.find("push button", "Reset"))
        box = self.confirmation(program)
        a11y.click(a11y.find(box, "push button", "OK"))
        a11y.wait_for(lambda: not program.dialogs(), what="the progress to end")
        sent = program.settled_frames()[len(before):]
        self.assertEqual(len(sent), 1, sent)
        frame = bytes.fromhex(sent[0].replace(" ", ""))
        self.assertEqual((frame[2], frame[7]), (0x0F, 0xFF))
        program.find("page tab", "Mine")

        # The defaults are what the mouse holds: the next flush sends nothing.
        after_reset = program.settled_frames()
        a11y.click(program.find("push button", "Apply"))
        time.sleep(SETTLE)
        self.assertEqual(program.settled_frames(), after_reset)
        self.assertEqual(program.violations(), [])


class OnScreenDisplay(MainWindowCase):
    def test_a_dpi_press_shows_the_display_also_while_hidden(self):
        # The mouse starts at the second of its six levels; the press moves it to the third.
        program = self.start(script="10000 dpi-button\n")
        levels = [p.name for p in a11y.find_all(program.window, "check box")
                  if p.name.isdigit()]
        a11y.click(program.find("push button", "Minimise"))
        a11y.wait_for(lambda: not program.mapped(), what="the window to hide")

        def display():
            for window in program.dialogs():
                lines = [p.name for p in a11y.find_all(window, "label")]
                if lines:
                    return lines
            return None
        lines = a11y.wait_for(display, timeout=20, what="the on-screen display")
        shown = time.monotonic()
        # The default profile's rate is 500 Hz.
        self.assertEqual(lines, ["DPI-3", levels[2], "500Hz"])
        self.assertFalse(program.mapped(), "the main window stays hidden")
        a11y.wait_for(lambda: not program.dialogs(), timeout=5, what="the display to go")
        # Seen over the bus, which adds its own delay to both ends.
        gone = time.monotonic() - shown
        self.assertGreater(gone, 1.2)
        self.assertLess(gone, 2.0)


if __name__ == "__main__":
    tools, rest = a11y.tool_arguments("program", "ostrelctl")
    PROGRAM = tools.program
    OSTRELCTL = tools.ostrelctl
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
