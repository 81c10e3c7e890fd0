#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up benchmark: builds the whole program folder (programs, modules, pictures, data,
# chime, font subsets) and the floor program (a bare Qt main window with menus, toolbar,
# status bar and Chinese captions) with optimisation, starts them in turn under a private
# Xvfb and prints the medians and the ratios to the floor. mathdrill is also ended after an
# exercise (the history written, the chime played) and after 练习记录 was opened (the chart
# module loaded), to time the exit along those paths.
#   bench/startup/run.sh [--runs N] [--settle MS] [--verbose] [--smaps DIR] [--before PROGRAM_FOLDER]
# --before starts the mathdrill and 24 of another build's program folder too (an older
# commit built with the same build type), interleaved with the rest, for a before/after table.
# SUITE_BENCH_DISPLAYS lists the display numbers it may take (default 60 to 69).
set -euo pipefail
before=
args=()
while [ $# -gt 0 ]; do
  case $1 in
    --before) before=$(realpath "$2"); shift 2 ;;
    *) args+=("$1"); shift ;;
  esac
done
cd "$(dirname "$0")/../.."
root=$PWD
build=${SUITE_BENCH_BUILD:-$root/build-bench}

# Beside the suite's own packages: the virtual display and the X test extension that the
# driver types the quit keys with.
source scripts/install-deps.sh
for p in xvfb libxtst-dev; do
  dpkg -s "$p" >/dev/null 2>&1 || { echo "Missing Debian package $p: apt-get install $p" >&2; exit 1; }
done
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target program_folder startup_floor startup_bench >/dev/null

display=
for n in ${SUITE_BENCH_DISPLAYS:-60 61 62 63 64 65 66 67 68 69}; do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=:$n; break; fi
done
[ -n "$display" ] || { echo "no free display among ${SUITE_BENCH_DISPLAYS:-60..69}" >&2; exit 1; }

work=$(mktemp -d)
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done

# The programs keep their settings and history apart from the user's, in the temporary folder.
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
export DISPLAY=$display
unset SESSION_MANAGER

# How each program is ended: mathdrill through its splash and tips to Ctrl+Q in the main
# window, 24 by its close box. mathdrill+exercise first starts an exercise (the toolbar's 开始
# at 53, 42 of the main window) and gives it up (Esc, 是, 确定): the history is written and
# the chime plays. mathdrill+history first opens 练习记录 (记录, its first item) and closes it.
to_main=key:Escape,sleep:300,key:Escape,sleep:300
mathdrill_quit=$to_main,key:ctrl+q
exercise_quit=$to_main,focus:largest,click:53:42,sleep:500,key:Escape,sleep:300,key:Return,sleep:300,key:Return,sleep:500,focus:largest,key:ctrl+q
history_quit=$to_main,focus:largest,key:alt+j,sleep:300,key:Down,key:Return,sleep:1500,key:Escape,sleep:300,focus:largest,key:ctrl+q
program=$build/program
programs=("floor=$build/bench/startup/startup_floor@key:ctrl+q"
          "mathdrill=$program/mathdrill@$mathdrill_quit" "24=$program/24@close"
          "mathdrill+exercise=$program/mathdrill@$exercise_quit" "mathdrill+history=$program/mathdrill@$history_quit")
if [ -n "$before" ]; then
  programs+=("mathdrill-before=$before/mathdrill@$mathdrill_quit" "24-before=$before/24@close")
fi
echo "display $display, build $build ($(git -C "$root" rev-parse --short HEAD))${before:+, before: $before}"
"$build/bench/startup/startup_bench" --display "$display" ${args[@]+"${args[@]}"} "${programs[@]}"
