// SPDX-License-Identifier: GPL-3.0-or-later
// FakeView behaves as the screen would for the logic tests that rest on it: the scenarios
// every view passes (view_contract.h), and what only the double offers.
#include "common/testing/fake_view.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "common/testing/view_contract.h"

namespace common::testing {
namespace {

// The scenarios every view passes, with the test's gestures for the pupil's; FakeView's
// timers fire when the test says so, and only while they run.
class FakeHarness {
 public:
  // Each call builds a fresh FakeView over the registry. Assigning to the unique_ptr destroys any
  // view an earlier Open left behind, so a scenario that opens twice starts from an empty screen.
  void Open(const WindowRegistry& registry) { view_ = std::make_unique<FakeView>(&registry); }
  // The harness must be opened first, because view_ stays empty until Open.
  View& view() { return *view_; }
  void Click(const Ctl& c) { view_->Click(c); }
  void ClickMenu(const std::string& window, const std::string& item) { view_->ClickMenu(window, item); }
  // The one code is passed as both the key code and the character. A contract key press therefore
  // behaves like PressKey(c, 13, 13) below, where Enter's code and character are both 13.
  void PressKey(const Ctl& c, int keyCode) { view_->PressKey(c, keyCode, keyCode); }
  // The timer fires at once, without waiting for its interval. FireTimer's result (false for a
  // stopped timer) is dropped here.
  void GiveTimeToFire(const std::string& window, const std::string& timer) { view_->FireTimer(window, timer); }
  void DropFiles(const std::string& window, const std::vector<std::string>& paths) { view_->DropFiles(window, paths); }

