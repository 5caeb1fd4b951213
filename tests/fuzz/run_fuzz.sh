#!/bin/sh
# Runs the data readers' libFuzzer target for a bounded time. The target is built by CMake in a build
# folder configured with clang and KENTOUKI_FUZZ=ON (./check does both):
#   cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DKENTOUKI_FUZZ=ON \
#     -DKENTOUKI_GENERATE_ASSETS=OFF && cmake --build build-fuzz --target readers_fuzz
#   tests/fuzz/run_fuzz.sh [SECONDS] [BUILD_DIR]    (defaults: 60 seconds, build-fuzz)
# Exits non-zero when the target is missing or the fuzzer finds a crash or a sanitizer report.
set -eu
seconds=${1:-60}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${2:-$root/build-fuzz}" 2>/dev/null && pwd) || build=${2:-$root/build-fuzz}
fuzzer="$build/tests/readers_fuzz"
[ -x "$fuzzer" ] || { echo "run_fuzz: $fuzzer not built (see the comment at the top of $0)" >&2; exit 2; }
out="$build/fuzz-run"
mkdir -p "$out/corpus" "$out/seeds" "$out/artifacts"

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
  "$fuzzer" -max_total_time="$seconds" -max_len=4096 -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$out/artifacts/" corpus seeds 2>"$out/fuzz.log" || {
  tail -60 "$out/fuzz.log" >&2
  echo "run_fuzz: the fuzzer found a problem; inputs in $out/artifacts" >&2
  exit 1
}
grep -E 'stat::number_of_executed_units|stat::peak_rss_mb' "$out/fuzz.log" || true
echo "run_fuzz: no crash in $seconds s ($out)"
