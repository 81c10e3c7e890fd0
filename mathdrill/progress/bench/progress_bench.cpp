// SPDX-License-Identifier: GPL-3.0-or-later
// How long the 掌握情况 window takes to its first view over a school year of answers (300 days
// of 100): its logic on FakeView, and on the Qt binding until every control of the window has
// painted once (offscreen, with the chart module of the build's program folder). Run by hand,
// in a Release build:
//   build/mathdrill/progress/progress_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <chrono>
#include <vector>

#include "common/paths.h"
#include "common/qt/charts/chart_module.h"
#include "common/qt/data_controls.h"
#include "common/qt/qt_view.h"
#include "common/qt/support.h"
#include "common/random.h"
#include "common/testing/fake_view.h"
#include "mastery/bench/school_year.h"
#include "mathdrill/progress/mastery_window.h"
#include "mathdrill/progress/progress_windows.h"

namespace {

using namespace mastery;
using namespace std::chrono_literals;

constexpr int kPerDay = 100;

const std::vector<Attempt>& SchoolYear() {
  static const std::vector<Attempt> attempts = bench::SchoolYear(kPerDay);
  return attempts;
}

progress::Sources YearSources() {
  progress::Sources s;
  s.attempts = [] { return SchoolYear(); };
  s.thresholdMillis = [] { return kDefaultThresholdMillis; };
  s.pupilName = [] { return std::string("小明"); };
  s.notebook = [] { return std::vector<progress::NotebookItem>{}; };
  s.today = [] { return bench::kFirstSchoolDay + std::chrono::days{bench::kSchoolDays - 1}; };
  return s;
}

void BM_MasteryWindowLogic(benchmark::State& state) {
  common::WindowRegistry registry;
  progress::RegisterProgressWindows(registry, YearSources());
  SchoolYear();
  for (auto _ : state) {
    common::testing::FakeView view(&registry);
    view.ShowWindow(progress::kMasteryWindow);
    benchmark::DoNotOptimize(view.GetCellGrid(common::Ctl(progress::kMasteryWindow, "grdFacts")).cells.size());
  }
  state.SetLabel("30,000 answers, FakeView");
}
BENCHMARK(BM_MasteryWindowLogic)->Unit(benchmark::kMillisecond);

// From the command to the window painted: built, its logic run, every widget painted once.
void BM_MasteryWindowPainted(benchmark::State& state) {
  common::WindowRegistry registry;
  progress::RegisterProgressWindows(registry, YearSources());
  SchoolYear();
  common::qt::QtView view(registry, "小树苗数学");
  for (auto _ : state) {
    view.ShowWindow(progress::kMasteryWindow);
    QWidget* window = view.Widget(progress::kMasteryWindow);
    benchmark::DoNotOptimize(window->grab().width());
    state.PauseTiming();
    view.UnloadWindow(progress::kMasteryWindow);
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.SetLabel("30,000 answers, Qt offscreen, painted");
}
BENCHMARK(BM_MasteryWindowPainted)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  common::qt::InstallFontSubstitutions();
  common::qt::SetChartModule(common::JoinPath(SUITE_PROGRAM_DIR, common::qt::kChartModuleFileName));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
