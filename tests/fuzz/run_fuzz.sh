#!/bin/sh
# Builds the data-reader fuzz target with clang's libFuzzer and runs it for a bounded time.
#   tests/fuzz/run_fuzz.sh [SECONDS] [BUILD_DIR]    (defaults: 60 seconds, a fresh temporary folder)
# Exits non-zero when the build fails or the fuzzer finds a crash or a sanitizer report.
set -eu
seconds=${1:-60}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${2:-$(mktemp -d "${TMPDIR:-/tmp}/kentouki-fuzz.XXXXXX")}
mkdir -p "$out/corpus" "$out/seeds" "$out/artifacts"
cxx=${CXX_FUZZ:-clang++}
command -v "$cxx" >/dev/null || { echo "run_fuzz: $cxx not found (apt-get install clang)" >&2; exit 2; }

"$cxx" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root/src" "$here/readers_fuzz.cpp" "$root/src/assets/data_files.cpp" -o "$out/readers_fuzz"

# Seeds: our own files, each behind the byte that picks its reader (0 player, 1 enemy, 2 group).
i=0
for kind_dir in "0 player_data" "1 enemy_data" "2 enemy_group_data"; do
  set -- $kind_dir
  for f in "$root/data/$2"/*.txt; do
    [ -f "$f" ] || continue
    { printf "\\$(printf '%03o' "$1")"; cat "$f"; } > "$out/seeds/seed$i"
    i=$((i + 1))
  done
done
printf '\001number       :1\r\nhit points   :1e999\r\nattack kind  :DIRECT_ATTACK \r\n' > "$out/seeds/crlf"
printf '\002n         :0\ncount     :99\nenemy     :-5\n' > "$out/seeds/bigcount"

cd "$out"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ./readers_fuzz -max_total_time="$seconds" -max_len=4096 -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$out/artifacts/" corpus seeds 2>"$out/fuzz.log" || {
  tail -60 "$out/fuzz.log" >&2
  echo "run_fuzz: the fuzzer found a problem; inputs in $out/artifacts" >&2
  exit 1
}
grep -E 'stat::number_of_executed_units|stat::peak_rss_mb' "$out/fuzz.log" || true
echo "run_fuzz: no crash in $seconds s ($out)"
