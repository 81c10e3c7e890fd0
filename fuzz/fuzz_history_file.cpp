// SPDX-License-Identifier: GPL-3.0-or-later
// The history file as a damaged disk, a hand with an SQLite tool or a newer program may
// leave it (garbage, missing or renamed tables, rows of any values and types, overwritten
// bytes): the store opens it or sets it aside, records into it, answers every query, and the
// 练习记录 window, its chart and tables, the exports and the clearing work from what it reads.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <filesystem>

#include "fuzz/fuzz_history.h"
#include "fuzz/fuzz_support.h"
#include "history/commands.h"
#include "history/csv.h"
#include "history/history_form.h"
#include "history/kinds.h"
#include "history/report.h"
#include "history/store.h"

namespace {

using namespace history;

constexpr const char* kQuestions[] = {"7+8=", "12-5=", "3×4=", "3□4□5=2", "", "😀", "a,b\"c\r\n"};
constexpr Period kPeriods[] = {Period::Today, Period::ThisWeek, Period::ThisMonth, Period::All};

// An exercise as the main window records it: figures within what a drill can reach.
FinishedExercise AnyExercise(FuzzedDataProvider& data) {
  const auto& kinds = Kinds();
  FinishedExercise e;
  e.kind = data.ConsumeBool() ? kinds[data.ConsumeIntegralInRange<size_t>(0, kinds.size() - 1)].id : "newer_kind";
  e.countMode = data.ConsumeBool();
  e.target = data.ConsumeIntegralInRange(1, 300);
  e.ending = static_cast<Ending>(data.ConsumeIntegralInRange(0, 3));
  e.answered = data.ConsumeIntegralInRange(0, 300);
  e.right = data.ConsumeIntegralInRange(0, e.answered);
  e.elapsedSeconds = data.ConsumeIntegralInRange(0, 18000);
  e.level = data.ConsumeIntegralInRange(1, 10);
  e.minimumSpeed = data.ConsumeIntegralInRange(0, 60);
  e.passed = data.ConsumeBool();
  const int answers = data.ConsumeIntegralInRange(0, 6);
  for (int i = 0; i < answers; ++i) {
    e.answers.push_back({data.PickValueInArray(kQuestions), fuzz::PupilText(data, 2), "15", data.ConsumeBool()});
  }
  return e;
}

// The queries of a period and a kind the input chooses, and what the window and the
// exports make of them.
void ReadEverything(FuzzedDataProvider& data, HistoryStore& store, const LocalTime& now) {
  std::vector<std::string> kinds = store.KindsPresent();
  kinds.insert(kinds.begin(), "");
  const std::string kind = kinds[data.ConsumeIntegralInRange<size_t>(0, kinds.size() - 1)];
  const Period period = data.PickValueInArray(kPeriods);
  const Filter filter{kind, PeriodRange(period, now)};
  const std::vector<ExerciseRow> rows = store.Exercises(filter);
  (void)TableRowsOf(rows);
  (void)CsvText(ExerciseSheet(rows));
  GroupedTotals totals;
  AddKindTotals(totals, kind, store.TotalsOf({kind, WeekRange(now, data.ConsumeIntegralInRange(0, 1))}));
  (void)TotalsText("本周合计", totals);
  const std::vector<DayFigures> days = store.Days(filter);
  if (const auto span = SpanOf(period, now, days)) {
    (void)DailyChart(KindLabel(kind), days, *span, DayLevels(rows));
  }
  (void)CsvText(WrongAnswerSheet(store.WrongAnswers()));
  (void)store.Notebook();
  (void)store.ChangeCount();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::AbortOnTestFailure();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  fuzz::FreshProgramFolder();
  const std::string folder = fuzz::ScratchFolder() + "/history";
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder);
  const std::string path = HistoryFile(folder);
  const LocalTime now = fuzz::FuzzNow(data);
  fuzz::WriteFuzzHistoryFile(data, path, now);
  HistoryStore::Options options;
  options.clock = [now] { return now; };
  options.busyTimeoutMs = 20;
  HistoryStore store(path, options);

  if (data.ConsumeBool()) ReadEverything(data, store, now);
  const int records = data.ConsumeIntegralInRange(0, 3);
  for (int i = 0; i < records; ++i) {
    if (data.ConsumeBool()) {
      store.RecordExercise(AnyExercise(data));
    } else {
      TimedGame game{"", data.ConsumeIntegralInRange(0, 200), data.ConsumeIntegralInRange(0, 200),
                     data.ConsumeIntegralInRange(0, 200), data.ConsumeIntegralInRange(1, 3600)};
      if (data.ConsumeBool()) game.quitAfterSeconds = data.ConsumeIntegralInRange(-10, 4000);
      store.RecordGame24(game);
    }
  }
  ReadEverything(data, store, now);
  (void)store.TakeNotice();

  // The window on what was read, then the 记录 menu's commands.
  common::WindowRegistry registry;
  RegisterHistoryWindows(registry, store);
  fuzz::FuzzView view(registry, "晨晖系列学习软件", data);
  view.ShowWindow(kHistoryWindow);
  view.Run(12);
  if (data.ConsumeBool()) ExportRecords(view, store);
  if (data.ConsumeBool() && store.ClearAll() && !store.Exercises({}).empty()) std::abort();
  // The program's end: with nothing waiting for the file, nothing is lost.
  const int waiting = store.PendingCount();
  if (!store.Close().empty() && waiting == 0) std::abort();
  return 0;
}
