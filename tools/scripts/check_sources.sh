#!/usr/bin/env bash
# House rules the compiler cannot see: SDL only in src/platform, and neither SDL nor Emscripten in its
# portable core; SQLite only in its store file; no real clock or rand() in game code, no unchecked
# string functions, no file opened outside the platform (which bounds every read).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
fail=0
if grep -rnE '#include *[<"]SDL|\bSDL_[A-Za-z]+\(' src --include='*.cpp' --include='*.h' | grep -v '^src/platform/'; then
  echo "SDL used outside src/platform/" >&2
  fail=1
fi
# The core is the files directly in src/platform/: every device shares them.
if grep -nE '#include *[<"](SDL|emscripten)|\bSDL_[A-Za-z]+\(|\bEM_(JS|ASM)|__EMSCRIPTEN__' \
    src/platform/*.cpp src/platform/*.h; then
  echo "SDL or Emscripten in the platform's portable core (src/platform/*): it belongs to a device" >&2
  fail=1
fi
if grep -rn '__EMSCRIPTEN__' src | grep -v '^src/platform/'; then
  echo "only the platform knows it runs in a browser" >&2
  fail=1
fi
if grep -rnE '#include *[<"]sqlite3|\bsqlite3_[a-z_0-9]+\(' src --include='*.cpp' --include='*.h' \
    | grep -v '^src/platform/store_sqlite.cpp:'; then
  echo "SQLite used outside src/platform/store_sqlite.cpp (the game sees database.h)" >&2
  fail=1
fi
# Each folder's sources.cmake names its files; one left out would silently drop out of the build.
for file in $(find src -name '*.cpp' ! -path src/shell/main.cpp | sort); do
  if ! grep -qx "  $(basename "$file")" "$(dirname "$file")/sources.cmake" 2>/dev/null; then
    echo "$file is not listed in $(dirname "$file")/sources.cmake" >&2
    fail=1
  fi
done
# <chrono>'s calendar reads no clock; its clocks are the platform's.
if grep -rnE '\b(rand|srand|time|clock)\(|\b(system|steady|high_resolution|utc|tai|gps|file)_clock\b|<random>' src --include='*.cpp' --include='*.h' \
    | grep -v '^src/platform/'; then
  echo "game code must take time and random numbers from the platform" >&2
  fail=1
fi
if grep -rnE '\bf?open\(|fstream|freopen\(' src --include='*.cpp' --include='*.h' | grep -v '^src/platform/'; then
  echo "game code opens files through the platform (open_regular_file, read_regular_file, write_whole_file)" >&2
  fail=1
fi
if grep -rnE '\b(sprintf|vsprintf|strcpy|strcat|gets)\(' src tools tests --include='*.cpp' --include='*.h'; then
  echo "banned unchecked string function (use snprintf or std::string)" >&2
  fail=1
fi
exit $fail
