// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the history: recording one exercise, closing the file at the program's end,
// opening 练习记录 over 10,000 exercises to a filled table and chart, and the queries of
// each filter. Run by hand:
//   build/history/history_bench
#include <benchmark/benchmark.h>

#include <filesystem>

#include "common/testing/fake_view.h"
#include "common/testing/temp_folder.h"
#include "history/history_form.h"
#include "history/tests/history_fixture.h"

namespace {

using namespace history;

const LocalTime kNow{2024, 3, 29, 19, 30, 0};

// A history of 10,000 exercises over a year, made once per run.
const std::string& TenThousand() { return testing::TenThousandExercises(kNow); }

void BM_RecordExercise(benchmark::State& state) {
  common::testing::TempFolder folder("history_bench_record");
  HistoryStore store(folder.File(kHistoryFileName), testing::At(kNow));
  testing::Generate(store, kNow, 30, 1000);
  const FinishedExercise e = testing::Exercise("2024-03-29 19:00:00", "add20", 20, 18, 200);
  for (auto _ : state) store.RecordExercise(e);
  state.SetLabel("20 answers, 2 wrong, into a file of 1000+ exercises");
}
BENCHMARK(BM_RecordExercise)->Unit(benchmark::kMillisecond);

// What the program's end adds once something was recorded: closing the file, whose
// checkpoint moves the WAL into it and removes the journal files.
void BM_CloseAfterARecord(benchmark::State& state) {
  common::testing::TempFolder folder("history_bench_close");
  HistoryStore store(folder.File(kHistoryFileName), testing::At(kNow));
  testing::Generate(store, kNow, 30, 1000);
  const FinishedExercise e = testing::Exercise("2024-03-29 19:00:00", "add20", 20, 18, 200, Ending::Quit);
  for (auto _ : state) {
    state.PauseTiming();
    store.RecordExercise(e);  // opens the file again
    state.ResumeTiming();
    benchmark::DoNotOptimize(store.Close());
  }
  state.SetLabel("after one record, a file of 1000+ exercises");
}
BENCHMARK(BM_CloseAfterARecord)->Unit(benchmark::kMillisecond);

// The window\'s logic on FakeView: the table\'s texts, the totals and the chart.
void BM_OpenWindow10000(benchmark::State& state) {
  HistoryStore store(TenThousand(), testing::At(kNow));
  store.Exercises({});  // opened once, as by the program's first recording
  common::WindowRegistry registry;
  RegisterHistoryWindows(registry, store);
  for (auto _ : state) {
    common::testing::FakeView view(&registry);
    view.ShowWindow(kHistoryWindow);
    benchmark::DoNotOptimize(view.GetChart(common::Ctl(kHistoryWindow, "chtDaily")).panes.size());
  }
}
BENCHMARK(BM_OpenWindow10000)->Unit(benchmark::kMillisecond);

// The same with the store opened afresh each time (the file's check and version read).
void BM_OpenStoreAndWindow10000(benchmark::State& state) {
  for (auto _ : state) {
    HistoryStore store(TenThousand(), testing::At(kNow));
    common::WindowRegistry registry;
    RegisterHistoryWindows(registry, store);
    common::testing::FakeView view(&registry);
    view.ShowWindow(kHistoryWindow);
  }
}
BENCHMARK(BM_OpenStoreAndWindow10000)->Unit(benchmark::kMillisecond);

// What one choice of the filters reads: the rows, two weeks' totals, the days of the chart
// and its level line. Arg 0: period (0 today … 3 all); arg 1: 0 every kind, 1 one kind.
void BM_QueryPerFilter(benchmark::State& state) {
  HistoryStore store(TenThousand(), testing::At(kNow));
  const Period periods[] = {Period::Today, Period::ThisWeek, Period::ThisMonth, Period::All};
  const Period period = periods[state.range(0)];
  const std::string kind = state.range(1) ? "add20" : "";
  size_t rows = 0;
  for (auto _ : state) {
    const Filter f{kind, PeriodRange(period, kNow)};
    rows = store.Exercises(f).size();
    benchmark::DoNotOptimize(store.TotalsOf({kind, WeekRange(kNow, 0)}));
    benchmark::DoNotOptimize(store.TotalsOf({kind, WeekRange(kNow, 1)}));
    benchmark::DoNotOptimize(store.Days({kind.empty() ? "add20" : kind, f.range}));
    benchmark::DoNotOptimize(store.NewestLevel("add20"));
  }
  state.SetLabel(std::to_string(rows) + " rows");
}
BENCHMARK(BM_QueryPerFilter)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_Notebook10000(benchmark::State& state) {
  HistoryStore store(TenThousand(), testing::At(kNow));
  size_t n = 0;
  for (auto _ : state) n = store.Notebook().size();
  state.SetLabel(std::to_string(n) + " questions");
}
BENCHMARK(BM_Notebook10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
