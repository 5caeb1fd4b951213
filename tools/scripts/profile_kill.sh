#!/usr/bin/env bash
# Kills headless stage runs with --profile at random moments (kill -9) and checks the profile after each:
# PRAGMA integrity_check, no wave without all its presses, and every wave the profile held just before
# the kill still there. One profile takes all the kills, as a player's would.
#   profile_kill.sh [BUILD_DIR] [KILLS]     (default build, 20)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
kills="${2:-20}"
command -v sqlite3 >/dev/null || { echo "needs the sqlite3 shell (Debian's sqlite3)" >&2; exit 1; }
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
profile="$dir/profile.sqlite3"
q() { sqlite3 -readonly "$profile" "$1" 2>/dev/null || echo "?"; }
failed=0
printf '%4s %8s %13s %12s %9s %s\n' kill after_ms waves_before waves_after integrity half_waves
for i in $(seq 1 "$kills"); do
  # Practice stage 1 at a fifth of the keys wrong takes about 7 s with drawing on: the kill lands anywhere in it.
  (cd "$build/run" && exec ../kentouki --headless --seed "$i" --keys "$root/tests/scripts/stage1_practice.keys" \
    --autoplay 2:0.8 --frames 6000 --profile "$profile" >/dev/null 2>&1) &
  pid=$!
  ms=$((200 + RANDOM % 6500))
  sleep "$(printf '%d.%03d' $((ms / 1000)) $((ms % 1000)))"
  before="$(q 'SELECT COUNT(*) FROM waves')"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  after="$(q 'SELECT COUNT(*) FROM waves')"
  integrity="$(q 'PRAGMA integrity_check')"
  half="$(q 'SELECT COUNT(*) FROM waves w WHERE presses <> (SELECT COUNT(*) FROM presses p WHERE p.run_id = w.run_id AND p.wave = w.wave)')"
  printf '%4d %8d %13s %12s %9s %s\n' "$i" "$ms" "$before" "$after" "$integrity" "$half"
  if [ "$integrity" != ok ] || [ "$half" != 0 ] || [ "$after" = "?" ] || [ "$before" != "?" -a "$after" -lt "$before" ]; then
    failed=1
  fi
done
echo "runs $(q 'SELECT COUNT(*) FROM runs'), waves $(q 'SELECT COUNT(*) FROM waves'), presses $(q 'SELECT COUNT(*) FROM presses')"
[ "$failed" = 0 ] && echo "profile_kill: $kills kills, every check passed" || { echo "profile_kill: a check failed" >&2; exit 1; }
