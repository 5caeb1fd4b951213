#!/usr/bin/env bash
# Long soak: random key mashing through the whole game under AddressSanitizer and UBSan, leaks checked.
# Usage: tools/scripts/soak.sh [FRAMES_PER_SEED] [SEEDS]   (./check runs a short version through CTest)
# Each seed runs in its own process, so a stopped run still tells how far it got. Prints one Markdown
# row for the table in docs/reliability.md. On a shared machine: nice -n 19 tools/scripts/soak.sh 200000 10
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"
frames="${1:-200000}"
seeds="${2:-5}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target game_assets >/dev/null
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKENTOUKI_SANITIZE=ON -DKENTOUKI_FUZZ=OFF -DKENTOUKI_TESTS=ON \
  -DKENTOUKI_GENERATE_ASSETS=OFF -DKENTOUKI_RUN_DIR="$root/build/run" >/dev/null
cmake --build build-asan -j"$(nproc)" --target test_soak >/dev/null

# fontconfig keeps one 288-byte allocation for the life of the process; without this suppression its
# report would hide whether anything of ours leaked.
suppressions="$(mktemp "${TMPDIR:-/tmp}/kentouki-lsan.XXXXXX")"
log="$(mktemp "${TMPDIR:-/tmp}/kentouki-soak.XXXXXX")"
trap 'rm -f "$suppressions" "$log"' EXIT
echo "leak:libfontconfig" > "$suppressions"

commit="$(git rev-parse --short HEAD 2>/dev/null || echo unknown)"
start=$(date +%s)
status=0
done_seeds=0
for seed in $(seq 1 "$seeds"); do
  (cd build/run && KT_SOAK_FRAMES="$frames" KT_SOAK_SEEDS=1 KT_SOAK_FIRST_SEED="$seed" \
    ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 "$root/build-asan/tests/test_soak") >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    tail -60 "$log" >&2
    break
  fi
  done_seeds=$((done_seeds + 1))
  echo "$(grep -E '^seed ' "$log") ($((done_seeds * frames)) frames so far, $(( $(date +%s) - start )) s)"
done
result="no crash, no sanitizer report, no leak"
[ "$status" -eq 0 ] || result="FAILED at seed $((done_seeds + 1)) (exit $status)"
echo "| soak (ASan+UBSan, leaks checked) | $(date +%Y-%m-%d) | $commit | $((done_seeds * frames)) frames ($done_seeds seeds x $frames) | $(( $(date +%s) - start )) s | $result |"
exit "$status"
