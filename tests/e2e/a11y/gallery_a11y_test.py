#!/usr/bin/python3
"""The toolkit's windows as assistive technology sees them: the gallery's sheets on a real X
server, read and driven over the accessibility bus. What the dialog heard (the gallery prints
every event of its controls) is the witness that an action went the way of a real click or drag.

Run inside a11y_session: gallery_a11y_test.py --gallery build/bin/ostrel_gallery"""
import os
import subprocess
import sys
import threading
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ostrel_a11y as a11y  # noqa: E402

GALLERY = None
TITLE = "Tessel-12 Gaming mouse"


class Gallery:
    """The gallery on one page, with the events its controls report as they come."""

    def __init__(self, page):
        self.process = subprocess.Popen([GALLERY, "--page", page], stdout=subprocess.PIPE,
                                        text=True)
        self.lines = []
        self.lock = threading.Lock()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        self.app = a11y.application("ostrel_gallery", pid=self.process.pid)
        self.window = a11y.find(self.app, "dialog", TITLE)

    def _read(self):
        for line in self.process.stdout:
            with self.lock:
                self.lines.append(line.split())

    def events(self):
        """(control id, event name, arguments) of every event so far, from the gallery's lines
        "event <id> <Name> <argument>..."."""
        with self.lock:
            return [(int(line[1]), line[2], tuple(int(n) for n in line[3:]))
                    for line in self.lines if len(line) >= 3 and line[0] == "event"]

    def wait_event(self, control, name):
        a11y.wait_for(lambda: any(i == control and n == name for i, n, _ in self.events()),
                      what=f"event {control} {name}")

    def result(self, timeout=a11y.TIMEOUT):
        self.process.wait(timeout)
        self.reader.join(timeout)
        with self.lock:
            return [line for line in self.lines if line and line[0] == "result"]

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
        self.process.wait(a11y.TIMEOUT)
        self.process.stdout.close()


def parts(window):
    """Every part under the window, list rows and popups included."""
    return a11y.find_all(window)


class ButtonsSheet(unittest.TestCase):
    def setUp(self):
        self.gallery = Gallery("buttons")
        self.window = self.gallery.window

    def tearDown(self):
        self.gallery.close()

    def test_window_is_a_dialog_named_by_its_title_with_every_control_named(self):
        self.assertEqual(a11y.role_name(self.window), "dialog")
        self.assertEqual(self.window.name, TITLE)
        unnamed = [a11y.describe(p) for p in parts(self.window) if not p.name]
        self.assertEqual(unnamed, [])

    def test_roles_and_states_follow_the_controls(self):
        cases = [
            # role, name, states it has, states it lacks
            ("push button", "Normal", {"sensitive", "showing"}, set()),
            ("push button", "Disabled", set(), {"sensitive", "enabled"}),
            ("check box", "Captioned", {"checked"}, set()),
            ("check box", "Hover", set(), {"checked"}),
            ("radio button", "Radio 2", {"checked"}, set()),
            ("radio button", "Radio 3", set(), {"checked"}),
            ("check box", "400", {"checked"}, set()),
            ("check box", "2000", set(), {"checked"}),
            ("check box", "Colour slot 2", {"checked"}, set()),
            ("push button", "Swatch 1", {"sensitive"}, set()),
            ("combo box", "1000 Hz", {"sensitive"}, {"expanded"}),
            ("combo box", "Open", {"expanded"}, set()),
            ("link", "Normal link", {"sensitive"}, set()),
            ("dial", "Power dial 1", {"sensitive"}, set()),
        ]
        for role, name, has, lacks in cases:
            with self.subTest(role=role, name=name):
                part = a11y.find(self.window, role, name)
                states = a11y.states(part)
                self.assertTrue(has <= states, a11y.describe(part))
                self.assertFalse(lacks & states, a11y.describe(part))

    def test_parts_lie_on_the_screen_where_the_window_finds_them(self):
        wx, wy, ww, wh = a11y.extents(self.window)
        component = self.window.queryComponent()
        for part in parts(self.window):
            with self.subTest(part=a11y.describe(part)):
                x, y, w, h = a11y.extents(part)
                self.assertTrue(w > 0 and h > 0)
                self.assertTrue(wx <= x and y >= wy and x + w <= wx + ww and y + h <= wy + wh)
                if a11y.role_name(part) != "dial":
                    hit = component.getAccessibleAtPoint(x + w // 2, y + h // 2,
                                                         a11y.pyatspi.DESKTOP_COORDS)
                    self.assertEqual(a11y.describe(hit), a11y.describe(part))

    def test_check_box_action_toggles_it_like_a_click_each_time(self):
        box = a11y.find(self.window, "check box", "Normal")
        self.assertEqual(a11y.actions(box), ["Toggle"])
        clicks = len(self.gallery.events())
        a11y.click(box)
        a11y.wait_state(box, "checked")
        # Right away a second time: two actions are two clicks, never a double click.
        a11y.click(box)
        a11y.wait_state(box, "checked", present=False)
        a11y.wait_for(lambda: [n for _, n, _ in self.gallery.events()[clicks:]
                               ].count("Click") == 2, what="two clicks reported")

    def test_listeners_hear_of_the_changes_an_action_makes(self):
        events = a11y.Events("object:state-changed:checked")
        try:
            box = a11y.find(self.window, "check box", "Hover")
            a11y.click(box)
            events.wait(lambda kind, role, name, on: role == "check box" and name == "Hover"
                        and on == 1, what="the check box announced as checked")
            a11y.wait_state(box, "checked")
        finally:
            events.close()

    def test_radio_action_moves_the_selection_of_its_group(self):
        first = a11y.find(self.window, "radio button", "Radio 1")
        second = a11y.find(self.window, "radio button", "Radio 2")
        a11y.click(first)
        a11y.wait_state(first, "checked")
        a11y.wait_state(second, "checked", present=False)
        a11y.click(second)
        a11y.wait_state(second, "checked")
        a11y.wait_state(first, "checked", present=False)

    def test_dpi_level_action_puts_the_levels_up_to_it_in_use(self):
        a11y.click(a11y.find(self.window, "check box", "2400"))
        a11y.wait_state(a11y.find(self.window, "check box", "2400"), "checked")
        self.assertIn("checked", a11y.states(a11y.find(self.window, "check box", "2000")))
        self.assertNotIn("checked", a11y.states(a11y.find(self.window, "check box", "2800")))

    def test_disabled_button_offers_no_action(self):
        self.assertEqual(a11y.actions(a11y.find(self.window, "push button", "Disabled")), [])


