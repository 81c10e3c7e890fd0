#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of the suite as the archive would, checks it with lintian and tries
# it on a fresh Debian 12 (bookworm):
#
#   1. the files git tracks in this work tree, as a clean checkout of them has them, copied to
#      <work>/src/xiaoshumiao-<version>/ with an upstream tarball of them less debian/;
#      `apt-get build-dep` for it, `dpkg-source -b` (the source package), then
#      `dpkg-buildpackage -us -uc -b` (the binary packages; the build runs the tests);
#   2. `lintian --pedantic -I` on the source and the binary packages: an error, a warning or an
#      info tag fails, unless an override in debian/ says why it stands;
#   3. a new bookworm root made with debootstrap (minbase) and entered with chroot;
#      `apt-get install ./xiaoshumiao_<version>_<arch>.deb` there, once to bring the
#      dependencies, then purged and installed again onto that state;
#   4. each program started as the administrator and as a pupil, on an Xvfb of this machine
#      whose socket is bound into the root: the main program as its launcher's Exec line
#      starts it, the 24 game by its command. A window of the process must be mapped, with
#      the X class the launcher gives as StartupWMClass;
#   5. an administrator's default in /etc/xdg/晨晖工作室/晨晖工作室.ini turns the start-up
#      tips off: the main program of a second pupil, who has not started it before, comes up
#      with its main window, not the tips (the tips window stores the pupil's own choice, "1",
#      when it loads, so the first pupil's settings already outweigh the default); the
#      MIME database knows the homework files (*.xsmzy), and the launcher's Exec line given
#      one opens it: the assignment's drill is announced;
#   6. the administrator adds a tip in the tips window (clicks and keys through xdotool);
#      after `apt-get install --reinstall` the tip is still there, in the administrator's
#      own data folder, and the package's files are as shipped (dpkg --verify);
#   7. `apt-get remove`, then `dpkg --purge`: the first leaves at most the package manager's
#      record of the package (none: with no conffiles and no postrm dpkg forgets the package
#      at once, and apt-get could not name it to purge), the second nothing; nothing of the
#      suite is left in /usr, /etc or /var, and nothing else there changed; the users' settings and data in their home
#      folders stay as they were (they are the users', not the package's).
#
# Needs root (apt-get build-dep, debootstrap, chroot, mounts), the Debian mirror
# (MIRROR=http://deb.debian.org/debian by default) and a free X display (DISPLAY_NUMBER, 43 by
# default). It installs what it needs (scripts/install-deps.sh). The release build and its
# tests take most of its 20 to 40 minutes on two cores, so it is not part of ./test.sh or CI;
# with CMAKE_CXX_COMPILER_LAUNCHER=ccache (and CCACHE_DIR) in the environment a second run
# compiles from the cache.
#
#   sudo packaging/test-package.sh [work folder]     (default /var/tmp/xiaoshumiao-package-test)
#
# With PACKAGES=<folder> it takes the source and binary packages an earlier run made there
# (its <work>/src) instead of building them, to try the install steps again.
set -euo pipefail
export LC_ALL=C.UTF-8
# Both cores (or what DEB_BUILD_OPTIONS says) for the build and its tests.
export DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS:-parallel=$(nproc)}
cd "$(dirname "$0")/.."
checkout=$(pwd)
work=${1:-/var/tmp/xiaoshumiao-package-test}
mirror=${MIRROR:-http://deb.debian.org/debian}
display=":${DISPLAY_NUMBER:-43}"
root="$work/bookworm"
wait_seconds=40
splash_window="晨晖系列学习软件"
main_window="晨晖系列学习软件-小树苗数学"
tips_window="晨晖提示"
tip="tip from the administrator 24"

say() { printf '\n== %s\n' "$*"; }
fail() {
  printf 'FAILED: %s\n' "$*" >&2
  exit 1
}

[ "$(id -u)" -eq 0 ] || fail "run as root: apt-get build-dep, debootstrap, chroot and mount need it"
source scripts/install-deps.sh
suite_install "${package_test_packages[@]}"
[ ! -e "/tmp/.X11-unix/X${display#:}" ] || fail "the X display $display is taken: set DISPLAY_NUMBER"
mkdir -p "$work"
work=$(cd "$work" && pwd)

version=$(dpkg-parsechangelog -l debian/changelog -S Version)
upstream=${version%-*}
if [ -n "${PACKAGES:-}" ]; then
  say "The source and binary packages in $PACKAGES"
  src=$(cd "$PACKAGES" && pwd)
else
  say "The source and binary packages"
  src="$work/src"
  tree="$src/xiaoshumiao-$upstream"
  rm -rf "$src" && mkdir -p "$tree"
  git ls-files -z | tar --null -T - -cf - | tar -x -C "$tree"
  tar -C "$src" --exclude="xiaoshumiao-$upstream/debian" --sort=name --owner=0 --group=0 --numeric-owner \
    --mtime="@$(dpkg-parsechangelog -l debian/changelog -S Timestamp)" \
    -cJf "$src/xiaoshumiao_$upstream.orig.tar.xz" "xiaoshumiao-$upstream"
  (cd "$tree" && apt-get build-dep -y -q ./ >"$work/build-dep.log" 2>&1) ||
    { tail -20 "$work/build-dep.log"; fail "apt-get build-dep"; }
  (cd "$src" && dpkg-source -b "xiaoshumiao-$upstream" >"$work/source.log" 2>&1) ||
    { tail -20 "$work/source.log"; fail "dpkg-source -b"; }
  echo "dpkg-buildpackage -us -uc -b (log: $work/build.log)"
  (cd "$tree" && dpkg-buildpackage -us -uc -b >"$work/build.log" 2>&1) ||
    { tail -40 "$work/build.log"; fail "dpkg-buildpackage"; }
  grep -E '^[0-9]+% tests passed|tests failed out of' "$work/build.log" || true
fi
changes=$(ls "$src"/xiaoshumiao_"$version"_*.changes)
deb=$(ls "$src"/xiaoshumiao_"$version"_*.deb)
ls -l "$src"/*.deb "$src"/*.dsc | sed 's/^/    /'
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'

say "lintian --pedantic -I"
lintian_ok=0
lintian --pedantic -I --fail-on error,warning,info "$src/xiaoshumiao_$version.dsc" "$changes" \
  >"$work/lintian.txt" 2>&1 || lintian_ok=$?
cat "$work/lintian.txt"
[ "$lintian_ok" -eq 0 ] || fail "lintian found tags to fix (or to override with a reason in debian/)"
echo "no error, warning or info tag; $(grep -c '^P:' "$work/lintian.txt" || true) pedantic"

say "A fresh bookworm root in $root"
mounted=()
xvfb=""
cleanup() {
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
}
trap cleanup EXIT
trap "exit 130" INT TERM
if [ -d "$root" ]; then
  for m in tmp/.X11-unix proc dev; do umount -l "$root/$m" 2>/dev/null || true; done
  rm -rf --one-file-system "$root"
fi
# The downloaded base packages are kept for the next run; the root is made anew each time.
base="$work/bookworm-minbase.tgz"
if [ ! -f "$base" ]; then
  debootstrap --variant=minbase --make-tarball="$base" bookworm "$work/download" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -20 "$work/debootstrap.log"; fail "debootstrap --make-tarball"; }
  rm -rf "$work/download"
fi
debootstrap --variant=minbase --unpack-tarball="$base" bookworm "$root" "$mirror" >>"$work/debootstrap.log" 2>&1 ||
  { tail -20 "$work/debootstrap.log"; fail "debootstrap"; }
mount -t proc proc "$root/proc" && mounted+=("$root/proc")
mount --bind /dev "$root/dev" && mounted+=("$root/dev")
cp /etc/resolv.conf "$root/etc/resolv.conf"
# A command in the root. A program started in the background runs as the command `in_root`
# stands for, not through the function: a function in the background runs in a subshell of its
# own, and $! would be that subshell's process, not the program's.
in_root_command=(chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive)
in_root() { "${in_root_command[@]}" "$@"; }
in_root apt-get update -qq
# The second pupil, new to the suite, starts it only under the administrator's default.
in_root useradd --create-home pupil
in_root useradd --create-home new-pupil
cp "$deb" "$root/tmp/"
package="/tmp/$(basename "$deb")"

# The root's files in /usr, /etc and /var, less the package manager's caches, logs and lists.
snapshot() {
  (cd "$root" && find usr etc var -xdev \( -path var/cache -o -path var/log -o -path var/lib/apt \) -prune \
    -o -print | sed 's|^|/|' | sort)
}

say "apt-get install ./$(basename "$deb")"
in_root apt-get install -y -q "$package" >"$work/install.log" 2>&1 || { tail -30 "$work/install.log"; fail "apt-get install"; }
grep -E '^(Need to get|After this operation)' "$work/install.log" || true
# The state without the package but with everything it brought, to compare the removal with.
in_root dpkg --purge xiaoshumiao >"$work/purge-first.log" 2>&1 || { cat "$work/purge-first.log"; fail "dpkg --purge"; }
snapshot >"$work/before.txt"
in_root apt-get install -y -q "$package" >>"$work/install.log" 2>&1 || { tail -30 "$work/install.log"; fail "apt-get install"; }
in_root dpkg -L xiaoshumiao | grep -v '^/\.$' | sort >"$work/package-files.txt"
echo "$(wc -l <"$work/package-files.txt") files and folders, among them:"
grep -E '^/usr/bin/|applications/|metainfo/|48x48/apps/|man6/|xiaoshumiao/(mathdrill|24|chime.wav|晨晖提示.txt)$' \
  "$work/package-files.txt" | while read -r f; do
  if [ -L "$root$f" ]; then echo "    $f -> $(readlink "$root$f")"; else echo "    $f"; fi
done
launcher="$root/usr/share/applications/cn.chenhui.xiaoshumiao.desktop"
[ -f "$launcher" ] || fail "no launcher $launcher"
[ -z "$(grep -l 'remover' "$root"/usr/share/applications/*.desktop)" ] || fail "a package has no launcher of the removal program"
exec_line=$(sed -n 's/^Exec=//p' "$launcher")
homework_type="application/x-xiaoshumiao-homework"
grep -qx "[0-9]*:$homework_type:\*\.xsmzy" "$root/usr/share/mime/globs2" ||
  fail "the MIME database does not know *.xsmzy after the install"
grep -q "^MimeType=$homework_type;\$" "$launcher" || fail "the launcher does not open $homework_type"
echo "*.xsmzy is $homework_type, which the launcher opens: Exec=$exec_line"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$launcher")

say "The programs' windows on Xvfb $display"
Xvfb "$display" -screen 0 1280x1024x24 -dpi 96 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.2; done
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix" && mounted+=("$root/tmp/.X11-unix")
export DISPLAY="$display"

# Starts `command...` in the root as `who` (root, pupil or new-pupil) and prints its process id.
start() {
  local who=$1 log="$work/run-$1-$(basename "$2").log"
  shift
  if [ "$who" = root ]; then
    "${in_root_command[@]}" env HOME=/root LANG=C.UTF-8 DISPLAY="$display" "$@" >"$log" 2>&1 &
  else
    "${in_root_command[@]}" setpriv --reuid="$who" --regid="$who" --init-groups \
      env HOME="/home/$who" LANG=C.UTF-8 DISPLAY="$display" "$@" >"$log" 2>&1 &
  fi
  echo $!
}
# The first mapped window of process `pid` whose title matches `title` (a pattern); fails
# after wait_seconds.
window_of() {
  local pid=$1 title=$2
  timeout "$wait_seconds" xdotool search --sync --all --onlyvisible --pid "$pid" --name "$title" 2>/dev/null | head -1
}
# Ends process `pid` and waits up to five seconds for it to go (it is no child of this shell:
# `start` ran it from a command substitution).
stop() {
  kill "$1" 2>/dev/null || true
  for _ in $(seq 25); do
    [ -d "/proc/$1" ] && [ "$(sed 's/.*) //; s/ .*//' "/proc/$1/stat" 2>/dev/null)" != Z ] || return 0
    sleep 0.2
  done
}
class_of() { xprop -id "$1" WM_CLASS | sed -n 's/.*= "[^"]*", "\([^"]*\)"$/\1/p'; }

