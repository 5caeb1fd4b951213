#!/usr/bin/python3
"""The listening test: what the windowed game really plays, recorded and checked.

It starts a PulseAudio daemon of its own (a null sink in 32-bit float, so nothing is rounded or
clipped on the way; its socket in a temporary folder) and an Xvfb of its own, runs the game in a
window on them, presses keys through XTest and records the sink's monitor with parec. Then, from
the recording alone:
  - --nosound plays digital silence (while the game's stream is connected);
  - F10 silences everything within 100 ms of the press, and F10 again brings back the music and a
    click for every DOWN pressed after it;
  - --volume 30 lowers the music and the effects by 10.5 +- 1.5 dB;
  - a seeded 60 s stage-1 fight has no sample at full scale, and plays its own music, not the title's;
  - the title's music is the decoded file, sample for sample, after alignment (aligned again after
    a dropout, should one happen);
  - the hit's loudest 50 ms stand at least 6 dB over the music;
  - in the fight, a strike's first 30 ms stand at least 6 dB over the music just before it, and the
    strike is not the menu's click (its waveform is unlike the click's, where the title's clicks are
    found like it).
A click is told from the music by taking the music away, aligned again after each dropout: a loaded
machine drops out often, and a dropout moves the music on. The measurement is first tried on
made-up recordings, where it must find a click behind dropouts and none in music or silence alone.

    listen.py [--build DIR]                 the test (./check runs it); exit 1 on a failure
    listen.py --measure LABEL=DIR ...       figures for each build side by side, no verdict
              [--load N] [--fight-seconds S] [--idle-seconds S] [--rounds N]

It prints SKIPPED, and passes, only where PulseAudio cannot start.
"""
import argparse
import array
import ctypes
import math
import os
import random
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

from Xlib import X, XK, display
from Xlib.ext import xtest

RATE = 44100
CHANNELS = 2
FRAME_BYTES = 4 * CHANNELS    # float32 samples
FULL_SCALE = 32767 / 32768    # the largest 16-bit sample: at or above it, a 16-bit output clips
GAP_FRAMES = RATE // 1000     # exact zeros this long inside the music are a dropout
SKIP_FRAMES = 1024             # the most music a dropout was seen to skip, with room (about 220 frames)
ALIGN_FRAMES = 512            # the music is aligned over this many frames
SHORT_STRETCH = 64            # sound between two dropouts too short to align the music on
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MUSIC_FILE = "material/bgm/title.ogg"
FIGHT_MUSIC_FILE = "material/bgm/battle_early.ogg"  # stage 1's
CLICK_FILE = "material/se/vq4_bom003.wav"  # the menu's click


def log(msg):
    print(msg, file=sys.stderr, flush=True)


def ms(frames):
    return frames * 1000.0 / RATE


def db(ratio):
    return 20 * math.log10(max(ratio, 1e-12))


# ---------------------------------------------------------------------------------------------
# The music file, decoded as SDL_mixer decodes it (libvorbisfile to 16 bits)


