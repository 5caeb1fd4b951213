#!/usr/bin/env bash
# Installs the Debian packages that are missing, and only those.
#   install_deps.sh play          what building and playing needs (./play)
#   install_deps.sh [check]       that, plus what the tests and the install checks need (./check)
#   ... --web                     also what the browser build and its test need
#   ... --bench                   also what the whole benchmark needs (tools/bench/run.sh)
set -euo pipefail
play=(build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libfontconfig-dev libx11-dev
  fonts-ipafont-gothic fonts-ipafont-mincho fonts-dejavu-core
  libcairo2-dev libogg-dev libvorbis-dev libsqlite3-dev libfast-float-dev gettext)
# Unversioned names only, so one list fits every release: libclang-rt-dev is the sanitizer and fuzzer
# runtime of whichever clang the release calls plain `clang` (14 on Debian 12, 19 on Debian 13).
check=(libgtest-dev clang libclang-rt-dev desktop-file-utils appstream file lintian
  xvfb x11-utils python3-xlib fontconfig time  # these five for the benchmark's smoke run (time: peak memory)
  pulseaudio pulseaudio-utils             # the listening test's own sound server and recorder
  locales  # the locale table test starts the game under Japanese, German and French locales
  sqlite3  # the profile's measurements read the database with its shell
  valgrind  # callgrind counts the instructions ./check holds to a budget
  x11-xkb-utils)  # setxkbmap, for the browser's keyboard-layout test
mode=check web=0 bench=0
for arg in "$@"; do
  case "$arg" in
    play | check) mode=$arg ;;
    --web) web=1 ;;
    --bench) bench=1 ;;
    *) echo "usage: install_deps.sh [play|check] [--web] [--bench]" >&2; exit 2 ;;
  esac
done
packages=("${play[@]}")
[ "$mode" = check ] && packages+=("${check[@]}")
if [ "$web" = 1 ]; then
  # Emscripten, Chromium, Node.js and npm for the browser build and its test; the page's smaller forms
  # of the pictures (WebP), the sounds (MP3, from WAV and Ogg) and the font (a subset).
  packages+=(emscripten chromium webp lame vorbis-tools python3-fonttools python3-brotli)
  # Node.js may come from elsewhere with its own npm, which Debian's npm package would clash with.
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi
# Tux Typing measured beside the game as a peer.
[ "$bench" = 1 ] && packages+=(tuxtype)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
# The tests also need locales generated, after the `locales` package is in.
generate_locales() {
  [ "$mode" = check ] || return 0
  "$(dirname "${BASH_SOURCE[0]}")/setup_locales.sh"
}
if [ ${#missing[@]} -eq 0 ]; then
  generate_locales
  exit 0
fi
echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null || ! sudo -v; then
    echo "These Debian packages are missing and installing them needs the administrator (root):" >&2
    echo "  apt-get install ${missing[*]}" >&2
    echo "Ask whoever looks after this computer to run that line, or run it yourself after 'su -'." >&2
    exit 1
  fi
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
$sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
generate_locales
