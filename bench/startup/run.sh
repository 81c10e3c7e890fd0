#!/usr/bin/env bash
# Start-up benchmark: builds mathdrill, 24 and the floor program (a bare Qt main window with
# menus, toolbar, status bar and Chinese captions) with optimisation, starts them in turn
# under a private Xvfb and prints the medians and the ratios to the floor.
#   bench/startup/run.sh [--runs N] [--settle MS] [--verbose]
# SUITE_BENCH_DISPLAYS lists the display numbers it may take (default 60 to 69).
set -euo pipefail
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
cmake --build "$build" -j "$(nproc)" --target mathdrill game24 startup_floor startup_bench \
  drill_pictures puzzles_pictures puzzles_data_files game24_pictures >/dev/null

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

# The programs keep their settings apart from the user's, in the temporary folder.
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
export DISPLAY=$display
unset SESSION_MANAGER

program=$build/program
echo "display $display, build $build ($(git -C "$root" rev-parse --short HEAD))"
"$build/bench/startup/startup_bench" --display "$display" "$@" \
  "floor=$build/bench/startup/startup_floor@key:ctrl+q" \
  "mathdrill=$program/mathdrill@key:Escape,sleep:300,key:Escape,sleep:300,key:ctrl+q" \
  "24=$program/24@close"
