// SPDX-License-Identifier: GPL-3.0-or-later
// What every implementation of common::View does alike: one suite of scenarios that runs on
// FakeView (common/tests/fake_view_test.cpp) and on the Qt binding
// (common/qt/tests/qt_view_contract_test.cpp), so that the double the logic tests rest on
// cannot drift from the screen.
//
// Each implementation gives the suite a harness type:
//   void Open(const WindowRegistry& registry);   // a view of the registry's windows
//   View& view();
//   void Click(const Ctl& c);                    // the pupil clicks a control
//   void ClickMenu(const std::string& window, const std::string& item);
//   void PressKey(const Ctl& c, int keyCode);    // a key stroke on a control (13 Enter, 27 Esc)
//   void GiveTimeToFire(const std::string& window, const std::string& timer);   // a running one fires
//   void DropFiles(const std::string& window, const std::vector<std::string>& paths);  // from a file manager
// and instantiates the suite:
//   INSTANTIATE_TYPED_TEST_SUITE_P(Fake, ViewContract, FakeHarness);
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/form_design.h"
#include "common/view.h"

namespace common::testing {

// The window of the scenarios, with one control of each kind they address.
inline FormDesign ContractWindow() {
  FormDesign d;
  d.name = "Form1";
  d.caption = "测试窗口";
  d.width = 320;
  d.height = 240;
  d.defaultButton = "ok";
  d.cancelButton = "cancel";
  d.acceptsFiles = true;
  auto add = [&d](const char* name, ControlKind kind, Rect rect, const char* text = "",
                  int index = -1) -> ControlDesign& {
    d.controls.push_back(MakeControl(name, kind, rect, text, "", index));
    return d.controls.back();
  };
  add("lbl", ControlKind::Label, {10, 10, 120, 24}, "7+8=").font = {"宋体", 12, false};
  add("box", ControlKind::TextBox, {10, 40, 80, 24}).maxLength = 2;
  add("ok", ControlKind::Button, {10, 70, 60, 26}, "确定").toolTip = "确定提示";
  add("cancel", ControlKind::Button, {80, 70, 60, 26}, "取消");
  add("off", ControlKind::Button, {150, 70, 60, 26}, "停用").enabled = false;
  add("hidden", ControlKind::Button, {220, 70, 60, 26}, "隐藏").visible = false;
  add("chk", ControlKind::CheckBox, {10, 100, 80, 24}, "勾选");
  for (int i = 0; i < 2; ++i) {
    ControlDesign& o = add("op", ControlKind::OptionButton, {100 + 70 * i, 100, 60, 24}, i ? "乙" : "甲", i);
    o.group = "g";
    o.value = i == 0 ? 1 : 0;
  }
  add("fr", ControlKind::Frame, {10, 130, 140, 60}, "框").enabled = false;
  d.controls.push_back(MakeControl("inner", ControlKind::Button, {10, 20, 60, 26}, "里面", "fr"));
  add("cells", ControlKind::CellGrid, {160, 130, 150, 60});
  add("rows", ControlKind::Table, {10, 196, 300, 40}).columns = {{"题目", 80}, {"答案", 60}};
  add("Timer1", ControlKind::Timer, {});
  ControlDesign& bar = add("ztl", ControlKind::StatusBar, {});
  bar.panels = {{"a", "甲栏", "甲栏提示", 100}, {"b", "乙栏", "", 0}};
  d.menus.push_back(MenuDesign{"file", "文件", "", true, true, false, {{"quit", "退出(&X)"}}});
  return d;
}

// The logic of the window: the events that reach it, in order.
struct ContractRecorder : FormLogic {
  std::vector<std::string> events;
  void OnLoad() override { events.push_back("load"); }
  void OnClick(const std::string& c, int i) override { events.push_back("click " + c + " " + std::to_string(i)); }
  void OnChange(const std::string& c, int) override { events.push_back("change " + c); }
  void OnTimer(const std::string& t) override { events.push_back("timer " + t); }
  void OnFilesDropped(const std::vector<std::string>& paths) override {
    std::string e = "drop";
    for (const std::string& p : paths) e += " " + p;
    events.push_back(e);
  }
};

template <class Harness>
class ViewContract : public ::testing::Test {
 protected:
  ViewContract() {
    registry_.Add("Form1", {ContractWindow, [this](View&) {
                              auto logic = std::make_unique<ContractRecorder>();
                              logic_ = logic.get();
                              return logic;
                            }});
    harness_.Open(registry_);
  }

