#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer harnesses (clang, with the address and undefined-behaviour
# sanitizers) in build-fuzz/ and runs each for a given time.
#   fuzz/run.sh [SECONDS] [HARNESS...]   default: 60 seconds each, every harness
# Each harness keeps its corpus in build-fuzz/corpus/<harness> (starting from
# fuzz/seeds/<harness> where that exists), so a later run goes on from there. An input that
# makes a harness fail is kept as build-fuzz/findings/<harness>/crash-*, and can be replayed
# with build-fuzz/fuzz/fuzz_<harness> <file>.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
all=(numbers gbk text_files settings_file tips puzzle_files worksheet csv history_file mastery homework_files pupil_list design_file windows)
if [ $# -gt 0 ]; then harnesses=("$@"); else harnesses=("${all[@]}"); fi

source scripts/install-deps.sh
suite_install clang libclang-rt-dev
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSUITE_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target fuzz_all

export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=()
printf '%-14s %12s %8s %s\n' harness executions corpus result
for h in "${harnesses[@]}"; do
  corpus=build-fuzz/corpus/$h
  findings=build-fuzz/findings/$h
  log=build-fuzz/logs/$h.log
  mkdir -p "$corpus" "$findings" build-fuzz/logs
  seeds=()
  [ -d "fuzz/seeds/$h" ] && seeds=("fuzz/seeds/$h")
  status=0
  "build-fuzz/fuzz/fuzz_$h" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -len_control=0 -max_len=2048 \
    -print_final_stats=1 \
    -artifact_prefix="$findings/" "$corpus" "${seeds[@]}" >"$log" 2>&1 || status=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  size=$(find "$corpus" -type f | wc -l)
  if [ "$status" -eq 0 ]; then
    printf '%-14s %12s %8s %s\n' "$h" "$runs" "$size" "no finding"
  else
    printf '%-14s %12s %8s %s\n' "$h" "$runs" "$size" "FINDING, see $log and $findings/"
    failed+=("$h")
  fi
done
[ ${#failed[@]} -eq 0 ] || { echo "Findings in: ${failed[*]}" >&2; exit 1; }
