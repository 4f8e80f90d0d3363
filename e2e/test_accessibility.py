#!/usr/bin/python3
"""End-to-end tests of what a screen reader meets in the built programs, through the accessibility bus: the
strips and which of their buttons are available, the verse label's announcements, the about window's picture.
Usage: test_accessibility.py <build-dir> [unittest options]."""
import pathlib
import sys
import time
import unittest
import wave

import pyatspi
from gi.repository import GLib

import harness
from harness import Program, cue_texts, wait_for

BUILD = None
DESKTOP = None
EDITION = "Orvanta"
MAIN = ABOUT = STRIP = None  # the windows' fixed texts and the strip's spoken names, by their constant names


def setUpModule():
    global DESKTOP, MAIN, ABOUT, STRIP
    harness.load_texts(BUILD)
    MAIN, ABOUT, STRIP = (harness.window_texts(w) for w in ("recitation", "about", "strip"))
    DESKTOP = harness.Desktop()


def tearDownModule():
    DESKTOP.close()


def write_recording(program, seconds):
    """Puts a silent recording of this length in the program's folder, under the edition's recording name."""
    name = next(e["recording"] for e in harness.TEXTS["editions"] if e["name"] == program.edition)
    rate = 22050
    with wave.open(str(program.folder / name), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(bytes(2 * int(rate * seconds)))


def states(node):
    node.clear_cache()
    return node.getState()


def available(strip):
    """The names of the strip's buttons that a screen reader offers as usable, left to right."""
    buttons = [strip.getChildAtIndex(i) for i in range(strip.childCount)]
    return [b.name for b in buttons if states(b).contains(pyatspi.STATE_SENSITIVE)]


def pump(seconds, until=None):
    """Lets the accessibility events that have come in reach their listeners, for this long or until `until`
    holds (asked every fifth of a second); returns whether it held."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    asked = 0.0
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        if until is not None and time.monotonic() - asked >= 0.2:
            asked = time.monotonic()
            if until():
                return True
        time.sleep(0.02)
    return until is None


class Accessibility(unittest.TestCase):
    def start(self, recording_seconds):
        folder = f"{self.id().split('.')[-1]}/{EDITION}"
        program = Program(DESKTOP, BUILD, EDITION, folder_name=folder, with_recording=False)
        self.addCleanup(program.kill)
        write_recording(program, recording_seconds)
        return program

    def strips(self, program):
        """The main window's strip and the hidden one, found by the strip's name."""
        found = wait_for(lambda: program.nodes("tool bar", STRIP["kStripName"]), 10, what="the strips")
        self.assertEqual(len(found), 2)
        top = program.geometry()[1] + 328
        main = [s for s in found if abs(s.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).y - top) <= 2]
        self.assertEqual(len(main), 1)
        return main[0], next(s for s in found if s != main[0])

    def test_the_strips_offer_only_the_buttons_that_can_act(self):
        p = self.start(recording_seconds=3)
        main, hidden = self.strips(p)
        restart, play, pause = STRIP["kRestartName"], STRIP["kPlayName"], STRIP["kPauseName"]
        for strip in (main, hidden):
            buttons = [strip.getChildAtIndex(i) for i in range(strip.childCount)]
            self.assertEqual([b.name for b in buttons], [restart, play, pause])
            for button in buttons:
                self.assertTrue(states(button).contains(pyatspi.STATE_FOCUSABLE), button.name)
            # With nothing to offer the strip is unavailable too, yet it keeps its Tab stop.
            self.assertEqual(available(strip), [])
            self.assertFalse(states(strip).contains(pyatspi.STATE_SENSITIVE))
            self.assertTrue(states(strip).contains(pyatspi.STATE_FOCUSABLE))

        def offers(names, what):
            wait_for(lambda: available(main) == names, 10, what=f"the strip offering {names} {what}")
            self.assertTrue(states(main).contains(pyatspi.STATE_SENSITIVE))
            self.assertEqual(available(hidden), [], what)

        p.press(MAIN["kStartCaption"])
        p.wait_playing()
        offers([restart, pause], "while playing")
        p.press(MAIN["kPauseCaption"])
        p.wait_paused()
        offers([restart, play], "while paused")
        harness.do_action(main.getChildAtIndex(1), "Press")
        p.wait_playing()
        offers([restart, pause], "while playing on")
        wait_for(lambda: available(main) == [restart, play], 15, what="the recording's end")
        offers([restart, play], "once the recording has ended")
        self.assertFalse(states(hidden).contains(pyatspi.STATE_SENSITIVE))

    def test_the_verse_label_is_announced_once_per_new_text_and_not_after_the_end(self):
        # Past the second and third cues, where every status event sets the label once per cue passed.
        p = self.start(recording_seconds=10.5)
        main, _ = self.strips(p)
        announced = []

        def heard(event):
            try:
                if event.source.get_process_id() == p.proc.pid and event.source.getRoleName() == "label":
                    announced.append(event.source.name)
            except GLib.GError as e:
                if not harness.gone(e):
                    raise

        pyatspi.Registry.registerEventListener(heard, "object:property-change:accessible-name")
        self.addCleanup(pyatspi.Registry.deregisterEventListener, heard, "object:property-change:accessible-name")
        p.press(MAIN["kStartCaption"])
        ended = [STRIP["kRestartName"], STRIP["kPlayName"]]
        self.assertTrue(pump(30, until=lambda: p.streams() == [] or available(main) == ended),
                        "the recording never ended")
        pump(0.5)
        expected = [text for _, text in cue_texts(EDITION)[:3]]
        self.assertEqual(announced, expected)
        announced.clear()
        pump(3)
        self.assertEqual(announced, [], "announced after the end")

    def test_the_pictures_name_says_what_it_does_and_its_press_action_opens_the_web_page(self):
        p = self.start(recording_seconds=1)
        p.press(MAIN["kAboutCaption"])
        pictures = wait_for(lambda: p.nodes(name=ABOUT["kPictureName"]), 10, what="the named picture")
        self.assertEqual(len(pictures), 1)
        self.assertEqual(pictures[0].getRoleName(), "link")
        before = len(DESKTOP.opened_addresses())
        harness.do_action(pictures[0], "Press")
        wait_for(lambda: len(DESKTOP.opened_addresses()) > before, 10, what="the browser opener")
        self.assertEqual(DESKTOP.opened_addresses()[before:], ["http://www.verdalia.example/"])


if __name__ == "__main__":
    BUILD = pathlib.Path(sys.argv.pop(1)).resolve()
    unittest.main(verbosity=2)
