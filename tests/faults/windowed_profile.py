#!/usr/bin/python3
"""The windowed game's profile under faults, each on an Xvfb of its own:
  - another program holds the profile's write lock for 8 s while a stage is played: once it lets go,
    every wave is stored;
  - SIGHUP, SIGQUIT, the X server lost and the window destroyed by another program in the middle of a
    wave: that wave is stored as left, with its presses, and so is the run.

    windowed_profile.py --build DIR [--run RUN_DIR]    (CTest runs it; exit 1 on a failure, 77 when there is no Xvfb)
"""
import argparse
import concurrent.futures
import os
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

from Xlib import X, display


def log(msg):
    print(msg, file=sys.stderr, flush=True)


class Screen:
    def __init__(self):
        r, w = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(w,))
        os.close(w)
        with os.fdopen(r) as ready:
            number = ready.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.name = f":{number}"

    def game_window(self, timeout=20):
        d = display.Display(self.name)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for w in d.screen().root.query_tree().children:
                try:
                    cls = w.get_wm_class()
                    viewable = w.get_attributes().map_state == X.IsViewable
                except Exception:
                    continue
                if cls and "kentouki" in cls and viewable:
                    return d, w
            time.sleep(0.05)
        raise RuntimeError("no game window")

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait(10)


def query(path, sql):
    db = sqlite3.connect(path, timeout=10)
    try:
        return db.execute(sql).fetchall()
    finally:
        db.close()


RUN_DIR = None  # the run folder: data/ and material/


def start_game(build, screen, folder, kps):
    env = dict(os.environ, DISPLAY=screen.name, XDG_RUNTIME_DIR=folder, XDG_DATA_HOME=folder,
               SDL_AUDIODRIVER="dummy")
    profile = os.path.join(folder, "profile.sqlite3")
    game = subprocess.Popen([os.path.join(build, "kentouki"), "--windowed", "--nosound", "--seed", "1",
                             "--autoplay", str(kps), "--stage", "1", "--profile", profile],
                            cwd=RUN_DIR, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True)
    return game, profile


def wait_for(what, check, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if check():
            return True
        time.sleep(0.05)
    raise RuntimeError(f"timed out waiting for {what}")


def waves(profile):
    try:
        return query(profile, "SELECT wave, result, presses FROM waves ORDER BY wave")
    except sqlite3.Error:
        return []


def lock_held_8_seconds(build, folder):
    screen = Screen()
    try:
        game, profile = start_game(build, screen, folder, 12)
        screen.game_window()
        wait_for("the profile", lambda: os.path.exists(profile) and query(profile, "PRAGMA user_version")[0][0] > 0, 10)
        holder = sqlite3.connect(profile, timeout=10, isolation_level=None)
        holder.execute("BEGIN IMMEDIATE")
        held_at = time.monotonic()
        time.sleep(8)
        stored_while_held = len(waves(profile))
        holder.execute("ROLLBACK")
        holder.close()
        log(f"lock held {time.monotonic() - held_at:.1f} s; waves stored meanwhile: {stored_while_held}")
        wait_for("five waves stored", lambda: len(waves(profile)) == 5, 30)
        game.send_signal(signal.SIGTERM)
        out, err = game.communicate(timeout=20)
        problems = []
        if stored_while_held != 0:
            problems.append(f"{stored_while_held} waves stored through another program's lock")
        if [w[1] for w in waves(profile)] != ["won"] * 5:
            problems.append(f"waves {waves(profile)}")
        if query(profile, "SELECT result, waves_won FROM runs") != [("cleared", 5)]:
            problems.append(f"runs {query(profile, 'SELECT result, waves_won FROM runs')}")
        if "could not be stored" not in err or "takes writes again" not in err:
            problems.append(f"the player was not told: {err!r}")
        return problems
    finally:
        screen.stop()


def destroy_window(screen):
    d, w = screen.game_window()
    w.destroy()
    d.sync()


def left_mid_wave(build, folder, how):
    screen = Screen()
    try:
        # A slow typist: wave 2's fight lasts long past the moment of the fault, even on a loaded machine.
        game, profile = start_game(build, screen, folder, 1.5)
        screen.game_window()
        # Wave 1 is won, then wave 2's fight is under way.
        wait_for("the first wave", lambda: len(waves(profile)) == 1, 60)
        time.sleep(5)
        if len(waves(profile)) != 1:
            return [f"{how}: wave 2 ended before the fault, {waves(profile)}"]
        if how == "SIGHUP":
            game.send_signal(signal.SIGHUP)
        elif how == "SIGQUIT":
            game.send_signal(signal.SIGQUIT)
        elif how == "the X server lost":
            screen.proc.kill()
        else:
            destroy_window(screen)
        out, err = game.communicate(timeout=20)
        stored = waves(profile)
        problems = []
        if game.returncode < 0:
            problems.append(f"{how}: the game died of signal {-game.returncode}")
        if len(stored) != 2 or stored[1][1] != "left" or stored[1][2] <= 0:
            problems.append(f"{how}: waves {stored}")
        if query(profile, "SELECT result FROM runs") != [("left",)]:
            problems.append(f"{how}: runs {query(profile, 'SELECT result FROM runs')}")
        if problems:
            problems.append(f"{how}: stderr {err!r}")
        return problems
    finally:
        screen.stop()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", required=True)
    ap.add_argument("--run", help="the run folder (default: BUILD/run)")
    args = ap.parse_args()
    global RUN_DIR
    RUN_DIR = os.path.abspath(args.run or os.path.join(args.build, "run"))
    if not shutil.which("Xvfb"):
        print("SKIPPED: no Xvfb")
        return 77
    build = os.path.abspath(args.build)
    problems = []
    # The cases at once, each with its own display and folder: they wait on the game's real clock.
    with tempfile.TemporaryDirectory() as folder, concurrent.futures.ThreadPoolExecutor(5) as pool:
        def case(name):
            path = os.path.join(folder, name.replace(" ", "_"))
            os.mkdir(path)
            return path
        runs = [pool.submit(lock_held_8_seconds, build, case("lock"))]
        runs += [pool.submit(left_mid_wave, build, case(how), how)
                 for how in ["SIGHUP", "SIGQUIT", "the X server lost", "the window destroyed"]]
        for run in runs:
            problems += run.result()
    for p in problems:
        log("FAIL: " + p)
    if not problems:
        log("the profile kept every wave through a lock, SIGHUP, SIGQUIT, a lost display and a destroyed window")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
