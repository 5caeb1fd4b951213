#!/usr/bin/python3
"""Measures the game beside a bare SDL2 program under Xvfb and writes docs/performance.md.

Every program runs on a fresh Xvfb of its own, one run after another, interleaved (reference,
each game build, the peer; then again), three rounds. Figures are taken from outside the program:
  - start -> first fully drawn frame: the X server's timestamp of the damage that completed the first
    picture equal to the settled one (within 1 % of the pixels, the FPS readout's corner left out),
    minus the server's time just before the program was started;
  - CPU per presented frame: the process's CPU time (all its threads, /proc/PID/task/*/schedstat) over
    a stretch of seconds divided by the frames the X server received in it (bursts of damage events);
    the X server's own CPU for the same frames is given beside it; and the same CPU time as a share of
    one core, the figure that counts for a still screen that presents nothing;
  - the title with a real sound device: the same share of a core, played into a PulseAudio null sink
    of the benchmark's own;
  - a profile of 2,000,000 presses (tools/bench/big_profile.cpp) beside a new player's empty one: the
    start to the first title, the peak memory of a headless visit to RECORDS, and the training's start
    (a headless run of one frame with --stage training less one without);
  - resident memory: VmRSS on the title;
  - the FPS readout: read off the game's screen (the reference prints its own);
  - key -> screen: an XTest key press until the watched region's pixels change, polled with GetImage:
    DOWN on the title menu; in a fight (stage 1, no autoplayer) every letter at once, watching the SP
    figure, which a strike raises;
  - callgrind: instructions per presented frame and per second on the title, the steadiest cost figure
    on a busy machine;
  - headless frames per second (per CPU second) with and without --no-draw.
"""
import argparse
import datetime
import os
import random
import re
import resource
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, XK, display
from Xlib.ext import damage, xtest

# Screen of the Xvfb for each presentation size. The game opens its window at the largest whole
# multiple of 640x480 that fits the screen, so these screens give a 640x480 and a 1280x960 window.
SIZES = {
    "640x480": {"screen": (1024, 768), "fullscreen": False},
    "1280x960": {"screen": (1600, 1200), "fullscreen": False},
    "1920x1080": {"screen": (1920, 1080), "fullscreen": True},
}
READOUT_CORNER = (100, 20)  # left out when comparing pictures: the readout changes every second
DRAWN_TOLERANCE = 0.01      # share of sampled pixels a "fully drawn" picture may differ by
FRAME_GAP_MS = 3            # damage events closer than this belong to one presented frame


def log(msg):
    print(msg, file=sys.stderr, flush=True)


# ---------------------------------------------------------------------------------------------
# Programs under test


class Subject:
    def __init__(self, key, label, kind, argv, cwd=None, sizes=("640x480",), fight=False, region=None):
        self.key = key
        self.label = label
        self.kind = kind  # "reference", "game" or "peer"
        self.argv = argv
        self.cwd = cwd
        self.sizes = sizes
        self.fight = fight
        self.region = region  # (x, y, w, h) watched for key -> screen, window coordinates at 640x480

    def command(self, size, extra=()):
        screen = SIZES[size]
        if self.kind == "reference":
            tail = ["--fullscreen"] if screen["fullscreen"] else ["--size", size]
        elif self.kind == "game":
            tail = ["--fullscreen"] if screen["fullscreen"] else ["--windowed"]
        else:
            tail = []
        return self.argv + tail + list(extra)


# ---------------------------------------------------------------------------------------------
# Processes


def cpu_ns(pid):
    """CPU time of every live thread of pid, in nanoseconds."""
    total = 0
    try:
        for tid in os.listdir(f"/proc/{pid}/task"):
            try:
                with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                    total += int(f.read().split()[0])
            except OSError:
                pass
    except OSError:
        pass
    return total


def proc_status(pid):
    out = {}
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                k, _, v = line.partition(":")
                out[k] = v.strip()
    except OSError:
        pass
    return out


def rss_mb(pid):
    v = proc_status(pid).get("VmRSS", "0 kB").split()[0]
    return int(v) / 1024.0


def stop(p, timeout=5):
    if p.poll() is not None:
        return
    p.send_signal(signal.SIGTERM)
    try:
        p.wait(timeout)
    except subprocess.TimeoutExpired:
        p.kill()
        p.wait()


