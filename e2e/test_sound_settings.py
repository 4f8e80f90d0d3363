#!/usr/bin/python3
"""End-to-end tests of how a program's sound appears in the desktop's sound settings: the name, id and icon
its stream carries to the sound server, and the volume the server keeps for it from one start to the next.
Usage: test_sound_settings.py <build-dir> [unittest options]."""
import configparser
import json
import os
import pathlib
import subprocess
import sys
import unittest

import harness
from harness import Program, playback_streams, wait_for

BUILD = None
DESKTOP = None
MAIN = ABOUT = None


def setUpModule():
    global DESKTOP, MAIN, ABOUT
    harness.load_texts(BUILD)
    MAIN, ABOUT = (harness.window_texts(w) for w in ("recitation", "about"))
    DESKTOP = harness.Desktop()


def tearDownModule():
    DESKTOP.close()


def desktop_entry(edition):
    """The id and the icon name of the desktop entry the build wrote for an edition's program."""
    for path in (BUILD / "editions" / "resources" / "applications").glob("*.desktop"):
        entry = configparser.ConfigParser(interpolation=None)
        entry.read(path, encoding="utf-8")
        if entry["Desktop Entry"]["Name"] == edition:
            return path.stem, entry["Desktop Entry"]["Icon"]
    raise AssertionError(f"no desktop entry names {edition}")


def volume_of(program):
    """The volume of a program's one stream on the sound server, as a percentage for each channel."""
    streams = playback_streams([program.proc.pid])
    return {channel: v["value_percent"] for channel, v in streams[0]["volume"].items()} if streams else {}


class SoundSettings(unittest.TestCase):
    def start(self, edition, folder, **kwargs):
        program = Program(DESKTOP, BUILD, edition, folder_name=f"{self.id().split('.')[-1]}/{folder}", **kwargs)
        self.addCleanup(program.kill)
        return program

    def play(self, edition, folder, **kwargs):
        """Starts an edition's program and presses Start; returns the program and its playing stream."""
        program = self.start(edition, folder, **kwargs)
        program.press(MAIN["kStartCaption"])
        program.wait_playing()
        streams = playback_streams([program.proc.pid])
        self.assertEqual(len(streams), 1)
        return program, streams[0]

    def test_the_stream_carries_the_name_id_and_icon_of_the_program_s_desktop_entry(self):
        cases = [
            ("Orvanta", {}, {}),
            ("Lunquaire", {}, {}),
            # The user's own override of a name stays.
            ("Orvanta", {"PULSE_PROP_OVERRIDE_application.icon_name": "users-choice"},
             {"application.icon_name": "users-choice"}),
        ]
        for number, (edition, env, overridden) in enumerate(cases):
            with self.subTest(edition=edition, env=env):
                entry_id, icon = desktop_entry(edition)
                expected = {"application.name": edition, "application.id": entry_id, "application.icon_name": icon,
                            **overridden}
                program, stream = self.play(edition, f"{number}/{edition}", env={**os.environ, **env})
                self.assertEqual({key: stream["properties"].get(key) for key in expected}, expected)
                program.kill()

    def test_the_volume_set_for_a_program_is_its_own_at_its_next_start(self):
        program, stream = self.play("Orvanta", "first")
        subprocess.run(["pactl", "set-sink-input-volume", str(stream["index"]), "37%"], check=True)
        volume = wait_for(lambda: (v := volume_of(program)) and all(p == "37%" for p in v.values()) and v, 5,
                          what="the volume set")
        program.kill()

        again, _ = self.play("Orvanta", "again")
        self.addCleanup(lambda: [subprocess.run(["pactl", "set-sink-input-volume", str(s["index"]), "100%"])
                                 for s in playback_streams([again.proc.pid])])
        self.assertEqual(volume_of(again), volume, "the volume set before the program ended")

        # Another edition is another program, with a volume of its own.
        other, _ = self.play("Belquane", "other")
        self.assertNotIn("37%", volume_of(other).values())

    def test_the_browser_the_about_window_opens_does_not_take_the_program_s_sound_names(self):
        # A stand-in for the browser opener that writes down the environment it was started with. Not a shell
        # script: dash would drop the variables whose names hold a dot, as libpulse's do.
        stub_dir = DESKTOP.tmp / "environment-opener"
        stub_dir.mkdir()
        seen = stub_dir / "environment.json"
        opener = stub_dir / "xdg-open"
        part = str(seen) + ".part"
        opener.write_text(f"""#!/usr/bin/python3
import json, os
with open({part!r}, "w") as f:
    json.dump(dict(os.environ), f)
os.replace({part!r}, {str(seen)!r})
""")
        opener.chmod(0o755)
        program = self.start("Orvanta", "browser", env={**os.environ, "PATH": f"{stub_dir}:{os.environ['PATH']}"})
        program.press(MAIN["kAboutCaption"])
        about = wait_for(lambda: program.find_window(ABOUT["kCaption"]), 10, what="the about window")
        ax, ay, _, _ = program.geometry(about)
        program.click_at(ax + 8 + 50, ay + 8 + 75)
        wait_for(seen.exists, 10, what="the browser opener")
        inherited = json.loads(seen.read_text())
        sound_names = {key: value for key, value in inherited.items() if key.startswith("PULSE_PROP")}
        self.assertEqual(sound_names, {key: value for key, value in os.environ.items() if key.startswith("PULSE_PROP")},
                         "the sound names the opener was given are the test's own, none of the program's")


if __name__ == "__main__":
    BUILD = pathlib.Path(sys.argv.pop(1)).resolve()
    unittest.main(verbosity=2)
