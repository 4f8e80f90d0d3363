"""Drives the real programs as a user would: a virtual display (Xvfb), the pointer and keyboard (xdotool), and
what a screen reader sees (the accessibility tree, AT-SPI). Sound goes to the test's PulseAudio server."""
import json
import os
import pathlib
import re
import shutil
import signal
import subprocess
import tempfile
import time

import pyatspi
from gi.repository import GLib

ROOT = pathlib.Path(__file__).resolve().parent.parent


# The texts the programs hold, as the build wrote them (e2e/program_texts): read once by load_texts().
TEXTS = {}


def load_texts(build_dir):
    TEXTS.update(json.loads((pathlib.Path(build_dir) / "e2e" / "texts.json").read_text(encoding="utf-8")))


def window_texts(group):
    """Fixed texts by their constant names, code point for code point: a window's ("recitation", "about"), the
    spoken names of the strip's buttons ("strip") or the multimedia control's messages ("failures")."""
    return TEXTS["windows"][group]


def edition_names():
    return [edition["name"] for edition in TEXTS["editions"]]


def cue_texts(edition):
    """The (threshold, text) pairs of an edition's cue table, in order, as its record holds them."""
    record = next(e for e in TEXTS["editions"] if e["name"] == edition)
    return [(cue["threshold"], cue["text"]) for cue in record["cues"]]


def gone(error):
    """Whether an accessibility call failed because its object or application no longer exists."""
    return any(words in error.message for words in GONE)


# How AT-SPI reports a call on an object that has gone, or on an application that has ended.
GONE = ("No such object path", "The application no longer exists", "was not provided by any .service files",
        "Process is defunct")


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
        # A program started before the accessibility bus answers would never show in the tree.
        wait_for(lambda: subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                                         "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                                        capture_output=True).returncode == 0, 10, what="the accessibility bus")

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


def sink_inputs(pids=None):
    """The playback streams that the sound server has now of these processes, or of every program the harness
    runs (started and not yet killed), as (index, corked) pairs. Another process's streams never count."""
    return [(s["index"], s["corked"]) for s in playback_streams(Program.running if pids is None else pids)]


def playback_streams(pids):
    """The playback streams of these processes, as the sound server lists them (pactl's JSON: index, corked,
    volume, properties, ...)."""
    pids = set(pids)
    out = subprocess.run(["pactl", "--format=json", "list", "sink-inputs"], check=True, capture_output=True,
                         text=True).stdout
    return [s for s in json.loads(out) if int(s["properties"].get("application.process.id", -1)) in pids]


def move_pointer(x, y):
    """Puts the pointer at x, y and waits until it is there."""
    where = dict(line.split("=") for line in xdo("getmouselocation", "--shell").split())
    if (int(where["X"]), int(where["Y"])) != (x, y):  # --sync would wait for a motion that never comes
        xdo("mousemove", "--sync", x, y)


def xdo_on(env, *args):
    """xdotool on another display than the test's own: env holds the variables that differ."""
    return subprocess.run(["xdotool", *map(str, args)], check=True, capture_output=True, text=True,
                          env={**os.environ, **env}).stdout


# Accessibility tree
def application_of(pid):
    """The accessible application of a process, or None."""
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None:
            continue
        try:
            if app.get_process_id() == pid:
                return app
        except GLib.GError as e:
            if not gone(e):
                raise
    return None


def find_nodes(root, role=None, name=None):
    """The nodes under root (itself included) of this role and name. A node that goes away while it is read (a
    closed message box) is passed over; other errors pass on."""
    found = []

    def walk(node):
        try:
            if (role is None or node.getRoleName() == role) and (name is None or node.name == name):
                found.append(node)
            children = [node.getChildAtIndex(i) for i in range(node.childCount)]
        except GLib.GError as e:
            if gone(e):
                return
            raise
        for child in children:
            if child is not None:
                walk(child)

    walk(root)
    return found


def focused_name(root):
    """The accessible name of what has the keyboard focus under root, or None."""
    for node in find_nodes(root):
        try:
            if node.getState().contains(pyatspi.STATE_FOCUSED):
                return node.name
        except GLib.GError as e:
            if not gone(e):
                raise
    return None


def do_action(node, action):
    """Runs an accessible action of a node by its name, as a screen reader does, with no pointer."""
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    actions.doAction(names.index(action))


class Program:
    """One edition's program, copied with its recording into a folder of the test's own, and running."""

    running = set()  # the process ids of the programs started and not yet killed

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
        Program.running.add(self.proc.pid)
        try:
            self.window = wait_for(lambda: self.find_window(edition), 20, what=f"the {edition} window")
            self.app = wait_for(self.find_app, 20, what=f"{edition} in the accessibility tree")
        except AssertionError as e:
            self.kill()  # a program without its window would stay on the display that later tests share
            raise AssertionError(f"{e}; the program's output:\n{self.output()}") from None

    def output(self):
        """What the program wrote to its standard output and error so far (the last 4000 characters)."""
        return self.log.read_text(errors="replace")[-4000:] if self.log.exists() else ""

    # Sound
    def streams(self):
        """This program's playback streams on the sound server, as (index, corked) pairs."""
        return sink_inputs({self.proc.pid})

    def wait_playing(self, timeout=10):
        return wait_for(lambda: any(not corked for _, corked in self.streams()), timeout, what="a playing stream")

    def wait_paused(self, timeout=5):
        return wait_for(lambda: self.streams() and all(corked for _, corked in self.streams()), timeout,
                        what="the stream paused")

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
        return application_of(self.proc.pid)

    def nodes(self, role=None, name=None, within=None):
        """The nodes of the program's accessibility tree (or of the subtree at within) of this role and name."""
        return find_nodes(within or self.find_app() or self.app, role, name)

    def focused_name(self):
        """The accessible name of what has the keyboard focus in the program, or None."""
        return focused_name(self.find_app() or self.app)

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
        move_pointer(x, y)
        xdo("click", 1)

    def wait_label(self, text, timeout):
        return wait_for(lambda: self.verse_label() == text, timeout, interval=0.2, what=f"verse label {text!r}")

    def exited(self, timeout):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def kill(self):
        """Ends the program, if it still runs, and waits until its streams have left the sound server."""
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        if self.proc.pid in Program.running:
            wait_for(lambda: not self.streams(), 10, what=f"the streams of the ended {self.edition} gone")
            Program.running.discard(self.proc.pid)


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