class Xvfb:
    def __init__(self, number, screen, fullscreen=False):
        self.number = number
        self.screen = screen
        self.fullscreen = fullscreen
        self.name = f":{number}"
        w, h = screen
        if os.path.exists(f"/tmp/.X{number}-lock"):
            raise RuntimeError(f"display {self.name} is taken; pick another with --display")
        # Xvfb writes the display number to this pipe once it accepts connections.
        r, w_fd = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", self.name, "-screen", "0", f"{w}x{h}x24", "-nolisten", "tcp", "-noreset",
             "-displayfd", str(w_fd)],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(w_fd,))
        os.close(w_fd)
        with os.fdopen(r) as ready:
            number_written = ready.readline().strip()
        if number_written != str(number) or self.proc.poll() is not None:
            stop(self.proc)
            raise RuntimeError(f"Xvfb {self.name} did not start")
        self.d = display.Display(self.name)
        if not self.d.has_extension("DAMAGE"):
            raise RuntimeError("the X server has no DAMAGE extension")
        self.d.damage_query_version()
        self.root = self.d.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        # A window of our own whose property changes tell the server's time.
        self.clock = self.root.create_window(0, 0, 1, 1, 0, X.CopyFromParent, X.InputOnly,
                                             X.CopyFromParent, event_mask=X.PropertyChangeMask)
        self.clock_atom = self.d.intern_atom("BENCH_CLOCK")
        self.d.sync()
        self.target = None      # the program's window
        self.watched = {}       # drawable id -> damage object
        self.damage_ts = []     # server timestamps of damage events on the program's windows
        self.damage_log = []    # (timestamp, drawable, rectangle) of the same events
        self.pending = []       # events read while waiting for something else

    def close(self):
        try:
            self.d.close()
        except Exception:
            pass
        stop(self.proc)

    def server_time(self):
        self.clock.change_property(self.clock_atom, Xatom_STRING(), 8, b"t")
        self.d.flush()
        while True:
            ev = self.d.next_event()
            if ev.type == X.PropertyNotify and ev.window.id == self.clock.id:
                return ev.time
            self.pending.append(ev)

    def _watch(self, win):
        try:
            geo = win.get_geometry()
        except Exception:
            return
        if geo.width < 200 or geo.height < 150:
            return  # SDL's helper windows
        try:
            children = list(win.query_tree().children)
            for w in [win] + children:
                if w.id not in self.watched:
                    self.watched[w.id] = w.damage_create(damage.DamageReportRawRectangles)
            self.d.sync()
        except Exception:
            return  # gone again: SDL recreates its window when it picks a renderer
        self.target = win
        self.target_geo = (geo.width, geo.height)
        if self.fullscreen and (geo.width, geo.height) != self.screen:
            # No window manager here to grant the full-screen request: do what one would.
            win.configure(x=0, y=0, width=self.screen[0], height=self.screen[1])
            self.d.sync()

    def handle(self, ev):
        if ev.type == X.MapNotify:
            self._watch(ev.window)
        elif ev.type == X.ConfigureNotify and self.target is not None and ev.window.id == self.target.id:
            self.target_geo = (ev.width, ev.height)  # full screen arrives as a resize
        elif ev.type == self.d.extension_event.DamageNotify and ev.drawable.id in self.watched:
            self.damage_ts.append(ev.timestamp)
            a = ev.area
            self.damage_log.append((ev.timestamp, ev.drawable.id, (a.x, a.y, a.width, a.height)))

    def pump(self, seconds=0.0):
        """Handles events for the given time (at least the ones already queued)."""
        for ev in self.pending:
            self.handle(ev)
        self.pending = []
        end = time.monotonic() + seconds
        while True:
            n = self.d.pending_events()
            for _ in range(n):
                self.handle(self.d.next_event())
            if time.monotonic() >= end:
                return
            if n == 0:
                time.sleep(0.001)

    def grab(self, x=0, y=0, w=None, h=None):
        gw, gh = self.target_geo
        w = gw if w is None else min(w, gw - x)
        h = gh if h is None else min(h, gh - y)
        img = self.target.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF)
        return img.data, w, h

    def window_origin(self):
        t = self.target.translate_coords(self.root, 0, 0)
        return -t.x, -t.y


def Xatom_STRING():
    from Xlib import Xatom
    return Xatom.STRING


def frames_in(damage_log, start_ts, end_ts):
    """Presented frames between two server times. A frame is a burst of damage on one drawable;
    a rectangle seen again within a burst starts the next frame (two presents in one millisecond).
    A program drawing into a child window damages both: the busier drawable counts."""
    best = 0
    for drawable in {d for _, d, _ in damage_log}:
        frames = 0
        last = None
        seen = set()
        for ts, d, rect in damage_log:
            if d != drawable or ts < start_ts or ts > end_ts:
                continue
            if last is None or ts - last > FRAME_GAP_MS or rect in seen:
                frames += 1
                seen = set()
            seen.add(rect)
            last = ts
        best = max(best, frames)
    return best


def differing_share(a, b, w, h):
    """Share of sampled pixels (every 4th pixel of every 4th row) that differ, readout corner aside."""
    stride = w * 4
    rx, ry = READOUT_CORNER
    diff = total = 0
    for y in range(0, h, 4):
        ra = a[y * stride:(y + 1) * stride:16]
        rb = b[y * stride:(y + 1) * stride:16]
        start = (rx + 3) // 4 if y < ry else 0
        ra, rb = ra[start:], rb[start:]
        total += len(ra)
        if ra != rb:
            diff += sum(1 for p, q in zip(ra, rb) if p != q)
    return diff / total if total else 1.0


# ---------------------------------------------------------------------------------------------
# The FPS readout, read off the screen with the glyph masks the game draws with.


def load_glyphs(glyphs_tool, font):
    out = subprocess.run([glyphs_tool, font], capture_output=True, text=True, check=True).stdout.splitlines()
    glyphs = {}
    i = 0
    while i < len(out):
        ch, w, h = out[i].split()
        w, h = int(w), int(h)
        glyphs[ch] = (w, h, "".join(out[i + 1:i + 1 + h]))
        i += 1 + h
    return glyphs


def read_readout(data, width, glyphs):
    """The text at the top-left corner in pure white pixels, matched cell by cell."""
    cw, ch, _ = glyphs["0"]
    stride = width * 4
    text = ""
    for cell in range(12):
        bits = []
        for y in range(ch):
            for x in range(cell * cw, cell * cw + cw):
                o = y * stride + x * 4
                bits.append("1" if data[o:o + 3] == b"\xff\xff\xff" else "0")
        mask = "".join(bits)
        if "1" not in mask:
            break
        best = min(glyphs.items(), key=lambda g: sum(1 for p, q in zip(g[1][2], mask) if p != q))
        text += best[0]
    m = re.match(r"FPS:(\d+\.\d)", text)
    return float(m.group(1)) if m else None


# ---------------------------------------------------------------------------------------------
# One run of one program in a window


# The SP figure's digits beside the fighter, which each strike raises, and the "/100" after them: an
# enemy's hit shakes the picture, moving both, and counts only once the "/100" is back in its place.
FIGHT_SP_DIGITS = (419, 272, 17, 18)
FIGHT_SP_STILL = (437, 272, 32, 18)
LETTERS = "abcdefghijklmnopqrstuvwxyz"


