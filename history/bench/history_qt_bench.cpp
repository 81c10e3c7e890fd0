// SPDX-License-Identifier: GPL-3.0-or-later
// Opening 练习记录 on the Qt binding over 10,000 exercises until the table and the chart are
// drawn (offscreen). Run by hand: QT_QPA_PLATFORM=offscreen build/history/history_qt_bench
//
// The first opening in a program also loads the chart module (Qt Charts and the GL
// libraries behind it); BM_QtFirstOpen10000 measures that once, before any other opening,
// and BM_QtOpenWindow10000 every opening after it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include "common/paths.h"
#include "common/qt/app.h"
#include "common/qt/qt_view.h"
#include "common/testing/temp_folder.h"
#include "history/history_form.h"
#include "history/tests/history_fixture.h"

namespace {

using namespace history;

const LocalTime kNow{2024, 3, 29, 19, 30, 0};

// A history of 10,000 exercises over a year, made once per run.
const std::string& TenThousand() { return testing::TenThousandExercises(kNow); }

// Shows the window until it is laid out and painted, and unloads it untimed.
void OpenWindow(benchmark::State& state, common::qt::QtView& view) {
  view.ShowWindow(kHistoryWindow);
  QWidget* window = view.Widget(kHistoryWindow);
  benchmark::DoNotOptimize(window->grab());
  state.PauseTiming();
  view.UnloadWindow(kHistoryWindow);
  QApplication::processEvents();
  state.ResumeTiming();
}

// The program's first opening: the store opened afresh and the chart module loaded.
void BM_QtFirstOpen10000(benchmark::State& state) {
  const std::string& path = TenThousand();
  for (auto _ : state) {
    HistoryStore store(path, testing::At(kNow));
    common::WindowRegistry registry;
    RegisterHistoryWindows(registry, store);
    common::qt::QtView view(registry, "晨晖系列学习软件");
    OpenWindow(state, view);
  }
}
BENCHMARK(BM_QtFirstOpen10000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_QtOpenWindow10000(benchmark::State& state) {
  HistoryStore store(TenThousand(), testing::At(kNow));
  common::WindowRegistry registry;
  RegisterHistoryWindows(registry, store);
  common::qt::QtView view(registry, "晨晖系列学习软件");
  for (auto _ : state) OpenWindow(state, view);
}
BENCHMARK(BM_QtOpenWindow10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  common::qt::PrepareApplication();
  // The chart module of the build's program folder, loaded at the first opening as in the
  // program.
  common::SetProgramFolderForTesting(SUITE_PROGRAM_DIR);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
