#!/usr/bin/python3
"""The macro manager in the real program on a real X server: opened from the main window, a
macro made and recorded from keys typed with xdotool, its actions read over the accessibility
bus, and the library file written when the manager closes.

Run inside a11y_session: macro_manager_a11y_test.py --program build/bin/ostrel"""
import os
import shutil
import signal
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ostrel_a11y as a11y  # noqa: E402

PROGRAM = None
DATA_FOLDER = "QuenbyData20231103B"


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


class MacroManager(unittest.TestCase):
    def setUp(self):
        if shutil.which("xdotool") is None:
            self.skipTest("xdotool is not installed")
        data_home = os.environ.get("XDG_DATA_HOME", os.path.expanduser("~/.local/share"))
        self.config = os.path.join(data_home, DATA_FOLDER, "config")
        os.makedirs(self.config, exist_ok=True)
        # The program's text files are UTF-16 little-endian with a byte-order mark.
        with open(os.path.join(self.config, "LanSetting.ini"), "wb") as f:
            f.write(b"\xff\xfe" + "[ChangeLanguage]\nLan=EN\n".encode("utf-16-le"))
        env = dict(os.environ, LANG="en_US.UTF-8", LC_ALL="en_US.UTF-8")
        self.process = subprocess.Popen([PROGRAM, "--virtual-mouse"], env=env)
        self.app = a11y.application("ostrel", pid=self.process.pid)

    def tearDown(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
        self.process.wait(a11y.TIMEOUT)

    def test_record_keys_with_delays(self):
        opener = a11y.find(self.app, "push button", "Macro Manager")
        a11y.click(opener)
        manager = a11y.find(self.app, "dialog", None)
        a11y.wait_for(lambda: any(a.name == "New Macro" for a in a11y.find_all(
            self.app, "push button")), what="the manager's buttons")
        new_macro = a11y.find(self.app, "push button", "New Macro")
        a11y.click(new_macro)
        # The name dialog: type the name, Enter confirms.
        a11y.find(self.app, "label", "Macro name:")
        time.sleep(0.3)
        xdotool("type", "--delay", "50", "m1")
        xdotool("key", "Return")
        rows = a11y.wait_for(lambda: [r for r in a11y.find_all(self.app, "list item")
                                      if r.name.lower() == "m1"] or None,
                             what="the new macro's row")
        self.assertTrue(rows)

        delays = a11y.find(self.app, "check box", "Record delays")
        a11y.click(delays)
        record = a11y.find(self.app, "check box", "Record")
        a11y.click(record)
        a11y.wait_state(a11y.find(self.app, "push button", "New Macro"), "sensitive",
                        present=False)
        time.sleep(0.3)
        xdotool("keydown", "a")
        time.sleep(0.3)
        xdotool("keyup", "a")
        time.sleep(0.2)
        # A key held past the desktop's repeat delay (660 ms) repeats its press: the recording
        # keeps the first press and the release only.
        xdotool("keydown", "b")
        time.sleep(1.2)
        xdotool("keyup", "b")
        time.sleep(0.2)
        a11y.click(a11y.find(self.app, "check box", "Record"))
        a11y.wait_state(a11y.find(self.app, "push button", "New Macro"), "sensitive")

        actions = a11y.find(self.app, "list", "Actions")
        listed = [(row.name, row.description) for row in actions]
        self.assertGreaterEqual(len(listed), 5, listed)
        self.assertEqual(listed[0], ("A", "press"), listed)
        self.assertEqual(listed[2], ("A", "release"), listed)
        delay = int("".join(ch for ch in listed[1][0] if ch.isdigit()))
        self.assertTrue(250 <= delay <= 450, listed)
        b_rows = [entry for entry in listed if entry[0] == "B"]
        self.assertEqual(b_rows, [("B", "press"), ("B", "release")], listed)

        a11y.click(a11y.find(manager, "push button", "Close Window"))
        library = os.path.join(self.config, "MacroLibraryFile.mlf")
        a11y.wait_for(lambda: os.path.exists(library), what="the library file")
        with open(library, "rb") as f:
            text = f.read().decode("utf-16")
        self.assertIn("macroitemname=m1", text.lower())
        self.assertIn("macroactionnum=7", text.lower())


if __name__ == "__main__":
    tools, rest = a11y.tool_arguments("program")
    PROGRAM = tools.program
    unittest.main(argv=[sys.argv[0], *rest])