 private:
  std::unique_ptr<FakeView> view_;
};

// Runs every ViewContract scenario against FakeView through FakeHarness, under the prefix Fake.
INSTANTIATE_TYPED_TEST_SUITE_P(Fake, ViewContract, FakeHarness);

// Builds the window the tests below share. It has ok as the default button and cancel as the
// cancel button, a text box holding at most 2 characters, and a button inside a disabled frame. It
// also has a group of two option buttons with the first set, a timer, and a file menu with a quit
// item.
FormDesign SmallWindow() {
  FormDesign d;
  d.name = "Form1";
  d.caption = "测试";
  d.defaultButton = "ok";
  d.cancelButton = "cancel";
  ControlDesign c;
  c.name = "ok";
  c.kind = ControlKind::Button;
  c.text = "确定";
  d.controls.push_back(c);
  // Resetting c between controls keeps settings such as maxLength = 2 or enabled = false from
  // carrying over into the next control.
  c = {};
  c.name = "cancel";
  c.kind = ControlKind::Button;
  c.text = "取消";
  d.controls.push_back(c);
  c = {};
  c.name = "box";
  c.kind = ControlKind::TextBox;
  c.maxLength = 2;
  d.controls.push_back(c);
  c = {};
  c.name = "fr";
  c.kind = ControlKind::Frame;
  c.enabled = false;
  d.controls.push_back(c);
  c = {};
  c.name = "inner";
  c.kind = ControlKind::Button;
  c.parent = "fr";
  d.controls.push_back(c);
  for (int i = 0; i < 2; ++i) {
    c = {};
    // Both option buttons share the name op and differ only by index. Only index 0 starts with
    // value 1, because i == 0 is true for it alone.
    c.name = "op";
    c.index = i;
    c.kind = ControlKind::OptionButton;
    c.value = i == 0;
    d.controls.push_back(c);
  }
  c = {};
  c.name = "Timer1";
  c.kind = ControlKind::Timer;
  d.controls.push_back(c);
  // The menu's name file is what SetEnabled(Ctl("Form1", "file"), false) switches off in the test
  // below.
  MenuDesign m{"file", "文件", "", true, true, false, {{"quit", "退出(&X)", "Ctrl+Q"}}};
  d.menus.push_back(m);
  return d;
}

// Logs each event as a string. Clicks append the index to the control's name, so a control without
// an index logs as "click quit-1".
struct Recorder : FormLogic {
  std::vector<std::string> events;
  void OnClick(const std::string& c, int i) override { events.push_back("click " + c + std::to_string(i)); }
  void OnTimer(const std::string& t) override { events.push_back("timer " + t); }
  // Only the control and the first int after it go into the log. For PressKey(box, 49, '1') the
  // entry is "up box49".
  void OnKeyUp(const std::string& c, int, int code, int) override {
    events.push_back("up " + c + std::to_string(code));
  }
};

TEST(FakeView, GesturesRespectEnabledStateAndDefaultButtons) {
  FakeView view;
  view.AddWindow(SmallWindow());
  Recorder logic;
  view.Attach("Form1", &logic);
  view.ShowWindow("Form1");
  EXPECT_EQ(view.Caption("Form1"), "测试");
  EXPECT_FALSE(view.Click(Ctl("Form1", "inner")));  // inside a disabled frame
  EXPECT_TRUE(view.ClickMenu("Form1", "quit"));
  // Disabling the file menu makes its quit item refuse clicks. The refused click logs nothing, so
  // "click quit-1" appears once in the expected list.
  view.SetEnabled(Ctl("Form1", "file"), false);
  EXPECT_FALSE(view.ClickMenu("Form1", "quit"));
  EXPECT_FALSE(view.FireTimer("Form1", "Timer1"));  // stopped
  view.SetTimer("Form1", "Timer1", 1000);
  EXPECT_TRUE(view.FireTimer("Form1", "Timer1"));
  // Every press reaches OnKeyUp, the refused third one too. The log holds "up box51" even though
  // the text stays "12".
  view.PressKey(Ctl("Form1", "box"), 49, '1');
  view.PressKey(Ctl("Form1", "box"), 50, '2');
  view.PressKey(Ctl("Form1", "box"), 51, '3');  // beyond the limit of 2
  EXPECT_EQ(view.Text(Ctl("Form1", "box")), "12");
  view.PressKey(Ctl("Form1", "box"), 13, 13);  // Enter presses the default button
  // The Enter that presses ok logs the click before its own key-up.
  EXPECT_EQ(logic.events, (std::vector<std::string>{"click quit-1", "timer Timer1", "up box49", "up box50", "up box51",
                                                    "click ok-1", "up box13"}));
  // Setting op(1) clears op(0), which started at 1: the option buttons of one group exclude each
  // other.
  view.SetValue(Ctl("Form1", "op", 1), 1);
  EXPECT_EQ(view.Value(Ctl("Form1", "op", 0)), 0);
}

TEST(FakeView, WindowKeysAndEscapeFromAMultiLineBox) {
  FakeView view;
  FormDesign d = SmallWindow();
  ControlDesign memo;
  memo.name = "memo";
  memo.kind = ControlKind::MultiLineText;
  d.controls.push_back(memo);
  view.AddWindow(d);
  struct KeyRecorder : Recorder {
    // Returning true for character 32 (space) ends the key's handling. In the log, "press Form132"
    // is followed only by its key-up, with no click.
    bool OnKeyPress(const std::string& c, int, int ch) override {
      events.push_back("press " + c + std::to_string(ch));
      return ch == 32;
    }
  } logic;
  view.Attach("Form1", &logic);
  view.ShowWindow("Form1");
  EXPECT_TRUE(view.PressWindowKey("Form1", 32, 32));  // swallowed by the logic
  EXPECT_TRUE(view.PressWindowKey("Form1", 27, 27));  // reaches the cancel button
  view.PressKey(Ctl("Form1", "memo"), 13, 13);        // the box keeps Enter
  view.PressKey(Ctl("Form1", "memo"), 27, 27);        // but not Esc
  EXPECT_EQ(logic.events,
            (std::vector<std::string>{"press Form132", "up Form132", "press Form127", "click cancel-1", "up Form127",
                                      "press memo13", "up memo13", "press memo27", "click cancel-1", "up memo27"}));
  // Once the window is disabled, a window key is refused and reaches neither the logic nor the
  // cancel button.
  view.SetWindowEnabled("Form1", false);
  EXPECT_FALSE(view.PressWindowKey("Form1", 27, 27));
}

TEST(FakeView, ScriptedBoxesAndUnknownNamesFailLoudly) {
  FakeView view;
  view.AddWindow(SmallWindow());
  view.LoadWindow("Form1");
  bool ranInside = false;
  // Scripts the next box to be answered Yes and to run the callback. ranInside shows the callback
  // ran by the time MessageBox returned.
  view.ExpectBox(Answer::Yes, [&] { ranInside = true; });
  EXPECT_EQ(view.MessageBox("真的要放弃练习吗?", Icon::Question, Buttons::YesNo), Answer::Yes);
  EXPECT_TRUE(ranInside);
  // No title was passed, yet the box carries the suite's name as its title.
  EXPECT_EQ(view.LastBox()->title, "晨晖系列学习软件");
  // A box with nothing scripted is a non-fatal failure whose message quotes the box's text.
  // EXPECT_NONFATAL_FAILURE matches that text as a substring.
  EXPECT_NONFATAL_FAILURE(view.MessageBox("意外", Icon::None, Buttons::Ok), "unexpected message box: \"意外\"");
  EXPECT_NONFATAL_FAILURE(view.SetText(Ctl("Form1", "nosuch"), "x"), "has no control nosuch");
  EXPECT_NONFATAL_FAILURE(view.SetTimer("Form1", "Timer9", 10), "has no timer Timer9");
}

// Enter answers with the default button: Yes, except where the question makes No the default.
TEST(FakeView, EnterAnswersWithTheDefaultButton) {
  // Message boxes need no window, so this view has none added.
  FakeView view;
  const std::pair<Buttons, Answer> cases[] = {{Buttons::Ok, Answer::Ok},
                                              {Buttons::OkCancel, Answer::Ok},
                                              {Buttons::YesNo, Answer::Yes},
                                              {Buttons::YesNoDefaultNo, Answer::No}};
  for (const auto& [buttons, answer] : cases) {
    // One ExpectEnter is scripted for each box shown.
    view.ExpectEnter();
    EXPECT_EQ(view.MessageBox("清除以后不能恢复。", Icon::Question, buttons), answer);
    EXPECT_EQ(view.LastBox()->buttons, buttons);
  }
}

}  // namespace
}  // namespace common::testing
