#!/usr/bin/python3
"""End-to-end tests of the built programs, driven as a child would use them, with real sound on the test's
sound server. Usage: test_programs.py <build-dir> [unittest options]."""
import math
import os
import pathlib
import struct
import subprocess
import sys
import time
import unittest

import harness
from harness import Program, close_window, cue_texts, wait_for, xdo

BUILD = None
DESKTOP = None
MAIN = ABOUT = STRIP = None  # the windows' fixed texts and the strip's spoken names, by their constant names


def setUpModule():
    global DESKTOP, MAIN, ABOUT, STRIP
    harness.load_texts(BUILD)
    MAIN, ABOUT, STRIP = (harness.window_texts(w) for w in ("recitation", "about", "strip"))
    DESKTOP = harness.Desktop()


def tearDownModule():
    DESKTOP.close()


class ProgramTest(unittest.TestCase):
    def start(self, edition="Orvanta", folder=None, **kwargs):
        folder = folder or f"{self.id().split('.')[-1]}/{edition}"
        program = Program(DESKTOP, BUILD, edition, folder_name=folder, **kwargs)
        self.addCleanup(program.kill)
        return program

    def playing(self, program):
        return program.wait_playing()


class Orvanta(ProgramTest):
    def test_opens_centred_with_the_initial_verse_text(self):
        p = self.start()
        x, y, w, h = p.geometry()
        self.assertEqual((w, h), (383, 358))
        self.assertLessEqual(abs(x + w / 2 - 640), 1)
        self.assertLessEqual(abs(y + h / 2 - 512), 1)
        self.assertEqual(p.verse_label(), MAIN["kVerseInitial"])

    def test_start_plays_and_the_label_follows_every_cue(self):
        p = self.start()
        p.press(MAIN["kStartCaption"])
        self.playing(p)
        expected = [MAIN["kVerseInitial"]] + [text for _, text in cue_texts("Orvanta")]
        seen = [p.verse_label()]
        deadline = time.monotonic() + 35
        while seen[-1] != expected[-1] and time.monotonic() < deadline:
            text = p.verse_label()
            if text != seen[-1]:
                seen.append(text)
            time.sleep(0.2)
        self.assertEqual(seen, expected)

    def test_pause_holds_and_the_strip_restarts_from_the_beginning(self):
        p = self.start()
        cues = cue_texts("Orvanta")
        p.press(MAIN["kStartCaption"])
        p.wait_label(cues[1][1], 12)  # past 5.8 s
        p.press(MAIN["kPauseCaption"])
        p.wait_paused()
        time.sleep(4)  # playing on, the position would have passed 8.9 s by now
        self.assertEqual(p.verse_label(), cues[1][1])
        restart, play, pause = harness.strip_buttons(p)
        p.click_node(restart)
        p.wait_label(cues[0][1], 5)
        self.playing(p)
        p.click_node(pause)
        p.wait_paused()
        p.click_node(play)
        self.playing(p)

    def test_dragging_the_verse_area_moves_the_window_with_the_pointer(self):
        p = self.start()
        x0, y0, _, _ = p.geometry()
        xdo("mousemove", "--sync", x0 + 60, y0 + 200)
        time.sleep(0.2)
        xdo("mousedown", 1)
        for step in range(1, 6):
            xdo("mousemove", "--sync", x0 + 60 + 8 * step, y0 + 200 - 5 * step)
            time.sleep(0.1)
        xdo("mouseup", 1)
        wait_for(lambda: p.geometry()[:2] == (x0 + 40, y0 - 25), 5, what="the window at its new place")

    def test_a_burst_of_moves_keeps_the_grabbed_point_under_the_pointer(self):
        # Sixty moves sent at once, faster than the window follows them, in alternate directions.
        p = self.start()
        for trial in range(10):
            sign = 1 if trial % 2 == 0 else -1
            x0, y0, _, _ = p.geometry()
            harness.move_pointer(x0 + 60, y0 + 200)
            time.sleep(0.2)
            xdo("mousedown", 1)
            moves = []
            for step in range(1, 61):
                moves += ["mousemove", x0 + 60 + sign * 2 * step, y0 + 200 - sign * step]
            xdo(*moves)
            xdo("mouseup", 1)
            target = (x0 + sign * 120, y0 - sign * 60)
            wait_for(lambda: p.geometry()[:2] == target, 3, what=f"the window at {target} after drag {trial}")

    def test_the_keyboard_presses_the_buttons_and_the_strip(self):
        p = self.start()
        cues = cue_texts("Orvanta")

        def key(name, focus):
            xdo("key", name)
            wait_for(lambda: p.focused_name() == focus, 5, what=f"the focus on {focus!r} after {name}")

        def own(state):
            wait_for(lambda: [corked for _, corked in p.streams()] == [state == "paused"], 10,
                     what=f"its stream {state}")

        xdo("windowfocus", "--sync", p.window)  # as a window manager gives a new window the keyboard
        # Orvanta's Tab order: the hidden control (which has the focus at first), exit, start, about, the strip,
        # pause. A strip with no button to offer holds the focus itself.
        wait_for(lambda: p.focused_name() == STRIP["kStripName"], 5, what="the focus on the hidden strip")
        key("Tab", MAIN["kExitCaption"])
        key("Tab", MAIN["kStartCaption"])
        key("Tab", MAIN["kAboutCaption"])
        key("Tab", STRIP["kStripName"])
        key("Tab", MAIN["kPauseCaption"])
        for caption in (STRIP["kStripName"], MAIN["kAboutCaption"], MAIN["kStartCaption"]):
            key("shift+Tab", caption)
        xdo("key", "Return")
        own("playing")
        p.wait_label(cues[1][1], 12)
        # While it plays the strip offers restart and pause; the arrows pass over play.
        key("Tab", MAIN["kAboutCaption"])
        key("Tab", STRIP["kRestartName"])
        key("Right", STRIP["kPauseName"])
        xdo("key", "KP_Enter")
        own("paused")
        # Pause goes, play comes, and the focus moves to it.
        wait_for(lambda: p.focused_name() == STRIP["kPlayName"], 5, what="the focus on play")
        xdo("key", "space")
        own("playing")
        wait_for(lambda: p.focused_name() == STRIP["kPauseName"], 5, what="the focus on pause")
        key("Left", STRIP["kRestartName"])
        xdo("key", "Return")
        p.wait_label(cues[0][1], 5)
        own("playing")
        key("Tab", MAIN["kPauseCaption"])
        xdo("key", "Return")
        own("paused")

    def test_about_opens_one_window_whose_picture_opens_the_web_page(self):
        p = self.start()
        for _ in range(3):
            p.press(MAIN["kAboutCaption"])
        about = wait_for(lambda: p.find_window(ABOUT["kCaption"]), 10, what="the about window")
        time.sleep(0.5)
        titles = [xdo("getwindowname", w).strip() for w in p.windows()]
        self.assertEqual(titles.count(ABOUT["kCaption"]), 1)
        ax, ay, aw, ah = p.geometry(about)
        self.assertEqual((aw, ah), (262, 168))
        self.assertLessEqual(abs(ax + aw / 2 - 640), 1)
        p.click_at(ax + 8 + 50, ay + 8 + 75)
        wait_for(lambda: DESKTOP.opened_addresses(), 10, what="the browser opener")
        self.assertEqual(DESKTOP.opened_addresses(), ["http://www.verdalia.example/"])

        # Closing the main window by its title bar stops the sound; the program lives on with the about window.
        p.press(MAIN["kStartCaption"])
        self.playing(p)
        close_window(p.window)
        wait_for(lambda: not p.streams(), 10, what="the stream gone with the main window")
        self.assertIsNone(p.exited(1))
        close_window(about)
        self.assertEqual(p.exited(10), 0)

    def test_exit_says_farewell_and_ends_with_status_zero(self):
        p = self.start()
        p.press(MAIN["kStartCaption"])
        self.playing(p)
        p.press(MAIN["kExitCaption"])
        wait_for(lambda: p.find_window(MAIN["kFarewellTitle"]), 10, what="the farewell message")
        box = p.nodes("alert", MAIN["kFarewellTitle"])
        self.assertEqual(len(box), 1)
        self.assertTrue(p.nodes("label", MAIN["kFarewellPrompt"], within=box[0]))
        self.assertEqual(len(p.nodes("push button", within=box[0])), 1, "the message offers one button")
        self.assertIsNone(p.proc.poll(), "the program ends only once the message is closed")
        xdo("key", "Return")
        self.assertEqual(p.exited(10), 0)
        wait_for(lambda: not p.streams(), 5, what="no stream left")

    def test_a_missing_recording_gives_a_message_and_plays_once_it_is_there(self):
        # A folder whose name holds spaces and Arabic letters.
        p = self.start(folder="دروس الطفل/my lessons", with_recording=False)
        p.press(MAIN["kStartCaption"])
        message = wait_for(lambda: [n for n in p.nodes("label") if "altawheed.wav" in (n.name or "")], 10,
                           what="a message naming the recording")
        self.assertEqual(len(message), 1)
        xdo("key", "Return")
        wait_for(lambda: not [n for n in p.nodes("label") if "altawheed.wav" in (n.name or "")], 5,
                 what="the message closed")
        self.assertIsNone(p.proc.poll())
        p.put_recording()
        p.press(MAIN["kStartCaption"])
        self.playing(p)
        p.wait_label(cue_texts("Orvanta")[0][1], 5)

    def test_a_recording_replaced_in_place_plays_in_its_own_format_at_the_next_start(self):
        p = self.start()
        p.press(MAIN["kStartCaption"])
        self.playing(p)
        first = stream_specs(p)
        self.assertEqual([spec for _, spec in first], ["s16le 1ch 22050Hz"])
        p.wait_label(cue_texts("Orvanta")[0][1], 5)
        # Start again on the unchanged recording: it plays on where it is, in the same stream.
        p.press(MAIN["kStartCaption"])
        p.wait_label(cue_texts("Orvanta")[1][1], 12)
        self.assertEqual(stream_specs(p), first)

        # Written over in place, as cp does over an existing file: the same inode, a new header and samples.
        recording = p.folder / p.recordings[0].name
        inode = recording.stat().st_ino
        with open(recording, "r+b") as f:
            f.write(float_stereo_wav(44100, 10))
            f.truncate()
        self.assertEqual(recording.stat().st_ino, inode)
        p.press(MAIN["kStartCaption"])
        wait_for(lambda: [s for s in stream_specs(p) if s[0] != first[0][0]], 10, what="a new stream")
        self.assertEqual([spec for _, spec in stream_specs(p)], ["float32le 2ch 44100Hz"])
        p.wait_playing()

    def test_each_message_belongs_to_the_main_window_and_opens_centred_on_it(self):
        # No window manager runs: where a box stands is where the program itself puts it.
        for case, with_recording, caption, title in (("farewell", True, "kExitCaption", MAIN["kFarewellTitle"]),
                                                     ("failure", False, "kStartCaption", "Orvanta")):
            p = self.start(folder=f"{case}/Orvanta", with_recording=with_recording)
            with self.subTest(case):
                p.press(MAIN[caption])
                box = wait_for(lambda: [w for w in p.windows() if xdo("getwindowname", w).rstrip("\n") == title
                                        and "_NET_WM_WINDOW_TYPE_DIALOG" in xprop(w, "_NET_WM_WINDOW_TYPE")], 10,
                               what="the message")[0]
                self.assertEqual(xprop(box, "WM_TRANSIENT_FOR").split("#")[-1].strip(), hex(int(p.window)))
                x, y, w, h = p.geometry()
                bx, by, bw, bh = p.geometry(box)
                self.assertLessEqual(abs((bx + bw / 2) - (x + w / 2)), 1, (p.geometry(), p.geometry(box)))
                self.assertLessEqual(abs((by + bh / 2) - (y + h / 2)), 1, (p.geometry(), p.geometry(box)))
            p.kill()

    def test_on_an_arabic_desktop_the_message_speaks_arabic_and_the_window_stays_left_to_right(self):
        ok = qt_translation("ar", "QPlatformTheme", "OK")
        self.assertNotEqual(ok, "OK")
        p = self.start(env={**os.environ, "LANG": "ar_EG.UTF-8", "LANGUAGE": "ar"})
        p.press(MAIN["kExitCaption"])
        wait_for(lambda: p.find_window(MAIN["kFarewellTitle"]), 10, what="the farewell message")
        box = p.nodes("alert", MAIN["kFarewellTitle"])[0]
        self.assertEqual([b.name for b in p.nodes("push button", within=box)], [ok])
        # The strip's buttons keep their order from left to right.
        self.assertEqual([b.name for b in harness.strip_buttons(p)],
                         [STRIP["kRestartName"], STRIP["kPlayName"], STRIP["kPauseName"]])
        xdo("key", "Return")
        self.assertEqual(p.exited(10), 0)