# Started from the menu, the launcher's field code for a file stands for nothing.
for who in root pupil; do
  for program in "${exec_line/ %f/}" xiaoshumiao-24; do
    pid=$(start "$who" $program)
    window=$(window_of "$pid" '.') || true
    if [ -z "$window" ]; then
      cat "$work/run-$who-$(basename "$program").log"
      fail "$program as $who showed no window within $wait_seconds s"
    fi
    title=$(xdotool getwindowname "$window")
    class=$(class_of "$window")
    echo "$program as $who: window \"$title\", class $class, $(xwininfo -id "$window" | awk '/Width|Height/ {printf "%s ", $2}')"
    ! command -v import >/dev/null || import -window root "$work/screen-$who-$(basename "$program").png"
    if [ "$program" = "${exec_line/ %f/}" ] && [ "$class" != "$wm_class" ]; then
      fail "the window's class $class is not the launcher's StartupWMClass $wm_class"
    fi
    stop "$pid"
  done
done

say "An administrator's default: no tips at start-up"
xdg_there=$([ -d "$root/etc/xdg" ] && echo yes || true)
mkdir -p "$root/etc/xdg/晨晖工作室"
printf '[小树苗数学]\n在启动时显示提示=0\n' >"$root/etc/xdg/晨晖工作室/晨晖工作室.ini"
pid=$(start new-pupil xiaoshumiao)
window=$(window_of "$pid" "^$main_window\$") || true
[ -n "$window" ] || fail "the new pupil's main window did not come up"
[ -z "$(xdotool search --all --onlyvisible --pid "$pid" --name "^$tips_window\$" 2>/dev/null)" ] ||
  fail "the tips window came up although /etc/xdg turns it off"