def run_window(args, subject, size, fight=False, callgrind=None, extra=(), env_extra=None, strikes=False):
    """Starts subject on a fresh Xvfb; returns a dict of figures. strikes: stage 1 without the autoplayer,
    for key -> screen in a fight."""
    screen = SIZES[size]
    xs = Xvfb(args.display, screen["screen"], screen["fullscreen"])
    result = {}
    p = None
    runtime = None
    try:
        extra = list(extra)
        if fight:
            extra += ["--keys", args.fight_keys, "--autoplay", "1", "--seed", "1"]
        if strikes:
            extra += ["--stage", "1", "--seed", "1"]
        argv = subject.command(size, extra)
        if callgrind:
            argv = ["valgrind", "--tool=callgrind", f"--callgrind-out-file={callgrind}", "--dump-instr=no",
                    "--smc-check=all-non-file"] + argv
        # A runtime folder of its own: the game's one-copy lock lives there, and other copies may run.
        # It is the data folder too, so each start meets a new player's empty profile, never the machine's.
        runtime = tempfile.mkdtemp(prefix="bench-run-")
        env = dict(os.environ, DISPLAY=xs.name, XDG_RUNTIME_DIR=runtime, XDG_DATA_HOME=runtime)
        env.pop("SDL_VIDEODRIVER", None)
        env.update(env_extra or {})
        xs.pump()
        t0 = xs.server_time()
        p = subprocess.Popen(argv, cwd=subject.cwd, env=env, stdin=subprocess.DEVNULL,
                             stdout=subprocess.PIPE if subject.kind == "reference" else subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, text=True)
        # Start-up: grab the picture after every burst of damage until it has long settled.
        shots = []
        first_damage = None
        first_seen = None  # the first damage at all
        deadline = time.monotonic() + (600 if callgrind else 60)
        settle = 8.0 if callgrind else 2.5
        while time.monotonic() < deadline:
            seen = len(xs.damage_ts)
            xs.pump(0.002)
            if p.poll() is not None:
                raise RuntimeError(f"{subject.label} ended early (exit {p.returncode})")
            fresh = len(xs.damage_ts) > seen and xs.target is not None
            if fresh and first_seen is None:
                first_seen = time.monotonic()
            # Under valgrind the window is up long before the first frame: wait for frames, or for a while,
            # as a still screen sends none.
            if first_seen is not None and first_damage is None and (
                    not callgrind or len(xs.damage_ts) >= 10 or time.monotonic() - first_seen > 30):
                first_damage = time.monotonic()
            if fresh and size == "640x480" and not fight and not callgrind and not strikes:
                try:
                    shots.append((xs.damage_ts[-1], xs.grab()[0]))
                except Exception:
                    pass
            if first_damage is not None and time.monotonic() - first_damage >= settle:
                break
        else:
            raise RuntimeError(f"{subject.label} drew nothing")
        if shots:
            final, w, h = xs.grab()
            for ts, data in shots:
                if len(data) == len(final) and differing_share(data, final, w, h) <= DRAWN_TOLERANCE:
                    result["startup_ms"] = ts - t0
                    break
        if fight:
            xs.pump(args.fight_lead)
        if strikes:
            result["fight_latency_ms"] = measure_strikes(xs, args.presses)
            return result
        # Frame cost over a stretch of steady running.
        pump_for = args.seconds
        if callgrind:
            subprocess.run(["callgrind_control", "-z", str(p.pid)], capture_output=True)
            pump_for = args.callgrind_seconds
        xs.pump()
        s0 = xs.server_time()
        c0, x0 = cpu_ns(p.pid), cpu_ns(xs.proc.pid)
        xs.pump(pump_for)
        c1, x1 = cpu_ns(p.pid), cpu_ns(xs.proc.pid)
        if callgrind:
            subprocess.run(["callgrind_control", "-d", str(p.pid)], capture_output=True)
        s1 = xs.server_time()
        xs.pump()
        frames = frames_in(xs.damage_log, s0, s1)
        result["frames"] = frames
        result["presented_fps"] = frames / ((s1 - s0) / 1000.0)
        if frames:
            result["cpu_ms_per_frame"] = (c1 - c0) / 1e6 / frames
            result["x_ms_per_frame"] = (x1 - x0) / 1e6 / frames
        result["cpu_share"] = (c1 - c0) / 1e9 / ((s1 - s0) / 1000.0)
        result["cpu_pct"] = 100 * result["cpu_share"]
        result["seconds"] = (s1 - s0) / 1000.0
        result["rss_mb"] = rss_mb(p.pid)
        result["threads"] = int(proc_status(p.pid).get("Threads", "0"))
        result["window"] = "%dx%d" % xs.target_geo
        if callgrind:
            result["callgrind_frames"] = frames
            return result
        if env_extra:
            return result
        if size == "640x480" and subject.kind == "game":
            data, w, _ = xs.grab(0, 0, 120, 20)
            result["readout"] = read_readout(data, w, args.glyphs)
        if args.shots:
            save_shot(xs, os.path.join(args.shots, f"{subject.key}-{size}{'-fight' if fight else ''}.png"))
        if size == "640x480" and not fight and subject.region and args.presses:
            result["latency_ms"] = measure_latency(xs, subject, args.presses)
        stop(p)
        if subject.kind == "reference":
            fps = re.findall(r"fps=([\d.]+)", p.stdout.read())
            if fps:
                result["readout"] = float(fps[-1])
        return result
    finally:
        if p is not None:
            stop(p)
        xs.close()
        if runtime:
            shutil.rmtree(runtime, ignore_errors=True)


def save_shot(xs, path):
    w, h = xs.target_geo
    data, _, _ = xs.grab()
    # A binary PPM: no imaging library needed.
    with open(path.replace(".png", ".ppm"), "wb") as f:
        f.write(b"P6 %d %d 255\n" % (w, h))
        out = bytearray(w * h * 3)
        out[0::3] = data[2::4]
        out[1::3] = data[1::4]
        out[2::3] = data[0::4]
        f.write(out)


