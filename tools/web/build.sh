#!/usr/bin/env bash
# Builds the game's browser page into build-web/page/ with Debian's Emscripten. The pictures and sounds it
# packs are made by the generators of the desktop build (build/), which this builds first if needed.
#   build.sh [--werror]    (--werror: compiler warnings are errors, as ./check builds it)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"
werror=OFF
case "${1:-}" in
  --werror) werror=ON ;;
  "") ;;
  *) echo "usage: build.sh [--werror]" >&2; exit 2 ;;
esac
# What building and playing need, and Emscripten and the page's tools; not the tests' packages.
tools/scripts/install_deps.sh play --web
jobs="${KT_JOBS:-$(nproc)}"

[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DKENTOUKI_TESTS=OFF >/dev/null
cmake --build build -j"$jobs" --target game_assets >/dev/null

# Debian's Emscripten 3.1.6 finds its acorn module only through NODE_PATH.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# SQLite's C source, compiled into the page for the profile (the same store code as the desktop's).
tools/web/sqlite_source.sh build-web/sqlite
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DKENTOUKI_WERROR="$werror" \
  -DKENTOUKI_WEB_MATERIAL="$root/build/run/material" >/dev/null
cmake --build build-web -j"$jobs" >/dev/null
echo "The page is $root/build-web/page/index.html; serve that folder and open it, e.g."
echo "  python3 -m http.server 8000 --bind 127.0.0.1 --directory build-web/page   # then http://127.0.0.1:8000/"
