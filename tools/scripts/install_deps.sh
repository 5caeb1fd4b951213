#!/usr/bin/env bash
# Installs the Debian packages the game, its generators and its tests need, only those that are missing.
# Usage: install_deps.sh [--web]
set -euo pipefail
packages=(build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libfontconfig-dev
  fonts-ipafont-gothic fonts-ipafont-mincho fonts-dejavu-core
  libcairo2-dev libvorbis-dev libgtest-dev clang libclang-rt-14-dev)
# --web: also what the browser build and its test need (Emscripten, Chromium, Node.js and npm).
if [ "${1:-}" = "--web" ]; then
  packages+=(emscripten chromium)
  # Node.js may come from elsewhere with its own npm, which Debian's npm package would clash with.
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
$sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
