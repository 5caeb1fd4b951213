#!/usr/bin/env python3
"""The game's cost in instructions (callgrind), against the budget recorded for this Debian release.

    tools/bench/budget.py BUILD_DIR             fails when a figure is more than 10 % over its budget
    tools/bench/budget.py BUILD_DIR --record    writes this release's budget from BUILD_DIR's game

Instruction counts stay the same on a busy machine, where times do not. A frame's cost is the difference
of two headless runs of different length, so the start is left out of it; the start is a run of one frame.
A change that must cost more raises the budget (--record) in the same commit. Another release's
compiler and libraries count differently, so each release has its own budget; a release without one is
skipped, with the command that records it.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BUDGET_FILE = os.path.join(ROOT, "tools", "bench", "budget.txt")
ALLOWED = 1.10
FIGHT_KEYS = os.path.join(ROOT, "tests", "scripts", "stage1_practice.keys")

# figure, what it is, the game's arguments, frames (None: the start alone)
FIGURES = [
    ("startup", "start-up (a run of one frame)", [], None),
    ("title", "a headless title frame", [], 300),
    ("fight", "a headless frame of stage 1 (--autoplay 4)", ["--stage", "1", "--autoplay", "4"], 300),
    ("nodraw", "a --no-draw frame (title, then practice)", ["--keys", FIGHT_KEYS, "--autoplay", "4", "--no-draw"],
     3000),
]


def release():
    """The Debian release's code name (bookworm, trixie), from /etc/os-release."""
    fields = {}
    try:
        with open("/etc/os-release") as f:
            for line in f:
                k, _, v = line.strip().partition("=")
                fields[k] = v.strip('"')
    except OSError:
        pass
    return fields.get("VERSION_CODENAME") or fields.get("VERSION_ID") or "unknown"


def instructions(game, run_dir, extra, frames, work):
    out = os.path.join(work, "callgrind.out")
    argv = ["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}", "--dump-instr=no", game, "--headless",
            "--seed", "1", "--frames", str(frames)] + extra
    subprocess.run(argv, cwd=run_dir, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    with open(out, errors="replace") as f:
        m = re.search(r"^(?:totals|summary):\s+(\d+)", f.read(), re.M)
    if not m:
        sys.exit(f"budget: no instruction count in callgrind's output for {' '.join(extra)}")
    return int(m.group(1))


def measure(build):
    build = os.path.abspath(build)
    game = os.path.join(build, "kentouki")
    run_dir = os.path.join(build, "run")
    figures = {}
    with tempfile.TemporaryDirectory(prefix="kentouki-budget.") as work:
        for key, _, extra, frames in FIGURES:
            if frames is None:
                figures[key] = instructions(game, run_dir, extra, 1, work)
            else:
                short = instructions(game, run_dir, extra, frames, work)
                figures[key] = (instructions(game, run_dir, extra, 2 * frames, work) - short) // frames
    return figures


def read_budget():
    """{release: {figure: instructions}} from the budget file."""
    budget = {}
    if not os.path.exists(BUDGET_FILE):
        return budget
    with open(BUDGET_FILE) as f:
        for line in f:
            parts = line.split("#", 1)[0].split()
            if len(parts) == 3 and parts[2].isdigit():
                budget.setdefault(parts[0], {})[parts[1]] = int(parts[2])
    return budget


def write_budget(budget):
    lines = ["# Instructions counted by callgrind (tools/bench/budget.py), per Debian release: the start-up,",
             "# and one frame each of the title, a fight and a --no-draw run. ./check fails 10 % over.",
             "# release figure instructions"]
    for rel in sorted(budget):
        for key, _, _, _ in FIGURES:
            if key in budget[rel]:
                lines.append(f"{rel} {key} {budget[rel][key]}")
    with open(BUDGET_FILE, "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("build")
    ap.add_argument("--record", action="store_true", help="write this release's budget from this build")
    args = ap.parse_args()
    rel = release()
    budget = read_budget()
    if not args.record and rel not in budget:
        print(f"budget: SKIPPED: no budget recorded for Debian {rel} in tools/bench/budget.txt; "
              f"record one with tools/bench/budget.py BUILD_DIR --record on that release")
        return 0
    figures = measure(args.build)
    if args.record:
        budget[rel] = figures
        write_budget(budget)
        for key, what, _, _ in FIGURES:
            print(f"budget: {rel} {key}: {figures[key]:,} instructions ({what})")
        return 0
    over = []
    for key, what, _, _ in FIGURES:
        allowed = budget[rel].get(key)
        if allowed is None:
            over.append(f"{key}: no budget")
            continue
        share = figures[key] / allowed
        verdict = "over" if share > ALLOWED else "ok"
        print(f"budget: {key}: {figures[key]:,} instructions against {allowed:,} ({share:.2f}×, {verdict}) — {what}")
        if share > ALLOWED:
            over.append(key)
    if over:
        print(f"budget: FAILED on Debian {rel}: {', '.join(over)} more than {round((ALLOWED - 1) * 100)} % over "
              "the budget in tools/bench/budget.txt. Make it cheaper, or if it must cost more, raise the budget "
              "with tools/bench/budget.py BUILD_DIR --record in the same commit and say why.", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
