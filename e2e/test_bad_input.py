#!/usr/bin/python3
"""End-to-end tests of a program given bad input: a recording that is missing, damaged, unplayable or
unreadable, deleted while it plays, no sound server or one that stops, and presses out of order or in a hurry.
Usage: test_bad_input.py <build-dir> [unittest options]."""
import os
import pathlib
import random
import struct
import subprocess
import sys
import time
import unittest

import harness
from harness import close_window, cue_texts, sink_inputs, strip_buttons, wait_for, xdo

BUILD = None
DESKTOP = None
EDITION = "Orvanta"
# The windows' fixed texts and the multimedia control's messages about a recording it cannot play, by their
# constant names, and the edition's cue texts.
MAIN = ABOUT = FAILURES = CUES = None
# Every program folder here has spaces and Arabic letters in its path.
FOLDERS = "دروس الطفل"


def setUpModule():
    global DESKTOP, MAIN, ABOUT, FAILURES, CUES
    harness.load_texts(BUILD)
    MAIN, ABOUT, FAILURES = (harness.window_texts(w) for w in ("recitation", "about", "failures"))
    CUES = [text for _, text in cue_texts(EDITION)]
    DESKTOP = harness.Desktop()


def tearDownModule():
    DESKTOP.close()


class Program(harness.Program):
    """The harness's program, with its messages about the recording."""

    @property
    def recording(self):
        return self.folder / self.recordings[0].name

    def messages(self):
        """The texts of the messages that name the recording by its full path."""
        return [n.name for n in self.nodes("label") if str(self.recording) in (n.name or "")]


def wav_in_format(tag):
    """A well-formed RIFF WAVE file whose samples claim the format with this tag."""
    fmt = struct.pack("<HHIIHH", tag, 1, 22050, 44100, 2, 16)
    data = bytes(8192)
    chunks = b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", 4 + len(chunks)) + b"WAVE" + chunks


def write(content):
    return lambda path, good: path.write_bytes(content(good))


def unreadable(path, good):
    path.write_bytes(good)
    path.chmod(0)


def unreadable_launcher(probe):
    """How to run a program for which a file without read permission cannot be read, or None where there is no
    way. Root reads any file through its capabilities, so a root program runs without them."""
    launcher = ["setpriv", "--bounding-set", "-dac_override,-dac_read_search", "--"] if os.geteuid() == 0 else []
    probe.write_bytes(b"probe")
    probe.chmod(0)
    try:
        read = subprocess.run([*launcher, "cat", str(probe)], capture_output=True).returncode == 0
    except OSError:
        return None
    finally:
        probe.unlink()
    return None if read else launcher


# name, how to make the bad recording from the good one (None: no file at all), the message's reason
BAD_RECORDINGS = [
    ("missing", None, "kFileMissing"),
    ("empty", write(lambda good: b""), "kEmpty"),
    ("truncated header", write(lambda good: good[:20]), "kNotWave"),
    ("garbage", write(lambda good: random.Random(7).randbytes(64 * 1024)), "kNotWave"),
    ("unknown codec", write(lambda good: wav_in_format(0x1234)), "kUnsupportedEncoding"),
    ("directory", lambda path, good: path.mkdir(), "kNotAFile"),
    ("unreadable", unreadable, "kUnreadable"),
]


