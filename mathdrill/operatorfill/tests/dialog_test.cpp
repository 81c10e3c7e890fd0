// SPDX-License-Identifier: GPL-3.0-or-later
// The custom operator-fill dialog on FakeView: its start, the two modes, the range checks
// and what it stores and hands over to the main window.
#include "mathdrill/operatorfill/dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "common/testing/fake_view.h"
#include "common/testing/memory_settings.h"
#include "common/testing/scripted_random.h"
#include "mathdrill/operatorfill/tests/test_windows.h"
#include "mathdrill/operatorfill/windows.h"

namespace operatorfill {
namespace {

using common::Ctl;
using common::testing::FakeView;
using common::testing::MemorySettings;
using common::testing::ScriptedRandom;

// The settings keys the dialog can write; CancelStoresNothing checks that each one except the
// preset "jgs" stays unwritten.
const char* const kKeys[] = {"dx", "hb", "sj", "sjs", "jgs", "xms", "run"};

// Members are built in declaration order, so store and random exist before services is built from
// them, and registry exists before view takes its address.
class DialogTest : public ::testing::Test {
 protected:
  DialogTest() : services{store, random}, view(&registry) {
    // Form1 comes from the test design instead of the real drill windows, so the dialog is
    // exercised on its own. Its "zdytime" timer is what the tests read to see whether OK handed
    // over.
    registry.Add("Form1", {testing::TestMainWindowDesign, nullptr});
    RegisterOperatorFillWindows(registry, services);
  }
  // As the main window's 自定义... does: disable itself and show the dialog.
  void Open() {
    view.ShowWindow("Form1");
    view.SetWindowEnabled("Form1", false);
    view.ShowWindow("Dialog");
  }
  Ctl D(const std::string& name) const { return Ctl("Dialog", name); }
  std::string Stored(const std::string& key) const { return store.Suite(key).value_or("<none>"); }

