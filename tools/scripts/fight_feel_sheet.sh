#!/usr/bin/env bash
# The fight's answers in one picture, docs/art/fight_feel.jpg: a strike (the enemy lit, the spark), a blow
# taken (the shake and the red edge), a death in ink and the special sword's slash, from the seeded
# stage-1 run the flash test watches.
# Usage: tools/scripts/fight_feel_sheet.sh [BUILD_DIR]      (needs ImageMagick: Debian's imagemagick)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
command -v montage >/dev/null || { echo "fight_feel_sheet.sh: needs ImageMagick (apt-get install imagemagick)" >&2; exit 1; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
# The frames of that run where each happens.
strike=874 death=880 sword=895 blow=1184
(cd "$build/run" && ../kentouki --headless --stage 1 --seed 5 --autoplay 3.5:0.92:human --no-profile \
  --frames 1200 --screenshot-at "$strike,$death,$sword,$blow" --screenshot-dir "$tmp" >/dev/null)
montage -label 'a strike' "$tmp/frame$strike.png" -label 'a blow taken' "$tmp/frame$blow.png" \
  -label 'a death' "$tmp/frame$death.png" -label 'the special sword' "$tmp/frame$sword.png" \
  -tile 2x -geometry +4+4 -pointsize 16 -quality 88 "$root/docs/art/fight_feel.jpg"
echo "docs/art/fight_feel.jpg"
