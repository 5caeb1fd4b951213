#!/usr/bin/env bash
# Tries the README's two commands as a new player would, in a minimal Debian root of the release named:
#   check_release.sh bookworm|trixie [--fresh] [--play-only | --core]
# The root is made by debootstrap (minbase) from the Debian mirror this machine's own apt sources name,
# kept in ${XDG_CACHE_HOME:-~/.cache}/kentouki/roots/RELEASE and reused for a week, then made again.
# Inside it, as root: apt-get install git, git clone of this clone (bind-mounted read-only) at the
# commit checked out here (uncommitted changes are not part of the try), `./play` running the README's
# seeded headless replay, then `./check` (`./check --core` with --core). The clone in the root keeps its
# build folders between tries; --fresh starts from a new clone, --play-only stops after ./play.
# Summary, logs, times and what each step cost in downloads and disk land in roots/RELEASE-results/.
# Needs root (debootstrap, chroot, mount) and about 6 GB.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
release="" fresh=0 play_only=0 core=0
for arg in "$@"; do
  case "$arg" in
    bookworm | trixie) release=$arg ;;
    --fresh) fresh=1 ;;
    --play-only) play_only=1 ;;
    --core) core=1 ;;
    *) release="" && break ;;
  esac
done
[ -n "$release" ] || { echo "usage: check_release.sh bookworm|trixie [--fresh] [--play-only | --core]" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "check_release.sh needs root (debootstrap, chroot and mount)" >&2; exit 1; }
command -v debootstrap >/dev/null ||
  { apt-get -o DPkg::Lock::Timeout=600 update -qq && apt-get -o DPkg::Lock::Timeout=600 install -y -qq debootstrap; }

# The mirror of this machine's own Debian sources: the first one serving its release's main part,
# in one-line (.list) or deb822 (.sources) form.
debian_mirror() {
  local codename f
  codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
  shopt -s nullglob
  {
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -f "$f" ] && sed -e 's/#.*//' -e 's/\[[^]]*\]//' "$f" | awk '$1 == "deb" { printf "%s|%s|", $2, $3; for (i = 4; i <= NF; i++) printf " %s", $i; print "" }'
    done
    for f in /etc/apt/sources.list.d/*.sources; do  # stanzas apart by blank lines, fields "Key: value"
      { cat "$f"; echo; } | awk '
        /^[ \t]*$/ { if (types ~ /(^| )deb( |$)/ && enabled != "no") print uris "|" suites "| " comps; types = uris = suites = comps = enabled = ""; next }
        /^#/ { next }
        { key = tolower($1); value = $0; sub(/^[^:]*:[ \t]*/, "", value) }
        key == "types:" { types = value } key == "uris:" { uris = value } key == "suites:" { suites = value }
        key == "components:" { comps = value } key == "enabled:" { enabled = tolower(value) }'
    done
  } | awk -F'|' -v codename="$codename" '
    { n = split($2, s, " "); m = split($1, u, " ")
      for (i = 1; i <= n; i++) if (s[i] == codename && (" " $3 " ") ~ / main /)
        for (j = 1; j <= m; j++) if (u[j] ~ /^https?:/) { print u[j]; exit } }'
}

roots="${XDG_CACHE_HOME:-${HOME:-/root}/.cache}/kentouki/roots"
target="$roots/$release"
results="$roots/$release-results"
mkdir -p "$roots"
# A root left mounted by a run killed with SIGKILL would have this machine's /tmp inside it: those
# mounts go before anything is deleted, or nothing is (rm's --one-file-system cannot tell a bind mount).
mounts_under() { awk -v top="$1/" 'index($2 "/", top) == 1 { print $2 }' /proc/mounts | sort -r; }
unmount_under() {
  local place
  mounts_under "$1" | while read -r place; do umount "$place" 2>/dev/null || umount -l "$place" || true; done
  [ -z "$(mounts_under "$1")" ] || { echo "check_release.sh: still mounted in $1:" >&2; mounts_under "$1" >&2; exit 1; }
}
if [ -x "$target/usr/bin/apt-get" ] && [ -z "$(find "$target/.made" -mmin -10080 2>/dev/null)" ]; then
  echo "== the $release root is over a week old: making it again"
  unmount_under "$target"
  rm -rf --one-file-system "$target"
fi
rm -rf "$results"
mkdir -p "$results"
if [ ! -x "$target/usr/bin/apt-get" ]; then
  mirror="$(debian_mirror)"
  [ -n "$mirror" ] || { echo "check_release.sh: no Debian mirror for main in /etc/apt/sources.list{,.d}" >&2; exit 1; }
  echo "== debootstrap $release (minbase) into $target"
  unmount_under "$target"
  rm -rf --one-file-system "$target" "$target.part"
  start=$SECONDS
  debootstrap --variant=minbase "$release" "$target.part" "$mirror" >"$roots/$release-debootstrap.log"
  date -u +%FT%TZ >"$target.part/.made"
  mv "$target.part" "$target"
  echo "debootstrap: $((SECONDS - start)) s" | tee "$results/debootstrap.txt"
fi

