// SPDX-License-Identifier: GPL-3.0-or-later
// The windows of mathdrill together, as the program registers them: the start-up chain from
// the splash through the tips to the main window, and the main window's commands that open
// the life puzzles, the tips and About.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "common/paths.h"
#include "common/testing/fake_view.h"
#include "common/testing/memory_settings.h"
#include "common/testing/scripted_random.h"
#include "common/testing/temp_folder.h"
#include "mathdrill/drill/drill_windows.h"
#include "mathdrill/drill/form1_design.h"
#include "mathdrill/lifepuzzles/life_puzzle_window.h"
#include "mathdrill/splash/splash.h"
#include "mathdrill/tips/about_window.h"
#include "mathdrill/tips/tip_window.h"
#include "mathdrill/tips/tips_windows.h"

namespace splash {
namespace {

using common::Ctl;
using common::testing::FakeView;

// Registers every window the program registers, over an in-memory settings store and scripted
// random numbers, then drives them through a FakeView.
class Program : public ::testing::Test {
 protected:
  void SetUp() override {
    random_.AllowExhaust();
    drill::RegisterDrillWindows(registry_, services_);
    RegisterSplashWindow(registry_, services_);
    lifepuzzles::RegisterLifePuzzleWindows(registry_, services_);
    tips::RegisterTipsWindows(registry_, services_);
    // The view is made only after every window is registered. TearDown destroys it before the
    // store and registry it was given.
    view_.emplace(&registry_);
  }
  void TearDown() override { view_.reset(); }
  // The splash and the windows that its start timer brings up behind it.
  void Start() {
    view_->ShowWindow(kSplashWindow);
    // The start timer is fired by hand here; the windows behind the splash come up only when it
    // fires.
    view_->FireTimer(kSplashWindow, kStartTimer);
  }

  common::testing::TempProgramFolder folder_{"splash_program"};
  common::testing::MemorySettings store_;
  common::testing::ScriptedRandom random_;
  // Declared after store_ and random_, which it takes, so it is built after them.
  mathdrill::Services services_{store_, random_};
  common::WindowRegistry registry_;
  std::optional<FakeView> view_;
};

// With no tips setting stored, the tips window is chosen. The main window is loaded but stays
// hidden until the tips' OK is clicked.
TEST_F(Program, StartsWithTheSplashOverTheTipsWhoseOkShowsTheMainWindow) {
  Start();
  EXPECT_TRUE(view_->WindowLoaded(drill::kForm1));
  EXPECT_FALSE(view_->WindowVisible(drill::kForm1));
  EXPECT_TRUE(view_->WindowVisible(tips::kTipWindow));
  EXPECT_TRUE(store_.Suite("userln").has_value());
  // Timer1 closing the splash leaves the tips window alone.
  EXPECT_TRUE(view_->FireTimer(kSplashWindow, "Timer1"));
  EXPECT_FALSE(view_->WindowLoaded(kSplashWindow));
  view_->Click(Ctl(tips::kTipWindow, "cmdOK"));
  EXPECT_TRUE(view_->WindowVisible(drill::kForm1));
}

TEST_F(Program, TheLifePuzzlesReplaceTheMainWindowWhichComesBackInItsStartupState) {
  // Tips are turned off so Start leaves the main window visible.
  store_.SetSuite(tips::kShowTipsAtStartupKey, "0");
  Start();
  ASSERT_TRUE(view_->WindowVisible(drill::kForm1));
  const std::string startKind = view_->PanelText(drill::kForm1, drill::kStatusBar, drill::panel::kKind);
  // One round uses the menu command and the other the toolbar button. The kind panel is changed
  // first so the test can see it restored.
  for (bool menu : {true, false}) {
    view_->SetPanelText(drill::kForm1, drill::kStatusBar, drill::panel::kKind, "乘法");
    if (menu)
      view_->ClickMenu(drill::kForm1, "yyxx");
    else
      view_->ClickToolbar(drill::kForm1, drill::kToolbar, "qxworks");
    // The main window is unloaded, not hidden, so on return it comes back in its start-up state.
    EXPECT_FALSE(view_->WindowLoaded(drill::kForm1));
    ASSERT_TRUE(view_->WindowVisible(lifepuzzles::kWindowName));
    view_->PressWindowKey(lifepuzzles::kWindowName, 27, 27);  // no data files here: still leaves
    EXPECT_FALSE(view_->WindowLoaded(lifepuzzles::kWindowName));
    ASSERT_TRUE(view_->WindowVisible(drill::kForm1));
    EXPECT_EQ(view_->PanelText(drill::kForm1, drill::kStatusBar, drill::panel::kKind), startKind);
  }
}

TEST_F(Program, TheHelpCommandsOpenTheTipsAndOneAboutWindow) {
  store_.SetSuite(tips::kShowTipsAtStartupKey, "0");
  Start();
  view_->ClickMenu(drill::kForm1, "zzts");
  EXPECT_TRUE(view_->WindowVisible(tips::kTipWindow));
  // Enter closes and unloads the tips window.
  view_->PressEnter(tips::kTipWindow);
  EXPECT_FALSE(view_->WindowLoaded(tips::kTipWindow));

  // The menu and the toolbar help commands share one About window. The same AboutForm is kept and
  // brought to the front.
  view_->ClickMenu(drill::kForm1, "gy");
  auto* about = view_->Logic<tips::AboutForm>(tips::kAboutWindow);
  ASSERT_NE(about, nullptr);
  view_->ClickToolbar(drill::kForm1, drill::kToolbar, "help");
  EXPECT_EQ(view_->Logic<tips::AboutForm>(tips::kAboutWindow), about);
  EXPECT_EQ(view_->ShownOrder().back(), tips::kAboutWindow);
  view_->PressEscape(tips::kAboutWindow);
  EXPECT_FALSE(view_->WindowLoaded(tips::kAboutWindow));
  EXPECT_FALSE(view_->WindowLoaded(tips::kTipWindow));
  EXPECT_TRUE(view_->WindowVisible(drill::kForm1));
}

}  // namespace
}  // namespace splash