  View& view() { return harness_.view(); }
  static Ctl C(const std::string& name, int index = -1) { return Ctl("Form1", name, index); }
  std::vector<std::string>& events() { return logic_->events; }

  WindowRegistry registry_;
  ContractRecorder* logic_ = nullptr;
  Harness harness_;
};

TYPED_TEST_SUITE_P(ViewContract);

// A control begins as its window declares it.
TYPED_TEST_P(ViewContract, ControlsStartAsDeclared) {
  View& v = this->view();
  v.ShowWindow("Form1");
  EXPECT_EQ(v.Caption("Form1"), "测试窗口");
  EXPECT_EQ(v.Text(this->C("lbl")), "7+8=");
  EXPECT_EQ(v.GetFont(this->C("lbl")), (Font{"宋体", 12, false}));
  EXPECT_EQ(v.ToolTip(this->C("ok")), "确定提示");
  EXPECT_FALSE(v.Enabled(this->C("off")));
  EXPECT_FALSE(v.Visible(this->C("hidden")));
  EXPECT_TRUE(v.Visible(this->C("ok")));
  EXPECT_EQ(v.Value(this->C("op", 0)), 1);
  EXPECT_EQ(v.Value(this->C("op", 1)), 0);
  EXPECT_EQ(v.Value(this->C("chk")), 0);
  EXPECT_EQ(v.DefaultButton("Form1"), "ok");
  EXPECT_EQ(v.CancelButton("Form1"), "cancel");
  EXPECT_EQ(v.PanelText("Form1", "ztl", 1), "甲栏");
  EXPECT_EQ(v.PanelToolTip("Form1", "ztl", 1), "甲栏提示");
  EXPECT_EQ(v.TimerInterval("Form1", "Timer1"), 0);
}

// What the logic sets reads back as set, and raises no event.
TYPED_TEST_P(ViewContract, PropertiesReadBackAsSetWithoutEvents) {
  View& v = this->view();
  v.ShowWindow("Form1");
  this->events().clear();
  v.SetText(this->C("lbl"), "12+7=");
  v.SetText(this->C("box"), "5");
  v.SetToolTip(this->C("lbl"), "提示");
  v.SetForeColour(this->C("lbl"), kGreen);
  v.SetBackColour(this->C("lbl"), kSys3DHighlight);
  v.SetFont(this->C("lbl"), Font{"黑体", 20, true});
  v.SetEnabled(this->C("ok"), false);
  v.SetVisible(this->C("cancel"), false);
  v.SetValue(this->C("chk"), 1);
  v.SetBorderStyle(this->C("lbl"), 1);
  v.SetCaption("Form1", "新标题");
  v.SetPanelText("Form1", "ztl", 2, "00:01:02");
  v.SetPanelToolTip("Form1", "ztl", 2, "计时");
  v.SetPanelBevel("Form1", "ztl", 1, Bevel::Raised);
  v.SetEnabled(this->C("quit"), false);
  EXPECT_EQ(v.Text(this->C("lbl")), "12+7=");
  EXPECT_EQ(v.Text(this->C("box")), "5");
  EXPECT_EQ(v.ToolTip(this->C("lbl")), "提示");
  EXPECT_EQ(v.ForeColour(this->C("lbl")), kGreen);
  EXPECT_EQ(v.BackColour(this->C("lbl")), kSys3DHighlight);
  EXPECT_EQ(v.GetFont(this->C("lbl")), (Font{"黑体", 20, true}));
  EXPECT_FALSE(v.Enabled(this->C("ok")));
  EXPECT_FALSE(v.Visible(this->C("cancel")));
  EXPECT_EQ(v.Value(this->C("chk")), 1);
  EXPECT_EQ(v.BorderStyle(this->C("lbl")), 1);
  EXPECT_EQ(v.Caption("Form1"), "新标题");
  EXPECT_EQ(v.PanelText("Form1", "ztl", 2), "00:01:02");
  EXPECT_EQ(v.PanelToolTip("Form1", "ztl", 2), "计时");
  EXPECT_EQ(v.PanelBevel("Form1", "ztl", 1), Bevel::Raised);
  EXPECT_FALSE(v.Enabled(this->C("quit")));
  EXPECT_EQ(this->events(), std::vector<std::string>{});
}

// One option of a group is selected at a time, also when the logic selects it.
TYPED_TEST_P(ViewContract, OptionsOfAGroupExcludeEachOther) {
  View& v = this->view();
  v.ShowWindow("Form1");
  v.SetValue(this->C("op", 1), 1);
  EXPECT_EQ(v.Value(this->C("op", 0)), 0);
  EXPECT_EQ(v.Value(this->C("op", 1)), 1);
  this->harness_.Click(this->C("op", 0));
  EXPECT_EQ(v.Value(this->C("op", 0)), 1);
  EXPECT_EQ(v.Value(this->C("op", 1)), 0);
}

// A click reaches the logic only through a control that takes it: not a disabled or hidden
// one, not one inside a disabled frame, not a disabled menu item.
TYPED_TEST_P(ViewContract, ClicksReachTheLogicThroughUsableControlsOnly) {
  View& v = this->view();
  v.ShowWindow("Form1");
  this->events().clear();
  this->harness_.Click(this->C("off"));
  this->harness_.Click(this->C("hidden"));
  this->harness_.Click(this->C("inner"));
  this->harness_.Click(this->C("ok"));
  this->harness_.Click(this->C("op", 1));
  this->harness_.ClickMenu("Form1", "quit");
  v.SetEnabled(this->C("quit"), false);
  this->harness_.ClickMenu("Form1", "quit");
  v.SetEnabled(this->C("fr"), true);
  this->harness_.Click(this->C("inner"));
  EXPECT_EQ(this->events(), (std::vector<std::string>{"click ok -1", "click op 1", "click quit -1", "click inner -1"}));
}

// Enter presses the default button and Esc the cancel button, as long as the window has them.
TYPED_TEST_P(ViewContract, EnterAndEscPressTheWindowsButtons) {
  View& v = this->view();
  v.ShowWindow("Form1");
  this->events().clear();
  this->harness_.PressKey(this->C("chk"), keys::kEnter);
  this->harness_.PressKey(this->C("chk"), keys::kEscape);
  v.SetDefaultButton("Form1", "cancel");
  v.SetCancelButton("Form1", "");
  EXPECT_EQ(v.DefaultButton("Form1"), "cancel");
  EXPECT_EQ(v.CancelButton("Form1"), "");
  this->harness_.PressKey(this->C("chk"), keys::kEnter);
  this->harness_.PressKey(this->C("chk"), keys::kEscape);
  EXPECT_EQ(this->events(), (std::vector<std::string>{"click ok -1", "click cancel -1", "click cancel -1"}));
}

// A timer raises its event while it runs, and not once stopped.
TYPED_TEST_P(ViewContract, TimersFireOnlyWhileStarted) {
  View& v = this->view();
  v.ShowWindow("Form1");
  this->events().clear();
  this->harness_.GiveTimeToFire("Form1", "Timer1");
  EXPECT_EQ(this->events(), std::vector<std::string>{});
  v.SetTimer("Form1", "Timer1", 20);
  EXPECT_EQ(v.TimerInterval("Form1", "Timer1"), 20);
  this->harness_.GiveTimeToFire("Form1", "Timer1");
  ASSERT_FALSE(this->events().empty());
  EXPECT_EQ(this->events().front(), "timer Timer1");
  v.SetTimer("Form1", "Timer1", 0);
  EXPECT_EQ(v.TimerInterval("Form1", "Timer1"), 0);
  this->events().clear();
  this->harness_.GiveTimeToFire("Form1", "Timer1");
  EXPECT_EQ(this->events(), std::vector<std::string>{});
}

// Load runs once; Show loads when needed; Unload forgets the window and its logic, and the
// next Show loads it afresh from its declaration.
TYPED_TEST_P(ViewContract, WindowsLoadShowAndUnload) {
  View& v = this->view();
  EXPECT_FALSE(v.WindowLoaded("Form1"));
  v.LoadWindow("Form1");
  v.LoadWindow("Form1");
  EXPECT_TRUE(v.WindowLoaded("Form1"));
  EXPECT_FALSE(v.WindowVisible("Form1"));
  EXPECT_EQ(this->events(), std::vector<std::string>{"load"});
  v.ShowWindow("Form1");
  EXPECT_TRUE(v.WindowVisible("Form1"));
  EXPECT_EQ(this->events(), std::vector<std::string>{"load"});
  v.SetWindowEnabled("Form1", false);
  EXPECT_FALSE(v.WindowEnabled("Form1"));
  v.SetWindowEnabled("Form1", true);
  v.SetText(this->C("lbl"), "改过");
  v.UnloadWindow("Form1");
  EXPECT_FALSE(v.WindowLoaded("Form1"));
  EXPECT_FALSE(v.WindowVisible("Form1"));
  v.ShowWindow("Form1");
  EXPECT_TRUE(v.WindowVisible("Form1"));
  EXPECT_EQ(this->events(), std::vector<std::string>{"load"});  // a new logic
  EXPECT_EQ(v.Text(this->C("lbl")), "7+8=");
}

// A cell grid shows what was set and selects only the cells that can be, keeping the
// selection while that cell can still be selected; a table's index is its selected row. The
// logic's own choices raise nothing.
TYPED_TEST_P(ViewContract, CellGridsAndTablesSelectAsTold) {
  View& v = this->view();
  v.ShowWindow("Form1");
  this->events().clear();
  CellGrid grid;
  grid.columns = 2;
  grid.columnHeadings = {"甲", "乙"};
  grid.cells = {{"1", kGreen, kBlack, "一"}, {"", kWhite, kBlack, "", false}, {"3", kRed, kWhite, "三"}};
  v.SetCellGrid(this->C("cells"), grid);
  EXPECT_EQ(v.GetCellGrid(this->C("cells")), grid);
  EXPECT_EQ(v.ListIndex(this->C("cells")), -1);
  v.SetListIndex(this->C("cells"), 2);
  EXPECT_EQ(v.ListIndex(this->C("cells")), 2);
  v.SetListIndex(this->C("cells"), 1);  // an empty place
  EXPECT_EQ(v.ListIndex(this->C("cells")), -1);
  v.SetListIndex(this->C("cells"), 0);
  grid.cells[0].back = kBlue;
  v.SetCellGrid(this->C("cells"), grid);
  EXPECT_EQ(v.ListIndex(this->C("cells")), 0);
  grid.cells[0].selectable = false;
  v.SetCellGrid(this->C("cells"), grid);
  EXPECT_EQ(v.ListIndex(this->C("cells")), -1);

  v.SetTableRows(this->C("rows"), {{"7+8=", "15"}, {"9-4=", "5"}});
  v.SetListIndex(this->C("rows"), 1);
  EXPECT_EQ(v.ListIndex(this->C("rows")), 1);
  v.SetListIndex(this->C("rows"), 5);
  EXPECT_EQ(v.ListIndex(this->C("rows")), -1);
  EXPECT_TRUE(this->events().empty());
}

// Files dropped on a window that accepts them reach its logic, paths as given, while the
// window is enabled.
TYPED_TEST_P(ViewContract, DroppedFilesReachAnEnabledWindowThatAcceptsThem) {
  View& v = this->view();
  v.ShowWindow("Form1");
  this->events().clear();
  this->harness_.DropFiles("Form1", {"/tmp/第3周 口算.xsmzy", "/tmp/b.txt"});
  v.SetWindowEnabled("Form1", false);
  this->harness_.DropFiles("Form1", {"/tmp/c.xsmzy"});
  v.SetWindowEnabled("Form1", true);
  this->harness_.DropFiles("Form1", {"/tmp/d.xsmzy"});
  EXPECT_EQ(this->events(), (std::vector<std::string>{"drop /tmp/第3周 口算.xsmzy /tmp/b.txt", "drop /tmp/d.xsmzy"}));
}

REGISTER_TYPED_TEST_SUITE_P(ViewContract, ControlsStartAsDeclared, PropertiesReadBackAsSetWithoutEvents,
                            OptionsOfAGroupExcludeEachOther, ClicksReachTheLogicThroughUsableControlsOnly,
                            EnterAndEscPressTheWindowsButtons, TimersFireOnlyWhileStarted, WindowsLoadShowAndUnload,
                            CellGridsAndTablesSelectAsTold, DroppedFilesReachAnEnabledWindowThatAcceptsThem);

}  // namespace common::testing
