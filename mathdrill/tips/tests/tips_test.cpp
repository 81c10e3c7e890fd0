// SPDX-License-Identifier: GPL-3.0-or-later
// The tips window and the About window on FakeView.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "common/gbk.h"
#include "common/paths.h"
#include "common/textfile.h"
#include "common/utf8.h"
#include "mathdrill/testing/window_test.h"
#include "mathdrill/tips/about_window.h"
#include "mathdrill/tips/tip_window.h"
#include "mathdrill/tips/tips_windows.h"

namespace tips {
namespace {

using common::Answer;
using common::Ctl;
using mathdrill::testing::MainWindowStub;

// Converts expected UTF-8 text to the GBK bytes the tips file holds. A failed conversion records a
// non-fatal failure that names the input, and the test goes on.
std::string Gbk(const std::string& utf8) {
  std::string out;
  EXPECT_TRUE(common::Utf8ToGbk(utf8, out)) << utf8;
  return out;
}

class Windows : public mathdrill::testing::WindowTest {
 protected:
  void SetUp() override {
    RegisterTipsWindows(registry_, services_);
    OpenView();
  }
  std::string TipsPath() const { return common::ProgramFile(kTipsFileName); }
  void WriteTips(const std::string& bytes) {
    common::TextFileWriter w;
    // These ASSERTs end only this helper when they fail, not the calling test. gtest still reports
    // the failure.
    ASSERT_TRUE(w.Open(TipsPath(), common::TextFileWriter::Mode::Truncate));
    ASSERT_TRUE(w.WriteBytes(bytes));
  }
  // "<missing>" keeps an absent file apart from an empty one in comparisons.
  std::string TipsBytes() const { return common::ReadFileBytes(TipsPath()).value_or("<missing>"); }
  Ctl Tip(const std::string& name) const { return Ctl(kTipWindow, name); }
  std::string TipText() { return view_->Text(Tip("lblTipText")); }
  TipForm* Form() { return view_->Logic<TipForm>(kTipWindow); }
  // Types a text into the entry box character by character, as the pupil would.
  void TypeTip(const std::string& text) {
    // Sends each code point as its own key press, with key code 0 and the character, so the entry
    // box's per-key checks run.
    for (const std::string& ch : common::Utf8Chars(text)) view_->PressKey(Tip("qxts"), 0, common::Utf8CodePoint(ch));
  }
  // 13 is given as both key code and character, which makes it Enter.
  void Enter() { view_->PressKey(Tip("qxts"), 13, 13); }
};

TEST_F(Windows, StartupSettingZeroLeavesTheBoxClearButStillShowsTips) {
  WriteTips(Gbk("甲\r\n乙\r\n"));
  store_.SetSuite(kShowTipsAtStartupKey, "0");
  // Two scripted draws for two tips. The tips shown in turn are 甲 and then 乙, and the check box
  // follows the stored "0".
  random_.Add({0.0, 0.9});
  view_->ShowWindow(kTipWindow);
  EXPECT_EQ(view_->Caption(kTipWindow), "晨晖提示");
  EXPECT_EQ(view_->Value(Tip("chkLoadTipsAtStartup")), 0);
  EXPECT_EQ(store_.Suite(kShowTipsAtStartupKey), "0");
  // The random source is reseeded exactly once when the window loads, even with startup tips
  // turned off.
  EXPECT_EQ(random_.Reseeds(), 1);
  // The GBK lines come back as UTF-8 strings without their CRLF.
  EXPECT_EQ(Form()->TipList(), (std::vector<std::string>{"甲", "乙"}));
  EXPECT_EQ(TipText(), "甲");
  view_->Click(Tip("cmdNextTip"));
  EXPECT_EQ(TipText(), "乙");
  // The check box still keeps the setting.
  view_->Click(Tip("chkLoadTipsAtStartup"));
  EXPECT_EQ(store_.Suite(kShowTipsAtStartupKey), "1");
}

TEST_F(Windows, StartupSettingZeroWithoutATipsFileSaysSo) {
  store_.SetSuite(kShowTipsAtStartupKey, "0");
  view_->ShowWindow(kTipWindow);
  // A missing file puts this message in place of a tip. The check box still follows the stored
  // "0".
  EXPECT_EQ(TipText(), "“ 晨晖提示”文件没有被找到!请单击“添加”按钮添加信息。 ");
  EXPECT_EQ(view_->Value(Tip("chkLoadTipsAtStartup")), 0);
}

// The three scripted draws yield 甲, 乙 and 丙 in turn, and TipIndex ends at 3 after two clicks on
// cmdNextTip.
TEST_F(Windows, AMissingSettingTicksTheBoxStoresOneAndShowsARandomTip) {
  WriteTips(Gbk("甲\r\n乙\r\n丙\r\n"));
  random_.Add({0.0, 0.5, 0.99});
  view_->ShowWindow(kTipWindow);
  EXPECT_EQ(view_->Value(Tip("chkLoadTipsAtStartup")), 1);
  EXPECT_EQ(store_.Suite(kShowTipsAtStartupKey), "1");
  EXPECT_EQ(random_.Reseeds(), 1);
  EXPECT_EQ(TipText(), "甲");
  view_->Click(Tip("cmdNextTip"));
  EXPECT_EQ(TipText(), "乙");
  view_->Click(Tip("cmdNextTip"));
  EXPECT_EQ(TipText(), "丙");
  EXPECT_EQ(Form()->TipIndex(), 3);
}

TEST_F(Windows, AMissingTipsFileIsReportedInPlaceOfATip) {
  view_->ShowWindow(kTipWindow);
  EXPECT_EQ(TipText(), "“ 晨晖提示”文件没有被找到!请单击“添加”按钮添加信息。 ");
}

// A tips file far beyond any list of tips (a 10 MB line) is not read: it is set aside,
// the user is told where it went, and the window goes on as without a tips file.
TEST_F(Windows, AFileFarTooBigIsSetAsideUnreadAndTold) {
  // Gbk("甲\r\n") is 4 bytes, so this file is kMaxTipsFileBytes + 4 bytes, which is over the limit.
  const std::string big = Gbk("甲\r\n") + std::string(kMaxTipsFileBytes, 'x');
  WriteTips(big);
  view_->ExpectBox(Answer::Ok);
  view_->ShowWindow(kTipWindow);
  ASSERT_EQ(view_->Boxes().size(), 1u);
  const std::string told = view_->Boxes()[0].text;
  EXPECT_NE(told.find("太大了"), std::string::npos) << told;
  // The set-aside file's name is the tips path followed by ".too-big-", and the message names it.
  EXPECT_NE(told.find(TipsPath() + ".too-big-"), std::string::npos) << told;
  EXPECT_TRUE(Form()->TipList().empty());
  EXPECT_EQ(TipText(), "“ 晨晖提示”文件没有被找到!请单击“添加”按钮添加信息。 ");
  EXPECT_FALSE(std::filesystem::exists(TipsPath()));
  std::vector<std::string> aside;
  for (const auto& e : std::filesystem::directory_iterator(common::ProgramFolder())) {
    // rfind(prefix, 0) == 0 tests whether the file name starts with the prefix.
    if (e.path().filename().string().rfind(std::string(kTipsFileName) + ".too-big-", 0) == 0) aside.push_back(e.path());
  }
  ASSERT_EQ(aside.size(), 1u);
  // The set-aside file keeps the original bytes unchanged.
  EXPECT_EQ(common::ReadFileBytes(aside[0]).value_or(""), big);
  // A file just within the limit is read.
  WriteTips(Gbk("乙\r\n") + std::string(kMaxTipsFileBytes - 4, 'y'));
  random_.Add({0.0});
  // This file is 4 + (kMaxTipsFileBytes − 4) bytes, exactly the limit. It is read, so the limit is
  // inclusive.
  EXPECT_TRUE(Form()->LoadTips(TipsPath()));
  EXPECT_EQ(Form()->TipList().front(), "乙");
}

TEST_F(Windows, AnEmptyTipsFileShowsNothing) {
  WriteTips("");
  random_.AllowExhaust();
  view_->ShowWindow(kTipWindow);
  // An empty file gives an empty tip list: a blank tip, with no error message, even after
  // cmdNextTip.
  EXPECT_EQ(TipText(), "");
  view_->Click(Tip("cmdNextTip"));
  EXPECT_EQ(TipText(), "");
}

TEST_F(Windows, TheCheckBoxStoresItsStateAtOnce) {
  random_.AllowExhaust();
  view_->ShowWindow(kTipWindow);
  view_->Click(Tip("chkLoadTipsAtStartup"));
  EXPECT_EQ(store_.Suite(kShowTipsAtStartupKey), "0");
  view_->Click(Tip("chkLoadTipsAtStartup"));
  EXPECT_EQ(store_.Suite(kShowTipsAtStartupKey), "1");
}

TEST_F(Windows, AddedTipsGoToTheFileLineByLineAndShowFromTheNextOpening) {
  WriteTips(Gbk("旧提示\r\n"));
  random_.AllowExhaust();
  view_->ShowWindow(kTipWindow);
  view_->Click(Tip("qxtstj"));
  // While adding, the four buttons are disabled. The entry box and tjwc show, the focus sits in
  // the entry box, and Esc maps to tjwc.
  for (const char* name : {"cmdOK", "cmdNextTip", "qxtstj", "scts"}) EXPECT_FALSE(view_->Enabled(Tip(name))) << name;
  EXPECT_TRUE(view_->Visible(Tip("qxts")));
  EXPECT_TRUE(view_->Visible(Tip("tjwc")));
  EXPECT_EQ(view_->FocusedControl(kTipWindow), "qxts");
  EXPECT_EQ(view_->CancelButton(kTipWindow), "tjwc");

  for (const std::string tip : {"凑十法真好用", "先算个位abc", "1+1=2"}) {
    TypeTip(tip);
    Enter();
    EXPECT_EQ(view_->Text(Tip("qxts")), "");
    EXPECT_EQ(view_->FocusedControl(kTipWindow), "qxts");
  }
  // The box is empty after the last Enter, so the file is unchanged by this press.
  Enter();  // an empty box adds no empty tip
  EXPECT_EQ(TipsBytes(), Gbk("旧提示\r\n凑十法真好用\r\n先算个位abc\r\n1+1=2\r\n"));
  EXPECT_EQ(Form()->TipList(), std::vector<std::string>{"旧提示"});  // only from the next load

  view_->Click(Tip("tjwc"));
  EXPECT_FALSE(Form()->Adding());
  for (const char* name : {"cmdOK", "cmdNextTip", "qxtstj", "scts"}) EXPECT_TRUE(view_->Enabled(Tip(name))) << name;
  EXPECT_FALSE(view_->Visible(Tip("qxts")));
  EXPECT_FALSE(view_->Visible(Tip("tjwc")));

  // OK unloads the window. Showing it again reads the file afresh, now with the three added tips.
  view_->Click(Tip("cmdOK"));
  view_->ShowWindow(kTipWindow);
  EXPECT_EQ(Form()->TipList(), (std::vector<std::string>{"旧提示", "凑十法真好用", "先算个位abc", "1+1=2"}));
}

TEST_F(Windows, AddingCreatesAMissingFile) {
  random_.AllowExhaust();
  view_->ShowWindow(kTipWindow);
  view_->Click(Tip("qxtstj"));
  TypeTip("多练习");
  Enter();
  view_->Click(Tip("tjwc"));
  EXPECT_EQ(TipsBytes(), Gbk("多练习\r\n"));
}

// 27 "算" are kept and the 28th character "多" is dropped. An emoji, which GBK cannot encode, is
// refused with a box while "好" stays.
TEST_F(Windows, TheEntryBoxTakesTwentySevenChineseCharactersAndRefusesWhatGbkCannotHold) {
  random_.AllowExhaust();
  view_->ShowWindow(kTipWindow);
  view_->Click(Tip("qxtstj"));
  std::string chars27;
  for (int i = 0; i < 27; ++i) chars27 += "算";
  TypeTip(chars27 + "多");
  EXPECT_EQ(view_->Text(Tip("qxts")), chars27);
  Enter();
  EXPECT_EQ(TipsBytes(), Gbk(chars27 + "\r\n"));

  TypeTip("好");
  view_->ExpectBox(Answer::Ok);
  TypeTip("😀");
  ASSERT_EQ(view_->Boxes().size(), 1u);
  EXPECT_EQ(view_->LastBox()->text, "“😀”不能保存在提示文件里，请换用别的文字。");
  EXPECT_EQ(view_->LastBox()->title, "添加提示信息");
  EXPECT_EQ(view_->LastBox()->icon, common::Icon::Exclamation);
  EXPECT_EQ(view_->Text(Tip("qxts")), "好");
  EXPECT_EQ(view_->FocusedControl(kTipWindow), "qxts");
}

TEST_F(Windows, PastedTextIsCheckedBeforeItIsWritten) {
  random_.AllowExhaust();
  view_->ShowWindow(kTipWindow);
  view_->Click(Tip("qxtstj"));
  // Type sets the whole text at once, as a paste does, so the per-key checks do not run and Enter
  // does the checking.
  view_->Type(Tip("qxts"), "两行\n文字");  // line breaks become one blank
  Enter();
  view_->Type(Tip("qxts"), "表情😀");
  view_->ExpectBox(Answer::Ok);
  Enter();
  // The refused tip stays in the box, and only the first tip reaches the file.
  EXPECT_EQ(view_->Text(Tip("qxts")), "表情😀");  // kept for correcting
  EXPECT_EQ(TipsBytes(), Gbk("两行 文字\r\n"));
}

TEST_F(Windows, PastedControlCharactersAreRefusedLikeWhatGbkCannotHold) {
  random_.AllowExhaust();
  view_->ShowWindow(kTipWindow);
  view_->Click(Tip("qxtstj"));
  // Tab, bell, ESC, DEL, U+0085 and 0x01 are each refused at Enter with the same box, while the
  // text stays in the box.
  for (const char* pasted : {"甲\t乙", "响铃\a", "退出\x1b", "删除\x7f", "下一行\u0085", "空\x01"}) {
    SCOPED_TRACE(pasted);
    view_->Type(Tip("qxts"), pasted);
    view_->ExpectBox(Answer::Ok);
    const size_t shown = view_->Boxes().size();
    Enter();
    // Each refused Enter shows exactly one more box.
    ASSERT_EQ(view_->Boxes().size(), shown + 1);
    EXPECT_EQ(view_->LastBox()->text, "提示里有看不见的控制字符，不能保存在提示文件里，请把它删掉。");
    EXPECT_EQ(view_->LastBox()->title, "添加提示信息");
    EXPECT_EQ(view_->Text(Tip("qxts")), pasted);  // kept for correcting
  }
  view_->Type(Tip("qxts"), "没有控制字符");
  Enter();
  EXPECT_EQ(TipsBytes(), Gbk("没有控制字符\r\n"));
}

TEST_F(Windows, ATipAddedToAFileWithoutAFinalLineEndStartsALineOfItsOwn) {
  // The last line has no final CRLF. Adding must write a CRLF first, so ABC starts its own line.
  WriteTips(Gbk("旧提示\r\n不想每次启动都看提示，就去掉下面的那个勾。"));  // saved by a hand editor
  random_.AllowExhaust();
  view_->ShowWindow(kTipWindow);
  view_->Click(Tip("qxtstj"));
  TypeTip("ABC");
  Enter();
  view_->Click(Tip("tjwc"));
  EXPECT_EQ(TipsBytes(), Gbk("旧提示\r\n不想每次启动都看提示，就去掉下面的那个勾。\r\nABC\r\n"));
  view_->Click(Tip("cmdOK"));
  view_->ShowWindow(kTipWindow);
  EXPECT_EQ(Form()->TipList(),
            (std::vector<std::string>{"旧提示", "不想每次启动都看提示，就去掉下面的那个勾。", "ABC"}));
}

TEST_F(Windows, ATipThatDoesNotFitOnTheDiskLeavesTheFileAsItWas) {
  WriteTips(Gbk("甲\r\n"));
  random_.AllowExhaust();
  view_->ShowWindow(kTipWindow);
  view_->Click(Tip("qxtstj"));
  TypeTip("一二三四");
  {
    common::testing::FullDisk disk(4 + 3);  // room for one and a half characters
    view_->ExpectBox(Answer::Ok);
    Enter();
    ASSERT_EQ(view_->Boxes().size(), 1u);
    // The failed write leaves the file bytes as before, with no partial tip, and shows a box that
    // begins with this text.
    EXPECT_EQ(view_->LastBox()->text.rfind("这条提示没有写进提示文件：", 0), 0u);
    EXPECT_EQ(TipsBytes(), Gbk("甲\r\n"));
    EXPECT_EQ(view_->Text(Tip("qxts")), "一二三四");  // kept for another try
  }
  // The FullDisk object has gone out of scope, so Enter retries the kept text and this time it
  // succeeds.
  Enter();  // room again: the whole tip on a line of its own
  EXPECT_EQ(view_->Text(Tip("qxts")), "");
  view_->Click(Tip("tjwc"));
  EXPECT_EQ(TipsBytes(), Gbk("甲\r\n一二三四\r\n"));
}

TEST_F(Windows, EscPressesOkBeforeAddingEndsTheAddingAndPressesOkAgainAfterwards) {
  random_.AllowExhaust();
  view_->ShowWindow("Form1");
  view_->ShowWindow(kTipWindow);
  view_->Click(Tip("qxtstj"));
  // 27 as both key code and character is Esc. While adding, it ends the adding phase and gives the
  // cancel role back to cmdOK.
  view_->PressKey(Tip("qxts"), 27, 27);
  EXPECT_FALSE(Form()->Adding());
  EXPECT_FALSE(view_->Visible(Tip("tjwc")));
  EXPECT_EQ(view_->CancelButton(kTipWindow), "cmdOK");
  view_->PressKey(Tip("cmdNextTip"), 27, 27);
  EXPECT_FALSE(view_->WindowLoaded(kTipWindow));
  EXPECT_TRUE(view_->WindowVisible("Form1"));
}

TEST_F(Windows, EnterPressesOkAfterAnAddingPhaseEndedWithEsc) {
  random_.AllowExhaust();
  view_->ShowWindow(kTipWindow);
  view_->Click(Tip("qxtstj"));
  view_->PressKey(Tip("qxts"), 27, 27);
  const std::string focused = view_->FocusedControl(kTipWindow);
  // After Esc ends the adding, the focus lands on cmdOK, and Enter there closes the window.
  EXPECT_EQ(focused, "cmdOK");
  EXPECT_TRUE(view_->PressKey(Tip(focused), 13, 13));
  EXPECT_FALSE(view_->WindowLoaded(kTipWindow));
  EXPECT_TRUE(view_->WindowVisible("Form1"));
}

TEST_F(Windows, OkShowsTheMainWindowAndClosesTheTips) {
  random_.AllowExhaust();
  view_->ShowWindow(kTipWindow);
  // Form1 is not loaded until OK is pressed, and then it is loaded exactly once.
  EXPECT_FALSE(view_->WindowLoaded("Form1"));
  view_->PressEnter(kTipWindow);
  EXPECT_FALSE(view_->WindowLoaded(kTipWindow));
  EXPECT_TRUE(view_->WindowVisible("Form1"));
  EXPECT_EQ(MainWindowStub::loads, 1);
}

TEST_F(Windows, ClosingThroughTheFrameWhileAddingClosesTheFileAndShowsTheMainWindow) {
  random_.AllowExhaust();
  view_->ShowWindow(kTipWindow);
  view_->Click(Tip("qxtstj"));
  TypeTip("甲");
  Enter();
  // Closing by the frame during adding still unloads the window and shows Form1, and the added tip
  // is kept.
  EXPECT_TRUE(view_->CloseByFrame(kTipWindow));
  EXPECT_TRUE(view_->WindowVisible("Form1"));
  EXPECT_EQ(TipsBytes(), Gbk("甲\r\n"));
  EXPECT_TRUE(std::filesystem::remove(TipsPath()));  // not held open
}

TEST_F(Windows, AFileThatCannotBeOpenedForAddingIsReported) {
  // A directory in the tips file's place makes opening the file for adding fail.
  std::filesystem::create_directory(TipsPath());  // a folder where the file should be
  random_.AllowExhaust();
  view_->ShowWindow(kTipWindow);
  view_->ExpectBox(Answer::Ok);
  view_->Click(Tip("qxtstj"));
  ASSERT_EQ(view_->Boxes().size(), 1u);
  EXPECT_EQ(view_->LastBox()->text.rfind("提示文件打不开，不能添加提示信息：", 0), 0u);
  EXPECT_FALSE(Form()->Adding());
  EXPECT_TRUE(view_->Enabled(Tip("cmdOK")));
  EXPECT_FALSE(view_->Visible(Tip("qxts")));
}

TEST_F(Windows, DeletingAsksFirstAndASecondDeleteSaysItIsGone) {
  WriteTips(Gbk("甲\r\n乙\r\n"));
  random_.AllowExhaust();
  view_->ShowWindow(kTipWindow);

  // Answering No keeps the file. The click reads the list again before asking, so the two tips are
  // held twice, which makes 4.
  view_->ExpectBox(Answer::No);
  view_->Click(Tip("scts"));
  ASSERT_EQ(view_->Boxes().size(), 1u);
  EXPECT_EQ(view_->LastBox()->text, "您确实要删除所有的提示信息？此操作不可恢复！");
  EXPECT_EQ(view_->LastBox()->title, "删除全部信息");
  EXPECT_EQ(view_->LastBox()->icon, common::Icon::Exclamation);
  EXPECT_EQ(view_->LastBox()->buttons, common::Buttons::YesNo);
  EXPECT_TRUE(common::FileExists(TipsPath()));
  EXPECT_EQ(Form()->TipList().size(), 4u);  // read a second time before asking

  view_->ExpectBox(Answer::Yes);
  view_->Click(Tip("scts"));
  EXPECT_FALSE(common::FileExists(TipsPath()));

  view_->ExpectBox(Answer::Ok);
  view_->Click(Tip("scts"));
  // The third click finds no file. It shows an information box with only OK and asks nothing.
  ASSERT_EQ(view_->Boxes().size(), 3u);
  EXPECT_EQ(view_->LastBox()->text, "信息已被删除！");
  EXPECT_EQ(view_->LastBox()->title, "删除全部信息");
  EXPECT_EQ(view_->LastBox()->icon, common::Icon::Information);
  EXPECT_EQ(view_->LastBox()->buttons, common::Buttons::Ok);

  // The tips are still held in memory, so cmdNextTip still shows text after the file is deleted.
  view_->Click(Tip("cmdNextTip"));  // the tips read before stay until the window closes
  EXPECT_NE(TipText(), "");
}

// ---- About ----

TEST_F(Windows, AboutNamesTheProgramAndItsVersion) {
  view_->ShowWindow(kAboutWindow);
  EXPECT_EQ(view_->Caption(kAboutWindow), "关于 小树苗数学");
  EXPECT_EQ(view_->Text(Ctl(kAboutWindow, "lblVersion")), "版本 6.0.1");
  EXPECT_EQ(view_->Text(Ctl(kAboutWindow, "lblTitle")), "晨晖系列学习软件-小树苗数学");
}

TEST_F(Windows, AboutClosesOnEnterAndOnEscOverAVisibleMainWindow) {
  // Both keys run on the same view. Form1 is shown before each opening, so Ok() always returns to
  // it.
  for (bool enter : {true, false}) {
    view_->ShowWindow("Form1");
    view_->ShowWindow(kAboutWindow);
    if (enter)
      view_->PressEnter(kAboutWindow);
    else
      view_->PressEscape(kAboutWindow);
    EXPECT_FALSE(view_->WindowLoaded(kAboutWindow));
    EXPECT_FALSE(view_->WindowLoaded(kTipWindow));
    EXPECT_TRUE(view_->WindowVisible("Form1"));
  }
}

TEST_F(Windows, OpeningAboutTwiceGivesOneWindowInFront) {
  view_->ShowWindow("Form1");
  view_->ShowWindow(kAboutWindow);
  AboutForm* first = view_->Logic<AboutForm>(kAboutWindow);
  view_->ShowWindow("Form1");
  view_->ShowWindow(kAboutWindow);
  // The same logic object means ShowWindow did not load a second About window.
  EXPECT_EQ(view_->Logic<AboutForm>(kAboutWindow), first);
  // ShownOrder ends with About, so it was brought to the front after Form1.
  EXPECT_EQ(view_->ShownOrder().back(), kAboutWindow);
}

TEST_F(Windows, AboutOkWithoutAVisibleMainWindowFollowsTheStartupSetting) {
  const struct {
    std::optional<std::string> setting;
    const char* shown;
  } cases[] = {{std::nullopt, kTipWindow}, {"1", kTipWindow}, {"0", "Form1"}};
  for (const auto& c : cases) {
    // TearDown then SetUp gives a new folder and view and sets the load count back to zero. store_
    // is not reset by them, so every case after the first sets its value explicitly.
    TearDown();
    SetUp();
    if (c.setting) store_.SetSuite(kShowTipsAtStartupKey, *c.setting);
    random_.AllowExhaust();
    view_->ShowWindow(kAboutWindow);
    view_->Click(Ctl(kAboutWindow, "cmdOK"));
    EXPECT_TRUE(view_->WindowVisible(c.shown)) << c.setting.value_or("missing");
    EXPECT_EQ(MainWindowStub::loads, 1);  // asking about the main window loaded it
    EXPECT_FALSE(view_->WindowLoaded(kAboutWindow));
  }
}

}  // namespace
}  // namespace tips
