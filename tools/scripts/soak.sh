#!/usr/bin/env bash
# Long soak: random key mashing through the whole game under AddressSanitizer and UBSan.
# Usage: tools/scripts/soak.sh [FRAMES_PER_SEED] [SEEDS]   (./check runs a short version)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target game_assets >/dev/null
[ -f build-asan/CMakeCache.txt ] || cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKENTOUKI_SANITIZE=ON \
  -DKENTOUKI_GENERATE_ASSETS=OFF -DKENTOUKI_RUN_DIR="$root/build/run" >/dev/null
cmake --build build-asan -j"$(nproc)" --target test_soak >/dev/null
cd build/run
KT_SOAK_FRAMES="${1:-200000}" KT_SOAK_SEEDS="${2:-5}" ASAN_OPTIONS=detect_leaks=0 \
  "$root/build-asan/tests/test_soak"
