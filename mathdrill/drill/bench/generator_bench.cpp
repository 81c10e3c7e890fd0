// SPDX-License-Identifier: GPL-3.0-or-later
// GenerateQuestion for every drill type, the tightest rules (carrying and borrowing within
// 100) included.
#include <benchmark/benchmark.h>

#include "common/random.h"
#include "mathdrill/drill/question.h"

namespace {

using namespace drill;

// The drill of the type with the history id `id`.
void BM_GenerateQuestion(benchmark::State& bench, const char* id) {
  DrillState drill;
  drill.Choose(*TypeOfId(id));
  common::ClockRandom random;
  for (auto _ : bench) benchmark::DoNotOptimize(GenerateQuestion(drill, random));
}

BENCHMARK_CAPTURE(BM_GenerateQuestion, add20, "add20");
BENCHMARK_CAPTURE(BM_GenerateQuestion, add100Carry, "add100carry");
BENCHMARK_CAPTURE(BM_GenerateQuestion, add100NoCarry, "add100nocarry");
BENCHMARK_CAPTURE(BM_GenerateQuestion, add100, "add100");
BENCHMARK_CAPTURE(BM_GenerateQuestion, chainAdd, "addchain20");
BENCHMARK_CAPTURE(BM_GenerateQuestion, sub20, "sub20");
BENCHMARK_CAPTURE(BM_GenerateQuestion, sub100Borrow, "sub100borrow");
BENCHMARK_CAPTURE(BM_GenerateQuestion, sub100NoBorrow, "sub100noborrow");
BENCHMARK_CAPTURE(BM_GenerateQuestion, sub100, "sub100");
BENCHMARK_CAPTURE(BM_GenerateQuestion, chainSub, "subchain20");
BENCHMARK_CAPTURE(BM_GenerateQuestion, addSub20, "addsub20");
BENCHMARK_CAPTURE(BM_GenerateQuestion, addSub100, "addsub100");
BENCHMARK_CAPTURE(BM_GenerateQuestion, mixed, "mixed20");
BENCHMARK_CAPTURE(BM_GenerateQuestion, multiply, "times");

}  // namespace
