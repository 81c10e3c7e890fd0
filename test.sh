#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds with warnings as errors and runs every test.
#   ./test.sh              the build in build/
#   ./test.sh --sanitize   the same with the address and undefined-behaviour sanitizers, in
#                          build-sanitize/ (every program, tool and test; a finding fails)
#   ./test.sh --format     checks that every C++ file is laid out as .clang-format says
set -euo pipefail
cd "$(dirname "$0")"
build=build
options=()
case "${1:-}" in
  "") ;;
  --sanitize)
    build=build-sanitize
    options=(-DSUITE_SANITIZE=ON)
    # Leaks are reported too, except those of the libraries below the suite (fonts, Qt's
    # platform plugins), listed in scripts/lsan.supp.
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
    ;;
  --format)
    source scripts/install-deps.sh
    suite_install clang-format
    git ls-files -z '*.cpp' '*.h' | xargs -0 -P "$(nproc)" -n 20 clang-format --dry-run -Werror
    echo "every C++ file follows .clang-format"
    exit 0
    ;;
  *)
    echo "usage: ./test.sh [--sanitize | --format]" >&2
    exit 2
    ;;
esac
source scripts/install-deps.sh
cmake -S . -B "$build" -DSUITE_WERROR=ON -DCMAKE_BUILD_TYPE=Debug "${options[@]}"
cmake --build "$build" -j "$(nproc)"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
