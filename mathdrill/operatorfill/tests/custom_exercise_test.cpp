// SPDX-License-Identifier: GPL-3.0-or-later
// A custom operator-fill exercise from the menu to the judged puzzle, with the real main
// window and the real dialog on FakeView.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/paths.h"
#include "common/testing/fake_view.h"
#include "common/testing/memory_settings.h"
#include "common/testing/scripted_random.h"
#include "common/testing/temp_folder.h"
#include "mathdrill/drill/drill_windows.h"
#include "mathdrill/operatorfill/windows.h"

namespace operatorfill {
namespace {

using common::Ctl;
using common::testing::FakeView;
using common::testing::MemorySettings;
using common::testing::ScriptedRandom;

class CustomExerciseTest : public ::testing::Test {
 protected:
  CustomExerciseTest() : services{store, random}, view(&registry) {
    random.AllowExhaust();  // draws of 0: the smallest numbers and "+" in every gap
    drill::RegisterDrillWindows(registry, services);
    RegisterOperatorFillWindows(registry, services);
    view.ShowWindow("Form1");
  }
  ~CustomExerciseTest() override { view.UnloadWindow("Form1"); }
  Ctl F(const std::string& name, int index = -1) const { return Ctl("Form1", name, index); }
  Ctl D(const std::string& name) const { return Ctl("Dialog", name); }

  // The exercise writes its wrong-answer log into the program folder.
  common::testing::TempProgramFolder folder_{"operatorfill_exercise"};
  MemorySettings store;
  ScriptedRandom random;
  mathdrill::Services services;
  common::WindowRegistry registry;
  FakeView view;
};

TEST_F(CustomExerciseTest, TheDialogsSettingsReachThePuzzleThroughTheTimer) {
  ASSERT_TRUE(view.ClickMenu("Form1", "tjjzdy"));
  ASSERT_TRUE(view.WindowVisible("Dialog"));
  EXPECT_FALSE(view.WindowEnabled("Form1"));
  view.Click(D("sjop"));
  view.Click(D("hbop"));
  view.Type(D("sjs"), "3");
  view.Type(D("jgs"), "20");
  view.Type(D("xms"), "7");
  ASSERT_TRUE(view.Click(D("OKButton")));
  EXPECT_FALSE(view.WindowLoaded("Dialog"));
  EXPECT_TRUE(view.WindowEnabled("Form1"));
  EXPECT_TRUE(view.Boxes().empty());  // nothing is asked while the dialog closes

  // About 100 ms later: the announcement for 自定义方式, then the first puzzle.
  view.ExpectBox(common::Answer::Ok);
  ASSERT_TRUE(view.FireTimer("Form1", "zdytime"));
  ASSERT_EQ(view.Boxes().size(), 1u);
  EXPECT_EQ(view.LastBox()->text, "请准备好,马上开始进行自定义方式练习!");
  EXPECT_EQ(view.LastBox()->title, "自定义方式练习");
  EXPECT_EQ(view.PanelText("Form1", "ztl", 1), "自定义方式");
  EXPECT_EQ(store.Suite("run").value_or("<none>"), "");
  EXPECT_EQ(view.TimerInterval("Form1", "zdytime"), 0);

  // Seven random numbers up to 3 (all 1 with draws of 0), combining allowed.
  EXPECT_EQ(view.Text(F("tjjlb")), "1 1 1 1 1 1 1=7");
  EXPECT_FALSE(view.Visible(F("Text2")));
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(view.Visible(F("tjjtx", k)), k < 6) << k;
    EXPECT_EQ(view.Text(F("tjjtx", k)), k < 6 ? "" : "+") << k;
  }
  EXPECT_EQ(view.FocusedControl("Form1"), "tjjtx(0)");

  // The pupil fills every gap with "+" from the keypad and clicks the next-question area:
  // right.
  for (int k = 0; k < 6; ++k) view.SetText(F("tjjtx", k), "+");
  view.PressKey(F("tjjtx", 5), common::keys::kNumpadPlus, '+');
  ASSERT_TRUE(view.Click(F("nextct")));
  EXPECT_EQ(view.Text(F("zws")), "√1+×0=★1");
  // The next puzzle counts as wrong when its answer is shown and Enter pressed untouched.
  ASSERT_TRUE(view.Click(F("xsdan")));
  EXPECT_EQ(view.ForeColour(F("tjjtx", 0)), common::kGreen);
  view.PressKey(F("tjjtx", 0), common::keys::kEnter, 13);
  EXPECT_EQ(view.Text(F("zws")), "√1+×1=★2");
}

}  // namespace
}  // namespace operatorfill
