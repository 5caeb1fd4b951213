#!/usr/bin/env python3
"""--export on a profile seeded by real runs: the CSV files read back by Python's csv module hold as many
rows as the tables, the columns README.txt names, times in ISO 8601 with the offset of the time zone, and
a list name holding a comma and quotes whole.

    export_check.py GAME RUN_DIR
"""
import csv
import datetime
import os
import sqlite3
import subprocess
import sys
import tempfile


def run(game, run_dir, *args, env=None):
    done = subprocess.run([game, *args], cwd=run_dir, capture_output=True, text=True, env=env, timeout=120)
    return done


def main():
    game, run_dir = sys.argv[1], sys.argv[2]
    failures = []

    def check(ok, what):
        if not ok:
            failures.append(what)

    with tempfile.TemporaryDirectory() as tmp:
        profile = os.path.join(tmp, "profile.sqlite3")
        words = os.path.join(tmp, 'fruit, "mine".txt')
        with open(words, "w", encoding="utf-8") as f:
            f.write("りんご 林檎\nみかん\nなし 梨\n")
        env = dict(os.environ, TZ="Asia/Tokyo")
        seeds = [["--stage", "1", "--autoplay", "3:0.9"], ["--stage", "words1", "--autoplay", "4:1.0:human:whole"],
                 ["--words", words, "--stage", "own", "--autoplay", "4:1.0:human:whole"]]
        for seed, extra in enumerate(seeds, 1):
            r = run(game, run_dir, "--headless", "--no-draw", "--seed", str(seed), "--frames", "4000",
                    "--profile", profile, *extra, env=env)
            check(r.returncode == 0, f"seeding run {extra}: {r.stderr}")

        out = os.path.join(tmp, "export", "here")
        r = run(game, run_dir, "--profile", profile, "--export", out, env=env)
        check(r.returncode == 0, f"--export exit {r.returncode}: {r.stderr}")
        check(sorted(os.listdir(out)) == ["README.txt", "presses.csv", "runs.csv", "waves.csv"],
              f"files: {os.listdir(out)}")

        db = sqlite3.connect(profile)
        with open(os.path.join(out, "README.txt"), encoding="utf-8") as f:
            readme = f.read()
        rows = {}
        for table in ("runs", "waves", "presses"):
            with open(os.path.join(out, table + ".csv"), encoding="utf-8", newline="") as f:
                raw = f.read()
            check("\n" not in raw.replace("\r\n", ""), f"{table}.csv: a line not ended by CR LF")
            data = list(csv.reader(raw.splitlines(keepends=True), strict=True))
            header, body = data[0], data[1:]
            count = db.execute(f"SELECT COUNT(*) FROM {table}").fetchone()[0]
            check(count > 0, f"{table}: the seeded profile holds none")
            check(len(body) == count, f"{table}.csv: {len(body)} rows, the table {count}")
            check(all(len(row) == len(header) for row in body), f"{table}.csv: a row of another width")
            for name in header:
                check(f"  {name}: " in readme, f"README.txt does not name {table}.{name}")
            rows[table] = [dict(zip(header, row)) for row in body]

        stored = dict(db.execute("SELECT id, started_at FROM runs"))
        lists = dict(db.execute("SELECT id, word_list FROM runs"))
        for run_row in rows["runs"]:
            at = datetime.datetime.fromisoformat(run_row["started_at"])
            check(at.utcoffset() == datetime.timedelta(hours=9), f"started_at {run_row['started_at']}: not +09:00")
            utc = datetime.datetime.fromisoformat(stored[int(run_row["run_id"])].replace("Z", "+00:00"))
            check(at == utc, f"started_at {run_row['started_at']} is not the stored {utc}")
            check(run_row["word_list"] == lists[int(run_row["run_id"])], f"word_list {run_row['word_list']!r}")
        check('fruit, "mine"' in [r["word_list"] for r in rows["runs"]], "the own list's run is missing")
        kana = {r["kana"] for r in rows["presses"]}
        check({"り", "ん", "ご"} <= kana, f"presses' kana: {sorted(kana)[:20]}")

        r = run(game, run_dir, "--no-profile", "--export", out)
        check(r.returncode == 2 and r.stderr.count("\n") == 1, f"--no-profile --export: {r.returncode} {r.stderr}")

    for f in failures:
        print("FAIL:", f)
    print("export check:", "failed" if failures else "passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