echo "the new pupil's program came up with \"$main_window\" and no tips window"
stop "$pid"
# A homework file opened from the file manager: the launcher's Exec line with the file.
homework="/tmp/第3周口算作业.xsmzy"
printf '{"format": "xiaoshumiao-assignment", "version": 1, "id": "%s", "title": "第3周口算作业",
 "kind": "sub20", "count_mode": true, "target": 10, "minimum_speed": 0}\n' 0123456789abcdef0123456789abcdef \
  >"$root$homework"
chmod 644 "$root$homework"
pid=$(start new-pupil ${exec_line/\%f/$homework})
window=$(window_of "$pid" "^单项减法练习\$") || true
[ -n "$window" ] || fail "the homework file given to \"$exec_line\" was not opened"
echo "\"${exec_line/\%f/$homework}\" announced the assignment's drill"
stop "$pid"
rm "$root$homework"
rm -r "$root/etc/xdg/晨晖工作室"
[ -n "$xdg_there" ] || rmdir "$root/etc/xdg"

say "A tip added by the administrator, then apt-get install --reinstall"
pid=$(start root xiaoshumiao)
window=$(window_of "$pid" "^$tips_window\$") || true
[ -n "$window" ] || fail "the administrator's tips window did not come up"
# The splash stays on top of the tips window for its five seconds and takes the clicks.
for _ in $(seq 40); do
  [ -n "$(xdotool search --all --onlyvisible --pid "$pid" --name "^$splash_window\$" 2>/dev/null)" ] || break
  sleep 0.5
