// SPDX-License-Identifier: GPL-3.0-or-later
// The start of a program on the Qt binding: its first window on screen before anything that
// its load put off by timer, the fonts of the suite, and pictures read once.
#include "common/qt/app.h"

#include <QApplication>
#include <QEvent>
#include <QtTest/QtTest>

#include "common/qt/qt_view.h"
#include "common/qt/support.h"

using namespace common;
using common::qt::QtView;

namespace {

// A window whose load starts a short timer, as the splash does for the windows behind it.
struct PutsOff : FormLogic {
  explicit PutsOff(View& view) : view_(view) {}
  void OnLoad() override { view_.SetTimer("Form1", "later", 1); }
  void OnTimer(const std::string& timer) override {
    if (timer != "later") return;
    view_.SetTimer("Form1", "later", 0);
    ++fired;
  }
  View& view_;
  int fired = 0;
};

// Notes whether the timer had fired by the window's first paint.
struct PaintWatch : QObject {
  const PutsOff* logic = nullptr;
  int paints = 0;
  int firedAtFirstPaint = -1;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint && paints++ == 0) firedAtFirstPaint = logic ? logic->fired : -1;
    return false;
  }
};

}  // namespace

class AppTest : public QObject {
  Q_OBJECT
 private slots:
  void theFirstWindowIsPaintedBeforeWhatItsLoadPutOff() {
    WindowRegistry registry;
    PutsOff* logic = nullptr;
    registry.Add("Form1",
                 {[] {
                    FormDesign d;
                    d.name = "Form1";
                    d.caption = "晨晖系列学习软件";
                    d.controls.push_back(MakeControl("lbl", ControlKind::Label, {10, 10, 200, 30}, "小树苗数学"));
                    d.controls.push_back(MakeControl("later", ControlKind::Timer, {}));
                    return d;
                  },
                  [&logic](View& view) {
                    auto l = std::make_unique<PutsOff>(view);
                    logic = l.get();
                    return l;
                  }});
    QtView view(registry, "晨晖系列学习软件");
    view.LoadWindow("Form1");
    PaintWatch watch;
    watch.logic = logic;
    view.Widget("Form1")->installEventFilter(&watch);
    qt::ShowFirstWindow(view, "Form1");
    QVERIFY(view.Widget("Form1")->windowHandle()->isExposed());
    QVERIFY(watch.paints > 0);
    QCOMPARE(watch.firedAtFirstPaint, 0);
    QCOMPARE(logic->fired, 0);
    QTRY_COMPARE(logic->fired, 1);
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  common::qt::PrepareApplication();
  AppTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "app_test.moc"
