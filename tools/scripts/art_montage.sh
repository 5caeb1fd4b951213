#!/usr/bin/env bash
# Before/after pictures of four screens (the title, a fight with five enemies, a won wave, a defeat), side by side
# in docs/art/. The game of this tree plays the same scripted run twice: once on the pictures painted by the
# generators of BEFORE_REV, once on this tree's.
# Usage: tools/scripts/art_montage.sh BEFORE_REV [OUT_DIR]      (needs ImageMagick: Debian's imagemagick)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
rev="${1:?usage: art_montage.sh BEFORE_REV [OUT_DIR]}"
out="${2:-$root/docs/art}"
command -v montage >/dev/null || { echo "art_montage.sh: needs ImageMagick (apt-get install imagemagick)" >&2; exit 1; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

echo "== this tree's game and pictures"
[ -f "$root/build/CMakeCache.txt" ] || cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" -j2 --target kentouki game_assets >/dev/null
after_run="$root/build/run"

echo "== the pictures of $rev"
mkdir -p "$tmp/src"
git -C "$root" archive "$rev" | tar -x -C "$tmp/src"
cmake -S "$tmp/src" -B "$tmp/build" -DCMAKE_BUILD_TYPE=Release -DKENTOUKI_TESTS=OFF >/dev/null
cmake --build "$tmp/build" -j2 --target art_characters_files art_scenery_files >/dev/null
before_run="$tmp/build/run"
# The sounds are not heard headless; the old run folder borrows this tree's.
for d in se cv bgm; do ln -sfn "$after_run/material/$d" "$before_run/material/$d"; done
# A picture the old generators did not draw yet (the wide title scroll, say) is borrowed too, so the game starts.
(cd "$after_run/material/graphic" && find . -type f) | while read -r f; do
  [ -e "$before_run/material/graphic/$f" ] || { mkdir -p "$(dirname "$before_run/material/graphic/$f")"; cp "$after_run/material/graphic/$f" "$before_run/material/graphic/$f"; }
done

# A key script tapping KEYS one after another from frame FIRST, four frames apart.
taps() {
  local f="$1"
  shift
  for k in "$@"; do
    printf '%d +%s\n%d -%s\n' "$f" "$k" $((f + 2)) "$k"
    f=$((f + 4))
  done
}
# Title menu: down to the mode item (the seventh), switch to practice, up to STAGE2, start; the autoplayer then
# clears three waves and meets the fourth, the one with five enemies (frame 1400), and wins it (frame 1908).
taps 2 S S S S S S SPACE W W W W W SPACE >"$tmp/practice2.keys"
# Normal mode, STAGE4, start the wave and type nothing: the oni win (the fighter falls at frame 4481).
{ taps 2 S S S SPACE; taps 40 SPACE; } >"$tmp/stage4.keys"

shoot() {  # run folder, output folder
  mkdir -p "$2"
  (cd "$1" && "$root/build/kentouki" --headless --seed 1 --frames 5 --screenshot-at 3 --screenshot-dir "$2" >/dev/null &&
    "$root/build/kentouki" --headless --seed 1 --keys "$tmp/practice2.keys" --autoplay 6 --frames 1910 \
      --screenshot-at 1400,1908 --screenshot-dir "$2" >/dev/null &&
    "$root/build/kentouki" --headless --seed 1 --keys "$tmp/stage4.keys" --frames 4541 --screenshot-at 4540 \
      --screenshot-dir "$2" >/dev/null)
  mv "$2/frame3.png" "$2/title.png"
  mv "$2/frame1400.png" "$2/fight.png"
  mv "$2/frame1908.png" "$2/victory.png"
  mv "$2/frame4540.png" "$2/defeat.png"
}
echo "== screenshots"
shoot "$before_run" "$tmp/before"
shoot "$after_run" "$tmp/after"

mkdir -p "$out"
for screen in title fight victory defeat; do
  montage -label "before ($rev)" "$tmp/before/$screen.png" -label "after" "$tmp/after/$screen.png" \
    -tile 2x1 -geometry +6+6 -background '#1B1B1F' -fill '#F3EAD3' -font DejaVu-Sans -pointsize 16 -quality 88 \
    "$out/$screen.jpg"
  echo "$out/$screen.jpg"
done