  MemorySettings store;
  ScriptedRandom random;
  mathdrill::Services services;
  common::WindowRegistry registry;
  FakeView view;
};

TEST_F(DialogTest, TheWindowIsAFixedDialogWithoutControlBox) {
  const common::FormDesign d = DialogDesign();
  EXPECT_EQ(d.caption, "巧填运算符对话框");
  EXPECT_EQ(d.frame, common::FrameStyle::Dialog);
  EXPECT_FALSE(d.controlBox);
  EXPECT_FALSE(d.minimizeButton);
  EXPECT_FALSE(d.maximizeButton);
  EXPECT_FALSE(d.showInTaskbar);
  // The captions are read from the shown window, not from the design value d.
  Open();
  struct Caption {
    const char* name;
    const char* text;
    // clang-format off
  } captions[] = {
      {"sxop", "序列方式"}, {"sjop", "随机方式"}, {"sxfr", "序列方式"}, {"dxop", "数字由大到小"},
      {"xdop", "数字由小到大"}, {"sjfr", "随机方式"}, {"sjla", "随机产生的最大数:"}, {"jgla", "等式结果的最大数:"},
      {"Frame3", "组合及项目数"}, {"hbop", "位置相邻的两个数可以组合成一个数"},
      {"bhbop", "位置相邻的两个数不可以组合成一个数"}, {"xmsla", "请输入等式左边的项目总数:"},
      {"CancelButton", "取消"}, {"OKButton", "开始练习"},
  };
  // clang-format on
  for (const Caption& c : captions) EXPECT_EQ(view.Text(D(c.name)), c.text) << c.name;
}

// Every stored value differs from the dialog's defaults. The dialog still opens in sequence mode,
// descending, with no combining and 9/100/5, so it does not read these keys when it opens.
TEST_F(DialogTest, OpensOnItsDefaultsWhateverWasStored) {
  for (auto [key, value] : {std::pair{"sj", "1"}, {"dx", "0"}, {"hb", "1"}, {"sjs", "3"}, {"jgs", "20"}, {"xms", "7"}})
    store.SetSuite(key, value);
  Open();
  EXPECT_EQ(view.Value(D("sxop")), 1);
  EXPECT_EQ(view.Value(D("sjop")), 0);
  EXPECT_EQ(view.Value(D("dxop")), 1);
  EXPECT_EQ(view.Value(D("xdop")), 0);
  EXPECT_EQ(view.Value(D("bhbop")), 1);
  EXPECT_EQ(view.Value(D("hbop")), 0);
  EXPECT_EQ(view.Text(D("sjs")), "9");
  EXPECT_EQ(view.Text(D("jgs")), "100");
  EXPECT_EQ(view.Text(D("xms")), "5");
  EXPECT_TRUE(view.Enabled(D("sxfr")));
  for (const char* name : {"sjfr", "sjs", "jgs", "sjla", "jgla"}) EXPECT_FALSE(view.Enabled(D(name))) << name;
  EXPECT_TRUE(view.WindowVisible("Dialog"));
  EXPECT_FALSE(view.WindowEnabled("Form1"));
}

// Each mode disables the other mode's frame and fields. Usable additionally checks that the field
// can take input, not only that it is enabled.
TEST_F(DialogTest, TheTwoModesEnableTheirOwnFields) {
  Open();
  ASSERT_TRUE(view.Click(D("sjop")));
  for (const char* name : {"sxfr", "dxop", "xdop"}) EXPECT_FALSE(view.Enabled(D(name))) << name;
  for (const char* name : {"sjfr", "sjs", "jgs", "sjla", "jgla"}) EXPECT_TRUE(view.Enabled(D(name))) << name;
  EXPECT_TRUE(view.Usable(D("jgs")));
  ASSERT_TRUE(view.Click(D("sxop")));
  for (const char* name : {"sxfr", "dxop", "xdop"}) EXPECT_TRUE(view.Enabled(D(name))) << name;
  for (const char* name : {"sjfr", "sjs", "jgs", "sjla", "jgla"}) EXPECT_FALSE(view.Enabled(D(name))) << name;
  EXPECT_TRUE(view.Usable(D("xdop")));
}

// One rejected OK press. The fields are what gets typed into sjs, jgs and xms; field, message,
// reset and focus are what the dialog must report, restore and focus afterwards.
struct Rejection {
  const char* name;
  bool randomMode;
  const char *sjs, *jgs, *xms;
  const char* field;  // the field reported and reset
  const char* message;
  const char* reset;
  const char* focus;
};

// The fields are checked in the order sjs, jgs, xms, and only the first failure is reported. With
// sjs "1", jgs "5" and xms "0", only the largest-number message appears. The limits shown: sjs 1
// fails and 9 passes; jgs 9 and 301 fail and 100 passes; xms 2 fails and 5 passes. Sequence mode
// still checks its disabled fields.
TEST_F(DialogTest, OutOfRangeNumbersAreRejectedOneAtATime) {
  const Rejection cases[] = {
      {"largest number 1", true, "1", "100", "5", "sjs", kLargestNumberMessage, "9", "sjs"},
      {"largest number a letter", true, "a", "100", "5", "sjs", kLargestNumberMessage, "9", "sjs"},
      {"largest number empty", true, "", "100", "5", "sjs", kLargestNumberMessage, "9", "sjs"},
      {"only the first failing field", true, "1", "5", "0", "sjs", kLargestNumberMessage, "9", "sjs"},
      {"bound 9", true, "9", "9", "5", "jgs", kResultBoundMessage, "100", "jgs"},
      {"bound 301", true, "9", "301", "5", "jgs", kResultBoundMessage, "100", "jgs"},
      {"bound 9.5", true, "9", "9.5", "5", "jgs", kResultBoundMessage, "100", "jgs"},
      {"bound letters", true, "9", "abc", "5", "jgs", kResultBoundMessage, "100", "jgs"},
      {"terms empty", true, "9", "100", "", "xms", kTermCountMessage, "5", "xms"},
      {"terms 2", false, "9", "100", "2", "xms", kTermCountMessage, "5", "xms"},
      {"terms a letter", false, "9", "100", "x", "xms", kTermCountMessage, "5", "xms"},
      // Typed in random mode, then sequence mode disabled the field: the focus goes to the
      // option that enables it.
      {"disabled largest number", false, "0", "100", "5", "sjs", kLargestNumberMessage, "9", "sjop"},
      {"disabled bound", false, "9", "500", "5", "jgs", kResultBoundMessage, "100", "sjop"},
  };
  // Every case unloads the dialog and clears the recorded boxes first, so the case starts from
  // defaults and Boxes() holds only this press's message.
  for (const Rejection& c : cases) {
    SCOPED_TRACE(c.name);
    view.UnloadWindow("Dialog");
    view.ClearBoxes();
    Open();
    // sjop is clicked first so that sjs and jgs are enabled for typing. Sequence-mode cases then
    // click sxop, which leaves the typed texts in fields that are now disabled.
    view.Click(D("sjop"));
    view.Type(D("sjs"), c.sjs);
    view.Type(D("jgs"), c.jgs);
    view.Type(D("xms"), c.xms);
    if (!c.randomMode) view.Click(D("sxop"));
    // The write count is taken before OK, so the check below proves that a rejected press stores
    // nothing.
    const int writes = store.Writes();
    view.ExpectBox(common::Answer::Ok);
    ASSERT_TRUE(view.Click(D("OKButton")));
    ASSERT_EQ(view.Boxes().size(), 1u);
    EXPECT_EQ(view.LastBox()->text, c.message);
    EXPECT_EQ(view.LastBox()->title, "加减运算符");
    EXPECT_EQ(view.LastBox()->icon, common::Icon::Exclamation);
    EXPECT_EQ(view.LastBox()->buttons, common::Buttons::Ok);
    EXPECT_EQ(view.Text(D(c.field)), c.reset);
    EXPECT_EQ(view.FocusedControl("Dialog"), c.focus);
    EXPECT_EQ(store.Writes(), writes);
    EXPECT_TRUE(view.WindowLoaded("Dialog"));
    EXPECT_FALSE(view.WindowEnabled("Form1"));
    EXPECT_EQ(view.TimerInterval("Form1", "zdytime"), 0);
  }
  // Still usable: the reset values pass.
  ASSERT_TRUE(view.Click(D("OKButton")));
  EXPECT_FALSE(view.WindowLoaded("Dialog"));
}

// In sequence mode jgs is stored as "100" whatever was typed, while sjs keeps its typed "4". A
// bound of 250 passes the check here, whereas 500 is rejected in the case above.
TEST_F(DialogTest, SequenceModeStoresTheBoundAs100) {
  Open();
  view.Click(D("sjop"));
  view.Type(D("jgs"), "250");
  view.Type(D("sjs"), "4");
  view.Click(D("sxop"));
  view.Click(D("xdop"));
  ASSERT_TRUE(view.Click(D("OKButton")));
  const std::pair<const char*, const char*> expected[] = {
      {"dx", "0"}, {"hb", "0"}, {"sj", "0"}, {"sjs", "4"}, {"jgs", "100"}, {"xms", "5"}, {"run", "自定义方式"}};
  for (auto [key, value] : expected) EXPECT_EQ(Stored(key), value) << key;
}

// In random mode "150abc" passes the check and is stored exactly as typed, while "abc" and "9.5"
// alone are rejected.
TEST_F(DialogTest, RandomModeStoresTheTextsAsTyped) {
  Open();
  view.Click(D("sjop"));
  view.Click(D("hbop"));
  view.Type(D("sjs"), "7");
  view.Type(D("jgs"), "150abc");
  view.Type(D("xms"), "9");
  ASSERT_TRUE(view.PressEnter("Dialog"));  // Enter presses 开始练习
  const std::pair<const char*, const char*> expected[] = {
      {"dx", "1"}, {"hb", "1"}, {"sj", "1"}, {"sjs", "7"}, {"jgs", "150abc"}, {"xms", "9"}, {"run", "自定义方式"}};
  for (auto [key, value] : expected) EXPECT_EQ(Stored(key), value) << key;
}

// Full-width digits count as digits in the range checks, for example "３０１" fails as 301. They are
// stored as ASCII, but full-width letters stay as they are: "１５０ａｂｃ" is stored as "150ａｂｃ".
TEST_F(DialogTest, FullWidthDigitsFromAnInputMethodAreReadAsDigits) {
  struct Case {
    const char *sjs, *jgs, *xms;
    const char* message;  // nullptr: accepted and stored with ASCII digits
    const char *storedSjs, *storedJgs, *storedXms;
  } cases[] = {
      {"７", "３０", "６", nullptr, "7", "30", "6"}, {"９", "１５０ａｂｃ", "３", nullptr, "9", "150ａｂｃ", "3"},
      {"１", "３０", "６", kLargestNumberMessage},   {"９", "３０１", "６", kResultBoundMessage},
      {"９", "３０", "２", kTermCountMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sjs) + " " + c.jgs + " " + c.xms);
    // The store is cleared for each case, so the "run" check shows that a rejected case wrote
    // nothing, even after an earlier case was accepted.
    store.backing()->clear();
    Open();
    view.Click(D("sjop"));
    view.Type(D("sjs"), c.sjs);
    view.Type(D("jgs"), c.jgs);
    view.Type(D("xms"), c.xms);
    view.ClearBoxes();
    if (c.message) view.ExpectBox(common::Answer::Ok);
    ASSERT_TRUE(view.Click(D("OKButton")));
    if (c.message) {
      ASSERT_EQ(view.Boxes().size(), 1u);
      EXPECT_EQ(view.LastBox()->text, c.message);
      EXPECT_TRUE(view.WindowLoaded("Dialog"));
      EXPECT_EQ(Stored("run"), "<none>");
      // Cancel closes the dialog that stayed open after the rejection, so the next Open starts
      // fresh.
      view.Click(D("CancelButton"));
      continue;
    }
    EXPECT_TRUE(view.Boxes().empty());
    EXPECT_FALSE(view.WindowLoaded("Dialog"));
    EXPECT_EQ(Stored("sjs"), c.storedSjs);
    EXPECT_EQ(Stored("jgs"), c.storedJgs);
    EXPECT_EQ(Stored("xms"), c.storedXms);
  }
}

// The defaults pass the checks. OK closes the dialog, gives Form1 back, stores "run" and arms
// zdytime at 100 ms; the exercise itself starts only when that timer fires.
TEST_F(DialogTest, OkHandsOverThroughTheTimer) {
  Open();
  ASSERT_TRUE(view.Click(D("OKButton")));
  EXPECT_FALSE(view.WindowLoaded("Dialog"));
  EXPECT_TRUE(view.WindowEnabled("Form1"));
  EXPECT_EQ(view.TimerInterval("Form1", "zdytime"), 100);
  EXPECT_EQ(Stored("run"), "自定义方式");
}

// Esc acts like 取消. The preset jgs "77" survives the typed "200", no write happens at all and the
// timer stays unarmed.
TEST_F(DialogTest, CancelStoresNothing) {
  store.SetSuite("jgs", "77");
  Open();
  view.Click(D("sjop"));
  view.Type(D("jgs"), "200");
  const int writes = store.Writes();
  ASSERT_TRUE(view.PressEscape("Dialog"));  // Esc presses 取消
  EXPECT_FALSE(view.WindowLoaded("Dialog"));
  EXPECT_TRUE(view.WindowEnabled("Form1"));
  EXPECT_EQ(store.Writes(), writes);
  EXPECT_EQ(Stored("jgs"), "77");
  for (const char* key : kKeys) {
    if (std::string(key) == "jgs") continue;
    EXPECT_EQ(Stored(key), "<none>") << key;
  }
  EXPECT_EQ(view.TimerInterval("Form1", "zdytime"), 0);
}

// Closing through the frame behaves like Cancel: Form1 is enabled again and the store receives no
// write.
TEST_F(DialogTest, ClosingThroughTheFrameGivesTheMainWindowBack) {
  Open();
  ASSERT_TRUE(view.CloseByFrame("Dialog"));
  EXPECT_FALSE(view.WindowLoaded("Dialog"));
  EXPECT_TRUE(view.WindowEnabled("Form1"));
  EXPECT_EQ(store.Writes(), 0);
}

}  // namespace
}  // namespace operatorfill