def measure_latency(xs, subject, presses):
    """XTest presses of DOWN; milliseconds from each press until the watched pixels change."""
    return measure_presses(xs, subject.region, ["Down"], presses)


def measure_strikes(xs, presses):
    """Stage 1's fight: SPACE through the menu before it, then every letter at once, until the SP figure
    changes (the one letter that strikes raises it)."""
    d = xs.d
    code = d.keysym_to_keycode(XK.string_to_keysym("space"))
    xs.pump(2.5)
    xtest.fake_input(d, X.KeyPress, code)
    d.sync()
    xs.pump(0.1)
    xtest.fake_input(d, X.KeyRelease, code)
    d.sync()
    xs.pump(3.0)
    return measure_presses(xs, FIGHT_SP_DIGITS, list(LETTERS), presses, still=FIGHT_SP_STILL)


def measure_presses(xs, region, keys, presses, still=None):
    """XTest presses of the keys together; milliseconds from each until the watched pixels change (and the
    `still` region has not)."""
    d = xs.d
    ox, oy = xs.window_origin()
    w, h = xs.target_geo
    # Inside the window (keys go where the pointer is) but off any menu a mouse could choose from.
    xtest.fake_input(d, X.MotionNotify, x=ox + 5, y=oy + h - 5)
    d.sync()
    xs.pump(0.3)
    codes = [d.keysym_to_keycode(XK.string_to_keysym(k)) for k in keys]
    rx, ry, rw, rh = region
    out = []
    for _ in range(presses):
        xs.pump(random.uniform(0.25, 0.45))  # a random phase against the program's frames
        base = xs.grab(rx, ry, rw, rh)[0]
        still_base = xs.grab(*still)[0] if still else None
        for code in codes:
            xtest.fake_input(d, X.KeyPress, code)
        d.sync()
        t = time.monotonic()
        changed = None
        while time.monotonic() - t < 0.5:
            if xs.grab(rx, ry, rw, rh)[0] != base and (not still or xs.grab(*still)[0] == still_base):
                changed = (time.monotonic() - t) * 1000.0
                break
        xs.pump(0.06)
        for code in codes:
            xtest.fake_input(d, X.KeyRelease, code)
        d.sync()
        if changed is not None:
            out.append(changed)
    return statistics.median(out) if out else None


# ---------------------------------------------------------------------------------------------
# Headless runs and callgrind


