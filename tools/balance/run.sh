#!/usr/bin/env bash
# The balance sweep: builds the balance tool and the game's material, plays every stage with the
# autoplayer on all cores and writes docs/balance.md. Usage: tools/balance/run.sh [BUILD_DIR [OPTIONS]]
# The build folder may not exist yet; it is configured every time, with the options the sweep needs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(realpath -m "${1:-$root/build}")"
shift || true
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKENTOUKI_SANITIZE=OFF -DKENTOUKI_GENERATE_ASSETS=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target balance game_assets >/dev/null
run_dir="$(sed -n 's/^KENTOUKI_RUN_DIR:[A-Z]*=//p' "$build/CMakeCache.txt")"
mkdir -p "$root/docs"
cd "$run_dir"
exec "$build/tools/balance/balance" --out "$root/docs/balance.md" "$@"
