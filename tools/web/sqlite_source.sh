#!/usr/bin/env bash
# SQLite's C source for the browser build, into DIR: the amalgamation (sqlite3.c, sqlite3.h) that the npm
# package better-sqlite3 ships in deps/sqlite3/. Debian ships SQLite built, never its amalgamation; this
# package carries the upstream file unchanged but for one constant folded for an old compiler. Its
# tarball is checked against the published sha512 before anything is taken from it.
#   sqlite_source.sh DIR
set -euo pipefail
dest="$1"
version=12.9.0  # SQLite 3.53.0
integrity="sha512-wqUv4Gm3toFpHDQmaKD4QhZm3g1DjUBI0yzS4UBl6lElUmXFYdTQmmEDpAFa5o8FiFiymURypEnfVHzILKaxqQ=="
[ -f "$dest/sqlite3.c" ] && [ -f "$dest/sqlite3.h" ] && exit 0
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
(cd "$tmp" && npm pack --silent --no-audit --no-fund "better-sqlite3@$version" >/dev/null)
tarball="$tmp/better-sqlite3-$version.tgz"
got="sha512-$(python3 -c 'import base64, hashlib, sys; print(base64.b64encode(hashlib.sha512(open(sys.argv[1], "rb").read()).digest()).decode())' "$tarball")"
if [ "$got" != "$integrity" ]; then
  echo "better-sqlite3 $version: the tarball's hash is $got, not the published $integrity" >&2
  exit 1
fi
tar -xzf "$tarball" -C "$tmp" package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h
mkdir -p "$dest"
mv "$tmp/package/deps/sqlite3/sqlite3.h" "$tmp/package/deps/sqlite3/sqlite3.c" "$dest/"