def stream_specs(program):
    """The program's playback streams on the sound server, as (index, sample format) pairs."""
    return [(s["index"], s["sample_specification"]) for s in harness.playback_streams({program.proc.pid})]


def float_stereo_wav(rate, seconds):
    """A wave file of 32-bit float stereo samples: a quiet tone, a fifth apart in the two channels."""
    frames = rate * seconds
    samples = struct.pack(f"<{2 * frames}f", *(0.1 * math.sin(2 * math.pi * hz * i / rate)
                                                 for i in range(frames) for hz in (440, 660)))
    fmt = struct.pack("<HHIIHH", 3, 2, rate, rate * 8, 8, 32)
    chunks = (b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(samples))
              + samples)
    return b"RIFF" + struct.pack("<I", 4 + len(chunks)) + b"WAVE" + chunks


def xprop(window, name):
    return subprocess.run(["xprop", "-id", str(window), name], check=True, capture_output=True, text=True).stdout


def qt_translation(language, context, source):
    """What Qt's own translation of a language (the .qm file the programs load) makes of a text."""
    folder = subprocess.run(["/usr/lib/qt6/bin/qtpaths6", "--query", "QT_INSTALL_TRANSLATIONS"], check=True,
                            capture_output=True, text=True).stdout.strip()
    data = (pathlib.Path(folder) / f"qtbase_{language}.qm").read_bytes()
    pos = 16  # past the magic number: sections of a tag byte and a 32-bit length
    while data[pos] != 0x69:  # the messages
        pos += 5 + struct.unpack(">I", data[pos + 1:pos + 5])[0]
    end = pos + 5 + struct.unpack(">I", data[pos + 1:pos + 5])[0]
    pos += 5
    fields = {}
    while pos < end:  # each message: tagged fields up to an end tag
        tag = data[pos]
        pos += 1
        if tag == 1:
            if fields.get(7) == context.encode() and fields.get(6) == source.encode() and 3 in fields:
                return fields[3].decode("utf-16-be")
            fields = {}
        elif tag in (3, 6, 7, 8):  # translation, source, context, comment
            length = struct.unpack(">I", data[pos:pos + 4])[0]
            length = 0 if length == 0xFFFFFFFF else length
            fields[tag] = data[pos + 4:pos + 4 + length]
            pos += 4 + length
        else:  # obsolete hashes
            pos += 4
    raise AssertionError(f"no {language} translation of {source!r} in {context}")


class AllEditions(ProgramTest):
    def test_every_program_starts_plays_and_shows_its_first_verse(self):
        for edition in harness.edition_names():
            with self.subTest(edition=edition):
                p = self.start(edition)
                self.assertEqual(xdo("getwindowname", p.window).strip(), edition)
                p.press(MAIN["kStartCaption"])
                self.playing(p)
                p.wait_label(cue_texts(edition)[0][1], 5)
                p.kill()


if __name__ == "__main__":
    BUILD = pathlib.Path(sys.argv.pop(1)).resolve()
    unittest.main(verbosity=2)
