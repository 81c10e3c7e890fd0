#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and starts mathdrill from the build's program folder.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
program=build/program/mathdrill
if [ ! -x "$program" ]; then
  echo "Built; the program folder is build/program/ (mathdrill is not built yet)."
  exit 0
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display here. Start it under a virtual display:  xvfb-run -a ./run.sh"
  echo "or without any window on screen:                     QT_QPA_PLATFORM=offscreen ./run.sh"
  exit 1
fi
cd build/program
exec ./mathdrill