class ValuesSheet(unittest.TestCase):
    def setUp(self):
        self.gallery = Gallery("values")
        self.window = self.gallery.window

    def tearDown(self):
        self.gallery.close()

    def test_slider_value_is_set_by_a_drag_of_its_thumb(self):
        slider = a11y.find(self.window, "slider", "Slider 2")
        value = slider.queryValue()
        self.assertEqual((value.currentValue, value.minimumValue, value.maximumValue),
                         (2, 0, 4))
        a11y.set_value(slider, 4)
        a11y.wait_value(slider, 4)
        # The dialog heard the drag reach step 4 and the release, as from the mouse.
        drags = [(i, args) for i, n, args in self.gallery.events() if n == "Change"]
        self.assertTrue(any(args == (4,) for _, args in drags), drags)
        self.gallery.wait_event(drags[-1][0], "Click")
        a11y.set_value(slider, -7)
        a11y.wait_value(slider, 0)

    def test_vertical_slider_and_scroll_bar_take_a_new_value(self):
        for name, role, new_value, maximum in [("Gauge 1", "slider", 30, 49),
                                               ("Scroll bar 2", "scroll bar", 20, 30)]:
            with self.subTest(name=name):
                part = a11y.find(self.window, role, name)
                self.assertEqual(part.queryValue().maximumValue, maximum)
                a11y.set_value(part, new_value)
                a11y.wait_value(part, new_value)

    def test_gauges_show_their_values(self):
        battery = a11y.find(self.window, "progress bar", "Battery 2")
        self.assertEqual((a11y.value(battery), battery.queryValue().maximumValue), (50, 100))
        self.assertEqual(a11y.value(a11y.find(self.window, "progress bar", "Gauge 6")), 24)

    def test_list_rows_are_items_and_their_action_selects(self):
        library = a11y.find(self.window, "list", "Macro library")
        rows = [row.name for row in library]
        self.assertEqual(rows, ["Games", "Burst fire", "Strategy", "Copy and paste"])
        burst = a11y.find(library, "list item", "Burst fire")
        self.assertIn("selected", a11y.states(burst))
        self.assertIn("expanded", a11y.states(a11y.find(library, "list item", "Games")))
        copy = a11y.find(library, "list item", "Copy and paste")
        a11y.click(copy)
        a11y.wait_state(copy, "selected")
        a11y.wait_state(burst, "selected", present=False)

    def test_profile_tab_action_selects_it(self):
        normal = a11y.find(self.window, "page tab", "Normal")
        selected = a11y.find(self.window, "page tab", "Selected")
        self.assertIn("selected", a11y.states(selected))
        a11y.click(normal)
        a11y.wait_state(normal, "selected")
        a11y.wait_state(selected, "selected", present=False)


class PopupSheet(unittest.TestCase):
    def test_combo_opens_its_menu_and_an_item_chooses(self):
        gallery = Gallery("popup")
        try:
            combo = a11y.find(gallery.window, "combo box", "Left click")
            self.assertEqual(a11y.actions(combo), ["ShowMenu"])
            a11y.click(combo)
            menu = a11y.find(gallery.window, "popup menu")
            self.assertEqual(a11y.describe(menu.parent), a11y.describe(gallery.window))
            self.assertEqual(menu.getIndexInParent(), gallery.window.childCount - 1)
            a11y.wait_state(combo, "expanded")
            items = [(a11y.role_name(p), p.name) for p in menu]
            self.assertEqual(items[:5], [("menu item", "Left click"), ("menu item", "Right click"),
                                         ("menu item", "Middle click"), ("separator", ""),
                                         ("menu item", "DPI")])
            a11y.click(a11y.find(menu, "menu item", "Middle click"))
            a11y.wait_for(lambda: combo.name == "Middle click", what="the combo's new value")
            a11y.wait_for(lambda: not a11y.find_all(gallery.window, "popup menu"),
                          what="the menu to close")
        finally:
            gallery.close()


class MessageBox(unittest.TestCase):
    def test_message_and_buttons_and_ok_ends_it(self):
        gallery = Gallery("attention")
        try:
            window = gallery.window
            a11y.find(window, "label", "The mouse is not connected.")
            a11y.find(window, "push button", "Close Window")
            a11y.click(a11y.find(window, "push button", "OK"))
            self.assertEqual(gallery.result(), [["result", "ok"]])
        finally:
            gallery.close()


if __name__ == "__main__":
    tools, rest = a11y.tool_arguments("gallery")
    GALLERY = tools.gallery
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
