#!/usr/bin/python3
"""The profile name dialogs in the program on a real X server: rename from a profile tab's
action menu with a name typed by xdotool, add with a name set over the accessibility bus; the tab
and the slot file after the program's end are the witnesses.

Run inside a11y_session: profile_name_a11y_test.py --program build/bin/ostrel"""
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
TITLE = "Tessel-12 Gaming mouse"
# Language entries 92, 141, 144 and 4 of the English file.
RENAME, ADD_LABEL, RENAME_LABEL, OK = ("Rename", "Name of the new profile:",
                                       "New name of the profile:", "OK")


def xdotool(*args):
    subprocess.run(["xdotool", *[str(a) for a in args]], check=True)


def field_text(field):
    return field.queryText().getText(0, -1)


class ProfileNames(unittest.TestCase):
    def setUp(self):
        if shutil.which("xdotool") is None:
            self.skipTest("xdotool is not installed")
        self.folder = tempfile.mkdtemp()
        self.process = subprocess.Popen([PROGRAM, "--virtual-mouse", "--frame-log",
                                         os.path.join(self.folder, "frames.log")])
        self.app = a11y.application("ostrel", pid=self.process.pid)
        self.window = a11y.find(self.app, "frame", TITLE)

    def tearDown(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(10)

    def end_program(self):
        self.process.terminate()
        self.assertEqual(self.process.wait(10), 0)

    def slot_lines(self, slot):
        for folder, _, files in os.walk(os.environ["HOME"]):
            if f"default{slot}.psf" in files:
                with open(os.path.join(folder, f"default{slot}.psf"), "rb") as f:
                    return f.read().decode("utf-16").split("\n")
        raise FileNotFoundError(f"default{slot}.psf")

    def test_rename_from_the_tab_menu_takes_a_typed_lower_case_name(self):
        tab = a11y.find(self.window, "page tab", "Profile 1")
        x, y, width, height = a11y.extents(tab)
        xdotool("mousemove", x + width // 2, y + height // 2)
        xdotool("click", 3)
        a11y.click(a11y.find(self.app, "menu item", RENAME))

        field = a11y.find(self.app, "text", RENAME_LABEL)
        self.assertEqual(field_text(field), "Profile 1", "the box starts with the name")
        self.assertIn("editable", a11y.states(field))
        time.sleep(0.3)
        xdotool("key", "--delay", "30", "End", *["BackSpace"] * 12)
        a11y.wait_for(lambda: field_text(field) == "", what="the emptied box")
        xdotool("type", "--delay", "50", "my mouse")
        a11y.wait_for(lambda: field_text(field) == "my mouse", what="the typed name")
        xdotool("key", "Return")

        a11y.find(self.window, "page tab", "my mouse")
        self.end_program()
        self.assertIn("ProfileName=my mouse", self.slot_lines(0))

    def test_add_takes_a_name_set_over_the_bus(self):
        a11y.click(a11y.find(self.window, "push button", "Add Profile"))
        field = a11y.find(self.app, "text", ADD_LABEL)
        self.assertEqual(field_text(field), "", "the add box starts empty")
        name = "zo\u00eb \u914d\u7f6e"
        field.queryEditableText().setTextContents(name)
        a11y.wait_for(lambda: field_text(field) == name, what="the name set over the bus")
        dialog = field.parent
        a11y.click(next(c for c in dialog if c.getRoleName() == "push button" and c.name == OK))

        a11y.find(self.window, "page tab", name)
        self.end_program()
        # A fresh program shows slots 0-2; the added one is slot 3.
        self.assertIn("ProfileName=" + name, self.slot_lines(3))


if __name__ == "__main__":
    tools, rest = a11y.tool_arguments("program")
    PROGRAM = tools.program
    unittest.main(argv=[sys.argv[0]] + rest)
