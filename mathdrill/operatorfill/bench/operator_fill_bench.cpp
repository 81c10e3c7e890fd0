// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of puzzle generation for the four menu kinds and the slowest custom settings.
#include <benchmark/benchmark.h>

#include "common/random.h"
#include "mathdrill/operatorfill/operator_fill.h"

namespace {

using operatorfill::OperatorFillSettings;

void Generate(benchmark::State& state, OperatorFillSettings settings) {
  common::ClockRandom random;
  operatorfill::OperatorFillPuzzle puzzle;
  const int slots = operatorfill::SlotCountForTerms(settings.xms);
  for (auto _ : state) {
    operatorfill::GenerateOperatorFillPuzzle(puzzle, settings, slots, random);
    benchmark::DoNotOptimize(puzzle.result);
  }
}

// The menu kinds: five terms, results up to 50.
BENCHMARK_CAPTURE(Generate, tjjjy_sequence_combining, OperatorFillSettings{"0", "0", "1", "9", "50", "5"});
BENCHMARK_CAPTURE(Generate, tjjjb_sequence_no_combining, OperatorFillSettings{"0", "1", "0", "9", "50", "5"});
BENCHMARK_CAPTURE(Generate, tjjsb_random_no_combining, OperatorFillSettings{"1", "1", "0", "9", "50", "5"});
BENCHMARK_CAPTURE(Generate, tjjsy_random_combining, OperatorFillSettings{"1", "1", "1", "9", "50", "5"});
// The slowest custom settings found: small bounds with many terms or numbers that rarely fit.
BENCHMARK_CAPTURE(Generate, custom_ascending_9_terms_combining_bound_10,
                  OperatorFillSettings{"0", "0", "1", "9", "10", "9"});
BENCHMARK_CAPTURE(Generate, custom_random_9_terms_combining_bound_10,
                  OperatorFillSettings{"1", "1", "1", "9", "10", "9"});
BENCHMARK_CAPTURE(Generate, custom_random_3_terms_no_combining_bound_10,
                  OperatorFillSettings{"1", "1", "0", "9", "10", "3"});
// A bound no chain can meet: the whole budget, then the search.
BENCHMARK_CAPTURE(Generate, unmeetable_bound, OperatorFillSettings{"0", "1", "0", "9", "0", "5"});

}  // namespace
