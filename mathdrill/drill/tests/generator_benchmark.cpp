// GenerateQuestion for every drill type, the tightest rules (carrying and borrowing within
// 100) included.
#include <benchmark/benchmark.h>

#include "common/random.h"
#include "mathdrill/drill/question.h"

namespace {

using namespace drill;

// Measures GenerateQuestion for each drill kind in the twenty range and for the within-100 rules,
// whose rejected draws force further draws. Drill builds each state by setting the kind and then
// either range. BENCHMARK_CAPTURE binds that state to a named benchmark, which loops calling
// GenerateQuestion with its own clock-backed random source. DoNotOptimize keeps each result from
// being discarded.
DrillState Drill(DrillKind kind, bool range100, RangeRule rule) {
  DrillState s;
  s.drillKind = kind;
  if (range100) s.SetRange100(rule);
  else s.SetRange20();
  return s;
}

void BM_GenerateQuestion(benchmark::State& bench, DrillState drill) {
  // Created once per benchmark run, outside the timed loop, so its setup is not measured.
  common::ClockRandom random;
  for (auto _ : bench) benchmark::DoNotOptimize(GenerateQuestion(drill, random));
}

BENCHMARK_CAPTURE(BM_GenerateQuestion, add20, Drill(DrillKind::SingleAddition, false, RangeRule::None));
BENCHMARK_CAPTURE(BM_GenerateQuestion, add100Carry, Drill(DrillKind::SingleAddition, true, RangeRule::Carry));
BENCHMARK_CAPTURE(BM_GenerateQuestion, add100NoCarry, Drill(DrillKind::SingleAddition, true, RangeRule::NoCarry));
BENCHMARK_CAPTURE(BM_GenerateQuestion, add100, Drill(DrillKind::SingleAddition, true, RangeRule::Plain));
BENCHMARK_CAPTURE(BM_GenerateQuestion, chainAdd, Drill(DrillKind::ChainedAddition, false, RangeRule::None));
BENCHMARK_CAPTURE(BM_GenerateQuestion, sub20, Drill(DrillKind::SingleSubtraction, false, RangeRule::None));
// For subtraction, RangeRule::Carry selects the borrowing rule.
BENCHMARK_CAPTURE(BM_GenerateQuestion, sub100Borrow, Drill(DrillKind::SingleSubtraction, true, RangeRule::Carry));
BENCHMARK_CAPTURE(BM_GenerateQuestion, sub100NoBorrow, Drill(DrillKind::SingleSubtraction, true, RangeRule::NoCarry));
BENCHMARK_CAPTURE(BM_GenerateQuestion, sub100, Drill(DrillKind::SingleSubtraction, true, RangeRule::Plain));
BENCHMARK_CAPTURE(BM_GenerateQuestion, chainSub, Drill(DrillKind::ChainedSubtraction, false, RangeRule::None));
BENCHMARK_CAPTURE(BM_GenerateQuestion, addSub20, Drill(DrillKind::AddOrSubtract, false, RangeRule::None));
// Add-or-subtract within 100 is measured only with the Carry rule.
BENCHMARK_CAPTURE(BM_GenerateQuestion, addSub100, Drill(DrillKind::AddOrSubtract, true, RangeRule::Carry));
BENCHMARK_CAPTURE(BM_GenerateQuestion, mixed, Drill(DrillKind::Mixed, false, RangeRule::None));
BENCHMARK_CAPTURE(BM_GenerateQuestion, multiply, Drill(DrillKind::Multiplication, false, RangeRule::None));

}  // namespace
