#!/usr/bin/python3
"""ostrelctl beside the running program on the virtual mouse: its requests go to the program,
which carries them out as its window would; the window (over the accessibility bus), the frame
log and the saved files are the witnesses.

Run inside a11y_session:
    ostrelctl_a11y_test.py --program build/bin/ostrel --ostrelctl build/bin/ostrelctl"""
import json
import os
import shutil
import subprocess
import sys
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ostrel_a11y as a11y  # noqa: E402
import main_window_a11y_test as main_window  # noqa: E402

OSTRELCTL = None
PROFILE_TABS = ["Profile 1", "Profile 2", "Profile 3"]


def sequence_numbers(frames):
    return [int(frame[8:10], 16) for frame in frames]


def command_of(frame):
    return frame[4:6].lower()


class OstrelctlBesideTheProgram(main_window.MainWindowCase):
    def ostrelctl(self, program, *arguments):
        return subprocess.run([OSTRELCTL, *arguments], env=program.env, capture_output=True,
                              text=True, timeout=60)

    def assert_one_sequence_without_violations(self, program, since=0):
        """The frames of this run of the program (the log's lines from `since`)."""
        frames = program.settled_frames()[since:]
        self.assertEqual(program.violations(), [])
        numbers = sequence_numbers(frames)
        # One sender: every frame takes the next number (from 1, wrapping after 255).
        for before, after in zip(numbers, numbers[1:]):
            self.assertEqual(after, before % 255 + 1, numbers)
        return frames

    def selected_tab(self, program):
        return [name for name in PROFILE_TABS
                if "selected" in a11y.states(program.find("page tab", name))]

    def test_a_switch_from_ostrelctl_shows_in_the_window(self):
        program = self.start()
        run = self.ostrelctl(program, "profile", "switch", "1")
        self.assertEqual((run.returncode, run.stdout, run.stderr), (0, "", ""))
        a11y.wait_state(program.find("page tab", "Profile 2"), "selected")
        self.assertEqual(self.selected_tab(program), ["Profile 2"])
        listed = json.loads(self.ostrelctl(program, "profile", "list", "--json").stdout)
        self.assertEqual(listed["current"], 1)
        self.assert_one_sequence_without_violations(program)
        # The delayed save (or the exit's) writes what the window shows.
        self.assertEqual(program.terminate(), 0)
        self.assertEqual(program.setting("CurrentProfile"), "1")

    def test_a_burst_from_five_processes_leaves_one_consistent_state(self):
        first = self.start()
        self.assertEqual(first.terminate(), 0)
        first_run = len(first.frames())
        # Slot 2 differs from the others in its enabled DPI levels, so switches send frames too.
        path = os.path.join(first.config_folder(), "default2.psf")
        lines = [("DPIOffOnFlagValue=7" if line.startswith("DPIOffOnFlagValue=") else line)
                 for line in main_window.read_text(path).splitlines()]
        with open(path, "wb") as out:
            out.write(b"\xff\xfe" + ("\n".join(lines) + "\n").encode("utf-16-le"))

        program = self.start()
        held = os.path.join(self.home, "held.psf")
        shutil.copyfile(os.path.join(program.config_folder(), "default0.psf"), held)
        before = len(program.settled_frames()) - first_run
        commands = [["profile", "switch", "0"], ["dpi", "level", "1"], ["profile", "switch", "2"],
                    ["dpi", "set", "1", "900"], ["dpi", "level", "3"], ["profile", "switch", "1"],
                    ["dpi", "set", "2", "2500"], ["dpi", "level", "2"],
                    ["profile", "switch", "2"], ["dpi", "set", "3", "5000"]]
        failures = []

        def run_ten(worker):
            for n in range(10):
                # Some pause between their requests, so that flushes fall between them.
                time.sleep(0.01 * worker)
                arguments = commands[(worker * 3 + n) % len(commands)]
                run = self.ostrelctl(program, *arguments)
                if run.returncode != 0:
                    failures.append((arguments, run.returncode, run.stderr))

        workers = [threading.Thread(target=run_ten, args=(w,)) for w in range(5)]
        for worker in workers:
            worker.start()
        for worker in workers:
            worker.join()
        self.assertEqual(failures, [])
        frames = self.assert_one_sequence_without_violations(program, since=first_run)
        self.assertGreater(len(frames), before + 1, "the burst reached the mouse in flushes")

        # The window, the program's answer and the saved files agree on the current profile.
        listed = json.loads(self.ostrelctl(program, "profile", "list", "--json").stdout)
        current = listed["current"]
        self.assertEqual(self.selected_tab(program), [PROFILE_TABS[current]])
        self.assertEqual(program.terminate(), 0)
        self.assertEqual(program.setting("CurrentProfile"), str(current))
        # What the mouse holds last of each block is what a switch from the factory profile to
        # the saved current profile sends.
        saved = os.path.join(program.config_folder(), "default%d.psf" % current)
        expected = subprocess.run([OSTRELCTL, "frames", held, saved], capture_output=True,
                                  text=True, check=True).stdout.split()
        for frame in expected:
            last = [f for f in frames if command_of(f) == command_of(frame)][-1]
            self.assertEqual(a11y.unsequenced(last), a11y.unsequenced(frame))


if __name__ == "__main__":
    tools, rest = a11y.tool_arguments("program", "ostrelctl")
    main_window.PROGRAM = tools.program
    main_window.OSTRELCTL = tools.ostrelctl
    OSTRELCTL = tools.ostrelctl
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
