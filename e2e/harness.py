"""Drives the real programs as a user would: a virtual display (Xvfb), the pointer and keyboard (xdotool), and
what a screen reader sees (the accessibility tree, AT-SPI). Sound goes to the test's PulseAudio server."""
import os
import pathlib
import re
import shutil
import signal
import subprocess
import tempfile
import time

import pyatspi

ROOT = pathlib.Path(__file__).resolve().parent.parent


def cxx_texts(path):
    """The u"..." constants of a generated header or record, by name, code point for code point."""
    source = pathlib.Path(path).read_text(encoding="utf-8")
    return dict(re.findall(r'(k\w+) = u"([^"]*)"', source))


def cue_texts(edition):
    """The texts of an edition's cue table, in order, as its record holds them."""
    formulae = cxx_texts(ROOT / "editions/records/formulae.h")
    source = (ROOT / f"editions/records/{edition.lower()}.cpp").read_text(encoding="utf-8")
    cues = re.findall(r"\{Comparison::(Below|Above), (-?\d+), (?:u\"([^\"]*)\"|(k\w+))\}", source)
    return [(int(ms), text if text else formulae[name]) for _, ms, text, name in cues]


def wait_for(condition, timeout, interval=0.1, what="condition"):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


class Desktop:
    """A virtual screen with a session bus and the accessibility bus, for the whole test run."""

    def __init__(self):
        self.tmp = pathlib.Path(tempfile.mkdtemp(prefix="recitation-e2e-"))
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as f:
            display = f.readline().strip()
        os.environ["DISPLAY"] = f":{display}"
        out = subprocess.run(["dbus-launch", "--sh-syntax"], check=True, capture_output=True, text=True).stdout
        for key, value in re.findall(r"(DBUS_SESSION_BUS_\w+)='?([^';\n]*)'?;", out):
            os.environ[key] = value
        self.bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.environ["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        os.environ["NO_AT_BRIDGE"] = "0"
        # A stand-in for the browser: records every address it is asked to open.
        self.opened = self.tmp / "opened.txt"
        stub_dir = self.tmp / "bin"
        stub_dir.mkdir()
        stub = stub_dir / "xdg-open"
        stub.write_text(f'#!/bin/sh\nprintf "%s\\n" "$1" >> "{self.opened}"\n')
        stub.chmod(0o755)
        os.environ["PATH"] = f"{stub_dir}:{os.environ['PATH']}"
        time.sleep(0.5)

    def close(self):
        for proc in (self.bus, self.xvfb):
            proc.terminate()
            try:
                proc.wait(5)
            except subprocess.TimeoutExpired:
                proc.kill()
        pid = os.environ.get("DBUS_SESSION_BUS_PID")
        if pid:
            try:
                os.kill(int(pid), signal.SIGTERM)
            except ProcessLookupError:
                pass
        shutil.rmtree(self.tmp, ignore_errors=True)

    def opened_addresses(self):
        return self.opened.read_text().split() if self.opened.exists() else []


def xdo(*args):
    return subprocess.run(["xdotool", *map(str, args)], check=True, capture_output=True, text=True).stdout


def sink_inputs():
    """The playback streams the sound server has now, as (index, corked) pairs."""
    out = subprocess.run(["pactl", "list", "sink-inputs"], check=True, capture_output=True, text=True).stdout
    blocks = re.split(r"^Sink Input #", out, flags=re.M)[1:]
    return [(int(b.split()[0]), "Corked: yes" in b) for b in blocks]


class Program:
    """One edition's program, copied with its recording into a folder of the test's own, and running."""

    def __init__(self, desktop, build_dir, edition, folder_name="program", with_recording=True, launcher=(),
                 env=None):
        self.edition = edition
        source = pathlib.Path(build_dir) / "programs" / edition
        self.folder = desktop.tmp / folder_name
        self.folder.mkdir(parents=True, exist_ok=True)
        shutil.copy2(source / edition, self.folder / edition)
        self.recordings = [p for p in source.glob("*.wav")]
        if with_recording:
            self.put_recording()
        self.log = self.folder.parent / f"{edition}.log"
        with open(self.log, "ab") as log:
            # launcher: a command that runs the program, e.g. with fewer privileges; env: its environment.
            self.proc = subprocess.Popen([*launcher, str(self.folder / edition)], env=env, stdout=log,
                                         stderr=subprocess.STDOUT)
        try:
            self.window = wait_for(lambda: self.find_window(edition), 20, what=f"the {edition} window")
            self.app = wait_for(self.find_app, 20, what=f"{edition} in the accessibility tree")
        except AssertionError as e:
            raise AssertionError(f"{e}; the program's output:\n{self.output()}") from None

    def output(self):
        """What the program wrote to its standard output and error so far (the last 4000 characters)."""
        return self.log.read_text(errors="replace")[-4000:] if self.log.exists() else ""

    def put_recording(self):
        for wav in self.recordings:
            shutil.copy2(wav, self.folder / wav.name)

    def remove_recording(self):
        for wav in self.recordings:
            (self.folder / wav.name).unlink(missing_ok=True)

    # Windows
    def find_window(self, title):
        """The program's visible window with exactly this title (xdotool's own matching is unsure with Arabic)."""
        for window in self.windows():
            try:
                if xdo("getwindowname", window).rstrip("\n") == title:
                    return window
            except subprocess.CalledProcessError:  # gone meanwhile
                continue
        return None

    def windows(self):
        try:
            return xdo("search", "--onlyvisible", "--pid", self.proc.pid, ".*").split()
        except subprocess.CalledProcessError:
            return []

    def geometry(self, window=None):
        out = xdo("getwindowgeometry", "--shell", window or self.window)
        values = dict(line.split("=") for line in out.split())
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    # Accessibility tree
    def find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == self.proc.pid:
                    return app
            except Exception:  # an application that went away while we looked
                continue
        return None

    def nodes(self, role=None, name=None):
        found = []

        def walk(node):
            try:
                if (role is None or node.getRoleName() == role) and (name is None or node.name == name):
                    found.append(node)
                for i in range(node.childCount):
                    walk(node.getChildAtIndex(i))
            except Exception:
                pass

        walk(self.find_app() or self.app)
        return found

    def verse_label(self):
        """The text on the verse label: the largest label of the main window."""
        labels = []
        for node in self.nodes("label"):
            ext = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            labels.append((ext.width * ext.height, node.name))
        return max(labels)[1] if labels else None

    def click_node(self, node):
        ext = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        self.click_at(ext.x + ext.width // 2, ext.y + ext.height // 2)

    def press(self, caption):
        buttons = wait_for(lambda: self.nodes("push button", caption), 10, what=f"button {caption!r}")
        self.click_node(buttons[0])

    @staticmethod
    def click_at(x, y):
        # "mousemove --sync" waits for a motion that never comes when the pointer is there already.
        where = dict(line.split("=") for line in xdo("getmouselocation", "--shell").split())
        if (int(where["X"]), int(where["Y"])) != (x, y):
            xdo("mousemove", "--sync", x, y)
            time.sleep(0.1)
        xdo("click", 1)
        time.sleep(0.2)

    def wait_label(self, text, timeout):
        return wait_for(lambda: self.verse_label() == text, timeout, interval=0.2, what=f"verse label {text!r}")

    def exited(self, timeout):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


def strip_buttons(program, strip_top=328):
    """The buttons of the main window's strip, left to right (restart, play, pause): those whose top edge lies
    at the strip's top, given in pixels from the window's top."""
    top = program.geometry()[1] + strip_top
    buttons = []
    for node in program.nodes("push button"):
        ext = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if abs(ext.y - top) <= 2:
            buttons.append((ext.x, node))
    return [node for _, node in sorted(buttons, key=lambda b: b[0])]


def close_window(window):
    """Asks a window to close as its title bar's close button does: a WM_DELETE_WINDOW message."""
    import ctypes
    import ctypes.util

    xlib = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("client", ClientMessage), ("pad", ctypes.c_long * 24)]

    display = xlib.XOpenDisplay(None)
    try:
        event = Event()
        event.client.type = 33  # ClientMessage
        event.client.window = int(window)
        event.client.message_type = xlib.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.client.format = 32
        event.client.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        xlib.XSendEvent(display, int(window), 0, 0, ctypes.byref(event))
        xlib.XFlush(display)
    finally:
        xlib.XCloseDisplay(display)
