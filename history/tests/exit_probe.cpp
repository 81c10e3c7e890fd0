// SPDX-License-Identifier: GPL-3.0-or-later
// A program on the Qt binding that records into a history and ends as mathdrill and 24 do,
// for history_exit_test:
//   history_exit_probe FILE end|close [BUSY_TIMEOUT_MS]
// Its window records one exercise when it loads; then the program ends through an exit
// command (end) or the window's close box (close). Every message box is answered at once,
// its text printed on a line of its own.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/qt/app.h"
#include "history/record_notices.h"
#include "history/store.h"
#include "history/tests/history_fixture.h"

namespace {

constexpr const char* kWindow = "Form1";

struct Recorder : common::FormLogic {
  Recorder(common::View& view, history::HistoryStore& store, bool byCloseBox)
      : view_(view), store_(store), byCloseBox_(byCloseBox) {}
  void OnLoad() override {
    store_.RecordExercise(history::testing::Exercise("2024-03-06 10:00:00", "add20", 5, 4, 60));
    view_.SetTimer(kWindow, "tmrEnd", 50);
  }
  void OnTimer(const std::string&) override {
    view_.SetTimer(kWindow, "tmrEnd", 0);
    if (!byCloseBox_) return view_.EndProgram();
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible()) w->close();
    }
  }
  common::View& view_;
  history::HistoryStore& store_;
  bool byCloseBox_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  QApplication app(argc, argv);
  const bool byCloseBox = std::strcmp(argv[2], "close") == 0;
  history::HistoryStore store(argv[1],
                              history::testing::At({2024, 3, 6, 15, 0, 0}, argc > 3 ? std::atoi(argv[3]) : 1500));
  common::WindowRegistry registry;
  registry.Add(kWindow, {[] {
                           common::FormDesign d;
                           d.name = kWindow;
                           d.caption = "小树苗数学";
                           d.controls.push_back(common::MakeControl("tmrEnd", common::ControlKind::Timer, {}));
                           return d;
                         },
                         [&store, byCloseBox](common::View& view) -> std::unique_ptr<common::FormLogic> {
                           return std::make_unique<Recorder>(view, store, byCloseBox);
                         }});
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      std::printf("%s\n", box->text().toUtf8().constData());
      std::fflush(stdout);
      box->accept();
    }
  });
  answer.start(20);
  return common::qt::RunProgram(registry, "晨晖系列学习软件", kWindow,
                                [&store](common::View& view) { history::CloseHistory(view, store); });
}
