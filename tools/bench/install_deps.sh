#!/usr/bin/env bash
# What the benchmark needs beyond the game's own packages: Xvfb, python3-xlib, valgrind, and Tux
# Typing as a peer. Installs only what is missing.
set -euo pipefail
packages=(xvfb x11-utils python3-xlib valgrind fontconfig tuxtype)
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
