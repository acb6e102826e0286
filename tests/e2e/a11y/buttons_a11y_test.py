#!/usr/bin/python3
"""The button page of the program on the virtual mouse, driven over the accessibility bus with
keys typed by xdotool: a function from a sub-menu, a fire key from its dialog and a recorded macro
bound through the macro selection. The virtual mouse's frame log is the witness of what was sent;
`ostrelctl frames` says what the edited profile file (and the library) must send from the one
held before.

Run inside a11y_session:
    buttons_a11y_test.py --program build/bin/ostrel --ostrelctl build/bin/ostrelctl"""
import glob
import json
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
DATA_FOLDER = "QuenbyData20231103B"
COMMAND_BUTTON = 0x04
COMMAND_MACRO = 0x0E
# The delayed save comes ten seconds after the last flush.
SAVE_WAIT = 14.0


def frame_command(line):
    """The command byte of a frame line ("TIME HEX" in the log, "HEX" from ostrelctl)."""
    return int(line.split()[-1].replace(" ", "")[4:6], 16)


def xdotool(*args):
    subprocess.run(["xdotool", *[str(a) for a in args]], check=True)


def snapshot(files):
    contents = {}
    for name in files:
        with open(name, "rb") as f:
            contents[name] = f.read()
    return contents


class Program:
    """The program on the virtual mouse in English, with a data folder and frame log of its
    own; ready once the start has sent and saved what it has."""

    def __init__(self):
        self.folder = tempfile.mkdtemp()
        self.log = os.path.join(self.folder, "frames.log")
        self.home = os.path.join(self.folder, "home")
        self.config = os.path.join(self.home, DATA_FOLDER, "config")
        os.makedirs(self.config)
        # The program's text files are UTF-16 little-endian with a byte-order mark.
        with open(os.path.join(self.config, "LanSetting.ini"), "wb") as f:
            f.write(b"\xff\xfe" + "[ChangeLanguage]\nLan=EN\n".encode("utf-16-le"))
        env = dict(os.environ, XDG_DATA_HOME=self.home, LANG="en_US.UTF-8", LC_ALL="en_US.UTF-8")
        self.process = subprocess.Popen([PROGRAM, "--virtual-mouse", "--frame-log", self.log],
                                        env=env)
        self.app = a11y.application("ostrel", pid=self.process.pid)
        self.window = a11y.wait_for(lambda: self.app.getChildAtIndex(0), what="the main window")
        a11y.wait_for(lambda: self.frames(), what="the first frames")
        a11y.wait_for(lambda: len(self.profile_files()) == 5, SAVE_WAIT,
                      "the five profile files")
        time.sleep(1.0)

    def frames(self):
        return a11y.logged_frames(self.log)

    def new_frames(self, since, settle=1.0):
        """The frames after the first `since`, once no new one came for `settle` seconds."""
        count = -1
        while count != len(self.frames()):
            count = len(self.frames())
            time.sleep(settle)
        return self.frames()[since:]

    def profile_files(self):
        return sorted(glob.glob(os.path.join(self.home, "**", "*.psf"), recursive=True))

    def library_file(self):
        return os.path.join(self.config, "MacroLibraryFile.mlf")

    def dialog(self):
        return a11y.wait_for(lambda: next(iter(a11y.find_all(self.app, "dialog")), None),
                             what="a dialog")

    def choose(self, button, *rows):
        """Opens the function menu of `button` (1-7) and clicks its rows in turn: a sub-menu's
        row after the one that opens it."""
        a11y.click(a11y.find(self.window, "combo box", f"Function of button {button}"))
        for row in rows:
            item = a11y.find(self.app, "menu item", row)
            # A sub-menu opens while the pointer rests on its row.
            x, y, w, h = a11y.extents(item)
            xdotool("mousemove", x + w // 2, y + h // 2)
            time.sleep(0.3)
            a11y.click(item)

    def terminate(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
        self.process.wait(a11y.TIMEOUT)

    def close(self):
        self.terminate()
        shutil.rmtree(self.folder, ignore_errors=True)


def ostrelctl(*args):
    return subprocess.run([OSTRELCTL, *args], check=True, capture_output=True, text=True).stdout


def expected_frames(held_bytes, profile_file, library=None):
    """What ostrelctl says a switch from the held file to the edited one sends."""
    held = tempfile.NamedTemporaryFile(suffix=".psf", delete=False)
    held.write(held_bytes)
    held.close()
    try:
        extra = ["--library", library] if library else []
        out = ostrelctl("frames", *extra, held.name, profile_file)
    finally:
        os.unlink(held.name)
    return [line.strip() for line in out.splitlines() if line.strip()]


class ButtonPage(unittest.TestCase):
    def setUp(self):
        if shutil.which("xdotool") is None:
            self.skipTest("xdotool is not installed")
        self.program = Program()
        self.addCleanup(self.program.close)
        self.held = snapshot(self.program.profile_files())

    def changed_profile(self):
        """The one profile file the delayed save changed."""
        def changed():
            now = snapshot(self.program.profile_files())
            names = [n for n in now if now[n] != self.held.get(n)]
            return names if len(names) == 1 else None
        return a11y.wait_for(changed, SAVE_WAIT, "the delayed save of one profile file")[0]

    def assert_frames_match_file(self, sent, library=None):
        name = self.changed_profile()
        expected = expected_frames(self.held[name], name, library)
        self.assertEqual([a11y.unsequenced(f) for f in sent],
                         [a11y.unsequenced(f) for f in expected])
        return name

    def test_office_copy_on_button_3_sends_one_button_report_of_the_edited_profile(self):
        before = len(self.program.frames())
        self.program.choose(3, "Office", "Copy")
        combo = a11y.find(self.program.window, "combo box", "Function of button 3")
        a11y.wait_for(lambda: combo.description == "Copy", what="the button to show Copy")
        sent = self.program.new_frames(before)
        self.assertEqual([frame_command(f) for f in sent], [COMMAND_BUTTON], sent)
        name = self.assert_frames_match_file(sent)
        buttons = json.loads(ostrelctl("profile", "dump", name))
        self.assertIn("Copy", json.dumps(buttons, ensure_ascii=False))

    def test_a_fire_key_typed_into_its_dialog_reaches_the_mouse(self):
        before = len(self.program.frames())
        self.program.choose(4, "Fire Key")
        dialog = self.program.dialog()
        a11y.find(dialog, "label", "Interval (ms)")
        time.sleep(0.3)
        # A letter is refused with a notice; its OK closes it and the field keeps its digits.
        xdotool("type", "--delay", "60", "4x")
        a11y.find(self.program.app, "label", "Please enter digits only.")
        notice = a11y.wait_for(lambda: next(
            (d for d in a11y.find_all(self.program.app, "dialog")
             if a11y.find_all(d, "label", "Please enter digits only.")), None),
            what="the notice's window")
        a11y.click(a11y.find(notice, "push button", "OK"))
        a11y.wait_for(lambda: len(a11y.find_all(self.program.app, "dialog")) == 1,
                      what="the notice to close")
        xdotool("type", "--delay", "60", "0")
        xdotool("key", "Tab")
        xdotool("type", "--delay", "60", "3")
        # The fields are read by their labels' names with what they hold as their values.
        a11y.wait_for(lambda: [l.description for l in a11y.find_all(dialog, "label")
                               if l.name in ("Interval (ms)", "Count") and l.description]
                      == ["40", "3"], what="the fields to show 40 and 3")
        a11y.click(a11y.find(dialog, "push button", "OK"))
        combo = a11y.find(self.program.window, "combo box", "Function of button 4")
        a11y.wait_for(lambda: combo.description == "Fire Key", what="the button to show Fire Key")
        sent = self.program.new_frames(before)
        self.assertEqual([frame_command(f) for f in sent], [COMMAND_BUTTON], sent)
        self.assert_frames_match_file(sent)

    def test_a_recorded_macro_bound_to_button_4_sends_its_packets_and_stays_after_sigterm(self):
        program = self.program
        a11y.click(a11y.find(program.window, "push button", "Macro Manager"))
        manager = program.dialog()
        a11y.click(a11y.find(manager, "push button", "New Macro"))
        a11y.find(program.app, "label", "Macro name:")
        time.sleep(0.3)
        xdotool("type", "--delay", "50", "m1")
        xdotool("key", "Return")
        a11y.wait_for(lambda: [r for r in a11y.find_all(manager, "list item")
                               if r.name == "m1"] or None, what="the new macro's row")
        a11y.click(a11y.find(manager, "check box", "Record"))
        a11y.wait_state(a11y.find(manager, "push button", "New Macro"), "sensitive",
                        present=False)
        time.sleep(0.3)
        xdotool("keydown", "a")
        time.sleep(0.1)
        xdotool("keyup", "a")
        time.sleep(0.2)
        a11y.click(a11y.find(manager, "check box", "Record"))
        a11y.wait_state(a11y.find(manager, "push button", "New Macro"), "sensitive")
        actions = [(row.name, row.description) for row in a11y.find(manager, "list", "Actions")]
        self.assertEqual(actions, [("A", "press"), ("A", "release")])
        a11y.click(a11y.find(manager, "push button", "Close Window"))
        a11y.wait_for(lambda: not a11y.find_all(program.app, "dialog"), what="the manager to close")
        time.sleep(1.0)

        before = len(program.frames())
        program.choose(4, "Macro")
        selection = program.dialog()
        self.assertEqual(selection.name, "Select Macro")
        row = a11y.find(selection, "list item", "m1")
        a11y.click(row)
        a11y.wait_state(row, "selected")
        a11y.click(a11y.find(selection, "push button", "OK"))
        combo = a11y.find(program.window, "combo box", "Function of button 4")
        a11y.wait_for(lambda: combo.description == "Macro-m1", what="the button to show the macro")
        sent = program.new_frames(before)
        commands = [frame_command(f) for f in sent]
        self.assertEqual(commands.count(COMMAND_BUTTON), 1, sent)
        self.assertGreater(commands.count(COMMAND_MACRO), 0, sent)
        self.assertEqual(len(commands), commands.count(COMMAND_BUTTON) + commands.count(COMMAND_MACRO))
        # Ended before the delayed save: the exit writes what is pending.
        program.terminate()
        name = self.assert_frames_match_file(sent, program.library_file())
        library = json.loads(ostrelctl("macro", "dump", program.library_file()))
        self.assertIn('"m1"', json.dumps(library, ensure_ascii=False))
        profile = json.dumps(json.loads(ostrelctl("profile", "dump", name)), ensure_ascii=False)
        self.assertIn("Macro-m1", profile)


if __name__ == "__main__":
    tools, rest = a11y.tool_arguments("program", "ostrelctl")
    PROGRAM = tools.program
    OSTRELCTL = tools.ostrelctl
    unittest.main(argv=[sys.argv[0], *rest])
