// Opens the 练习记录 window over a month of generated history in a temporary folder, for
// looking at the window (and taking screenshots) without practising for a month first.
// A developer's tool: built beside the tests, never part of the program folder.
#include <QApplication>
#include <QTemporaryDir>

#include "common/qt/app.h"
#include "common/qt/charts/chart_control.h"
#include "common/qt/qt_view.h"
#include "common/qt/support.h"
#include "mathdrill/history/history_form.h"
#include "mathdrill/history/tests/history_fixture.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  common::qt::PrepareApplication();
  QApplication::setQuitOnLastWindowClosed(true);
  common::qt::EnableCharts();
  QTemporaryDir folder;
  const history::LocalTime now = history::LocalNow();
  history::HistoryStore store(common::qt::S(folder.filePath("history.sqlite")), history::testing::At(now));
  history::testing::Generate(store, now, 30, argc > 1 ? std::atoi(argv[1]) : 150);
  common::WindowRegistry registry;
  history::RegisterHistoryWindows(registry, store);
  return common::qt::RunProgram(registry, "晨晖系列学习软件", history::kHistoryWindow);
}
