#!/usr/bin/python3
"""The start-up question in the windowed game, each case on an Xvfb of its own, answered by a key script:
the game opens as a window and stays one until the answer; Yes covers the display, No keeps the window,
and "don't ask again" keeps the answer in the profile.

    start_question_window.py --build DIR [--run RUN_DIR]   (CTest runs it; exit 1 on a failure, 77 without Xvfb)
"""
import argparse
import concurrent.futures
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

from Xlib import X, display

SCREEN_W, SCREEN_H = 1024, 768


class Screen:
    def __init__(self):
        r, w = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", f"{SCREEN_W}x{SCREEN_H}x24",
                                      "-nolisten", "tcp"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(w,))
        os.close(w)
        with os.fdopen(r) as ready:
            number = ready.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.name = f":{number}"
        self.display = display.Display(self.name)

    def game_size(self):
        """The game window's size, None while it has none on the screen."""
        for w in self.display.screen().root.query_tree().children:
            try:
                cls = w.get_wm_class()
                if cls and "kentouki" in cls and w.get_attributes().map_state == X.IsViewable:
                    g = w.get_geometry()
                    return g.width, g.height
            except Exception:
                continue
        return None

    def stop(self):
        self.display.close()
        if self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait(10)


def sizes_until_exit(screen, game, timeout=30):
    """Every size the game window had, in order, until the game ends."""
    seen = []
    deadline = time.monotonic() + timeout
    while game.poll() is None and time.monotonic() < deadline:
        size = screen.game_size()
        if size and (not seen or seen[-1] != size):
            seen.append(size)
        time.sleep(0.02)
    return seen


def ask(build, run_dir, folder, keys, options=()):
    screen = Screen()
    try:
        script = os.path.join(folder, "answer.keys")
        with open(script, "w") as f:
            f.write(keys)
        profile = os.path.join(folder, "profile.sqlite3")
        env = dict(os.environ, DISPLAY=screen.name, XDG_RUNTIME_DIR=folder, XDG_DATA_HOME=folder,
                   SDL_AUDIODRIVER="dummy")
        game = subprocess.Popen([os.path.join(build, "kentouki"), "--nosound", "--keys", script,
                                 "--profile", profile, *options],
                                cwd=run_dir, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        sizes = sizes_until_exit(screen, game)
        if game.poll() is None:
            game.kill()
        out, err = game.communicate(timeout=20)
        setting = None
        if os.path.exists(profile):
            db = sqlite3.connect(profile)
            try:
                rows = db.execute("SELECT value FROM settings WHERE name = 'screen'").fetchall()
                setting = rows[0][0] if rows else ""
            finally:
                db.close()
        return sizes, game.returncode, setting, err
    finally:
        screen.stop()


# Frame 90 (1.5 s) gives the window time to be seen before the answer; F12 ends the game after it.
def script(*keys):
    lines = []
    frame = 90
    for key in keys:
        lines += [f"{frame} +{key}", f"{frame + 1} -{key}"]
        frame += 10
    lines += [f"{frame + 90} +F12", f"{frame + 91} -F12"]
    return "\n".join(lines) + "\n"


WINDOW = (640, 480)  # the largest whole scale that fits 1024x768 with room for a desktop's panels
FULL = (SCREEN_W, SCREEN_H)
CASES = [
    # name, keys, the window's sizes in order, the setting kept
    ("Yes", script("ENTER"), [WINDOW, FULL], ""),
    ("ESC", script("RIGHT", "ESC"), [WINDOW, FULL], ""),
    ("No, don't ask again", script("DOWN", "RIGHT", "ENTER"), [WINDOW], "window"),
    ("Yes, don't ask again", script("DOWN", "SPACE"), [WINDOW, FULL], "fullscreen"),
]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--run", help="the run folder (default: BUILD/run)")
    args = ap.parse_args()
    if not shutil.which("Xvfb"):
        print("SKIPPED: no Xvfb")
        return 77
    build = os.path.abspath(args.build)
    run_dir = os.path.abspath(args.run or os.path.join(build, "run"))
    problems = []
    with tempfile.TemporaryDirectory() as folder, concurrent.futures.ThreadPoolExecutor(len(CASES)) as pool:
        runs = {}
        for name, keys, _, _ in CASES:
            path = os.path.join(folder, name.replace(" ", "_").replace(",", "").replace("'", ""))
            os.mkdir(path)
            runs[name] = pool.submit(ask, build, run_dir, path, keys)
        for name, _, want_sizes, want_setting in CASES:
            sizes, code, setting, err = runs[name].result()
            if code != 0:
                problems.append(f"{name}: exit code {code}, stderr {err!r}")
            if sizes != want_sizes:
                problems.append(f"{name}: the window's sizes were {sizes}, not {want_sizes}")
            if setting != want_setting:
                problems.append(f"{name}: the screen setting kept is {setting!r}, not {want_setting!r}")
    for p in problems:
        print("FAIL: " + p, file=sys.stderr)
    if not problems:
        print("each answer of the start-up question led to its screen, the window shown first", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