# A worktree's .git names its repository by absolute path: both are mounted where they are here.
commit="$(git -C "$repo" rev-parse HEAD)"
git_dir="$(cd "$repo" && cd "$(git rev-parse --git-common-dir)" && pwd)"
mounts=()
unmount_all() {
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}" || true; done
}
trap unmount_all EXIT
mount_at() {  # mount_at PLACE_IN_ROOT MOUNT_ARGS...
  local place="$target$1"
  shift
  mkdir -p "$place"
  mount "$@" "$place"
  mounts+=("$place")
}
mount_at /proc -t proc proc
mount_at /sys -t sysfs sys
mount_at /dev --bind /dev
mount_at /dev/pts --bind /dev/pts
mount_at /dev/shm -t tmpfs tmpfs
# X servers share one abstract socket namespace with this machine, so the root sees its /tmp and with
# it the X lock files the benchmark chooses a free display by.
mount_at /tmp --bind /tmp
mount_at "$repo" --bind -o ro "$repo"
case "$git_dir" in "$repo"/*) ;; *) mount_at "$git_dir" --bind -o ro "$git_dir" ;; esac
cp -L /etc/resolv.conf "$target/etc/resolv.conf"
# A machine behind a TLS-inspecting proxy trusts its certificate through Debian's folder of local
# authorities; the root trusts what this machine does, or npm cannot reach its registry from inside.
local_cas=0
if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
  mkdir -p "$target/usr/local/share/ca-certificates"
  cp /usr/local/share/ca-certificates/*.crt "$target/usr/local/share/ca-certificates/"
  local_cas=1
fi
# Packages install without starting services in the root.
printf '#!/bin/sh\nexit 101\n' >"$target/usr/sbin/policy-rc.d"
chmod +x "$target/usr/sbin/policy-rc.d"

rc=0
# A clean environment, as in a new login; a runtime folder of its own for the game's single-instance lock.
env -i HOME=/root TERM="${TERM:-dumb}" LANG=C.UTF-8 PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  XDG_RUNTIME_DIR=/run/kentouki-check REPO="$repo" GIT_DIR_MOUNT="$git_dir" COMMIT="$commit" FRESH="$fresh" PLAY_ONLY="$play_only" CORE="$core" \
  LOCAL_CAS="$local_cas" \
  chroot "$target" /bin/bash -s <<'INSIDE' || rc=$?
set -euo pipefail
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
out="$HOME/results"
rm -rf "$out"
mkdir -p "$out"
megabytes() { du -smx "$@" 2>/dev/null | awk '{ n += $1 } END { print n + 0 }'; }
# What the packages cost so far: downloaded (apt keeps the archives) and installed, the clone left out.
sizes() {
  echo "downloaded $(megabytes /var/cache/apt/archives) MB, system $(megabytes --exclude="$HOME" --exclude=/tmp \
    --exclude="$REPO" --exclude="$GIT_DIR_MOUNT" --exclude=/var/cache/apt/archives /) MB, clone $(megabytes "$HOME/kentouki") MB"
}
step() {  # step NAME COMMAND...: runs it, its output in $out/NAME.log, its time and sizes in $out/times.txt
  local name=$1 start=$SECONDS rc=0
  shift
  echo "== $name"
  "$@" >"$out/$name.log" 2>&1 || rc=$?
  echo "$name: $((SECONDS - start)) s, exit $rc; $(sizes)" | tee -a "$out/times.txt"
  [ $rc -eq 0 ] || { tail -n 40 "$out/$name.log"; exit $rc; }
}
: >"$out/times.txt"
echo "start: $(sizes)" | tee -a "$out/times.txt"
grep PRETTY_NAME /etc/os-release | tee "$out/release.txt"
export DEBIAN_FRONTEND=noninteractive
step apt-update apt-get -q update
step git apt-get install -y -q git  # README step 1 (as root: no sudo)
if [ "$LOCAL_CAS" = 1 ]; then
  step local-cas apt-get install -y -q ca-certificates
  update-ca-certificates >/dev/null 2>&1  # its rehash warns about the bundle it writes itself
  export NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt  # Node keeps its own list otherwise
fi
[ "$FRESH" = 1 ] && rm -rf "$HOME/kentouki"
if [ ! -d "$HOME/kentouki" ]; then
  step clone git clone -q --no-checkout "$REPO" "$HOME/kentouki"  # README step 2
fi
cd "$HOME/kentouki"
git fetch -q "$REPO" "$COMMIT"
git reset -q --hard
git -c advice.detachedHead=false checkout -q --detach "$COMMIT"
git clean -qfdx -e '/build*/' -e '/tests/web/node_modules/'
# README step 3, with the README's seeded replay instead of a window.
step play ./play --headless --seed 1 --keys tests/scripts/stage1_practice.keys --autoplay 4 --frames 40000 \
  --dump-state "$out/state.json"
tail -n 1 "$out/play.log" | tee "$out/summary.txt"
if [ "$PLAY_ONLY" != 1 ]; then
  if [ "$CORE" = 1 ]; then step check ./check --core; else step check ./check; fi
  grep -E '^[0-9]+% tests passed' "$out/check.log" || true
fi
# The README's table of what the first time costs, from the figures after each step (apt-get update's
# lists left out, as every system has them; in a root used before, what is there already costs nothing).
awk '
  { for (i = 1; i <= NF; i++) { if ($i == "downloaded") d[NR] = $(i + 1); if ($i == "system") s[NR] = $(i + 1); if ($i == "clone") c[NR] = $(i + 1) }
    name[NR] = $1; sub(/:$/, "", name[NR]) }
  END {
    for (r = 2; r <= NR; r++) if (name[r] == "git" || name[r] == "play" || name[r] == "check") {
      what = name[r] == "git" ? "git" : name[r] == "play" ? "packages for ./play" : "extra packages for ./check"
      printf "cost: %s: %d MB download, %d MB disk\n", what, d[r] - d[r - 1], s[r] - s[r - 1]
      if (name[r] == "play") printf "cost: the code: %d MB\n", c[r - 1]
    }
  }' "$out/times.txt" | tee "$out/cost.txt"
INSIDE
cp -r "$target/root/results/." "$results/"
echo "check_release.sh $release: exit $rc; times and logs in $results"
exit $rc
