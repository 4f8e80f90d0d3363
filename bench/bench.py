#!/usr/bin/python3
"""Measures a program side by side with bare Qt programs, under a virtual display and on the sound server that
bench/run and bench/soak start. Usage:
    bench.py run <build-dir>             start-up, press of start to the stream, playback CPU and memory,
                                         reported against heard position, underruns on a quiet and a busy
                                         machine
    bench.py soak <build-dir> <seconds>  resident memory over looped playback
The programs are driven with the end-to-end harness (e2e/harness.py)."""
import json
import os
import pathlib
import re
import shlex
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import types
import wave

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "e2e"))
import harness  # noqa: E402
from harness import cue_texts, sink_inputs, wait_for, xdo  # noqa: E402

EDITION = "Orvanta"
PLAY_SECONDS = 20
STARTUP_RUNS = 40
PLAYBACK_RUNS = 5
TARGETS = {"start-up": 1.2, "cpu": 0.5, "peak rss": 1.0}
OFFSET_TARGET_MS = 50
# An idle null sink renders up to 2 s ahead; the monitor's short latency takes a while to bring that down.
MONITOR_SETTLE_S = 3


class Build:
    def __init__(self, directory):
        self.dir = pathlib.Path(directory).resolve()
        self.program = self.dir / "programs" / EDITION / EDITION
        folder = self.dir / "programs" / EDITION
        self.recording = next(folder.glob("*.wav"), folder / "*.wav")
        self.bench = self.dir / "bench"
        missing = [p for p in (self.program, self.recording, *(self.bench / n for n in (
            "bare_window", "bare_player", "map_wait", "position_probe"))) if not p.exists()]
        if missing:
            sys.exit(f"bench: not built: {', '.join(map(str, missing))}")


def quiet_environment():
    """The environment of the measured runs: like a desktop without a screen reader, so that neither the
    program nor its baseline pays for the accessibility bridge that the harness turns on to find buttons."""
    env = dict(os.environ)
    env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
    return env


class Running(harness.Program):
    """A program the bench started itself (perhaps under a measuring wrapper), driven with the harness's means."""

    def __init__(self, pid, title):  # pylint: disable=super-init-not-called
        self.proc = types.SimpleNamespace(pid=pid)
        self.window = wait_for(lambda: self.find_window(title), 20, interval=0.05, what=f"the {title} window")

    def press_at(self, offset):
        x, y, _, _ = self.geometry()
        self.click_at(x + offset[0], y + offset[1])

    def press_timed(self, offset):
        """Presses at the offset with the pointer already there; returns when the click was sent."""
        x, y, _, _ = self.geometry()
        xdo("mousemove", "--sync", x + offset[0], y + offset[1])
        time.sleep(0.1)
        sent = time.monotonic()
        xdo("click", 1)
        return sent


class StreamWatch:
    """Notes, on the monotonic clock, each playback stream that the sound server announces as new."""

    def __init__(self):
        # Line-buffered, or the announcements would wait in pactl's output buffer.
        self.proc = subprocess.Popen(["stdbuf", "-oL", "pactl", "subscribe"], stdout=subprocess.PIPE, text=True)
        self.new = []
        self.reader = threading.Thread(target=self._read)
        self.reader.start()

    def _read(self):
        for line in self.proc.stdout:
            if "'new' on sink-input" in line:
                self.new.append(time.monotonic())

    def first_after(self, moment):
        return wait_for(lambda: next((t for t in self.new if t >= moment), None), 10, interval=0.01,
                        what="a new stream at the sound server")

    def stop(self):
        self.proc.terminate()
        self.proc.wait()
        self.reader.join()


def child_of(pid, timeout=10):
    """The process a wrapper (/usr/bin/time) started."""
    path = pathlib.Path(f"/proc/{pid}/task/{pid}/children")
    return int(wait_for(lambda: path.exists() and path.read_text().split(), timeout, interval=0.01,
                        what=f"the child of process {pid}")[0])


def playing(pid):
    """Whether the process has a stream playing on the sound server."""
    return any(not corked for _, corked in sink_inputs({pid}))


