// Opening 练习记录 on the Qt binding over 10,000 exercises until the table and the chart are
// drawn (offscreen). Run by hand: QT_QPA_PLATFORM=offscreen build/mathdrill/history/tests/history_qt_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include "common/qt/app.h"
#include "common/qt/charts/chart_control.h"
#include "common/qt/qt_view.h"
#include "common/testing/temp_folder.h"
#include "mathdrill/history/history_form.h"
#include "mathdrill/history/tests/history_fixture.h"

namespace {

using namespace history;

// Each timed round shows the history window over 10,000 exercises generated across 365 days and
// grabs it, so the time covers building the table, totals and chart and painting them; unloading
// the window is kept out of the time.
void BM_QtOpenWindow10000(benchmark::State& state) {
  const LocalTime now{2024, 3, 29, 19, 30, 0};
  common::testing::TempFolder folder("history_qt_bench");
  HistoryStore store(folder.File(kHistoryFileName), testing::At(now));
  testing::Generate(store, now, 365, 10000);
  common::WindowRegistry registry;
  RegisterHistoryWindows(registry, store);
  common::qt::QtView view(registry, "晨晖系列学习软件");
  for (auto _ : state) {
    view.ShowWindow(kHistoryWindow);
    QWidget* window = view.Widget(kHistoryWindow);
    // grab() renders the widget into a pixmap, which forces layout and painting; DoNotOptimize
    // keeps the result from being dropped.
    benchmark::DoNotOptimize(window->grab());   // laid out and painted
    state.PauseTiming();
    view.UnloadWindow(kHistoryWindow);
    // With the timer paused, the events queued by unloading run here rather than inside the next
    // timed round.
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_QtOpenWindow10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // QApplication takes argc by reference and removes the Qt options it knows, so it comes before
  // benchmark::Initialize, which then parses what is left.
  QApplication app(argc, argv);
  common::qt::PrepareApplication();
  common::qt::EnableCharts();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
