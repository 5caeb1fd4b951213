#!/usr/bin/env bash
# Tries the README's two commands as a new player would, in a minimal Debian root of the release named:
#   check_release.sh bookworm|trixie [--fresh] [--play-only]
# The root is made once by debootstrap (minbase, from Debian's mirror) in build-roots/RELEASE and reused.
# Inside it, as root: apt-get install git, git clone of this clone (bind-mounted read-only) at the
# commit checked out here (uncommitted changes are not part of the try), `./play` running the README's
# seeded headless replay, then `./check`. The clone in the root keeps its build folders between tries;
# --fresh starts from a new clone, --play-only stops after ./play. Summary, state, logs, times and
# sizes land in build-roots/RELEASE-results/. Needs root (debootstrap, chroot, mount) and about 5 GB.
# To start a root over, delete build-roots/RELEASE, but only while `mount | grep build-roots` shows
# nothing: a run killed with SIGKILL leaves this machine's /tmp mounted inside it.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
release="" fresh=0 play_only=0
for arg in "$@"; do
  case "$arg" in
    bookworm | trixie) release=$arg ;;
    --fresh) fresh=1 ;;
    --play-only) play_only=1 ;;
    *) release="" && break ;;
  esac
done
[ -n "$release" ] || { echo "usage: check_release.sh bookworm|trixie [--fresh] [--play-only]" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "check_release.sh needs root (debootstrap, chroot and mount)" >&2; exit 1; }
command -v debootstrap >/dev/null ||
  { apt-get -o DPkg::Lock::Timeout=600 update -qq && apt-get -o DPkg::Lock::Timeout=600 install -y -qq debootstrap; }

roots="$repo/build-roots"
target="$roots/$release"
results="$roots/$release-results"
mkdir -p "$roots" "$results"
if [ ! -x "$target/usr/bin/apt-get" ]; then
  echo "== debootstrap $release (minbase) into $target"
  rm -rf "$target.part"
  start=$SECONDS
  debootstrap --variant=minbase "$release" "$target.part" http://deb.debian.org/debian >"$roots/$release.log"
  mv "$target.part" "$target"
  echo "debootstrap: $((SECONDS - start)) s" >"$results/debootstrap.txt"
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
  XDG_RUNTIME_DIR=/run/kentouki-check REPO="$repo" GIT_DIR_MOUNT="$git_dir" COMMIT="$commit" FRESH="$fresh" PLAY_ONLY="$play_only" \
  LOCAL_CAS="$local_cas" \
  chroot "$target" /bin/bash -s <<'INSIDE' || rc=$?
set -euo pipefail
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
out="$HOME/results"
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
[ "$PLAY_ONLY" = 1 ] && exit 0
step check ./check
INSIDE
cp -r "$target/root/results/." "$results/"
exit $rc