def run_headless(args, subject, frames, no_draw):
    argv = subject.argv + ["--headless", "--seed", "1", "--keys", args.fight_keys, "--autoplay", "4",
                           "--frames", str(frames)]
    if no_draw:
        argv.append("--no-draw")
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    t = time.monotonic()
    subprocess.run(argv, cwd=subject.cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    wall = time.monotonic() - t
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return {"fps_cpu": frames / cpu if cpu > 0 else None, "fps_wall": frames / wall}


# RECORDS from the title: the menu's right-hand column (RIGHT), three down to RECORDS, SPACE; then two pages
# on to the keys page, which scores the presses read on the frame after the opening one.
RECORDS_KEYS = ("2 +RIGHT\n3 -RIGHT\n" + "".join(f"{4 + 2 * i} +S\n{5 + 2 * i} -S\n" for i in range(3)) +
                "12 +SPACE\n13 -SPACE\n20 +RIGHT\n21 -RIGHT\n24 +RIGHT\n25 -RIGHT\n")


def settle(subject, path):
    """One headless start on the profile at path, as the player's last session: the game closes the file
    as it always does (a copied or new file is read whole for damage at its first opening, a file the
    game closed cleanly is not)."""
    subprocess.run(subject.argv + ["--headless", "--seed", "1", "--profile", path, "--frames", "1"], cwd=subject.cwd,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)


def headless_once(subject, extra, profile, settled=True):
    """Wall seconds and peak memory (MB) of one headless run on a copy of the profile (None: an empty one),
    the copy first opened and closed once by the game unless not `settled`."""
    with tempfile.TemporaryDirectory(prefix="bench-profile-") as work:
        path = os.path.join(work, "profile.sqlite3")
        if profile:
            shutil.copy(profile, path)
        if settled:
            settle(subject, path)
        # /usr/bin/time's peak memory is the game's own: a child forked from this script would count its
        # copy of the script's memory before the exec.
        peak = os.path.join(work, "peak")
        argv = ["/usr/bin/time", "-f", "%M", "-o", peak] + subject.argv + ["--headless", "--seed", "1", "--profile",
                                                                          path] + extra
        t = time.monotonic()
        subprocess.run(argv, cwd=subject.cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        wall = time.monotonic() - t
        with open(peak) as f:
            return wall, int(f.read().split()[-1]) / 1024.0


def profile_figures(args, subject, profile, tag):
    """The first title, a visit to RECORDS and the training's start on that profile (None: empty), and the
    first title on a fresh copy that the game has not closed yet (read whole for damage)."""
    keys = os.path.join(tempfile.gettempdir(), f"bench-records-{os.getpid()}.keys")
    with open(keys, "w") as f:
        f.write(RECORDS_KEYS)
    try:
        title = [headless_once(subject, ["--frames", "1"], profile) for _ in range(3)]
        copied = [headless_once(subject, ["--frames", "1"], profile, settled=False) for _ in range(3)]
        training = [headless_once(subject, ["--stage", "training", "--frames", "1"], profile) for _ in range(3)]
        _, records_mb = headless_once(subject, ["--keys", keys, "--frames", "90"], profile)
        _, title_mb = headless_once(subject, ["--frames", "90"], profile)
    finally:
        os.remove(keys)
    title_s = statistics.median(w for w, _ in title)
    return {f"headless_title_ms_{tag}": 1000 * title_s,
            f"copied_title_ms_{tag}": 1000 * statistics.median(w for w, _ in copied),
            f"training_start_ms_{tag}": 1000 * (statistics.median(w for w, _ in training) - title_s),
            f"records_mb_{tag}": records_mb, f"title_headless_mb_{tag}": title_mb}


class SoundServer:
    """A PulseAudio daemon of the benchmark's own with a null sink: a real sound device to play to."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="bench-pulse-")
        self.proc = None
        socket = os.path.join(self.folder, "native")
        conf = os.path.join(self.folder, "server.pa")
        with open(conf, "w") as f:
            f.write("load-module module-null-sink sink_name=bench rate=44100 channels=2\n"
                    f"load-module module-native-protocol-unix auth-anonymous=1 socket={socket}\n"
                    "set-default-sink bench\n")
        client = os.path.join(self.folder, "client.conf")
        with open(client, "w") as f:
            f.write("autospawn = no\n")
        runtime = os.path.join(self.folder, "run")
        os.makedirs(runtime, mode=0o700)
        self.env = {"PULSE_SERVER": f"unix:{socket}", "PULSE_CLIENTCONFIG": client, "PULSE_RUNTIME_PATH": runtime,
                    "SDL_AUDIODRIVER": "pulseaudio"}
        if not shutil.which("pulseaudio") or not shutil.which("pactl"):
            return
        server_env = dict(os.environ, HOME=self.folder, XDG_RUNTIME_DIR=runtime, **self.env)
        for name in ("DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY"):
            server_env.pop(name, None)
        self.proc = subprocess.Popen(["pulseaudio", "-n", "-F", conf, "--daemonize=no", "--exit-idle-time=-1",
                                      "--use-pid-file=no", "--system=no"], env=server_env,
                                     stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and self.proc.poll() is None:
            if subprocess.run(["pactl", "info"], env=dict(os.environ, **self.env), capture_output=True).returncode == 0:
                return
            time.sleep(0.1)
        self.close()

    def close(self):
        if self.proc:
            stop(self.proc)
        self.proc = None

    def cpu_ns(self):
        return cpu_ns(self.proc.pid) if self.proc else None


def callgrind_total(path):
    """Instructions counted in one callgrind output file."""
    with open(path, errors="replace") as f:
        m = re.search(r"^(?:totals|summary):\s+(\d+)", f.read(), re.M)
    return int(m.group(1)) if m else None


def run_callgrind_window(args, subject, size, work):
    prefix = os.path.join(work, f"cg-{subject.key}-{size}")
    for f in os.listdir(work):
        if f.startswith(os.path.basename(prefix)):
            os.remove(os.path.join(work, f))
    r = run_window(args, subject, size, callgrind=prefix)
    dumps = [f for f in os.listdir(work) if f.startswith(os.path.basename(prefix) + ".")]
    total = callgrind_total(os.path.join(work, sorted(dumps)[0])) if dumps else None
    if not total:
        return None, None
    per_second = total / r["seconds"] if r.get("seconds") else None
    return (total / r["callgrind_frames"] if r.get("callgrind_frames") else None), per_second


def run_callgrind_headless(args, subject, work, no_draw=False):
    """Instructions per frame of the headless game: the difference of two runs of different length."""
    totals = []
    for frames in (args.cg_frames, args.cg_frames * 2):
        out = os.path.join(work, f"cgh-{subject.key}-{frames}-{int(no_draw)}")
        argv = ["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}", "--dump-instr=no"] + subject.argv + [
            "--headless", "--seed", "1", "--keys", args.fight_keys, "--autoplay", "4", "--frames", str(frames)]
        if no_draw:
            argv.append("--no-draw")
        subprocess.run(argv, cwd=subject.cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        totals.append(callgrind_total(out))
    return (totals[1] - totals[0]) / args.cg_frames, totals[0]


# ---------------------------------------------------------------------------------------------
# Rounds, medians and the report

def against(other, key, times):
    """A test on the median: at most `times` the other program's figure (None when it has none)."""
    return lambda v, ref, peer: None if not (ref if other == "ref" else peer).get(key) else \
        v <= times * (ref if other == "ref" else peer)[key]


def at_most(limit):
    return lambda v, ref, peer: v <= limit


TARGETS = [
    # key, figure, target text, test on the median, unit format
    ("startup_ms", "start → first fully drawn frame (640×480)", "≤ the bare loop's", against("ref", "startup_ms", 1),
     "{:.0f} ms"),
    ("title_cpu_pct", "CPU, idle title (no sound device)", "≤ 2× Tux Typing's", against("peer", "title_cpu_pct", 2),
     "{:.2f} % of a core"),
    ("title_cpu_pct_sound", "CPU, idle title, playing to a PulseAudio null sink", "≤ 2× Tux Typing's",
     against("peer", "title_cpu_pct_sound", 2), "{:.2f} % of a core"),
    ("title_cpu", "CPU per presented frame, title", "≤ 0.45 ms", at_most(0.45), "{:.2f} ms"),
    ("fight_cpu", "CPU per frame, a fight (practice, --autoplay 1)", "≤ 0.5 ms", at_most(0.5), "{:.2f} ms"),
    ("rss_mb", "resident memory, title", "≤ Tux Typing's", against("peer", "rss_mb", 1), "{:.1f} MB"),
    ("scale_ratio_cg", "frame cost at 1280×960 against 640×480 (callgrind)", "≤ 2×", at_most(2), "{:.2f}×"),
    ("scale_ratio_cpu", "frame cost at 1280×960 against 640×480 (CPU)", "≤ 2×", at_most(2), "{:.2f}×"),
    ("latency_ms", "key → screen, title menu", "≤ 17 ms", at_most(17), "{:.1f} ms"),
    ("fight_latency_ms", "key → screen, a fight (a strike's SP figure)", "≤ 17 ms", at_most(17), "{:.1f} ms"),
    ("headless_nodraw", "headless with --no-draw", "≥ 500,000 frames/s", lambda v, ref, peer: v >= 500000,
     "{:,.0f} /s"),
    ("startup_big_ratio", "first title, 2,000,000-press profile against an empty one", "≤ 1.2×", at_most(1.2),
     "{:.2f}×"),
    ("records_extra_mb", "RECORDS' peak memory, 2,000,000 presses less an empty profile (headless)", "≤ +10 MB",
     at_most(10), "{:+.1f} MB"),
    ("training_start_ms_big", "the training's start, 2,000,000 presses (headless)", "≤ 150 ms", at_most(150),
     "{:.0f} ms"),
]


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def fmt(v, f):
    return "–" if v is None else f.format(v)


def machine_line():
    load = open("/proc/loadavg").read().split()[:3]
    sdl = subprocess.run(["pkg-config", "--modversion", "sdl2"], capture_output=True, text=True).stdout.strip()
    return (f"{os.cpu_count()} cores, load average {' '.join(load)} at the end, SDL {sdl}, "
            f"Linux {os.uname().release}")


def big_copy(profile, subject):
    """A fresh copy of the large profile for one windowed run (the game writes to it), opened and closed
    once by the game first, as a player's own profile was at the end of the last session."""
    path = os.path.join(tempfile.gettempdir(), f"bench-big-{os.getpid()}.sqlite3")
    for suffix in ("", "-wal", "-shm", "-closed"):
        if os.path.exists(path + suffix):
            os.remove(path + suffix)
    shutil.copy(profile, path)
    settle(subject, path)
    return path


def big_profile_of(args, subject):
    """The large profile made by this build's own tool (LABEL=PATH), or the one given for every build."""
    chosen = None
    for given in args.big_profile or []:
        label, sep, path = given.partition("=")
        if not sep:
            chosen = chosen or given
        elif label == subject.key:
            return path
    return chosen


def collect(args, subjects):
    runs = {s.key: [] for s in subjects}
    sound = SoundServer() if args.sound else None
    try:
        return collect_rounds(args, subjects, runs, sound)
    finally:
        if sound:
            sound.close()


def collect_rounds(args, subjects, runs, sound):
    for rnd in range(args.rounds):
        for s in subjects:
            r = {}
            for size in s.sizes:
                log(f"round {rnd + 1}: {s.label} at {size}")
                got = run_window(args, s, size)
                if size == "640x480":
                    r.update({k: got.get(k) for k in ("startup_ms", "rss_mb", "readout", "latency_ms", "threads",
                                                        "window")})
                    r["title_cpu"] = got.get("cpu_ms_per_frame")
                    r["title_cpu_pct"] = got.get("cpu_pct")
                    r["title_x"] = got.get("x_ms_per_frame")
                    r["title_fps"] = got.get("presented_fps")
                else:
                    r[f"cpu_{size}"] = got.get("cpu_ms_per_frame")
                    r[f"pct_{size}"] = got.get("cpu_pct")
                    r[f"x_{size}"] = got.get("x_ms_per_frame")
                    r[f"fps_{size}"] = got.get("presented_fps")
                    r[f"window_{size}"] = got.get("window")
            if s.fight:
                log(f"round {rnd + 1}: {s.label} in a fight")
                got = run_window(args, s, "640x480", fight=True)
                r["fight_cpu"] = got.get("cpu_ms_per_frame")
                r["fight_x"] = got.get("x_ms_per_frame")
                r["fight_fps"] = got.get("presented_fps")
            if s.kind == "game":
                log(f"round {rnd + 1}: {s.label}, key -> screen in a fight")
                r["fight_latency_ms"] = run_window(args, s, "640x480", strikes=True).get("fight_latency_ms")
            if sound and sound.proc and s.kind != "reference":
                log(f"round {rnd + 1}: {s.label} on the title, playing to a null sink")
                argv = s.argv
                if s.kind == "peer":
                    s.argv = [a for a in s.argv if a != "--nosound"]
                try:
                    p0, t0 = sound.cpu_ns(), time.monotonic()
                    got = run_window(args, s, "640x480", env_extra=sound.env)
                    p1, t1 = sound.cpu_ns(), time.monotonic()
                finally:
                    s.argv = argv
                r["title_cpu_pct_sound"] = got.get("cpu_pct")
                if p0 is not None and p1 is not None:
                    r["pulse_cpu_pct"] = 100 * (p1 - p0) / 1e9 / (t1 - t0)  # the whole run, start-up too
            big = big_profile_of(args, s) if s.kind == "game" else None
            if big:
                log(f"round {rnd + 1}: {s.label} on a large profile")
                got = run_window(args, s, "640x480", extra=["--profile", big_copy(big, s)])
                r["startup_big_ms"] = got.get("startup_ms")
                r["rss_big_mb"] = got.get("rss_mb")
                if rnd == 0:
                    r.update(profile_figures(args, s, None, "empty"))
                    r.update(profile_figures(args, s, big, "big"))
            if s.kind == "game":
                log(f"round {rnd + 1}: {s.label} headless")
                r["headless_draw"] = run_headless(args, s, args.headless_frames, False)["fps_cpu"]
                r["headless_nodraw"] = run_headless(args, s, args.headless_frames * 100, True)["fps_cpu"]
            if r.get("title_cpu") and r.get("cpu_1280x960"):
                r["scale_ratio_cpu"] = r["cpu_1280x960"] / r["title_cpu"]
            runs[s.key].append(r)
    return runs


def collect_callgrind(args, subjects, work):
    cg = {}
    for s in subjects:
        if s.kind == "peer":
            continue
        c = {}
        for size in s.sizes:
            log(f"callgrind: {s.label} at {size}")
            c[size], c[f"{size}_per_s"] = run_callgrind_window(args, s, size, work)
        if c.get("640x480") and c.get("1280x960"):
            c["ratio"] = c["1280x960"] / c["640x480"]
        if s.kind == "game":
            log(f"callgrind: {s.label} headless")
            c["headless"], c["headless_start"] = run_callgrind_headless(args, s, work)
        cg[s.key] = c
    return cg


def write_report(args, subjects, runs, cg, path):
    med = {s.key: {} for s in subjects}
    for s in subjects:
        keys = set().union(*[r.keys() for r in runs[s.key]]) if runs[s.key] else set()
        for k in keys:
            vals = [r.get(k) for r in runs[s.key]]
            med[s.key][k] = median(vals) if all(isinstance(v, (int, float)) or v is None for v in vals) else vals[-1]
        if cg.get(s.key, {}).get("ratio") is not None:
            med[s.key]["scale_ratio_cg"] = cg[s.key]["ratio"]
    ref = next((s for s in subjects if s.kind == "reference"), None)
    peer = next((s for s in subjects if s.kind == "peer"), None)
    for s in subjects:
        m = med[s.key]
        if m.get("startup_big_ms") and m.get("startup_ms"):
            m["startup_big_ratio"] = m["startup_big_ms"] / m["startup_ms"]
        if m.get("records_mb_big") is not None and m.get("records_mb_empty") is not None:
            m["records_extra_mb"] = m["records_mb_big"] - m["records_mb_empty"]
    games = [s for s in subjects if s.kind == "game"]
    L = []
    L.append("# Performance")
    L.append("")
    L.append(f"Written by `tools/bench/run.sh` on {datetime.date.today().isoformat()} ({machine_line()}). "
             f"Medians of {args.rounds} interleaved runs per program, each on a fresh Xvfb, "
             f"{args.seconds:g} s of steady running per frame-cost figure. "
             "How each figure is taken: `tools/bench/README.md`.")
    L.append("")
    L.append("Programs: " + "; ".join(f"**{s.label}** — {s.note}" for s in subjects) + ".")
    L.append("")
    L.append("## Targets")
    L.append("")
    head = "| figure | " + " | ".join(s.label for s in subjects) + " | target | " + " | ".join(
        f"{g.label}: met?" for g in games) + " |"
    L.append(head)
    L.append("|" + "---|" * (2 + len(subjects) + len(games)))
    for key, name, target, ok, f in TARGETS:
        cells = []
        for s in subjects:
            v = med[s.key].get(key)
            cell = fmt(v, f)
            if ref and s is not ref and v is not None and med[ref.key].get(key) and key in (
                    "startup_ms", "rss_mb", "latency_ms"):
                cell += f" ({v / med[ref.key][key]:.2f}× ref)"
            cells.append(cell)
        mets = []
        for g in games:
            v = med[g.key].get(key)
            verdict = None if v is None else ok(v, med[ref.key] if ref else {}, med[peer.key] if peer else {})
            mets.append("–" if verdict is None else ("met" if verdict else "**not met**"))
        L.append(f"| {name} | " + " | ".join(cells) + f" | {target} | " + " | ".join(mets) + " |")
    L.append("")
    L.append("## Frame cost by size (title)")
    L.append("")
    L.append("CPU of the program per presented frame and as a share of a core, the X server's CPU for the same "
             "frames, frames the X server received per second, and callgrind's instruction count per presented "
             "frame and per second (one run). A still screen that presents nothing has no cost per frame.")
    L.append("")
    L.append("| program | size | window | CPU ms/frame | CPU % of a core | X server ms/frame | frames/s | "
             "instructions/frame | instructions/s |")
    L.append("|---|---|---|---|---|---|---|---|---|")
    for s in subjects:
        for size in s.sizes:
            m = med[s.key]
            if size == "640x480":
                cpu, pct, xms, fps, win = (m.get("title_cpu"), m.get("title_cpu_pct"), m.get("title_x"),
                                           m.get("title_fps"), m.get("window"))
            else:
                cpu, pct, xms, fps, win = (m.get(f"cpu_{size}"), m.get(f"pct_{size}"), m.get(f"x_{size}"),
                                           m.get(f"fps_{size}"), m.get(f"window_{size}"))
            ir = cg.get(s.key, {}).get(size)
            irs = cg.get(s.key, {}).get(f"{size}_per_s")
            L.append(f"| {s.label} | {size}{' full screen' if SIZES[size]['fullscreen'] else ''} | {win or '–'} | "
                     f"{fmt(cpu, '{:.3f}')} | {fmt(pct, '{:.2f}')} | {fmt(xms, '{:.3f}')} | {fmt(fps, '{:.1f}')} | "
                     f"{fmt(ir, '{:,.0f}')} | {fmt(irs, '{:,.0f}')} |")
    L.append("")
    L.append("## Other figures")
    L.append("")
    L.append("| program | FPS readout | threads | fight: CPU ms/frame | fight: X ms/frame | headless frames/s "
             "(drawing) | headless frames/s (--no-draw) | headless instructions/frame (drawing) |")
    L.append("|---|---|---|---|---|---|---|---|")
    for s in subjects:
        m = med[s.key]
        c = cg.get(s.key, {})
        L.append(f"| {s.label} | {fmt(m.get('readout'), '{:.1f}')} | {fmt(m.get('threads'), '{:.0f}')} | "
                 f"{fmt(m.get('fight_cpu'), '{:.3f}')} | {fmt(m.get('fight_x'), '{:.3f}')} | "
                 f"{fmt(m.get('headless_draw'), '{:,.0f}')} | {fmt(m.get('headless_nodraw'), '{:,.0f}')} | "
                 f"{fmt(c.get('headless'), '{:,.0f}')} |")
    L.append("")
    if any(med[s.key].get("title_cpu_pct_sound") is not None for s in subjects):
        L.append("## With a real sound device")
        L.append("")
        L.append("The title on a PulseAudio null sink of the benchmark's own (the game with its music, Tux Typing "
                 "with its sound on), beside the same without a sound device; the sound server's own CPU over "
                 "the whole run.")
        L.append("")
        L.append("| program | CPU % of a core, no sound device | CPU % of a core, null sink | sound server's CPU % |")
        L.append("|---|---|---|---|")
        for s in subjects:
            m = med[s.key]
            if m.get("title_cpu_pct_sound") is None:
                continue
            L.append(f"| {s.label} | {fmt(m.get('title_cpu_pct'), '{:.2f}')} | "
                     f"{fmt(m.get('title_cpu_pct_sound'), '{:.2f}')} | {fmt(m.get('pulse_cpu_pct'), '{:.2f}')} |")
        L.append("")
    if any(med[s.key].get("headless_title_ms_big") is not None for s in subjects):
        L.append("## A large profile")
        L.append("")
        L.append("A profile of 2,000,000 presses over the month before now (`tools/bench/big_profile.cpp`, each "
                 "build's own, so of its own schema) beside a new player's empty one, each copy opened and closed "
                 "once by the game before it is measured, as a player's profile was by the last session. "
                 "Windowed: start → first drawn title and memory on it. Headless (one "
                 "round): a run of one frame, the same on a copy the game has not closed yet (which it reads "
                 "whole for damage), the training's start (a run of one frame under `--stage training` "
                 "less the first), and peak memory of 90 frames on the title and of a visit to RECORDS.")
        L.append("")
        L.append("| program | profile | first title (window) | memory, title (window) | one headless frame | "
                 "one headless frame, copied file | training's start | peak memory, title | peak memory, RECORDS |")
        L.append("|---|---|---|---|---|---|---|---|---|")
        for s in subjects:
            m = med[s.key]
            if m.get("headless_title_ms_big") is None:
                continue
            for tag, label, start, rss in (("empty", "empty", "startup_ms", "rss_mb"),
                                           ("big", "2,000,000 presses", "startup_big_ms", "rss_big_mb")):
                L.append(f"| {s.label} | {label} | {fmt(m.get(start), '{:.0f} ms')} | {fmt(m.get(rss), '{:.1f} MB')} | "
                         f"{fmt(m.get(f'headless_title_ms_{tag}'), '{:.0f} ms')} | "
                         f"{fmt(m.get(f'copied_title_ms_{tag}'), '{:.0f} ms')} | "
                         f"{fmt(m.get(f'training_start_ms_{tag}'), '{:.0f} ms')} | "
                         f"{fmt(m.get(f'title_headless_mb_{tag}'), '{:.1f} MB')} | "
                         f"{fmt(m.get(f'records_mb_{tag}'), '{:.1f} MB')} |")
        L.append("")
    if args.notes and os.path.exists(args.notes):
        L.append(open(args.notes).read().rstrip())
        L.append("")
    L.append("## Every run")
    L.append("")
    L.append("```")
    for s in subjects:
        for i, r in enumerate(runs[s.key]):
            items = ", ".join(f"{k}={v:.4g}" if isinstance(v, float) else f"{k}={v}" for k, v in sorted(r.items()))
            L.append(f"{s.key} run {i + 1}: {items}")
    L.append("```")
    with open(path, "w") as f:
        f.write("\n".join(L) + "\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", action="append", default=[], metavar="LABEL=BUILD_DIR",
                    help="a game build to measure (its kentouki and run/); the last is the one the targets are for")
    ap.add_argument("--reference", required=True)
    ap.add_argument("--glyphs", required=True)
    ap.add_argument("--font", required=True)
    ap.add_argument("--fight-keys", required=True)
    ap.add_argument("--peer", action="store_true", help="also measure Tux Typing")
    ap.add_argument("--display", type=int, default=12)
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--seconds", type=float, default=10)
    ap.add_argument("--fight-lead", type=float, default=5, help="seconds from the first frame to the fight")
    ap.add_argument("--presses", type=int, default=14)
    ap.add_argument("--headless-frames", type=int, default=3000)
    ap.add_argument("--callgrind", action="store_true")
    ap.add_argument("--callgrind-seconds", type=float, default=8)
    ap.add_argument("--cg-frames", type=int, default=300)
    ap.add_argument("--notes", help="a Markdown file appended to the report")
    ap.add_argument("--sound", action="store_true", help="also the title on a PulseAudio null sink")
    ap.add_argument("--big-profile", action="append", metavar="[LABEL=]PATH",
                    help="a large profile (big_profile) to start the games on: LABEL=PATH for the build of that "
                         "label (each made by its own build, of its own schema), PATH for every build")
    ap.add_argument("--shots", help="folder for a picture of every program at every size")
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    args.glyphs = load_glyphs(args.glyphs, args.font)
    all_sizes = tuple(SIZES)

    subjects = [Subject("reference", "reference", "reference", [args.reference, "--font", args.font],
                        sizes=all_sizes, region=(0, 0, 400, 50))]
    subjects[0].note = "the bare SDL2 loop (`tools/bench/reference.c`, SDL's default renderer)"
    for game in args.game:
        label, _, build = game.partition("=")
        build = os.path.abspath(build)
        s = Subject(label, label, "game", [os.path.join(build, "kentouki")], cwd=os.path.join(build, "run"),
                    sizes=all_sizes, fight=True, region=(0, 270, 640, 210))
        s.note = f"the game, {label} build"
        subjects.append(s)
    if args.peer and os.path.exists("/usr/games/tuxtype"):
        s = Subject("tuxtype", "Tux Typing", "peer", ["/usr/games/tuxtype", "--window", "--nosound"],
                    region=(250, 100, 170, 300))
        s.note = "Tux Typing 1.8.3, a peer (SDL 1.2, title only)"
        subjects.append(s)
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    runs = collect(args, subjects)
    cg = {}
    write_report(args, subjects, runs, cg, args.out)  # kept if the slow callgrind part is cut short
    if args.callgrind:
        with tempfile.TemporaryDirectory() as work:
            cg = collect_callgrind(args, subjects, work)
    write_report(args, subjects, runs, cg, args.out)
    log(f"wrote {args.out}")


if __name__ == "__main__":
    main()
