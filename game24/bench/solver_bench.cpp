// SPDX-License-Identifier: GPL-3.0-or-later
// How long the solution search takes: over every set of four card values, and for one deal
// with many solutions (a long listing).
#include <benchmark/benchmark.h>

#include <vector>

#include "game24/solver.h"

namespace {

// Every set of four values from 1 to 13 once, in nondecreasing order so that no reordering repeats
// a set: 1820 sets, from {1,1,1,1} to {13,13,13,13}.
std::vector<game24::Cards> AllMultisets() {
  std::vector<game24::Cards> out;
  for (int a = 1; a <= 13; ++a)
    for (int b = a; b <= 13; ++b)
      for (int c = b; c <= 13; ++c)
        for (int d = c; d <= 13; ++d) out.push_back({a, b, c, d});
  return out;
}

void BM_SearchAllMultisets(benchmark::State& state) {
  const auto sets = AllMultisets();
  for (auto _ : state) {
    int total = 0;
    // The counts are summed and handed to DoNotOptimize so that the searches cannot be dropped as
    // unused.
    for (const auto& cards : sets) total += game24::SearchSolutions(cards).solutionCount;
    benchmark::DoNotOptimize(total);
  }
  // Items are card sets, so the reported rate is searches per second: iterations × 1820.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(sets.size()));
}
BENCHMARK(BM_SearchAllMultisets)->Unit(benchmark::kMillisecond);

void BM_SearchSixFourSevenSeven(benchmark::State& state) {
  for (auto _ : state) {
    auto result = game24::SearchSolutions({6, 4, 7, 7});
    // Keeping the listing's data alive makes the building of the long text part of what is timed.
    benchmark::DoNotOptimize(result.listing.data());
  }
}
BENCHMARK(BM_SearchSixFourSevenSeven)->Unit(benchmark::kMicrosecond);

void BM_SearchFourDifferent(benchmark::State& state) {
  for (auto _ : state) {
    auto result = game24::SearchSolutions({1, 5, 9, 13});
    benchmark::DoNotOptimize(result.solutionCount);
  }
}
BENCHMARK(BM_SearchFourDifferent)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
