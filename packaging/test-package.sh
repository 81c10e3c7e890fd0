#!/usr/bin/env bash
# Builds the Debian package of the suite and tries it on a fresh Debian 12 (bookworm):
#
#   1. a release build in build-package/ and `cpack -G DEB`;
#   2. a new bookworm root made with debootstrap (minbase), entered with chroot;
#   3. `apt-get install ./xiaoshumiao_<version>_<arch>.deb` there, which brings the
#      dependencies the package names;
#   4. mathdrill and 24 started offscreen, by the administrator and by a pupil's account
#      (each must still run after a few seconds);
#   5. `apt-get remove xiaoshumiao`, then `apt-get autoremove` of the dependencies, and a
#      comparison of the root's files with those before the install: nothing of the suite
#      may be left.
#
# Needs root (debootstrap, chroot, mounts), debootstrap and the Debian mirror
# (MIRROR=http://deb.debian.org/debian by default). Not part of ./test.sh or CI.
#
#   sudo packaging/test-package.sh [work folder]     (default /var/tmp/xiaoshumiao-package-test)
set -euo pipefail
cd "$(dirname "$0")/.."
source=$(pwd)
work=${1:-/var/tmp/xiaoshumiao-package-test}
mirror=${MIRROR:-http://deb.debian.org/debian}
root="$work/bookworm"
run_seconds=6

say() { printf '\n== %s\n' "$*"; }
fail() { printf 'FAILED: %s\n' "$*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || fail "run as root: debootstrap, chroot and mount need it"
command -v debootstrap >/dev/null || fail "debootstrap is missing (apt-get install debootstrap)"

say "Release build and package"
cmake -S "$source" -B "$source/build-package" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$source/build-package" -j "$(nproc)"
(cd "$source/build-package" && rm -f ./*.deb && cpack -G DEB >/dev/null)
deb=$(ls "$source"/build-package/xiaoshumiao_*.deb)
echo "$deb"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'

say "A fresh bookworm root in $root"
mounted=()
cleanup() {
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
}
trap cleanup EXIT
if [ -d "$root" ]; then
  for m in proc dev/pts dev; do umount -l "$root/$m" 2>/dev/null || true; done
  rm -rf --one-file-system "$root"
fi
mkdir -p "$work"
# The downloaded base packages are kept for the next run; the root is made anew each time.
debs="$work/bookworm-minbase.tgz"
if [ ! -f "$debs" ]; then
  debootstrap --variant=minbase --make-tarball="$debs" bookworm "$work/download" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -20 "$work/debootstrap.log"; fail "debootstrap --make-tarball"; }
  rm -rf "$work/download"
fi
debootstrap --variant=minbase --unpack-tarball="$debs" bookworm "$root" "$mirror" >>"$work/debootstrap.log" 2>&1 ||
  { tail -20 "$work/debootstrap.log"; fail "debootstrap"; }
mount -t proc proc "$root/proc" && mounted+=("$root/proc")
mount --bind /dev "$root/dev" && mounted+=("$root/dev")
cp /etc/resolv.conf "$root/etc/resolv.conf"
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }
in_root apt-get update -qq
in_root useradd --create-home pupil

# The root's files, without the package manager's caches, logs and the home folders.
snapshot() {
  (cd "$root" && find . -xdev \( -path ./proc -o -path ./dev -o -path ./tmp -o -path ./var/cache \
      -o -path ./var/log -o -path ./var/lib/apt -o -path ./var/lib/dpkg -o -path ./home -o -path ./root \) -prune \
      -o -print | sort)
}
snapshot >"$work/before.txt"

say "apt-get install ./$(basename "$deb")"
cp "$deb" "$root/tmp/"
in_root apt-get install -y -q "/tmp/$(basename "$deb")" >"$work/install.log" 2>&1 ||
  { tail -30 "$work/install.log"; fail "apt-get install"; }
grep -E '^(Need to get|After this operation)' "$work/install.log" || true
in_root dpkg -L xiaoshumiao | grep -v '/$' | grep -E 'share/(applications|icons|metainfo)|xiaoshumiao/(mathdrill|24|remover/remover)$'

# Each program must still be running after a few seconds (timeout then ends it: 124).
start() {
  local who=$1 program=$2 log="$work/run-$1-$(basename "$2").log" code=0
  if [ "$who" = root ]; then
    in_root timeout "$run_seconds" env HOME=/root QT_QPA_PLATFORM=offscreen "$program" >"$log" 2>&1 || code=$?
  else
    in_root timeout "$run_seconds" setpriv --reuid=pupil --regid=pupil --init-groups \
      env HOME=/home/pupil QT_QPA_PLATFORM=offscreen "$program" >"$log" 2>&1 || code=$?
  fi
  if [ "$code" -ne 124 ]; then
    cat "$log"
    fail "$program as $who ended with $code within $run_seconds s"
  fi
  echo "$program as $who: running after $run_seconds s"
  grep -v -e '^$' -e 'propagateSizeHints' "$log" | sed 's/^/    /' || true
}
say "Starting the programs offscreen"
for who in root pupil; do
  for program in /usr/lib/xiaoshumiao/mathdrill /usr/lib/xiaoshumiao/24; do start "$who" "$program"; done
done
echo "the pupil's files:"
(cd "$root/home/pupil" && find . -type f | sed 's/^/    /')

say "apt-get remove xiaoshumiao"
in_root apt-get remove -y -q xiaoshumiao >"$work/remove.log" 2>&1 || { tail -30 "$work/remove.log"; fail "apt-get remove"; }
grep -E '^(Removing|dpkg: warning)' "$work/remove.log" || true
left=$(cd "$root" && find . -xdev \( -path ./proc -o -path ./dev \) -prune -o \( -iname '*xiaoshumiao*' -o -name '*小树苗数学*' \) -print |
  grep -v -e '^./home/' -e '^./root/' -e '^./tmp/' || true)
[ -z "$left" ] || { echo "$left"; fail "files of the suite are left after apt-get remove"; }
echo "no file of the suite is left"

say "apt-get autoremove (the dependencies) and the root's files against those before"
in_root apt-get autoremove --purge -y -q >"$work/autoremove.log" 2>&1 || { tail -30 "$work/autoremove.log"; fail "autoremove"; }
snapshot >"$work/after.txt"
if ! diff "$work/before.txt" "$work/after.txt" >"$work/difference.txt"; then
  cat "$work/difference.txt"
  fail "the root's files differ from those before the install"
fi
echo "the root's files are those from before the install"

say "PASSED: installed, started and removed without a trace (logs in $work)"
