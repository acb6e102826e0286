#!/usr/bin/python3
"""The DPI and lighting pages of the program on the virtual mouse, driven over the accessibility
bus and the session's pointer. The virtual mouse's frame log is the witness of what was sent, and
`ostrelctl frames` says what the edited profile file must send from the one held before.

Run inside a11y_session:
    dpi_lighting_a11y_test.py --program build/bin/ostrel --ostrelctl build/bin/ostrelctl"""
import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ostrel_a11y as a11y  # noqa: E402

PROGRAM = None
OSTRELCTL = None
COMMAND_DPI_LEVELS = 0x05
COMMAND_LIGHTING = 0x08
# The delayed save comes ten seconds after the last flush.
SAVE_WAIT = 14.0


def frame_command(line):
    """The command byte of a frame line ("TIME HEX" in the log, "HEX" from ostrelctl)."""
    hex_bytes = line.split()[-1]
    return int(hex_bytes[4:6], 16)


class Program:
    def __init__(self):
        self.folder = tempfile.mkdtemp()
        self.log = os.path.join(self.folder, "frames.log")
        # A data folder of its own for each run.
        self.home = os.path.join(self.folder, "home")
        os.makedirs(self.home)
        self.process = subprocess.Popen([PROGRAM, "--virtual-mouse", "--frame-log", self.log],
                                        env=dict(os.environ, XDG_DATA_HOME=self.home))
        self.app = a11y.application("ostrel", pid=self.process.pid)
        self.window = a11y.wait_for(lambda: self.app.getChildAtIndex(0), what="the main window")
        a11y.wait_for(lambda: self.frames(), what="the first frames")
        a11y.wait_for(lambda: len(self.profile_files()) == 5, SAVE_WAIT,
                      "the five profile files")
        # The start sends and saves what it has; edits begin after that has settled.
        time.sleep(1.0)

    def frames(self):
        return a11y.logged_frames(self.log)

    def wait_frames(self, count):
        a11y.wait_for(lambda: len(self.frames()) >= count, what=f"{count} frames in the log")

    def new_frames(self, since, settle=1.0):
        """The frames after the first `since`, once no new one came for `settle` seconds."""
        count = -1
        while count != len(self.frames()):
            count = len(self.frames())
            time.sleep(settle)
        return self.frames()[since:]

    def profile_files(self):
        return sorted(glob.glob(os.path.join(self.home, "**", "*.psf"), recursive=True))

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
        self.process.wait(a11y.TIMEOUT)
        shutil.rmtree(self.folder, ignore_errors=True)


def snapshot(files):
    contents = {}
    for name in files:
        with open(name, "rb") as f:
            contents[name] = f.read()
    return contents


def expected_frames(held_bytes, profile_file):
    """What ostrelctl says a switch from the held file to the edited one sends."""
    held = tempfile.NamedTemporaryFile(suffix=".psf", delete=False)
    held.write(held_bytes)
    held.close()
    try:
        out = subprocess.run([OSTRELCTL, "frames", held.name, profile_file], check=True,
                             capture_output=True, text=True).stdout
    finally:
        os.unlink(held.name)
    return [line.strip() for line in out.splitlines() if line.strip()]


def xdotool(*args):
    subprocess.run(["xdotool", *[str(a) for a in args]], check=True)


class DpiAndLighting(unittest.TestCase):
    def setUp(self):
        self.program = Program()
        self.addCleanup(self.program.close)
        self.window = self.program.window
        self.held = snapshot(self.program.profile_files())
        self.assertTrue(self.held, "the profile files exist after the start")

    def changed_profile(self):
        """The one profile file the delayed save changed."""
        def changed():
            now = snapshot(self.program.profile_files())
            names = [n for n in now if now[n] != self.held.get(n)]
            return names if len(names) == 1 else None
        return a11y.wait_for(changed, SAVE_WAIT, "the delayed save of one profile file")[0]

    def assert_frames_match_file(self, sent, command):
        self.assertEqual([frame_command(f) for f in sent], [command], sent)
        name = self.changed_profile()
        expected = expected_frames(self.held[name], name)
        self.assertEqual([a11y.unsequenced(f) for f in sent], [a11y.unsequenced(f) for f in expected])

    def test_switching_level_2_off_sends_one_dpi_frame_of_the_edited_profile(self):
        box = a11y.find(self.window, "check box", "DPI level on 2")
        a11y.wait_state(box, "checked")
        before = len(self.program.frames())
        a11y.click(box)
        self.program.wait_frames(before + 1)
        self.assert_frames_match_file(self.program.new_frames(before), COMMAND_DPI_LEVELS)

    def test_a_dragged_slider_sends_only_after_its_release(self):
        slider = a11y.find(self.window, "slider", "DPI of level 3")
        x, y, width, height = a11y.extents(slider)
        start = a11y.value(slider)
        before = len(self.program.frames())
        xdotool("mousemove", x + width // 2, y + height // 2)
        xdotool("mousedown", 1)
        for step in range(1, 6):
            xdotool("mousemove", x + width // 2, y + height // 2 - step * height // 12)
            time.sleep(0.1)
        time.sleep(1.0)
        self.assertEqual(self.program.frames()[before:], [], "nothing while the thumb moves")
        xdotool("mouseup", 1)
        a11y.wait_for(lambda: a11y.value(slider) != start, what="the slider's new value")
        self.assert_frames_match_file(self.program.new_frames(before), COMMAND_DPI_LEVELS)

    def test_effect_2_and_a_colour_slot_send_the_lighting_of_the_edited_profile(self):
        effect = a11y.find(self.window, "combo box", "Wave")
        before = len(self.program.frames())
        a11y.click(effect)
        row = a11y.wait_for(
            lambda: next((p for p in a11y.find_all(self.program.app) if p.name == "Breathing"),
                         None),
            what="the effect list's row of effect 2")
        a11y.click(row)
        self.program.wait_frames(before + 1)
        # Past the double-click time of the row's click, so the slot's click is a click of its
        # own; the slot toggles once it has waited for no second one.
        time.sleep(1.0)
        a11y.click(a11y.find(self.window, "check box", "Lighting color 2"))
        self.program.wait_frames(before + 2)
        sent = self.program.new_frames(before)
        self.assertEqual(set(frame_command(f) for f in sent), {COMMAND_LIGHTING}, sent)
        name = self.changed_profile()
        expected = expected_frames(self.held[name], name)
        # The effect and the slot go in two flushes; the last is the lighting the file holds.
        self.assertEqual([frame_command(f) for f in expected], [COMMAND_LIGHTING])
        self.assertEqual(a11y.unsequenced(sent[-1]), a11y.unsequenced(expected[-1]))


if __name__ == "__main__":
    tools, rest = a11y.tool_arguments("program", "ostrelctl")
    PROGRAM = tools.program
    OSTRELCTL = tools.ostrelctl
    unittest.main(argv=[sys.argv[0]] + rest)
