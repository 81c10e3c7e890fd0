// SPDX-License-Identifier: GPL-3.0-or-later
// A name the window does not declare stops a debug build at the call that uses it, so that a
// typo in a window's logic cannot pass as a control that silently does nothing; a release
// build only warns. (FakeView fails the test in every build; see fake_view_test.)
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <utility>

#include "common/qt/qt_view.h"

namespace {

using namespace common;

// Loads a window with the label "bds" and hands `use` the view and a misspelt name of it.
void UseAControlThatIsNotThere(const std::function<void(View&, const Ctl&)>& use) {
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
  view.SetText(Ctl("Form1", "bds"), "7+8=");  // declared: fine
  use(view, Ctl("Form1", "bsd"));             // a typo
}

void SetTextOfAControlThatIsNotThere() {
  UseAControlThatIsNotThere([](View& view, const Ctl& c) { view.SetText(c, "7+8="); });
}

// Every property of a control, read or written, finds the control by its name first.
const std::pair<const char*, std::function<void(View&, const Ctl&)>> kUses[] = {
    {"Text", [](View& v, const Ctl& c) { (void)v.Text(c); }},
    {"SetEnabled", [](View& v, const Ctl& c) { v.SetEnabled(c, false); }},
    {"Enabled", [](View& v, const Ctl& c) { (void)v.Enabled(c); }},
    {"SetForeColour", [](View& v, const Ctl& c) { v.SetForeColour(c, kRed); }},
    {"BackColour", [](View& v, const Ctl& c) { (void)v.BackColour(c); }},
    {"SetFont",
     [](View& v, const Ctl& c) {
       v.SetFont(c, Font{"黑体", 20, true});
     }},
    {"GetFont", [](View& v, const Ctl& c) { (void)v.GetFont(c); }},
    {"SetPicture", [](View& v, const Ctl& c) { v.SetPicture(c, "tree.png"); }},
    {"Picture", [](View& v, const Ctl& c) { (void)v.Picture(c); }},
    {"SetBorderStyle", [](View& v, const Ctl& c) { v.SetBorderStyle(c, 1); }},
    {"BorderStyle", [](View& v, const Ctl& c) { (void)v.BorderStyle(c); }},
};

TEST(QtViewDeathTest, AnUnknownControlNameStopsADebugBuild) {
#ifdef QT_NO_DEBUG
  GTEST_SKIP() << "a release build warns and goes on";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(SetTextOfAControlThatIsNotThere(), "window Form1 has no control bsd");
#endif
}

TEST(QtViewDeathTest, EveryPropertyOfAnUnknownControlStopsADebugBuild) {
#ifdef QT_NO_DEBUG
  GTEST_SKIP() << "a release build warns and goes on";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const auto& [what, use] : kUses) {
    SCOPED_TRACE(what);
    EXPECT_DEATH(UseAControlThatIsNotThere(use), "window Form1 has no control bsd");
  }
#endif
}

}  // namespace