class BadInputTest(unittest.TestCase):
    def start(self, folder, **kwargs):
        program = Program(DESKTOP, BUILD, EDITION, folder_name=f"{FOLDERS}/{folder}", **kwargs)
        self.addCleanup(self.stop, program)
        return program

    @staticmethod
    def stop(program):
        program.kill()
        wait_for(lambda: not sink_inputs(), 5, what="no stream left")

    @staticmethod
    def playing():
        return [index for index, corked in sink_inputs() if not corked]

    def expect_one_message(self, p, reason, advice=None):
        """Exactly one message, giving this reason, naming the recording and ending in this advice; closes it."""
        texts = wait_for(p.messages, 20, what="a message naming the recording")
        self.assertEqual(len(texts), 1, texts)
        self.assertTrue(texts[0].startswith(FAILURES[reason]), texts[0])
        if advice:
            self.assertTrue(texts[0].endswith("\n" + FAILURES[advice]), texts[0])
        xdo("key", "Return")
        wait_for(lambda: not p.messages(), 5, what="the message closed")

    def expect_usable(self, p):
        """The program answers a press, and no further message came before that answer."""
        p.press(MAIN["kAboutCaption"])
        about = wait_for(lambda: p.find_window(ABOUT["kCaption"]), 10, what="the about window")
        self.assertEqual(p.messages(), [])
        self.assertIsNone(p.proc.poll())
        close_window(about)
        wait_for(lambda: not p.find_window(ABOUT["kCaption"]), 5, what="the about window closed")

    def expect_plays(self, p):
        p.press(MAIN["kStartCaption"])
        wait_for(self.playing, 10, what="a playing stream")
        p.wait_label(CUES[0], 5)
        self.assertEqual(p.messages(), [])

    def test_a_bad_recording_gives_one_message_and_plays_once_replaced(self):
        for name, make, reason in BAD_RECORDINGS:
            with self.subTest(name):
                launcher = []
                if name == "unreadable":
                    launcher = unreadable_launcher(DESKTOP.tmp / "probe")
                    if launcher is None:
                        self.skipTest("a file without read permission can be read here")
                p = self.start(f"bad {name}", with_recording=False, launcher=launcher)
                try:
                    if make:
                        make(p.recording, p.recordings[0].read_bytes())
                    p.press(MAIN["kStartCaption"])
                    self.expect_one_message(p, reason)
                    self.expect_usable(p)

                    if p.recording.is_dir():
                        p.recording.rmdir()
                    p.recording.unlink(missing_ok=True)
                    p.put_recording()
                    self.expect_plays(p)
                finally:
                    self.stop(p)

    def test_without_a_sound_server_start_says_what_to_do(self):
        late_server = DESKTOP.tmp / "late-sound"
        late_server.mkdir(mode=0o700)
        address = f"unix:{late_server / 'native'}"
        p = self.start("no sound", env={**os.environ, "PULSE_SERVER": address})
        p.press(MAIN["kStartCaption"])
        self.expect_one_message(p, "kNoAudioDevice", "kCheckSoundAdvice")
        self.expect_usable(p)

        # Qt's audio layer does not look again for a sound server that was not there at its first look: as the
        # message says, the program plays once started again.
        self.start_sound_server(late_server, address)
        p.press(MAIN["kStartCaption"])
        self.expect_one_message(p, "kNoAudioDevice", "kCheckSoundAdvice")
        self.expect_usable(p)
        self.stop(p)
        self.expect_plays(self.start("no sound"))

    def test_a_sound_server_that_stops_is_named_as_the_cause_and_plays_at_once_when_back(self):
        folder = DESKTOP.tmp / "stopping-sound"
        folder.mkdir(mode=0o700)
        address = f"unix:{folder / 'native'}"
        stop_server = self.start_sound_server(folder, address)
        p = self.start("sound stops", env={**os.environ, "PULSE_SERVER": address})
        p.press(MAIN["kStartCaption"])
        wait_for(self.playing, 10, what="a playing stream")
        # Back at once, as desktops restart their sound service: the next Start plays, though Qt's audio layer
        # finds the server again only some seconds after losing it.
        stop_server = self.restart_sound_server(stop_server, folder, address)
        self.expect_one_message(p, "kSoundStopped", "kTryAgainAdvice")
        p.press(MAIN["kStartCaption"])
        wait_for(lambda: p.messages() or self.playing(), 15, what="a message or a playing stream")
        self.assertEqual(p.messages(), [])
        self.assertEqual(len(p.streams()), 1)
        p.wait_label(CUES[0], 5)

        # Paused while the program waits for the server, it stays silent once the server is found.
        stop_server = self.restart_sound_server(stop_server, folder, address)
        self.expect_one_message(p, "kSoundStopped", "kTryAgainAdvice")
        p.press(MAIN["kStartCaption"])
        p.press(MAIN["kPauseCaption"])
        time.sleep(5)  # past the server's finding
        self.assertEqual(self.playing(), [])
        self.expect_plays(p)

        # With the server gone for good, a Start names the sound as the cause, never the recording.
        stop_server()
        self.expect_one_message(p, "kSoundStopped", "kTryAgainAdvice")
        p.press(MAIN["kStartCaption"])
        self.expect_one_message(p, "kNoAudioDevice", "kCheckSoundAdvice")
        self.expect_usable(p)

    def test_a_recording_deleted_while_it_plays_plays_on_and_start_then_says_it_is_gone(self):
        p = self.start("deleted")
        p.press(MAIN["kStartCaption"])
        p.wait_label(CUES[1], 12)
        p.recording.unlink()
        # The recording is open: the strip's restart plays it again from its beginning.
        restart = strip_buttons(p)[0]
        p.click_node(restart)
        p.wait_label(CUES[0], 5)
        wait_for(self.playing, 5, what="a playing stream")
        self.assertEqual(p.messages(), [])

        p.press(MAIN["kStartCaption"])
        self.expect_one_message(p, "kGone")
        wait_for(lambda: not sink_inputs(), 5, what="the stream closed")
        self.expect_usable(p)
        p.put_recording()
        self.expect_plays(p)

    def start_sound_server(self, folder, address):
        """A sound server with a silent output at this address; the test's streams are then looked for there.
        Returns what stops it, which the test's cleanup also does."""
        server = subprocess.Popen(
            ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
             "-L", f"module-native-protocol-unix auth-anonymous=1 socket={folder / 'native'}",
             "-L", "module-null-sink sink_name=late", "-L", "module-always-sink"],
            env={**os.environ, "XDG_RUNTIME_DIR": str(folder)}, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        previous = os.environ["PULSE_SERVER"]
        os.environ["PULSE_SERVER"] = address

        def stop():
            os.environ["PULSE_SERVER"] = previous
            if server.poll() is None:
                server.terminate()
                server.wait(10)

        self.addCleanup(stop)
        wait_for(lambda: subprocess.run(["pactl", "info"], capture_output=True).returncode == 0, 10,
                 what="the new sound server")
        return stop

    def restart_sound_server(self, stop_server, folder, address):
        stop_server()
        return self.start_sound_server(folder, address)

    def test_pause_before_start_does_nothing_then_start_plays(self):
        p = self.start("pause first")
        p.press(MAIN["kPauseCaption"])
        self.expect_usable(p)
        self.assertEqual(sink_inputs(), [])
        self.assertEqual(p.verse_label(), MAIN["kVerseInitial"])
        self.expect_plays(p)

    def test_fifty_quick_presses_of_start_play_once_and_exit_still_says_farewell(self):
        p = self.start("hurried")
        start = wait_for(lambda: p.nodes("push button", MAIN["kStartCaption"]), 10, what="the start button")[0]
        p.click_node(start)
        xdo("click", "--repeat", 49, "--delay", 10, 1)
        p.wait_label(CUES[1], 15)  # the label follows the recording past its first cue
        streams = p.streams()
        self.assertEqual(len(streams), 1)

        # Fifty more while it plays: the same stream plays on, and the label goes on to the next verse without
        # going back to the opening, as it would if a press started the recording again.
        xdo("click", "--repeat", 50, "--delay", 10, 1)
        self.assertEqual(p.streams(), streams)
        shown = set()

        def next_verse():
            shown.add(p.verse_label())
            return CUES[2] in shown or CUES[0] in shown

        wait_for(next_verse, 15, interval=0.2, what="the next verse")
        self.assertNotIn(CUES[0], shown)
        self.assertEqual(p.streams(), streams)
        self.assertEqual(len(self.playing()), 1)
        self.assertEqual(p.messages(), [])

        p.press(MAIN["kExitCaption"])
        wait_for(lambda: p.find_window(MAIN["kFarewellTitle"]), 10, what="the farewell message")
        self.assertTrue(p.nodes("label", MAIN["kFarewellPrompt"]))
        xdo("key", "Return")
        self.assertEqual(p.exited(10), 0)
        wait_for(lambda: not sink_inputs(), 5, what="no stream left")


if __name__ == "__main__":
    BUILD = pathlib.Path(sys.argv.pop(1)).resolve()
    unittest.main(verbosity=2)
