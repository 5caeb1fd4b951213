#!/usr/bin/env bash
# The records screen's first frame on a profile of PRESSES key presses (default 100000), timed over
# ROUNDS openings, with the plans of its heaviest queries. Builds the bench in BUILD_DIR (default build,
# configured with KENTOUKI_TESTS=ON) first.
#   tools/bench/records_open.sh [BUILD_DIR] [PRESSES] [ROUNDS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(realpath "${1:-$root/build}")"
cmake --build "$build" -j2 --target records_open_bench game_assets >/dev/null
cd "$build/run"
"$build/tests/records_open_bench" "${2:-100000}" "${3:-21}"
