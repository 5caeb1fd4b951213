#!/usr/bin/env bash
# The game as players get it: a valid desktop entry and AppStream file, an install into a staging
# folder whose game runs from /, the AppStream screenshots, and a .deb that holds every installed file
# and passes lintian.
#   check_install.sh [BUILD_DIR]    (default: build; it must be built already)
set -euo pipefail
# material/ has Japanese file names: in the plain C locale tar's listing writes them as escapes.
export LC_ALL=C.UTF-8
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
fail() { echo "check_install: $*" >&2; exit 1; }

out="$(desktop-file-validate "$root/dist/org.kentouki.kentouki.desktop" 2>&1)" || { echo "$out"; fail "desktop entry"; }
[ -z "$out" ] || { echo "$out"; fail "desktop entry: every hint mended"; }
appstreamcli validate --strict --no-net "$build/dist/org.kentouki.kentouki.metainfo.xml" >/dev/null ||
  { appstreamcli validate --strict --no-net "$build/dist/org.kentouki.kentouki.metainfo.xml"; fail "AppStream file"; }

stage="$build/stage"
rm -rf "$stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
game="$stage/usr/games/kentouki"
# From /, with no data/ there and nothing in the environment, the game must find its installed data.
(cd / && env -u KENTOUKI_DATA_DIR "$game" --check-data >/dev/null) || fail "installed --check-data failed"
summary="$(cd / && env -u KENTOUKI_DATA_DIR "$game" --headless --frames 120)"
[[ "$summary" == "frames=120 scene=1 "* ]] || fail "installed headless run: $summary"
# ... and its English catalogue, beside every program's under share/locale: a missing one is said on stderr.
said="$(cd / && env -u KENTOUKI_DATA_DIR "$game" --headless --frames 2 --lang en 2>&1 >/dev/null)"
[ -z "$said" ] || fail "installed game in English: $said"

cmake --build "$build" --target screenshots >/dev/null
for shot in title battle; do
  [ -s "$build/screenshots/$shot.png" ] || fail "no screenshot $shot.png"
done

rm -f "$build"/kentouki_*.deb
# As a player without a UTF-8 locale would make it.
env -u LANG -u LANGUAGE LC_ALL=C cmake --build "$build" --target deb >"$build/cpack.log" 2>&1 ||
  { cat "$build/cpack.log"; fail "the deb target failed"; }
debs=("$build"/kentouki_*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no .deb"
contents="$(dpkg-deb --contents "${debs[0]}" | awk '{print $NF}')"
expected=(./usr/games/kentouki
  ./usr/share/games/kentouki/data/player_data/player.txt
  ./usr/share/games/kentouki/data/enemy_data/enemy30.txt
  ./usr/share/games/kentouki/data/enemy_group_data/group39.txt
  ./usr/share/games/kentouki/data/word_data/words.txt
  ./usr/share/games/kentouki/material/graphic/icon.png
  ./usr/share/games/kentouki/material/bgm/v-orm_Thread.ogg
  ./usr/share/applications/org.kentouki.kentouki.desktop
  ./usr/share/metainfo/org.kentouki.kentouki.metainfo.xml
  ./usr/share/man/man6/kentouki.6.gz
  ./usr/share/locale/en/LC_MESSAGES/kentouki.mo
  ./usr/share/doc/kentouki/copyright
  ./usr/share/doc/kentouki/changelog.gz)
for n in 16 32 48 64 128 256; do expected+=("./usr/share/icons/hicolor/${n}x${n}/apps/kentouki.png"); done
for f in "${expected[@]}"; do
  grep -qxF "$f" <<<"$contents" || fail "${debs[0]##*/} lacks $f"
done
# Every file of the staged install is in the package, and nothing else.
diff <(cd "$stage" && find . -type f | sort) <(grep -v '/$' <<<"$contents" | sort) >/dev/null ||
  fail "the package and the install differ"
# Debian's own rules for a package: no error and no warning. Debian 13's lintian finds nothing; Debian
# 12's gives two kinds of info tag, both mistaken and kept out of the count: the data files (.txt) taken
# for documentation, and misspellings in the program that are romaji ("whe" for うぇ) or a piece of
# "--stage" as the compiler builds it. An override for them would be a warning on Debian 13. Both
# releases also note that the pictures and music are most of the package (arch-dep-package-has-big-
# usr-share): Debian's remedy is an architecture-independent -data package, worth its second package
# once the game is built for more than one architecture; until then one package installs as the README says.
lint="$(lintian --display-info --fail-on error,warning "${debs[0]}" 2>/dev/null)" || { echo "$lint"; fail "lintian"; }
infos="$(grep '^I: ' <<<"$lint" | grep -vE ' package-contains-documentation-outside-usr-share-doc \[usr/share/games/kentouki/data/| spelling-error-in-binary (whe when|tage stage) | arch-dep-package-has-big-usr-share ' || true)"
[ -z "$infos" ] || { echo "$infos"; fail "lintian: mend each info tag, or explain it here"; }
depends="$(dpkg-deb --field "${debs[0]}" Depends)"
[[ "$depends" == *libsdl2-2.0-0* && "$depends" == *libsdl2-mixer-2.0-0* && "$depends" == *fonts-ipafont-gothic* ]] || fail "Depends: $depends"
echo "check_install: ${debs[0]##*/} ($(du -k "${debs[0]}" | cut -f1) KB) with ${#expected[@]} key files; Depends: $depends"
