// A name the window does not declare stops a debug build at the call that uses it, so that a
// typo in a window's logic cannot pass as a control that silently does nothing; a release
// build only warns. (FakeView fails the test in every build; see fake_view_test.)
#include <gtest/gtest.h>

#include <QApplication>

#include "common/qt/qt_view.h"

namespace {

using namespace common;

void SetTextOfAControlThatIsNotThere() {
  int argc = 1;
  char name[] = "unknown_name_test";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  WindowRegistry registry;
  registry.Add("Form1", {[] {
                           FormDesign d;
                           d.name = "Form1";
                           d.controls.push_back(MakeControl("bds", ControlKind::Label, {0, 0, 100, 30}));
                           return d;
                         },
                         nullptr});
  qt::QtView view(registry, "晨晖系列学习软件");
  view.ShowWindow("Form1");
  view.SetText(Ctl("Form1", "bds"), "7+8=");   // declared: fine
  view.SetText(Ctl("Form1", "bsd"), "7+8=");   // a typo
}

TEST(QtViewDeathTest, AnUnknownControlNameStopsADebugBuild) {
#ifdef QT_NO_DEBUG
  GTEST_SKIP() << "a release build warns and goes on";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(SetTextOfAControlThatIsNotThere(), "window Form1 has no control bsd");
#endif
}

}  // namespace