done
# 添加提示信息 (its place in the window as declared), the tip, Enter, and Esc to end adding;
# the keys go to the window under the pointer (no window manager).
xdotool mousemove --window "$window" 473 107 click 1
sleep 1
xdotool type --delay 30 "$tip"
xdotool key Return
sleep 1
xdotool key Escape
sleep 1
stop "$pid"
found=$( (cd "$root" && grep -rlaF "$tip" usr/lib/xiaoshumiao usr/share/xiaoshumiao root 2>/dev/null) | sed 's|^|/|') ||
  true
[ -n "$found" ] || fail "the tip was not written"
echo "the tip went to: $found"
in_root apt-get install -y -q --reinstall "$package" >"$work/reinstall.log" 2>&1 ||
  { tail -30 "$work/reinstall.log"; fail "apt-get install --reinstall"; }
kept=$(cd "$root" && grep -rlaF "$tip" root 2>/dev/null | sed 's|^|/|') || true
changed=$(in_root dpkg --verify xiaoshumiao) || true
if [ -z "$kept" ] || [ -n "$changed" ]; then
  echo "after the reinstall: the tip is in: ${kept:-(nowhere)}; the package's changed files: ${changed:-(none)}"
  fail "the administrator's tip did not stay in the administrator's own folder"
fi
echo "after the reinstall the tip is in $kept, and the package's files are as shipped"

