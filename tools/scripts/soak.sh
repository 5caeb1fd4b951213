#!/usr/bin/env bash
# Long soak: random key mashing through the whole game under AddressSanitizer and UBSan, leaks checked.
# Usage: tools/scripts/soak.sh [FRAMES_PER_SEED] [SEEDS]   (./check runs a short version through CTest)
# Prints one Markdown row for the table in docs/reliability.md. Run it at low priority on a shared
# machine: nice -n 19 tools/scripts/soak.sh 200000 10
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"
frames="${1:-200000}"
seeds="${2:-5}"
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target game_assets >/dev/null
[ -f build-asan/CMakeCache.txt ] || cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKENTOUKI_SANITIZE=ON \
  -DKENTOUKI_GENERATE_ASSETS=OFF -DKENTOUKI_RUN_DIR="$root/build/run" >/dev/null
cmake --build build-asan -j"$(nproc)" --target test_soak >/dev/null

# fontconfig keeps one 288-byte allocation for the life of the process; without this suppression its
# report would hide whether anything of ours leaked.
suppressions="$(mktemp "${TMPDIR:-/tmp}/kentouki-lsan.XXXXXX")"
log="$(mktemp "${TMPDIR:-/tmp}/kentouki-soak.XXXXXX")"
trap 'rm -f "$suppressions" "$log"' EXIT
echo "leak:libfontconfig" > "$suppressions"

start=$(date +%s)
status=0
(cd build/run && KT_SOAK_FRAMES="$frames" KT_SOAK_SEEDS="$seeds" \
  ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 "$root/build-asan/tests/test_soak") >"$log" 2>&1 || status=$?
seconds=$(( $(date +%s) - start ))
grep -E '^seed |OK|FAILED|ERROR|SUMMARY|runtime error' "$log" || true
if [ "$status" -ne 0 ]; then
  tail -60 "$log" >&2
  result="FAILED (exit $status)"
else
  result="no crash, no sanitizer report, no leak"
fi
commit="$(git rev-parse --short HEAD 2>/dev/null || echo unknown)"
echo "| soak (ASan+UBSan, leaks checked) | $(date +%Y-%m-%d) | $commit | $((frames * seeds)) frames ($seeds seeds x $frames) | ${seconds} s | $result |"
exit "$status"