class Music:
    def __init__(self, path):
        lib = ctypes.CDLL("libvorbisfile.so.3")
        lib.ov_read.restype = ctypes.c_long
        vf = ctypes.create_string_buffer(16384)  # larger than any OggVorbis_File
        if lib.ov_fopen(path.encode(), vf) != 0:
            raise RuntimeError(f"cannot decode {path}")
        out = bytearray()
        buf = ctypes.create_string_buffer(65536)
        section = ctypes.c_int(0)
        while True:
            n = lib.ov_read(vf, buf, len(buf), 0, 2, 1, ctypes.byref(section))
            if n <= 0:
                break
            out += buf.raw[:n]
        lib.ov_clear(vf)
        if n < 0 or not out:
            raise RuntimeError(f"{path}: decoding error {n}")
        self.s16 = bytes(out)
        self.looped = self.s16 + self.s16  # for stretches across the loop's end
        self.samples = array.array("h", self.s16)
        self.frames = len(self.samples) // CHANNELS
        self.first = next(i // CHANNELS for i, x in enumerate(self.samples) if x)
        every = self.samples[::7]
        self.rms = math.sqrt(sum(x * x for x in every) / len(every)) / 32768

    def find(self, probe_s16):
        """Frame of the looping music where probe (16-bit bytes) is found, or None."""
        pos = self.looped.find(probe_s16)
        while pos >= 0 and pos % (2 * CHANNELS):
            pos = self.looped.find(probe_s16, pos + 1)
        return None if pos < 0 or pos >= len(self.s16) else pos // (2 * CHANNELS)

    def stretch(self, frame, n):
        """n frames of 16-bit bytes from music frame `frame` on, around the loop."""
        frame %= self.frames
        return self.looped[frame * 4:(frame + n) * 4]


def as_s16(samples):
    """16-bit bytes of float samples that are all exact 16-bit values, else None."""
    out = array.array("h")
    for x in samples:
        y = x * 32768.0
        i = int(y)
        if i != y or i < -32768 or i > 32767:
            return None
        out.append(i)
    return out.tobytes()


# ---------------------------------------------------------------------------------------------
# A recording


class Recording:
    def __init__(self, data, arrivals, music):
        self.a = array.array("f", bytes(data[:len(data) - len(data) % FRAME_BYTES]))
        self.frames = len(self.a) // CHANNELS
        self.music = music
        self.arrivals = arrivals
        self.track = None

    def frame_at(self, t):
        """The recording's frame at monotonic time t. parec hands data over no sooner than the sink
        plays it, so the earliest arrival against the frames received sets the clock. Taken over the
        two seconds either side only: the server's rewinds after a dropout may shift the count."""
        near = [(a, f) for a, f in self.arrivals if abs(a - t) <= 2.0] or self.arrivals
        t0 = min(a - f / RATE for a, f in near) if near else 0.0
        return max(0, min(self.frames, int(round((t - t0) * RATE))))

    def part(self, start, end):
        return self.a[max(0, start) * CHANNELS:max(0, end) * CHANNELS]

    def peak(self, start=0, end=None):
        p = self.part(start, self.frames if end is None else end)
        return max(max(p, default=0.0), -min(p, default=0.0))

    def full_scale_samples(self, start=0, end=None):
        p = self.part(start, self.frames if end is None else end)
        return sum(1 for x in p if x >= FULL_SCALE or x <= -FULL_SCALE)

    def first_sound(self, start=0, end=None):
        end = self.frames if end is None else end
        return next((f for f in range(start, end) if self.a[2 * f] or self.a[2 * f + 1]), None)

    def last_sound(self, start, end):
        return next((f for f in range(end - 1, start - 1, -1) if self.a[2 * f] or self.a[2 * f + 1]), None)

    def silent_runs(self, start, end, min_frames=GAP_FRAMES):
        """(first frame, length) of each run of exact zeros of at least min_frames in [start, end)."""
        runs = []
        zeros = re.compile(rb"(?:\x00\x00\x00[\x00\x80]){%d,}" % (CHANNELS * min_frames))  # +0 and -0
        for m in zeros.finditer(self.a.tobytes(), start * FRAME_BYTES, end * FRAME_BYTES):
            s, e = -(-m.start() // FRAME_BYTES), m.end() // FRAME_BYTES
            if e - s >= min_frames:
                runs.append((s, e - s))
        return runs

    def music_offset(self, frame, probe=ALIGN_FRAMES):
        """Music frame playing at recording frame `frame`, where the recording there is the file's
        samples unchanged; None elsewhere."""
        b = as_s16(self.part(frame, frame + probe))
        return None if b is None or not any(b) else self.music.find(b)

    def silent(self, f):
        return not self.a[2 * f] and not self.a[2 * f + 1]

    def not_music(self, start, end):
        """Frames in [start, end) that are not the music file's samples. Aligned afresh wherever the
        recording jumps (a dropout, or the server's rewind after one); dropouts themselves are not
        counted here."""
        bad = 0
        for a, b in self.between_dropouts(start, end):
            bad += self.not_music_between(a, b)
        return bad

    def not_music_between(self, start, end):
        bad, f = 0, start
        while f < end:
            if self.silent(f):
                f += 1
                continue
            offset = self.music_offset(f, min(ALIGN_FRAMES, end - f))
            if offset is None:
                bad += 1
                f += 1
                continue
            while f < end:
                n = min(4096, end - f)
                got = as_s16(self.part(f, f + n))
                want = array.array("h", self.music.stretch(offset, n))
                if got is not None and got == want.tobytes():
                    f, offset = f + n, offset + n
                    continue
                # The first frame that differs: align again from there.
                for i in range(n):
                    l, r = self.a[2 * (f + i)] * 32768, self.a[2 * (f + i) + 1] * 32768
                    if l != want[2 * i] or r != want[2 * i + 1]:
                        break
                f += i
                break
        return bad

    def scaled_offset(self, frame):
        """Music frame at recording frame `frame` where the music plays at another level; None in a
        dropout, or where the first sound is not the music's start."""
        if self.track is None:
            self.track = self.music_track()
        for a, b, offset in self.track:
            if a <= frame < b:
                return offset + frame - a
        return None

    def music_track(self):
        """(first frame, end, music frame at the first) of each stretch between dropouts, from the
        first sound on: the music starts with it at any level, and each dropout skips a little of
        it, found again after the dropout by realign()."""
        first = self.first_sound()
        if first is None:
            return []
        stretches = self.between_dropouts(first, self.frames)
        a, b = stretches[0]
        gain, rest = self.music_gain(a, min(b, a + 2048), self.music.first)
        if rest > 1e-3:
            return []
        track, offset = [], self.music.first
        for a, b in stretches:
            if track and b - a >= SHORT_STRETCH:
                offset = self.realign(a, min(b, a + ALIGN_FRAMES), offset, gain)
            track.append((a, b, offset))
            offset += b - a
        return track

    def between_dropouts(self, start, end):
        """(first frame, end) of each stretch of [start, end) between dropouts, without the silence at
        either end: a dropout cut by start or end may be too short there to count as one."""
        runs = self.silent_runs(start, end)
        out = []
        for a, b in zip([start] + [s + n for s, n in runs], [s for s, _ in runs] + [end]):
            while a < b and self.silent(a):
                a += 1
            while b > a and self.silent(b - 1):
                b -= 1
            if b > a:
                out.append((a, b))
        return out

    def music_gain(self, start, end, offset):
        """Least-squares gain of the recording against the music over [start, end), and the share
        of the recording's energy left over (small when it is the music alone)."""
        m = array.array("h", self.music.stretch(offset, end - start))
        r = self.part(start, end)
        rm = sum(r[i] * m[i] for i in range(len(m))) / 32768
        mm = sum(x * x for x in m) / (32768 * 32768)
        rr = sum(x * x for x in r)
        if mm == 0 or rr == 0:
            return 0.0, 1.0
        g = rm / mm
        return g, max(0.0, rr - g * rm) / rr

    def effects(self, start, end, offset, gain):
        """The recording minus the music at that gain: the effects alone, as a flat list of samples."""
        m = array.array("h", self.music.stretch(offset, end - start))
        r = self.part(start, end)
        k = gain / 32768
        return [r[i] - k * m[i] for i in range(len(m))]

    def effects_across_dropouts(self, start, end, offset_at):
        """The recording minus the music over [start, end), as effects() gives it, where dropouts may
        come between. The music is aligned at the first stretch long enough to show it, by
        offset_at(frame, frames) -> (music frame, gain) from the frames that stretch has, and again
        after each dropout: a dropout skips up to
        a few ms of the music. Dropouts, and what comes before the first alignment, count as no
        effect. None when the music is aligned nowhere."""
        out = [0.0] * ((end - start) * CHANNELS)
        offset = gain = None
        for a, b in self.between_dropouts(start, end):
            if offset is None:
                if b - a < ALIGN_FRAMES:
                    continue
                offset, gain = offset_at(a, b - a)
                if offset is None:
                    continue
            elif b - a < SHORT_STRETCH:
                offset += b - a  # too short to align; the music skipped here is found after the next
                continue
            else:
                offset = self.realign(a, min(b, a + ALIGN_FRAMES), offset, gain)
            out[(a - start) * CHANNELS:(b - start) * CHANNELS] = self.effects(a, b, offset, gain)
            offset += b - a
        return None if offset is None else out

    def realign(self, start, end, expected, gain):
        """Music frame at recording frame `start` after a dropout: of `expected` and the frames up to
        SKIP_FRAMES after it, the one that leaves the least of the recording over [start, end) once
        the music at that gain is taken away. An effect playing there leaves as much at each."""
        n = end - start
        r = [self.a[2 * f] + self.a[2 * f + 1] for f in range(start, end)]
        m = array.array("h", self.music.stretch(expected, SKIP_FRAMES + n))
        k = gain / 32768
        mono = [k * (m[2 * i] + m[2 * i + 1]) for i in range(SKIP_FRAMES + n)]
        best, best_at = math.inf, expected
        for shift in range(SKIP_FRAMES + 1):
            e = 0.0
            for i in range(n):
                d = r[i] - mono[shift + i]
                e += d * d
                if e >= best:
                    break
            else:
                best, best_at = e, expected + shift
        return best_at


def loudest_50ms(samples):
    """RMS of the loudest 50 ms of interleaved samples."""
    win = int(0.05 * RATE) * CHANNELS
    sq = [x * x for x in samples]
    if len(sq) < win:
        return 0.0
    s = best = sum(sq[:win])
    for i in range(win, len(sq)):
        s += sq[i] - sq[i - win]
        best = max(best, s)
    return math.sqrt(best / win)


def onset(samples, threshold=1e-3):
    return next((i // CHANNELS for i, x in enumerate(samples) if abs(x) > threshold), None)


# ---------------------------------------------------------------------------------------------
# The sound server, the display and the game


def stop(p, timeout=5):
    if p.poll() is not None:
        return
    p.send_signal(signal.SIGTERM)
    try:
        p.wait(timeout)
    except subprocess.TimeoutExpired:
        p.kill()
        p.wait()


class SoundServer:
    def __init__(self, folder):
        self.socket = os.path.join(folder, "native")
        self.logfile = os.path.join(folder, "pulse.log")
        conf = os.path.join(folder, "server.pa")
        with open(conf, "w") as f:
            f.write("load-module module-null-sink sink_name=listen format=float32le rate=44100 channels=2\n"
                    f"load-module module-native-protocol-unix auth-anonymous=1 socket={self.socket}\n"
                    "set-default-sink listen\n")
        client = os.path.join(folder, "client.conf")
        with open(client, "w") as f:
            f.write("autospawn = no\n")
        runtime = os.path.join(folder, "pulse-run")
        os.makedirs(runtime, mode=0o700)
        self.env = dict(os.environ, PULSE_SERVER=f"unix:{self.socket}", PULSE_CLIENTCONFIG=client,
                        PULSE_RUNTIME_PATH=runtime, PULSE_STATE_PATH=os.path.join(folder, "pulse-state"))
        self.proc = None
        if not shutil.which("pulseaudio") or not shutil.which("parec") or not shutil.which("pactl"):
            return
        # Nothing of the desktop's: a session bus where the user's own server holds PulseAudio's name
        # would stop this one.
        server_env = dict(self.env, HOME=folder, XDG_RUNTIME_DIR=runtime)
        for name in ("DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY"):
            server_env.pop(name, None)
        self.proc = subprocess.Popen(
            ["pulseaudio", "-n", "-F", conf, "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
             "--system=no", "--log-level=debug", f"--log-target=file:{self.logfile}"],
            env=server_env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and self.proc.poll() is None:
            if subprocess.run(["pactl", "info"], env=self.env, capture_output=True).returncode == 0:
                return
            time.sleep(0.1)
        stop(self.proc)
        self.proc = None

    def underruns(self):
        """Underruns of a playing stream the server has logged so far."""
        try:
            with open(self.logfile, errors="replace") as f:
                return sum(1 for line in f if "underrun" in line.lower() and "of '" in line)
        except OSError:
            return 0

    def streams(self):
        r = subprocess.run(["pactl", "list", "short", "sink-inputs"], env=self.env, capture_output=True, text=True)
        return len([line for line in r.stdout.splitlines() if line.strip()])

    def close(self):
        if self.proc:
            stop(self.proc)


class Recorder:
    """parec on the sink's monitor; notes when each piece arrives."""

    def __init__(self, server, music):
        self.music = music
        self.data = bytearray()
        self.arrivals = []
        self.proc = subprocess.Popen(
            ["parec", "-d", "listen.monitor", "--raw", "--format=float32le", f"--rate={RATE}",
             f"--channels={CHANNELS}", "--latency-msec=5"],
            env=server.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()
        deadline = time.monotonic() + 5
        while not self.arrivals and time.monotonic() < deadline:
            time.sleep(0.01)

    def _read(self):
        fd = self.proc.stdout.fileno()
        while True:
            chunk = os.read(fd, 65536)
            if not chunk:
                return
            now = time.monotonic()
            self.data += chunk
            self.arrivals.append((now, len(self.data) // FRAME_BYTES))

    def stop(self):
        time.sleep(0.3)  # what was played last reaches the monitor
        stop(self.proc)
        self.thread.join(5)
        return Recording(self.data, self.arrivals, self.music)


def display_taken(number):
    """A lock here, or the abstract socket of an X server whose lock is in another /tmp (a chroot's)."""
    if os.path.exists(f"/tmp/.X{number}-lock"):
        return True
    try:
        with open("/proc/net/unix") as f:
            return any(line.split()[-1] == f"@/tmp/.X11-unix/X{number}" for line in f if line.strip())
    except OSError:
        return False


class Screen:
    def __init__(self, number):
        if display_taken(number):
            raise RuntimeError(f"display :{number} is taken; pick another with --display")
        r, w = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                                      "-noreset", "-displayfd", str(w)],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(w,))
        os.close(w)
        with os.fdopen(r) as ready:
            if ready.readline().strip() != str(number):
                stop(self.proc)
                raise RuntimeError(f"Xvfb :{number} did not start")
        self.name = f":{number}"
        self.d = display.Display(self.name)
        self.root = self.d.screen().root

    def game_window(self, timeout=30):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for w in self.root.query_tree().children:
                try:
                    cls = w.get_wm_class()
                    geo = w.get_geometry()
                    viewable = w.get_attributes().map_state == X.IsViewable
                except Exception:
                    continue
                if cls and "kentouki" in cls and viewable and geo.width >= 640 and geo.height >= 480:
                    # Keys go to the window under the pointer: there is no window manager.
                    xtest.fake_input(self.d, X.MotionNotify, x=geo.x + 5, y=geo.y + geo.height - 5)
                    self.d.sync()
                    return True
            time.sleep(0.05)
        return False

    def press(self, key, hold=0.08):
        """Presses and releases key; returns the moment of the press."""
        code = self.d.keysym_to_keycode(XK.string_to_keysym(key))
        xtest.fake_input(self.d, X.KeyPress, code)
        self.d.sync()
        t = time.monotonic()
        time.sleep(hold)
        xtest.fake_input(self.d, X.KeyRelease, code)
        self.d.sync()
        return t

    def close(self):
        try:
            self.d.close()
        except Exception:
            pass
        stop(self.proc)


class Game:
    def __init__(self, build, screen, server, folder, args):
        runtime = tempfile.mkdtemp(prefix="run-", dir=folder)
        # A profile of its own too: a volume saved in the player's settings would change what is heard.
        env = dict(server.env, DISPLAY=screen.name, XDG_RUNTIME_DIR=runtime, XDG_DATA_HOME=runtime,
                   SDL_AUDIODRIVER="pulseaudio")
        env.pop("SDL_VIDEODRIVER", None)
        self.logfile = os.path.join(folder, "game.log")
        with open(self.logfile, "a") as out:
            self.proc = subprocess.Popen([os.path.join(build, "kentouki"), "--windowed"] + args,
                                         cwd=os.path.join(build, "run"), env=env, stdin=subprocess.DEVNULL,
                                         stdout=out, stderr=out)
        self.screen = screen
        if not screen.game_window():
            stop(self.proc)
            raise RuntimeError("the game's window did not appear")

    def quit(self):
        self.screen.press("F12", 0.15)
        try:
            self.proc.wait(5)
        except subprocess.TimeoutExpired:
            stop(self.proc)


class Rig:
    """One sound server and one display for a series of game runs."""

    def __init__(self, folder, display_number):
        self.folder = folder
        self.music = None
        self.server = SoundServer(folder)
        self.screen = Screen(display_number) if self.server.proc else None

    def run(self, build, args, script):
        """Runs the game with args while recording; script(screen, marks) presses keys. Returns the
        recording, the marks, and the underruns the server logged meanwhile."""
        if self.music is None:
            self.music = Music(os.path.join(build, "run", MUSIC_FILE))
        underruns = self.server.underruns()
        rec = Recorder(self.server, self.music)
        game = Game(build, self.screen, self.server, self.folder, args)
        marks = {"window": time.monotonic()}
        time.sleep(2.5)  # start-up: the music is playing
        marks["streams"] = self.server.streams()
        script(self.screen, marks)
        under = self.server.underruns() - underruns  # not the stream's end when the game quits
        game.quit()
        marks["end"] = time.monotonic()
        return rec.stop(), marks, under

    def close(self):
        if self.screen:
            self.screen.close()
        self.server.close()


def pause(seconds):
    time.sleep(seconds + random.uniform(0, 0.05))  # a random phase against the game's frames


# ---------------------------------------------------------------------------------------------
# Scenes


def title_script(presses=6, idle=3.0, f10=True):
    """On the title: DOWN presses, an idle stretch, then F10, F10 again and a DOWN."""
    def script(screen, marks):
        marks["down"] = []
        for _ in range(presses):
            marks["down"].append(screen.press("Down"))
            pause(0.45)
        marks["idle_from"] = time.monotonic()
        pause(idle)
        marks["idle_to"] = time.monotonic()
        if f10:
            marks["f10_off"] = screen.press("F10")
            pause(1.2)
            marks["f10_on"] = screen.press("F10")
            pause(0.8)
            marks["down_after"] = []
            for _ in range(3):
                marks["down_after"].append(screen.press("Down"))
                pause(0.45)
    return script


def wait_script(seconds):
    def script(screen, marks):
        time.sleep(seconds)
    return script


def clicks(rec, presses, offset_at):
    """The menu click of each DOWN press: (ms from the press to its onset, its loudest 50 ms). The
    music, aligned from 100 ms before the press by offset_at(frame, frames) -> (music frame, gain) and
    again after any dropout, is taken away."""
    out = []
    for t in presses:
        f = rec.frame_at(t)
        before = f - int(0.1 * RATE)
        fx = rec.effects_across_dropouts(before, f + int(0.4 * RATE), offset_at)
        start = onset(fx) if fx else None
        if start is None or before + start < f - int(0.005 * RATE):
            continue  # no click, or a sound before the press: not this press's click
        out.append((ms(before + start - f), loudest_50ms(fx[start * CHANNELS:(start + int(0.15 * RATE)) * CHANNELS])))
    return out


def made_up_recording(music, click, gain=1.0, silent=False):
    """One second of the music at that gain with a DOWN press at 0.5 s, three dropouts as the server
    makes them (zeros, then the music a little further on: before the press, just before it, and in
    the click), and, if given, the click 40 ms after the press. Returns the recording and the press."""
    press, click_at = RATE // 2, RATE // 2 + int(0.04 * RATE)
    dropouts = {press - 2000: (130, 214), press - 300: (90, 0), click_at + 1500: (500, 120)}
    out, m, f = array.array("f"), music.first, 0
    while f < RATE:
        if f in dropouts:
            n, skip = dropouts[f]
            out.extend([0.0] * (n * CHANNELS))
            f, m = f + n, m + skip
            continue
        x = array.array("h", music.stretch(m, 1))
        c = click[f - click_at] if 0 <= f - click_at < len(click) else 0.0
        out.extend([0.0, 0.0] if silent else [x[0] / 32768 * gain + c, x[1] / 32768 * gain + c])
        f, m = f + 1, m + 1
    t0 = 1000.0
    rec = Recording(out.tobytes(), [(t0 + i / RATE, i) for i in range(0, RATE + 1, 1024)], music)
    return rec, t0 + press / RATE


def click_measurement_wrong(music):
    """Cases where clicks() misses a click that is there, or finds one that is not. Made-up
    recordings: dropouts moved the music on either side of the press, as a loaded machine does."""
    click = [0.25 * math.exp(-i / (0.03 * RATE)) * math.sin(2 * math.pi * 1000 * i / RATE)
             for i in range(int(0.12 * RATE))]
    wrong = []
    for name, gain, with_click, silent in (("a click behind dropouts", 1.0, True, False),
                                           ("a click at --volume 30 behind dropouts", 0.3, True, False),
                                           ("dropouts and no click", 1.0, False, False),
                                           ("silence, as under --nosound", 1.0, False, True)):
        rec, press = made_up_recording(music, click if with_click else [], gain, silent)
        if gain == 1.0:
            found = clicks(rec, [press], exact_offset(rec))
        else:
            found = clicks(rec, [press], lambda frame, frames: (rec.scaled_offset(frame), gain))
        heard = len(found) == 1 and abs(found[0][0] - 40) < 1 and abs(db(found[0][1] / loudest_50ms([c for c in click for _ in range(CHANNELS)]))) < 0.5
        if heard != with_click or (found and not with_click):
            wrong.append(name)
    return wrong


def exact_offset(rec):
    def at(frame, frames):
        return rec.music_offset(frame, min(frames, ALIGN_FRAMES)), 1.0
    return at


def title_music(rec, stretches):
    """The title's music against the file over the given (start, end) frames: seconds compared and
    frames that are not the file's."""
    compared = bad = 0
    for start, end in stretches:
        if end > start:
            bad += rec.not_music(start, end)
            compared += end - start
    return compared / RATE, bad


def title_figures(rec, marks, underruns):
    fig = {"underruns": underruns, "streams": marks["streams"]}
    first = rec.first_sound()
    # Music alone: before the first press, and once the clicks have died away.
    music_only = [(first, rec.frame_at(marks["down"][0])),
                  (rec.frame_at(marks["idle_from"]) + RATE // 2, rec.frame_at(marks["idle_to"]))]
    fig["music_s"], fig["music_bad"] = title_music(rec, music_only if first is not None else [])
    fig["gaps"] = gaps_text(rec, first, rec.frame_at(marks["f10_off"]))
    c = clicks(rec, marks["down"], exact_offset(rec))
    fig["latency_ms"] = statistics.median(x for x, _ in c) if c else None
    fig["click"] = statistics.median(x for _, x in c) if c else None
    fig["hit_over_music_db"] = db(fig["click"] / rec.music.rms) if c else None
    fig["clicks_found"] = len(c)
    # F10: from the press to the last sound before the silence; the silence lasts to the second press.
    off, on = rec.frame_at(marks["f10_off"]), rec.frame_at(marks["f10_on"])
    last = rec.last_sound(off - int(0.05 * RATE), on)
    silent_from = off - int(0.05 * RATE) if last is None else last + 1
    # A dropout before the silence holds back what was already queued: the machine's delay, not the
    # game's, and counted with the dropouts.
    lost = sum(n for _, n in rec.silent_runs(off, silent_from))
    fig["f10_silence_ms"] = ms(silent_from - off - lost)
    fig["f10_silent_until_on"] = last is None or last < on - int(0.2 * RATE)
    back = rec.first_sound(on)
    fig["f10_music_back"] = False
    if back is not None:
        at = back + int(0.1 * RATE)
        fig["f10_music_back"] = rec.not_music(at, at + RATE // 2) == 0 and rec.peak(at, at + RATE // 2) > 0
    c = clicks(rec, marks["down_after"], exact_offset(rec))
    fig["f10_clicks"] = f"{len(c)} of {len(marks['down_after'])}"
    fig["f10_click_back"] = min((x for _, x in c), default=0.0) if len(c) == len(marks["down_after"]) else 0.0
    return fig


def volume_figures(rec, marks, loud):
    """--volume 30 against the full-volume title run `loud`: the music's and the clicks' levels."""
    fig = {}
    a, b = rec.frame_at(marks["idle_from"]), rec.frame_at(marks["idle_to"])
    gaps = rec.silent_runs(a, b)
    a, b = max(zip([a] + [s + n for s, n in gaps], [s for s, n in gaps] + [b]), key=lambda p: p[1] - p[0])
    exact = rec.music_offset(a)
    offset = exact if exact is not None else rec.scaled_offset(a)
    gain, rest = rec.music_gain(a, b, offset) if offset is not None else (0.0, 1.0)
    fig["music_db"] = db(gain) if rest < 1e-3 else None  # None: the recording there is not the music
    def at(frame, frames):
        if exact is not None:
            return rec.music_offset(frame, min(frames, ALIGN_FRAMES)), 1.0
        return rec.scaled_offset(frame), gain
    c = clicks(rec, marks["down"], at)
    fig["effects_db"] = db(statistics.median(x for _, x in c) / loud["click"]) if c and loud.get("click") else None
    return fig


def nosound_figures(rec, marks):
    start, end = rec.frame_at(marks["window"]), rec.frame_at(marks["end"])
    return {"peak": rec.peak(start, end), "streams": marks["streams"]}


def fight_script(seconds):
    def script(screen, marks):
        marks["fight_from"] = time.monotonic()
        time.sleep(seconds)
        marks["fight_to"] = time.monotonic()
    return script


def fight_args(folder):
    state = os.path.join(folder, "fight.json")
    return ["--seed", "1", "--keys", os.path.join(ROOT, "tests", "scripts", "stage1_normal.keys"),
            "--autoplay", "4", "--dump-state", state], state


def music_followed(rec, start, end, music):
    """Frames of [start, end) through which the music is followed, at whatever gain fits each moment (the
    fight ducks it under every strike, so it is seldom there sample for sample for long)."""
    kept, rec.music = rec.music, music
    try:
        return sum(b - a for a, b, _ in music_track_from(rec, start, end))
    finally:
        rec.music = kept


def fight_figures(rec, marks, underruns, state, musics=None):
    first = rec.first_sound()
    a, b = rec.frame_at(marks["window"]), rec.frame_at(marks["fight_to"])
    fig = {"full_scale": rec.full_scale_samples(a, b), "peak_db": db(rec.peak(a, b)), "underruns": underruns,
           "gaps": gaps_text(rec, first, b), "strikes": None}
    if musics:
        # From 3 s into the fight, past the title music's fade and the fight's fade-in, for 22 s, before the
        # fifth wave's music and the title's after the run (the autoplayer wins a wave in about 7 s): stage
        # 1's music is found where it plays alone and unducked (between waves) and followed from there.
        start = rec.frame_at(marks["fight_from"]) + 3 * RATE
        end = min(b, start + 22 * RATE)
        fig["fight_music"] = music_followed(rec, start, end, musics[0]) / RATE
        fig["title_music"] = music_followed(rec, start, end, musics[1]) / RATE
        fig["probes"] = (end - start) / RATE
    try:
        with open(state) as f:
            m = re.search(r'"strikes":\s*(\d+)', f.read())
            fig["strikes"] = int(m.group(1)) if m else None
    except OSError:
        pass
    return fig


BLOCK = int(0.005 * RATE)        # the fight's sound is taken apart in blocks this long
ONSET_FRAMES = int(0.03 * RATE)  # a sound's onset: its first 30 ms
MAX_ONSETS = 120


def music_and_effects(rec, start, end):
    """Per block of [start, end): the music's part of the mix (its rms at the gain that fits the
    recording best there: ducked under a strike, full elsewhere) and the rest, the effects, as
    (music rms, effects rms, effects' mono samples). The music is followed from the first place
    where it plays alone and unchanged, found again after each dropout; None where it cannot be."""
    track = music_track_from(rec, start, end)
    out = []
    for f in range(start, end - BLOCK, BLOCK):
        offset = next((o + f - a for a, b, o in track if a <= f < b), None)
        if offset is None:
            out.append(None)
            continue
        m = array.array("h", rec.music.stretch(offset, BLOCK))
        r = rec.part(f, f + BLOCK)
        mm = sum(x * x for x in m) / (32768 * 32768)
        g = (sum(r[i] * m[i] for i in range(len(m))) / 32768 / mm) if mm > 0 else 0.0
        k = g / 32768
        e = [r[i] - k * m[i] for i in range(len(m))]
        out.append((abs(g) * math.sqrt(mm / len(m)), math.sqrt(sum(x * x for x in e) / len(e)),
                    [(e[2 * i] + e[2 * i + 1]) / 2 for i in range(len(e) // 2)]))
    return out


def music_track_from(rec, start, end):
    """(first frame, end, music frame at the first) of each stretch of [start, end) between dropouts
    from the first 12 ms of the music alone on (effects are seldom all quiet that long in a fight)."""
    stretches = rec.between_dropouts(start, end)
    track, offset = [], None
    for a, b in stretches:
        if offset is None:
            at = next((f for f in range(a, b - ALIGN_FRAMES, 441) if rec.music_offset(f) is not None), None)
            if at is None:
                continue
            offset, a = rec.music_offset(at), at
        elif b - a >= SHORT_STRETCH:
            offset = rec.realign(a, min(b, a + ALIGN_FRAMES), offset, 1.0)
        track.append((a, b, offset))
        offset += b - a
    return track


def effect_onsets(parts):
    """Block indices where an effect starts: its level up fourfold on the block before, and above
    the faintest a player hears under music."""
    out = []
    for k in range(2, len(parts)):
        if len(out) >= MAX_ONSETS:
            break
        p, q, r = parts[k - 2], parts[k - 1], parts[k]
        if p is None or q is None or r is None:
            continue
        if r[1] > 4 * max(q[1], p[1]) and r[1] > 1e-3:
            out.append(k)
    return out


def rms(samples):
    return math.sqrt(sum(x * x for x in samples) / len(samples)) if samples else 0.0


def mono(rec, start, n):
    p = rec.part(start, start + n)
    return [(p[2 * i] + p[2 * i + 1]) / 2 for i in range(len(p) // 2)]


def likeness(segment, sound):
    """The largest normalised correlation of a recorded segment with a sound's start, over 3 ms of
    lag either way: near 1 where the segment is that sound over quieter music."""
    n = min(len(segment) - 140, len(sound))
    s = sound[:n]
    ss = math.sqrt(sum(x * x for x in s)) or 1e-12
    best = 0.0
    for lag in range(0, 140, 2):
        seg = segment[lag:lag + n]
        sg = math.sqrt(sum(x * x for x in seg)) or 1e-12
        best = max(best, sum(x * y for x, y in zip(seg, s)) / (ss * sg))
    return best


def read_wav_mono(path):
    """A 16-bit PCM mono WAV as written by our sound generator, as floats."""
    with open(path, "rb") as f:
        data = f.read()
    at = data.find(b"data")
    pcm = array.array("h", data[at + 8:at + 8 + int.from_bytes(data[at + 4:at + 8], "little")])
    return [x / 32768 for x in pcm]


def onset_figures(parts, k, click):
    """An effect's first 30 ms from block k: its level over the music's in the mix there (dB), and
    how like the menu's click it is."""
    n = ONSET_FRAMES // BLOCK
    block = [p for p in parts[k:k + n] if p is not None]
    music = math.sqrt(sum(p[0] ** 2 for p in block) / len(block))
    effect = math.sqrt(sum(p[1] ** 2 for p in block) / len(block))
    # From a block before, so the likeness may find the sound's start at a lag.
    samples = [x for p in parts[k - 1:k + n] if p is not None for x in p[2]]
    return db(effect / max(music, 1e-9)), likeness(samples, click)


def strike_figures(rec, marks, click, title_rec, title_marks):
    """The fight's sounds at their onsets: median rise over the music in the mix (dB), and how like
    the menu's click they are; the same likeness for the title's clicks shows the measure works."""
    a, b = rec.frame_at(marks["window"]), rec.frame_at(marks["fight_to"])
    parts = music_and_effects(rec, a, b)
    found = [onset_figures(parts, k, click) for k in effect_onsets(parts)]
    clicks_like = []
    for t in title_marks["down"]:
        f0 = title_rec.frame_at(t)
        near = music_and_effects(title_rec, f0 - 4 * BLOCK, f0 + int(0.2 * RATE))
        ks = effect_onsets(near)
        if ks:
            clicks_like.append(onset_figures(near, ks[0], click)[1])
    med = lambda xs: statistics.median(xs) if xs else None
    return {"onsets": len(found), "rise_db": med([x for x, _ in found]), "click_likeness": med([y for _, y in found]),
            "title_click_likeness": med(clicks_like)}


def gaps_text(rec, start, end):
    """Dropouts in [start, end): how many, and their total and longest length."""
    if start is None:
        return "no sound"
    runs = [n for _, n in rec.silent_runs(start, end)]
    return f"{len(runs)} ({ms(sum(runs)):.0f} ms, longest {ms(max(runs, default=0)):.0f})"


def idle_figures(rec, marks, underruns):
    end = rec.frame_at(marks["end"]) - int(0.3 * RATE)
    return {"underruns": underruns, "gaps": gaps_text(rec, rec.first_sound(), end)}


# ---------------------------------------------------------------------------------------------
# The test and the measurement


def check(rig, build, fight_seconds):
    failures = []
    checks = [0]

    def expect(ok, what):
        checks[0] += 1
        print(("ok    " if ok else "FAIL  ") + what, flush=True)
        if not ok:
            failures.append(what)

    wrong = click_measurement_wrong(Music(os.path.join(build, "run", MUSIC_FILE)))
    expect(not wrong, "the click measurement on made-up recordings" + (f": wrong for {', '.join(wrong)}" if wrong else ""))
    rec, marks, under = rig.run(build, [], title_script())
    t = title_figures(rec, marks, under)
    title_rec, title_marks = rec, marks
    expect(t["music_bad"] == 0 and t["music_s"] >= 3,
           f"title music: {t['music_s']:.1f} s compared with the file, {t['music_bad']} frames differ "
           f"(dropouts: {t['gaps']})")
    expect(t["f10_silence_ms"] <= 100 and t["f10_silent_until_on"],
           f"F10: silent {t['f10_silence_ms']:.0f} ms after the press, until F10 again: {t['f10_silent_until_on']}")
    expect(t["f10_music_back"] and t["f10_click_back"] > 0.01,
           f"F10 again: music back {t['f10_music_back']}, a click for {t['f10_clicks']} presses, the softest at "
           f"{db(t['f10_click_back']):.1f} dBFS")
    expect(t["hit_over_music_db"] is not None and t["hit_over_music_db"] >= 6,
           f"the hit's loudest 50 ms over the music: {fmt(t['hit_over_music_db'], '+.1f')} dB "
           f"({t['clicks_found']} clicks; key -> sound median {fmt(t['latency_ms'], '.0f')} ms)")

    rec, marks, _ = rig.run(build, ["--volume", "30"], title_script(presses=3, idle=2.0, f10=False))
    v = volume_figures(rec, marks, t)
    for name in ("music", "effects"):
        x = v[f"{name}_db"]
        expect(x is not None and -12 <= x <= -9, f"--volume 30: the {name} at {fmt(x, '+.1f')} dB")

    rec, marks, _ = rig.run(build, ["--nosound"], title_script(presses=3, idle=0.5, f10=False))
    n = nosound_figures(rec, marks)
    expect(n["peak"] == 0 and n["streams"] >= 1,
           f"--nosound: peak {n['peak']} with {n['streams']} stream(s) of the game connected")

    args, state = fight_args(rig.folder)
    rec, marks, under = rig.run(build, args, fight_script(fight_seconds))
    fight_music = Music(os.path.join(build, "run", FIGHT_MUSIC_FILE))
    f = fight_figures(rec, marks, under, state, (fight_music, rig.music))
    expect(f["fight_music"] >= 1 and f["title_music"] == 0,
           f"the fight's music: stage 1's followed through {f['fight_music']:.1f} s of {f['probes']:.0f}, "
           f"the title's through {f['title_music']:.1f} s")
    expect(f["full_scale"] == 0 and (f["strikes"] or 0) >= 50,
           f"{fight_seconds:.0f} s stage-1 fight: {f['full_scale']} samples at full scale, peak "
           f"{f['peak_db']:.1f} dBFS, {f['strikes']} strikes")
    rec.music = fight_music  # the strikes are heard over stage 1's music
    s = strike_figures(rec, marks, read_wav_mono(os.path.join(build, "run", CLICK_FILE)), title_rec, title_marks)
    expect(s["onsets"] >= 20 and s["rise_db"] is not None and s["rise_db"] >= 6,
           f"the fight's strikes over the music in the mix: {fmt(s['rise_db'], '+.1f')} dB "
           f"(median of {s['onsets']} onsets)")
    expect(s["title_click_likeness"] is not None and s["title_click_likeness"] >= 0.6
           and s["click_likeness"] is not None and s["click_likeness"] < 0.4,
           f"the strike is not the menu's click: likeness {fmt(s['click_likeness'], '.2f')} "
           f"(the title's clicks {fmt(s['title_click_likeness'], '.2f')})")
    print(f"dropouts: title {t['gaps']} ({t['underruns']} underruns logged), fight {f['gaps']} "
          f"({f['underruns']} logged)", flush=True)
    print(f"{checks[0] - len(failures)} passed, {len(failures)} failed")
    return failures


def fmt(v, form):
    return "-" if v is None else format(v, form)


class Load:
    """n busy processes beside the game, at its own priority."""

    def __init__(self, n):
        self.procs = [subprocess.Popen([sys.executable, "-c", "while True: pass"]) for _ in range(n)]

    def close(self):
        for p in self.procs:
            stop(p)


def measure(rig, builds, args):
    rows = []
    for label, build in builds:
        fig = {"build": label}
        rec, marks, under = rig.run(build, [], title_script())
        t = title_figures(rec, marks, under)
        rec, marks, _ = rig.run(build, ["--volume", "30"], title_script(presses=3, idle=2.0, f10=False))
        v = volume_figures(rec, marks, t)
        rec, marks, _ = rig.run(build, ["--nosound"], title_script(presses=3, idle=0.5, f10=False))
        n = nosound_figures(rec, marks)
        fight, state = fight_args(rig.folder)
        rec, marks, under = rig.run(build, fight, fight_script(args.fight_seconds))
        f = fight_figures(rec, marks, under, state)
        fig.update({"nosound peak": fmt(n["peak"], ".4f"),
                    "F10 silent after (ms)": fmt(t["f10_silence_ms"], ".0f") if t["f10_silent_until_on"] else "never",
                    "F10 again: music, click": f"{t['f10_music_back']}, {fmt(db(t['f10_click_back']), '.1f')} dBFS",
                    "--volume 30 music (dB)": fmt(v["music_db"], "+.1f"),
                    "--volume 30 effects (dB)": fmt(v["effects_db"], "+.1f"),
                    f"fight {args.fight_seconds:.0f} s: full-scale samples": str(f["full_scale"]),
                    "fight peak (dBFS)": fmt(f["peak_db"], ".1f"),
                    "fight strikes": str(f["strikes"]),
                    "hit over music (dB)": fmt(t["hit_over_music_db"], "+.1f"),
                    "key -> sound median (ms)": fmt(t["latency_ms"], ".0f"),
                    "title music frames differing": f"{t['music_bad']} of {t['music_s']:.1f} s",
                    "title: underruns, gaps": f"{t['underruns']}, {t['gaps']}",
                    "fight: underruns, gaps": f"{f['underruns']}, {f['gaps']}"})
        if args.load is not None:
            load = Load(args.load)
            try:
                rec, marks, under = rig.run(build, [], wait_script(args.idle_seconds))
                i = idle_figures(rec, marks, under)
                rec, marks, under = rig.run(build, fight, fight_script(args.idle_seconds))
                g = fight_figures(rec, marks, under, state)
            finally:
                load.close()
            fig[f"loaded title {args.idle_seconds:.0f} s: underruns, gaps"] = f"{i['underruns']}, {i['gaps']}"
            fig[f"loaded fight {args.idle_seconds:.0f} s: underruns, gaps"] = f"{g['underruns']}, {g['gaps']}"
        rows.append(fig)
        log(f"{label}: {fig}")
    keys = [k for k in rows[0] if k != "build"]
    print("| | " + " | ".join(r["build"] for r in rows) + " |")
    print("|---|" + "---|" * len(rows))
    for k in keys:
        print(f"| {k} | " + " | ".join(r.get(k, "-") for r in rows) + " |")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=os.path.join(ROOT, "build"), help="the build folder (with run/)")
    ap.add_argument("--measure", nargs="+", metavar="LABEL=DIR", help="builds to measure side by side")
    ap.add_argument("--display", type=int, help="the Xvfb display number (default: a free one from :70)")
    ap.add_argument("--fight-seconds", type=float, default=60)
    ap.add_argument("--idle-seconds", type=float, default=60, help="the loaded runs' length")
    ap.add_argument("--load", type=int, help="--measure: busy processes beside the loaded runs")
    ap.add_argument("--keep", action="store_true", help="keep the temporary folder (logs)")
    args = ap.parse_args()
    number = args.display
    if number is None:
        number = 70
        while display_taken(number):
            number += 1
    folder = tempfile.mkdtemp(prefix="kentouki-listen-")
    rig = None
    try:
        rig = Rig(folder, number)
        if not rig.server.proc:
            print("SKIPPED: PulseAudio could not start (the listening test needs pulseaudio and "
                  "pulseaudio-utils: tools/scripts/install_deps.sh check)")
            return 0
        if args.measure:
            builds = [b.split("=", 1) for b in args.measure]
            measure(rig, [(label, os.path.abspath(path)) for label, path in builds], args)
            return 0
        failures = check(rig, os.path.abspath(args.build), args.fight_seconds)
        if failures:
            for what in failures:
                print(f"failed: {what}")
            print(f"the logs are in {folder}")
            args.keep = True
            return 1
        return 0
    finally:
        if rig:
            rig.close()
        if args.keep:
            log(f"kept {folder}")
        else:
            shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