say "apt-get remove xiaoshumiao, then dpkg --purge xiaoshumiao"
# The files the programs wrote in the home folders, with their checksums.
users_files() { (cd "$root" && find home root -type f -newer "$work/before.txt" -print0 | sort -z | xargs -0r md5sum); }
users_files >"$work/users-before-removal.txt"
in_root apt-get remove -y -q xiaoshumiao >"$work/remove.log" 2>&1 || { tail -30 "$work/remove.log"; fail "apt-get remove"; }
snapshot >"$work/removed.txt"
left=$(comm -13 "$work/before.txt" "$work/removed.txt" | grep -v '^/var/lib/dpkg/info/xiaoshumiao\.' || true)
gone=$(comm -23 "$work/before.txt" "$work/removed.txt")
[ -z "$left" ] || { echo "$left"; fail "apt-get remove left these"; }
[ -z "$gone" ] || { echo "$gone"; fail "apt-get remove took these, which were there before the install"; }
status=$(in_root dpkg-query -W -f '${db:Status-Status}' xiaoshumiao 2>/dev/null) || status="no record of the package"
echo "after apt-get remove: $(comm -13 "$work/before.txt" "$work/removed.txt" | wc -l) files of the package manager's" \
  "record of it; dpkg: ${status:-no record of the package}"
in_root dpkg --purge xiaoshumiao >"$work/purge.log" 2>&1 || { tail -30 "$work/purge.log"; fail "dpkg --purge"; }
snapshot >"$work/purged.txt"
if ! diff "$work/before.txt" "$work/purged.txt"; then fail "dpkg --purge did not leave /usr, /etc and /var as before"; fi
left=$( (cd "$root" && find usr etc var -xdev \( -iname '*xiaoshumiao*' -o -name '*小树苗*' -o -name '*晨晖*' \) -print) || true)
[ -z "$left" ] || { echo "$left"; fail "files of the suite are left after dpkg --purge"; }
echo "after dpkg --purge: /usr, /etc and /var as before the install"
users_files >"$work/users-after-purge.txt"
if ! diff "$work/users-before-removal.txt" "$work/users-after-purge.txt"; then
  fail "the removal changed the users' own settings or data"
fi
echo "left as they were in the home folders (the users' settings and data):"
sed 's/^[0-9a-f]*  /    \//' "$work/users-after-purge.txt"

say "PASSED: built, lintian-clean, installed, started, reinstalled and removed without a trace (logs in $work)"
