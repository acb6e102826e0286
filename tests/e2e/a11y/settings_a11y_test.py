#!/usr/bin/python3
"""The performance and power settings as assistive technology drives them: the program on the
virtual mouse, its controls used over the accessibility bus, the virtual mouse's frame log as the
witness of what reached the mouse.

Run inside a11y_session:
  settings_a11y_test.py --program build/bin/ostrel --control build/bin/ostrelctl"""
import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ostrel_a11y as a11y  # noqa: E402

PROGRAM = None
CONTROL = None
TITLE = "Tessel-12 Gaming mouse"
COMMAND = 2   # byte of the frame that names its command
PAYLOAD = 7   # first byte of the frame's data
POLLING_RATE, DEBOUNCE, POWER, MOTION_WAKEUP = 0x07, 0x0A, 0x0B, 0x0C
# The header's section tabs, in their order.
# The section tabs by their captions (language entries 410-415 of the English file).
TAB_POLLING_RATE, TAB_DEBOUNCE = "Polling Rate", "Debounce"


class Program:
    def __init__(self):
        self.folder = tempfile.mkdtemp()
        self.log = os.path.join(self.folder, "frames.log")
        self.process = subprocess.Popen([PROGRAM, "--virtual-mouse", "--frame-log", self.log])
        self.app = a11y.application("ostrel", pid=self.process.pid)
        self.window = a11y.find(self.app, "frame", TITLE)

    def frames(self):
        """Every frame the mouse received so far, as bytes."""
        return [bytes.fromhex(frame) for frame in a11y.logged_frames(self.log)]

    def sent_by(self, action, settle=1.0):
        """The frames `action` makes the program send, once it has settled."""
        before = len(self.frames())
        action()
        time.sleep(settle)
        return self.frames()[before:]

    def open_section(self, caption):
        tab = a11y.find(self.window, "check box", caption)
        if "checked" not in a11y.states(tab):
            a11y.click(tab)

    def slot_file(self, slot):
        for folder, _, files in os.walk(os.environ["HOME"]):
            if f"default{slot}.psf" in files:
                return os.path.join(folder, f"default{slot}.psf")
        raise FileNotFoundError(f"default{slot}.psf")

    def close(self):
        self.process.terminate()
        self.process.wait(10)


class SettingsTest(unittest.TestCase):
    def setUp(self):
        self.program = Program()
        # The first status query and its answers.
        time.sleep(1.5)

    def tearDown(self):
        self.program.close()

    def commands(self, frames):
        return [frame[COMMAND] for frame in frames]

    def test_the_500_hz_button_sends_one_polling_rate_frame(self):
        self.program.open_section(TAB_POLLING_RATE)
        # 500 Hz is the default: the mouse holds another rate first.
        fastest = a11y.find(self.program.window, "radio button", "1000 Hz")
        sent = self.program.sent_by(lambda: a11y.click(fastest))
        self.assertEqual(self.commands(sent), [POLLING_RATE])
        self.assertEqual(sent[0][PAYLOAD], 1, "an interval of 1 ms")
        radio = a11y.find(self.program.window, "radio button", "500 Hz")
        sent = self.program.sent_by(lambda: a11y.click(radio))
        self.assertEqual(self.commands(sent), [POLLING_RATE])
        self.assertEqual(sent[0][PAYLOAD], 2, "an interval of 2 ms")
        self.assertIn("checked", a11y.states(radio))

    def test_the_debounce_release_sends_the_debounce(self):
        self.program.open_section(TAB_DEBOUNCE)
        slider = a11y.find(self.program.window, "slider", "Button debounce")
        sent = self.program.sent_by(lambda: a11y.set_value(slider, 10))
        self.assertEqual(self.commands(sent), [DEBOUNCE])
        self.assertEqual(sent[0][PAYLOAD], 20)

    def test_the_power_switches_send_the_power_and_motion_frames(self):
        dial = a11y.find(self.program.window, "dial", "Power-down time")
        self.assertEqual(self.commands(self.program.sent_by(lambda: a11y.set_value(dial, 8))),
                         [POWER])
        a11y.find(self.program.window, "label", "Auto sleep (8 min)")
        light = a11y.find(self.program.window, "check box", "Moving light")
        self.assertEqual(self.commands(self.program.sent_by(lambda: a11y.click(light))), [POWER])
        wake = a11y.find(self.program.window, "check box", "Motion wake-up")
        self.assertEqual(self.commands(self.program.sent_by(lambda: a11y.click(wake))),
                         [MOTION_WAKEUP])

    def test_switching_from_the_profile_list_sends_what_the_switch_would(self):
        # The current profile differs from the next one by its rate, kept by the delayed save.
        self.program.open_section(TAB_POLLING_RATE)
        fastest = a11y.find(self.program.window, "radio button", "1000 Hz")
        self.program.sent_by(lambda: a11y.click(fastest), settle=11)
        expected = subprocess.run([CONTROL, "frames", self.program.slot_file(0),
                                   self.program.slot_file(1)], capture_output=True, text=True,
                                  check=True).stdout.split()
        self.assertTrue(expected, "the two profiles differ")
        button = a11y.find(self.program.window, "push button", "Profiles")
        a11y.click(button)
        row = a11y.find(self.program.app, "menu item", "Profile 2")

        sent = self.program.sent_by(lambda: a11y.click(row))
        self.assertEqual([a11y.unsequenced(f.hex()) for f in sent],
                         [a11y.unsequenced(f) for f in expected])
        label = a11y.find(self.program.window, "page tab", "Profile 2")
        self.assertIn("selected", a11y.states(label))


if __name__ == "__main__":
    tools, rest = a11y.tool_arguments("program", "control")
    PROGRAM = tools.program
    CONTROL = tools.control
    unittest.main(argv=[sys.argv[0]] + rest)
