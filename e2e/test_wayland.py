#!/usr/bin/python3
"""The programs on a Wayland desktop: a Weston compositor, with and without X11 (XWayland), real sound on the test's
sound server. Usage: test_wayland.py <build-dir> [unittest options]."""
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

import harness
from harness import sink_inputs, wait_for, xdo

BUILD = None
DESKTOP = None
MAIN = None  # the main window's fixed texts, by their constant names
SCREEN = (1280, 1024)


def setUpModule():
    global DESKTOP, MAIN
    harness.load_texts(BUILD)
    MAIN = harness.window_texts("recitation")
    DESKTOP = harness.Desktop()  # its buses, and its X display for a Weston in a window


def tearDownModule():
    DESKTOP.close()


class Weston:
    """A Weston of the test's own: headless, with XWayland if asked; or, to take the test's pointer, shown in a
    window at the corner of the test's X display, with the kiosk shell, whose windows fill the output."""

    def __init__(self, xwayland=False, in_window=False):
        # Short, for the socket's path must fit in 108 bytes.
        self.folder = folder = pathlib.Path(tempfile.mkdtemp(prefix="wl-", dir=DESKTOP.tmp))
        self.log = folder / "weston.log"
        self.socket = folder / "wayland-e2e"
        backend = ["--backend=x11-backend.so", "--use-pixman", "--shell=kiosk-shell.so"] if in_window else [
            "--backend=headless-backend.so"]
        with open(self.log, "wb") as log:
            self.proc = subprocess.Popen(
                ["weston", *backend, f"--socket={self.socket.name}", "--idle-time=0", f"--width={SCREEN[0]}",
                 f"--height={SCREEN[1]}", *(["--xwayland"] if xwayland else [])],
                env={**os.environ, "XDG_RUNTIME_DIR": str(folder)}, stdout=log, stderr=subprocess.STDOUT)
        wait_for(lambda: self.socket.exists() or self.proc.poll() is not None, 10, what="the Wayland socket")
        if not self.socket.exists():
            raise AssertionError(f"weston did not start:\n{self.log.read_text()[-2000:]}")
        self.x_display = None
        if xwayland:
            found = wait_for(lambda: re.search(r"xserver listening on display (:\d+)", self.log.read_text()), 10,
                             what="XWayland's display")
            self.x_display = found.group(1)

    def close(self):
        self.proc.terminate()
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


