#!/usr/bin/env bash
# Generates the locales the tests start the game under (a Japanese, a German and a French desktop),
# when they are missing; needs Debian's `locales` package (install_deps.sh check brings it).
set -euo pipefail
wanted=(ja_JP.UTF-8 de_DE.UTF-8 fr_FR.UTF-8)
have="$(locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' | sed 's/utf-8/utf8/')"
missing=()
for l in "${wanted[@]}"; do
  normal="$(echo "$l" | tr '[:upper:]' '[:lower:]' | sed 's/utf-8/utf8/')"
  grep -qx "$normal" <<<"$have" || missing+=("$l")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Generating locales: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null || ! sudo -v; then
    echo "These locales are missing and generating them needs the administrator (root):" >&2
    echo "  uncomment ${missing[*]} in /etc/locale.gen, then run locale-gen" >&2
    exit 1
  fi
  sudo="sudo"
fi
for l in "${missing[@]}"; do
  # Uncomment the line Debian ships, or add it; locale-gen rebuilds every locale listed there.
  if grep -qE "^#? *${l//./\\.} UTF-8" /etc/locale.gen; then
    $sudo sed -i -E "s/^# *(${l//./\\.} UTF-8)/\\1/" /etc/locale.gen
  else
    echo "$l UTF-8" | $sudo tee -a /etc/locale.gen >/dev/null
  fi
done
$sudo locale-gen
