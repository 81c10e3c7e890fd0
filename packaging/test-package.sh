#!/usr/bin/env bash
# Builds the Debian package of the suite and tries it on a fresh Debian 12 (bookworm):
#
#   1. a release build in build-package/ and `cpack -G DEB`;
#   2. a new bookworm root made with debootstrap (minbase), entered with chroot;
#   3. `apt-get install ./xiaoshumiao_<version>_<arch>.deb` there, which brings the
#      dependencies the package names;
#   4. mathdrill and 24 started offscreen, by the administrator and by a pupil's account
#      (each must still run after a few seconds);
#   5. `apt-get remove xiaoshumiao` (with a wrong-answer log the administrator's drill left
#      in the program folder), and a comparison of the root's files with those right after
#      the install: exactly the package's files are gone and nothing new is left (the home
#      folders, with the users' settings, are not compared; the dependencies stay, as after
#      any apt-get remove).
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
trap "exit 130" INT TERM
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

# The root's files, without the package manager's caches and logs, the run-time folders and
# the home folders.
snapshot() {
  (cd "$root" && find . -xdev \( -path ./proc -o -path ./dev -o -path ./tmp -o -path ./run -o -path ./var/cache \
      -o -path ./var/log -o -path ./var/lib/apt -o -path ./home -o -path ./root \) -prune \
      -o -print | sed 's/^\.//' | sort)
}

say "apt-get install ./$(basename "$deb")"
cp "$deb" "$root/tmp/"
in_root apt-get install -y -q "/tmp/$(basename "$deb")" >"$work/install.log" 2>&1 ||
  { tail -30 "$work/install.log"; fail "apt-get install"; }
grep -E '^(Need to get|After this operation)' "$work/install.log" || true
rm "$root/tmp/$(basename "$deb")"
snapshot >"$work/installed.txt"
in_root dpkg -L xiaoshumiao | grep -v '^/\.$' | sort >"$work/package-files.txt"
echo "$(wc -l <"$work/package-files.txt") files and folders, among them:"
grep -E 'share/(applications|metainfo)/|48x48/apps/|xiaoshumiao/(mathdrill|24|remover/remover)$' "$work/package-files.txt" |
  sed 's/^/    /'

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
# A drill run by the administrator leaves its wrong-answer log in the program folder.
touch "$root/usr/lib/xiaoshumiao/chuoti.dat"
in_root apt-get remove -y -q xiaoshumiao >"$work/remove.log" 2>&1 || { tail -30 "$work/remove.log"; fail "apt-get remove"; }
grep -E '^(Removing|dpkg: warning)' "$work/remove.log" || true
snapshot >"$work/removed.txt"
# Gone: the package's own files and folders (less the shared folders such as /usr/share/icons
# that other packages hold too) and its entry in the package database.
comm -23 "$work/installed.txt" "$work/removed.txt" >"$work/gone.txt"
comm -13 "$work/installed.txt" "$work/removed.txt" >"$work/new.txt"
[ ! -s "$work/new.txt" ] || { cat "$work/new.txt"; fail "files appeared that were not there after the install"; }
# (The icon theme's cache is made and dropped again by the theme's own trigger, as icons come
# and go.)
not_package=$(grep -v -x -F -f "$work/package-files.txt" "$work/gone.txt" |
  grep -v -e '^/var/lib/dpkg/info/xiaoshumiao\.' -e '^/usr/share/icons/hicolor/icon-theme\.cache$' || true)
[ -z "$not_package" ] || { echo "$not_package"; fail "files went that were not the package's"; }
left=$(grep -x -F -f "$work/package-files.txt" "$work/removed.txt" |
  while read -r f; do [ -d "$root$f" ] || echo "$f"; done)
[ -z "$left" ] || { echo "$left"; fail "files of the package are left after apt-get remove"; }
left=$( (cd "$root" && find . -xdev \( -path ./proc -o -path ./dev -o -path ./home -o -path ./root \) -prune -o \
  \( -iname '*xiaoshumiao*' -o -name '*小树苗数学*' -o -name '*晨晖*' \) -print) || true)
[ -z "$left" ] || { echo "$left"; fail "files of the suite are left after apt-get remove"; }
[ ! -e "$root/usr/lib/xiaoshumiao" ] || { ls -la "$root/usr/lib/xiaoshumiao"; fail "the program folder is left"; }
in_root dpkg -s xiaoshumiao >/dev/null 2>&1 && fail "the package database still lists xiaoshumiao"
echo "$(wc -l <"$work/gone.txt") files and folders went; the program folder went with the wrong-answer log in it;"
echo "nothing else changed, and the package database no longer lists xiaoshumiao"
echo "left in the home folders (the users' settings):"
(cd "$root" && find home root -type f -newer "$work/installed.txt" | sed 's/^/    \//')

say "PASSED: installed, started and removed without a trace (logs in $work)"