class WaylandTest(unittest.TestCase):
    def desktop(self, **kwargs):
        weston = Weston(**kwargs)
        self.addCleanup(weston.close)
        return weston

    def start(self, weston, edition="Orvanta", **env):
        """Starts the program as a Wayland session would: no Qt platform chosen, X11 only where XWayland is. env:
        further variables."""
        folder = weston.folder / edition
        shutil.copytree(pathlib.Path(BUILD) / "programs" / edition, folder)
        env = {**{k: v for k, v in os.environ.items() if k not in ("QT_QPA_PLATFORM", "DISPLAY")}, **env}
        env.update(WAYLAND_DISPLAY=str(weston.socket), XDG_SESSION_TYPE="wayland")
        if weston.x_display:
            env["DISPLAY"] = weston.x_display
        self.log = weston.folder / f"{edition}.log"
        log = open(self.log, "wb")
        self.addCleanup(log.close)
        proc = subprocess.Popen([str(folder / edition)], env=env, stdout=log, stderr=subprocess.STDOUT)
        self.addCleanup(lambda: (proc.kill(), proc.wait()))
        try:
            app = wait_for(lambda: harness.application_of(proc.pid), 20, what=f"{edition} in the accessibility tree")
        except AssertionError as e:
            raise AssertionError(f"{e}; its status: {proc.poll()}; its output:\n"
                                 f"{self.log.read_text(errors='replace')[-2000:]}") from None
        return proc, app

    def press_start_and_hear_it(self, proc, app):
        start = wait_for(lambda: harness.find_nodes(app, "push button", MAIN["kStartCaption"]), 10,
                         what="the start button")[0]
        harness.do_action(start, "Press")
        wait_for(lambda: [corked for _, corked in sink_inputs({proc.pid})] == [False], 10,
                 what="its own stream playing")

    def test_with_xwayland_the_window_is_an_x11_window_at_the_centre(self):
        weston = self.desktop(xwayland=True)
        proc, app = self.start(weston)
        x11 = {"DISPLAY": weston.x_display}

        def main_window():
            for window in harness.xdo_on(x11, "search", "--onlyvisible", "--pid", proc.pid, ".*").split():
                if harness.xdo_on(x11, "getwindowname", window).rstrip("\n") == "Orvanta":
                    return window
            return None

        window = wait_for(main_window, 20, what="the program's X11 window")
        def geometry():
            # xwininfo, since xdotool counts the offset inside the compositor's frame twice.
            info = subprocess.run(["xwininfo", "-id", window], check=True, capture_output=True, text=True,
                                  env={**os.environ, **x11}).stdout
            return tuple(int(re.search(rf"{field}:\s+(-?\d+)", info).group(1))
                         for field in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))

        def centred(x, y, w, h):
            # As far as the window knows: the compositor's title bar and border, which it learns only once placed,
            # push it a little right and down.
            return abs(x + w / 2 - SCREEN[0] / 2) <= 8 and abs(y + h / 2 - SCREEN[1] / 2) <= 40

        # The window is centred again once shown, when its frame is known; the first sight of it may come before.
        try:
            wait_for(lambda: centred(*geometry()), 5, what="the window centred")
        except AssertionError:
            self.fail(f"the window stands at {geometry()}, not at the centre of a {SCREEN} screen")
        self.assertEqual(geometry()[2:], (383, 358))
        self.press_start_and_hear_it(proc, app)

    def test_on_wayland_alone_the_program_runs_on_wayland(self):
        weston = self.desktop()
        proc, app = self.start(weston)
        maps = pathlib.Path(f"/proc/{proc.pid}/maps").read_text()
        self.assertIn("libqwayland", maps)
        self.assertNotIn("libqxcb", maps)
        self.press_start_and_hear_it(proc, app)

    def test_on_wayland_alone_a_display_left_over_from_x11_does_not_stop_the_program(self):
        # DISPLAY names an X server that is gone: no socket, no lock, as after an X session ended.
        number = next(n for n in range(4000, 5000)
                      if not any(pathlib.Path(p).exists() for p in (f"/tmp/.X11-unix/X{n}", f"/tmp/.X{n}-lock")))
        weston = self.desktop()
        proc, app = self.start(weston, DISPLAY=f":{number}")
        maps = pathlib.Path(f"/proc/{proc.pid}/maps").read_text()
        self.assertIn("libqwayland", maps)
        self.press_start_and_hear_it(proc, app)

    def test_on_wayland_alone_a_left_drag_on_the_verse_area_asks_the_compositor_to_move_the_window(self):
        # The protocol log shows what the program asks of the compositor: a move once the left button is down.
        weston = self.desktop(in_window=True)
        self.start(weston, WAYLAND_DEBUG="client")

        def moves():
            return len(re.findall(r"-> xdg_toplevel@\d+\.move\(", self.log.read_text(errors="replace")))

        harness.move_pointer(60, 200)  # over the verse area of the window, which fills the output
        time.sleep(0.5)
        for button, expected in ((3, 0), (1, 1)):
            xdo("mousedown", button)
            xdo("mousemove", "--sync", 90, 230)
            xdo("mouseup", button)
            harness.move_pointer(60, 200)
            if expected:
                wait_for(lambda: moves() == expected, 5, what="a request to move the window")
            else:
                time.sleep(1)
            self.assertEqual(moves(), expected, f"after a drag with button {button}")


if __name__ == "__main__":
    BUILD = pathlib.Path(sys.argv.pop(1)).resolve()
    unittest.main(verbosity=2)
