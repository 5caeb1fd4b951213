#!/usr/bin/env bash
# Measures the game beside a bare SDL2 program under Xvfb and writes docs/performance.md.
#   tools/bench/run.sh [--before COMMIT] [--quick] [--no-peer] [--no-callgrind] [--display N] [bench.py options]
# --before COMMIT also builds that commit in build-bench/before-COMMIT and measures it beside this tree.
#   tools/bench/run.sh --smoke BUILD_DIR
# measures that build once, briefly, without the peer, the sound server and callgrind, on a small large
# profile, into a file of its own, and fails
# unless every figure came out: ./check runs it so that the benchmark keeps working.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"

before="" quick=0 peer=1 callgrind=1 display="" smoke="" extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --smoke) smoke="$(realpath "$2")"; peer=0; callgrind=0; shift 2 ;;
    --before) before="$2"; shift 2 ;;
    --quick) quick=1; shift ;;
    --no-peer) peer=0; shift ;;
    --no-callgrind) callgrind=0; shift ;;
    --display) display="$2"; shift 2 ;;
    *) extra+=("$1"); shift ;;
  esac
done

[ -n "$smoke" ] || tools/scripts/install_deps.sh check --bench
out="$root/build-bench"
mkdir -p "$out"
flags="$(pkg-config --cflags --libs sdl2 SDL2_ttf)"
# shellcheck disable=SC2086
cc -O2 -Wall -o "$out/reference" tools/bench/reference.c $flags
# shellcheck disable=SC2086
cc -O2 -Wall -o "$out/glyphs" tools/bench/glyphs.c $flags
font="$(fc-match -f '%{file}' IPAGothic)"

build_game() {  # source folder, build folder, [tests: ON to build the large profile's tool too]
  cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Release -DKENTOUKI_TESTS="${3:-OFF}" >/dev/null
  if [ "${3:-OFF}" = ON ]; then
    cmake --build "$2" -j2 --target kentouki game_assets big_profile >/dev/null
  else
    cmake --build "$2" -j2 --target kentouki game_assets >/dev/null
  fi
}

games=() builds=()
if [ -n "$smoke" ]; then
  games+=(--game "now=$smoke")
  builds+=("now=$smoke")
elif [ -n "$before" ]; then
  src="$out/before-$before"
  if [ ! -x "$src/build/kentouki" ] || [ ! -x "$src/build/tests/big_profile" ]; then
    rm -rf "$src" && mkdir -p "$src"
    git archive "$before" | tar -x -C "$src"
    build_game "$src" "$src/build" ON
  fi
  games+=(--game "before=$src/build")
  builds+=("before=$src/build")
fi
if [ -z "$smoke" ]; then
  build_game "$root" "$out/now" ON
  games+=(--game "now=$out/now")
  builds+=("now=$out/now")
fi

# The large profile, made by each build's own tool, so each build meets a profile of its own schema (an
# older build refuses a newer schema's file): the same seeded history each time. Kept for later runs
# (a small one for the smoke run).
if [ -n "$smoke" ]; then
  presses=20000 profile_dir="$(mktemp -d "${TMPDIR:-/tmp}/kentouki-bench-profile.XXXXXX")"
  cmake --build "$smoke" -j2 --target big_profile >/dev/null
else
  presses=2000000 profile_dir="$out"
fi
bigs=()
for b in "${builds[@]}"; do
  label="${b%%=*}" dir="${b#*=}"
  big="$profile_dir/profile-$label-$presses.sqlite3"
  [ "$label" = now ] && [ -z "$smoke" ] && big="$profile_dir/profile-$presses.sqlite3"
  # The build's own tool, and its own file: made again when the build is newer.
  if [ ! -s "$big" ] || [ "$dir/tests/big_profile" -nt "$big" ]; then
    rm -f "$big" "$big"-*
    (cd "$dir/run" && "$dir/tests/big_profile" "$big" "$presses" >/dev/null)
  fi
  bigs+=(--big-profile "$label=$big")
done

# A free display of our own, from :12 up.
if [ -z "$display" ]; then
  display=12
  # An X server elsewhere on this machine (another /tmp, a root of check_release.sh) leaves no lock
  # here, but holds its abstract socket.
  while [ -e "/tmp/.X$display-lock" ] || grep -q "@/tmp/.X11-unix/X$display\$" /proc/net/unix 2>/dev/null; do
    display=$((display + 1))
  done
fi

args=(--reference "$out/reference" --glyphs "$out/glyphs" --font "$font"
  --fight-keys "$root/tests/scripts/stage1_practice.keys" --display "$display"
  --notes "$root/tools/bench/notes.md" --shots "$out/shots" --out "$root/docs/performance.md" "${bigs[@]}")
[ "$peer" -eq 1 ] && args+=(--peer)
[ -z "$smoke" ] && args+=(--sound)
[ "$callgrind" -eq 1 ] && args+=(--callgrind)
[ "$quick" -eq 1 ] && args+=(--rounds 1 --seconds 3 --presses 3 --callgrind-seconds 4)
if [ -z "$smoke" ]; then
  exec /usr/bin/python3 tools/bench/bench.py "${args[@]}" "${games[@]}" "${extra[@]}"
fi

report="$(mktemp "${TMPDIR:-/tmp}/kentouki-bench.XXXXXX")"
log="$(mktemp "${TMPDIR:-/tmp}/kentouki-bench-log.XXXXXX")"
trap 'rm -rf "$report" "$log" "$profile_dir"' EXIT
if ! /usr/bin/python3 tools/bench/bench.py "${args[@]}" --rounds 1 --seconds 1 --presses 2 --headless-frames 600 \
  --shots "" --out "$report" "${games[@]}" "${extra[@]}" 2>"$log"; then
  cat "$log" >&2
  exit 1
fi
line="$(grep -E '^now run 1: ' "$report" || true)"
for figure in startup_ms title_cpu_pct fight_cpu rss_mb latency_ms fight_latency_ms readout headless_nodraw \
  startup_big_ms training_start_ms_big records_mb_big; do
  # A difference (the training's start less a title's) may come out below zero on the smoke's small profile.
  if ! grep -qE "(: |, )$figure=-?[0-9]" <<<"$line"; then
    echo "bench smoke: no $figure for the game in the report:" >&2
    cat "$report" >&2
    exit 1
  fi
done
echo "bench smoke: every figure measured ($line)"
