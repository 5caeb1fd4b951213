#!/usr/bin/env bash
# House rules the compiler cannot see: SDL only in src/platform, SQLite only in its store file, no real
# clock or rand() in game code, no unchecked string functions, no file opened outside the platform
# (which bounds every read).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
fail=0
if grep -rnE '#include *[<"]SDL|\bSDL_[A-Za-z]+\(' src --include='*.cpp' --include='*.h' | grep -v '^src/platform/'; then
  echo "SDL used outside src/platform/" >&2
  fail=1
fi
if grep -rnE '#include *[<"]sqlite3|\bsqlite3_[a-z_0-9]+\(' src --include='*.cpp' --include='*.h' \
    | grep -v '^src/platform/store_sqlite.cpp:'; then
  echo "SQLite used outside src/platform/store_sqlite.cpp (the game sees store.h)" >&2
  fail=1
fi
if grep -rnE '\b(rand|srand|time|clock)\(|std::chrono|<random>' src --include='*.cpp' --include='*.h' \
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
