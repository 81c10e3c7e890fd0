// SPDX-License-Identifier: GPL-3.0-or-later
// How long mastery takes over a pupil's school year of answers (300 days of 100, and of 1000),
// the score curve and practice days of the 掌握情况 window over the same, and the next
// question of 巩固练习.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "common/random.h"
#include "mastery/bench/school_year.h"
#include "mastery/overview.h"
#include "mastery/practice.h"

namespace {

using namespace mastery;
using namespace std::chrono_literals;

using bench::SchoolYear;

void BM_MasteryOfEveryFact(benchmark::State& state) {
  const std::vector<Attempt> attempts = SchoolYear(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const MasteryTable table = ComputeMastery(attempts);
    int scores = 0;
    for (Operator op : kOperations) scores += Score(table, op);
    benchmark::DoNotOptimize(scores);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(attempts.size()));
}
BENCHMARK(BM_MasteryOfEveryFact)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The answers handed over out of order: sorted first.
void BM_MasteryOfUnorderedAnswers(benchmark::State& state) {
  std::vector<Attempt> attempts = SchoolYear(static_cast<int>(state.range(0)));
  std::reverse(attempts.begin(), attempts.end());
  for (auto _ : state) benchmark::DoNotOptimize(ComputeMastery(attempts).Of(Fact{}).attempts);
}
BENCHMARK(BM_MasteryOfUnorderedAnswers)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_ScoreCurve(benchmark::State& state) {
  const std::vector<Attempt> attempts = SchoolYear(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(ScoreCurve(attempts).size());
}
BENCHMARK(BM_ScoreCurve)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_CalendarAndStreak(benchmark::State& state) {
  const std::vector<Attempt> attempts = SchoolYear(static_cast<int>(state.range(0)));
  const Day today = mastery::DayOf(attempts.back().at);
  for (auto _ : state) {
    const std::vector<PracticeDay> days = PracticeDays(attempts);
    const MonthCalendar month =
        CalendarOf(days, std::chrono::year_month_day{today}.year() / std::chrono::year_month_day{today}.month());
    benchmark::DoNotOptimize(month.practisedDays + CurrentStreak(days, today));
  }
}
BENCHMARK(BM_CalendarAndStreak)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The next question of an exercise (its answer recorded), for a pupil after a school year.
void BM_NextQuestion(benchmark::State& state) {
  const std::vector<Attempt> attempts = SchoolYear(100);
  const Day today = mastery::DayOf(attempts.back().at) + std::chrono::days{1};
  Practice practice(ComputeMastery(attempts), today, {.operation = kOperations[state.range(0)]});
  common::SeededRandom random(7);
  AnswerTime at = AnswerTime{today} + 18h;
  for (auto _ : state) {
    const Fact f = practice.Next(random);
    at += 3s;
    practice.Record({SkillOf(f), FactText(f) + "=", "0", random.Next() < 0.8, 1000 + random.Whole(5000), at});
  }
}
BENCHMARK(BM_NextQuestion)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