def calibrate(desktop, build):
    """The main window's size and where its start button lies in it, read once from the accessibility tree."""
    program = harness.Program(desktop, build.dir, EDITION, folder_name="calibration")
    try:
        x, y, width, height = program.geometry()
        caption = harness.window_texts("recitation")["kStartCaption"]
        button = wait_for(lambda: program.nodes("push button", caption), 10, what="the start button")
        ext = button[0].queryComponent().getExtents(harness.pyatspi.DESKTOP_COORDS)
        return (width, height), (ext.x + ext.width // 2 - x, ext.y + ext.height // 2 - y)
    finally:
        program.kill()


def ratio_line(what, program, baseline, unit, target=None):
    ratio = program / baseline
    verdict = "" if target is None else ("  target <= %.1fx: %s" % (target, "met" if ratio <= target else "MISSED"))
    return f"{what:<28} {program:9.1f} {unit:<3} vs {baseline:9.1f} {unit:<3} = {ratio:5.2f}x{verdict}"


# Start-up: launch to the window's map, timed by hyperfine around bench/map_wait.
def measure_startup(build, window_size):
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        # hyperfine splits each command into words as a shell would: a build folder may hold spaces.
        wait = shlex.quote(str(build.bench / "map_wait"))
        commands = [f"{wait} {shlex.quote(str(build.bench / 'bare_window'))} {window_size[0]} {window_size[1]}",
                    f"{wait} {shlex.quote(str(build.program))}"]
        subprocess.run(["hyperfine", "-N", "--style", "none", "--warmup", "5", "--runs", str(STARTUP_RUNS),
                        "--export-json", out.name, *commands], check=True, env=quiet_environment(),
                       stdout=subprocess.DEVNULL)
        results = json.load(open(out.name))["results"]
    baseline, program = (statistics.median(r["times"]) * 1000 for r in results)
    return ratio_line("start-up to mapped window", program, baseline, "ms", TARGETS["start-up"])


# Playback: CPU time and peak resident memory of whole runs, from /usr/bin/time.
def timed(command, log):
    report = log.with_suffix(".time")
    with log.open("ab") as out:
        proc = subprocess.Popen(["/usr/bin/time", "-f", "%U %S %M", "-o", str(report), *map(str, command)],
                                env=quiet_environment(), stdout=out, stderr=subprocess.STDOUT)
    return proc, report


def read_time(proc, report):
    if proc.wait(60) != 0:
        sys.exit(f"bench: {proc.args[5:]} failed; see {report.with_suffix('.log')}")
    user, system, max_rss_kb = report.read_text().split()[-3:]
    return float(user) + float(system), int(max_rss_kb) / 1024


def play_program(build, start_offset, log, streams):
    """CPU seconds, peak MB and the milliseconds from the press of start to the stream at the sound server."""
    proc, report = timed([build.program], log)
    program = Running(child_of(proc.pid), EDITION)
    pressed = program.press_timed(start_offset)
    to_stream_ms = (streams.first_after(pressed) - pressed) * 1000
    wait_for(lambda: playing(program.proc.pid), 10, what="the program's stream playing")
    time.sleep(PLAY_SECONDS)
    harness.close_window(program.window)
    return (*read_time(proc, report), to_stream_ms)


def play_bare(build, log):
    proc, report = timed([build.bench / "bare_player", build.recording, PLAY_SECONDS], log)
    return read_time(proc, report)


def measure_playback(build, start_offset, logs):
    runs = {"program": [], "bare": []}
    streams = StreamWatch()
    try:
        for _ in range(PLAYBACK_RUNS):  # alternating, so that a slow spell of the machine touches both
            runs["program"].append(play_program(build, start_offset, logs / "program.log", streams))
            runs["bare"].append(play_bare(build, logs / "bare_player.log"))
    finally:
        streams.stop()
    (cpu, rss, to_stream), (bare_cpu, bare_rss) = (
        [statistics.median(v) for v in zip(*runs[k])] for k in ("program", "bare"))
    to_streams = ", ".join(f"{r[2]:.0f}" for r in runs["program"])
    return [ratio_line(f"CPU time over {PLAY_SECONDS} s playback", cpu * 1000, bare_cpu * 1000, "ms", TARGETS["cpu"]),
            ratio_line("peak resident memory", rss, bare_rss, "MB", TARGETS["peak rss"]),
            f"{'press of start to the stream':<28} {to_stream:9.1f} ms  median of {to_streams} ms (xdotool's click "
            "included)"]


# Reported against heard position.
class MonitorRecorder:
    """Records the null sink's monitor with parec and notes when each piece arrives on the monotonic clock."""

    def __init__(self):
        sink = subprocess.run(["pactl", "list", "short", "sinks"], check=True, capture_output=True,
                              text=True).stdout.split("\t")
        sample_format = sink[3].split()  # e.g. s16le 2ch 44100Hz
        if sample_format[0] != "s16le":
            sys.exit(f"bench: the null sink uses {sample_format[0]}; expected s16le")
        self.channels = int(sample_format[1].rstrip("ch"))
        self.rate = int(sample_format[2].rstrip("Hz"))
        # A short monitor latency also keeps the null sink from rendering more than a few ms ahead of its clock.
        self.proc = subprocess.Popen(["parec", "-d", f"{sink[1]}.monitor", "--raw", "--format=s16le",
                                      f"--rate={self.rate}", f"--channels={self.channels}", "--latency-msec=5"],
                                     stdout=subprocess.PIPE)
        self.data = bytearray()
        self.arrivals = []  # (monotonic ns when a piece arrived, frames received up to its end)
        self.reader = threading.Thread(target=self._read)
        self.reader.start()

    def _read(self):
        fd = self.proc.stdout.fileno()
        while piece := os.read(fd, 1 << 16):
            now = time.monotonic_ns()
            self.data += piece
            self.arrivals.append((now, len(self.data) // (2 * self.channels)))

    def stop(self):
        self.proc.terminate()
        self.proc.wait()
        self.reader.join()

    def start_ns(self):
        """When the first recorded frame was rendered: no piece arrives before its frames are rendered, so the
        earliest arrival, less the frames' duration, bounds it from above and comes within the delivery time."""
        return min(t - frames * 1_000_000_000 // self.rate for t, frames in self.arrivals)

    def onsets_ms(self, threshold=300, quiet_ms=100):
        """The start of each sound after at least quiet_ms of silence, in ms from the recording's start."""
        frame_bytes = 2 * self.channels
        samples = memoryview(self.data)[: len(self.data) // frame_bytes * frame_bytes].cast("h")
        quiet_frames = self.rate * quiet_ms // 1000
        onsets, last_loud = [], -quiet_frames
        for frame in range(len(samples) // self.channels):
            if max(abs(samples[frame * self.channels + c]) for c in range(self.channels)) > threshold:
                if frame - last_loud >= quiet_frames:
                    onsets.append(frame * 1000 / self.rate)
                last_loud = frame
        return onsets


def reported_at(log, t_ns):
    """The position the control reported at a moment, interpolated between the probe's two nearest reads."""
    for (t0, p0), (t1, p1) in zip(log, log[1:]):
        if t0 <= t_ns <= t1:
            return p0 + (p1 - p0) * (t_ns - t0) / (t1 - t0)
    raise ValueError("moment outside the probe's log")


def measure_offset(build):
    thresholds = sorted({ms for ms, _ in cue_texts(EDITION)})
    recorder = MonitorRecorder()
    try:
        time.sleep(MONITOR_SETTLE_S)
        probe = subprocess.Popen([str(build.bench / "position_probe"), str(build.recording),
                                  str(thresholds[-1] / 1000 + 2)], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                 text=True, env=quiet_environment())
        time.sleep(thresholds[-1] / 2000)
        latency = subprocess.run(["pactl", "list", "sinks"], check=True, capture_output=True, text=True).stdout
        out, err = probe.communicate(timeout=thresholds[-1] / 1000 + 30)
        time.sleep(0.5)
    finally:
        recorder.stop()
    if probe.returncode != 0:
        sys.exit(f"bench: position_probe failed: {err}")
    log = [tuple(map(int, line.split())) for line in out.splitlines()]
    onsets = recorder.onsets_ms()
    if len(onsets) != len(thresholds):
        sys.exit(f"bench: heard {len(onsets)} chimes at the sound server, expected {len(thresholds)}")
    start = recorder.start_ns()
    offsets = [reported_at(log, start + round(heard * 1e6)) - threshold
               for heard, threshold in zip(onsets, thresholds)]
    sink_latency = next((line.strip() for line in latency.splitlines() if "Latency:" in line), "unknown")
    worst = max(offsets, key=abs)
    return [f"reported minus heard position {statistics.median(offsets):+9.1f} ms median, {worst:+.1f} ms worst "
            f"of {len(offsets)} chimes ({', '.join(f'{o:+.0f}' for o in offsets)})  target |offset| <= "
            f"{OFFSET_TARGET_MS} ms: {'met' if abs(worst) <= OFFSET_TARGET_MS else 'MISSED'}",
            f"{'':28} null sink during playback: {sink_latency}",
            f"{'underruns, quiet machine':<28} {underruns(err)}"]


def underruns(probe_errors):
    return int(re.search(r"^underruns (\d+)$", probe_errors, re.M).group(1))


def measure_busy_underruns(build):
    """Underruns while every core is kept busy by a spinning process of the same priority."""
    spinners = [subprocess.Popen([sys.executable, "-c", "while True: pass"]) for _ in range(os.cpu_count())]
    try:
        probe = subprocess.run([str(build.bench / "position_probe"), str(build.recording), str(PLAY_SECONDS)],
                               capture_output=True, text=True, env=quiet_environment(), timeout=PLAY_SECONDS + 30)
    finally:
        for spinner in spinners:
            spinner.kill()
            spinner.wait()
    if probe.returncode != 0:
        sys.exit(f"bench: position_probe failed: {probe.stderr}")
    return f"{'underruns, busy machine':<28} {underruns(probe.stderr)} over {PLAY_SECONDS} s with {len(spinners)} " \
           "spinning processes"


def run(build):
    desktop = harness.Desktop()
    try:
        window_size, start_offset = calibrate(desktop, build)
        print(f"bench: {EDITION} against bare Qt programs (medians; ratio = program / baseline)")
        print(measure_startup(build, window_size), flush=True)
        for line in measure_playback(build, start_offset, desktop.tmp):
            print(line, flush=True)
        for line in measure_offset(build):
            print(line, flush=True)
        print(measure_busy_underruns(build), flush=True)
    finally:
        desktop.close()


# Soak: looped playback, resident memory after a warm-up and at the end.
def resident_mb(pid):
    for line in pathlib.Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmRSS:"):
            return int(line.split()[1]) / 1024
    raise RuntimeError("no VmRSS")


def soak(build, seconds):
    warm_up = max(30, min(300, seconds // 6))
    if seconds < warm_up + 60:
        sys.exit(f"bench: a soak needs at least {warm_up + 60} s")
    desktop = harness.Desktop()
    proc = None
    try:
        _, start_offset = calibrate(desktop, build)
        with (desktop.tmp / "soak.log").open("ab") as log:
            proc = subprocess.Popen([str(build.program)], env=quiet_environment(), stdout=log,
                                    stderr=subprocess.STDOUT)
        program = Running(proc.pid, EDITION)
        with wave.open(str(build.recording)) as recording:
            length = recording.getnframes() / recording.getframerate()
        began = time.monotonic()
        samples, presses, pressed = [], 0, began
        print(f"soak: {EDITION} for {seconds} s, pressing start whenever the recording has ended; warm-up {warm_up} s",
              flush=True)
        while (elapsed := time.monotonic() - began) < seconds:
            if proc.poll() is not None:
                sys.exit(f"soak: {EDITION} ended with status {proc.returncode} after {elapsed:.0f} s")
            if not playing(proc.pid):
                program.press_at(start_offset)
                presses, pressed = presses + 1, time.monotonic()
                wait_for(lambda: playing(proc.pid), 10, what="the stream playing again")
            elif time.monotonic() - pressed > length + 15:
                sys.exit(f"soak: playback stalled after {elapsed:.0f} s and {presses} plays: the {length:.0f} s "
                         f"recording still plays {time.monotonic() - pressed:.0f} s after start was pressed")
            samples.append((elapsed, resident_mb(proc.pid)))
            if len(samples) % 60 == 0:
                print(f"soak: {elapsed:6.0f} s  resident {samples[-1][1]:7.1f} MB  plays {presses}", flush=True)
            time.sleep(1)
        # Medians over half a minute, so that one moment of the allocator does not decide the figure.
        after_warm_up = statistics.median(mb for t, mb in samples if warm_up <= t < warm_up + 30)
        at_end = statistics.median(mb for t, mb in samples if t >= samples[-1][0] - 30)
        growth = at_end - after_warm_up
        print(f"soak: resident after warm-up {after_warm_up:.1f} MB, at the end {at_end:.1f} MB, growth "
              f"{growth:+.2f} MB over {samples[-1][0] - warm_up:.0f} s and {presses} plays; target < 2 MB: "
              f"{'met' if growth < 2 else 'MISSED'}")
    finally:
        if proc is not None and proc.poll() is None:
            proc.kill()
            proc.wait()
        desktop.close()


def main(argv):
    if len(argv) >= 3:
        harness.load_texts(argv[2])
    if len(argv) == 3 and argv[1] == "run":
        run(Build(argv[2]))
    elif len(argv) == 4 and argv[1] == "soak" and argv[3].isdigit():
        soak(Build(argv[2]), int(argv[3]))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
