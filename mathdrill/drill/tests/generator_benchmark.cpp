// GenerateQuestion for every drill type, the tightest rules (carrying and borrowing within
// 100) included.
#include <benchmark/benchmark.h>

#include "common/random.h"
#include "mathdrill/drill/question.h"

namespace {

using namespace drill;

DrillState Drill(const char* kind, bool range100, const char* rule) {
  DrillState s;
  s.drillKind = kind;
  if (range100) s.SetRange100(rule);
  else s.SetRange20();
  return s;
}

void BM_GenerateQuestion(benchmark::State& bench, DrillState drill) {
  common::ClockRandom random;
  for (auto _ : bench) benchmark::DoNotOptimize(GenerateQuestion(drill, random));
}

BENCHMARK_CAPTURE(BM_GenerateQuestion, add20, Drill(kSingleAddition, false, ""));
BENCHMARK_CAPTURE(BM_GenerateQuestion, add100Carry, Drill(kSingleAddition, true, kRuleCarry));
BENCHMARK_CAPTURE(BM_GenerateQuestion, add100NoCarry, Drill(kSingleAddition, true, kRuleNoCarry));
BENCHMARK_CAPTURE(BM_GenerateQuestion, add100, Drill(kSingleAddition, true, kRulePlain));
BENCHMARK_CAPTURE(BM_GenerateQuestion, chainAdd, Drill(kChainedAddition, false, ""));
BENCHMARK_CAPTURE(BM_GenerateQuestion, sub20, Drill(kSingleSubtraction, false, ""));
BENCHMARK_CAPTURE(BM_GenerateQuestion, sub100Borrow, Drill(kSingleSubtraction, true, kRuleCarry));
BENCHMARK_CAPTURE(BM_GenerateQuestion, sub100NoBorrow, Drill(kSingleSubtraction, true, kRuleNoCarry));
BENCHMARK_CAPTURE(BM_GenerateQuestion, sub100, Drill(kSingleSubtraction, true, kRulePlain));
BENCHMARK_CAPTURE(BM_GenerateQuestion, chainSub, Drill(kChainedSubtraction, false, ""));
BENCHMARK_CAPTURE(BM_GenerateQuestion, addSub20, Drill(kAddOrSubtract, false, ""));
BENCHMARK_CAPTURE(BM_GenerateQuestion, addSub100, Drill(kAddOrSubtract, true, kRuleCarry));
BENCHMARK_CAPTURE(BM_GenerateQuestion, mixed, Drill(kMixed, false, ""));
BENCHMARK_CAPTURE(BM_GenerateQuestion, multiply, Drill(kMultiplication, false, ""));

}  // namespace
