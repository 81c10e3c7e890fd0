// SPDX-License-Identifier: GPL-3.0-or-later
// The life-puzzle window on FakeView: load in its three states, the commands, the routing
// of the other gestures, and the return to a freshly loaded main window.
#include "mathdrill/lifepuzzles/life_puzzle_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "common/paths.h"
#include "common/recordfile.h"
#include "mathdrill/testing/window_test.h"

namespace lifepuzzles {
namespace {

using common::Ctl;
using common::testing::FakeView;
using mathdrill::testing::MainWindowStub;

// The main window as far as this window sees it: it can be loaded and counts its loads.
common::FormDesign MainDesign() {
  // Form1 with a single control bds; SetUp hands this design to OpenView, so the puzzle window has
  // a main window to return to.
  common::FormDesign d;
  d.name = "Form1";
  common::ControlDesign c;
  c.name = "bds";
  d.controls.push_back(c);
  return d;
}

// Which data files WriteFiles creates; None writes neither file.
enum class Files { Both, PuzzlesOnly, AnswersOnly, None };

class LifePuzzleWindow : public mathdrill::testing::WindowTest {
 protected:
  void SetUp() override {
    RegisterLifePuzzleWindows(registry_, services_);
    OpenView(MainDesign);
  }

  // Puzzles "题r" in records 3..n except the free ones, answers "答r"; record 1 of each
  // file holds the given count text.
  void WriteFiles(Files which, const std::string& puzzleCount = "30", const std::string& answerCount = "30",
                  int lastRecord = 30) {
    // Records 2 to lastRecord are always written, whatever count record 1 announces, so a count
    // larger than lastRecord describes a file that ends too early; records that are not puzzle
    // records are written empty.
    if (which == Files::Both || which == Files::PuzzlesOnly) {
      common::RecordFile f(kPuzzleRecordLength);
      ASSERT_TRUE(f.Open(common::ProgramFile(kPuzzleFileName), true));
      f.Write(1, puzzleCount);
      for (int r = 2; r <= lastRecord; ++r) f.Write(r, IsPuzzleRecord(r) ? "题" + std::to_string(r) : "");
    }
    if (which == Files::Both || which == Files::AnswersOnly) {
      common::RecordFile f(kAnswerRecordLength);
      ASSERT_TRUE(f.Open(common::ProgramFile(kAnswerFileName), true));
      f.Write(1, answerCount);
      // Record 7 gets an empty answer, which AnEmptyAnswerRecordSaysTheAnswerWasNotFound draws.
      for (int r = 2; r <= lastRecord; ++r) f.Write(r, IsPuzzleRecord(r) && r != 7 ? "答" + std::to_string(r) : "");
    }
  }
  // The draw Int(x * 28) + 3 that gives record r of 30.
  static double For(int r) { return (r - 3 + 0.5) / 28.0; }

  void Open() {
    // The counter is reset after the window opens, so only loads of Form1 caused by leaving count.
    view_->ShowWindow(kWindowName);
    MainWindowStub::loads = 0;
  }
  std::string Ct() { return view_->Text(Ctl(kWindowName, "ct")); }
  std::string Da() { return view_->Text(Ctl(kWindowName, "da")); }
};

TEST_F(LifePuzzleWindow, ShowsADrawnPuzzleAndItsAnswer) {
  WriteFiles(Files::Both);
  // For(5) = 2.5/28, so x·28 = 2.5 and Int gives 2, record 5; the middle of each interval keeps
  // the draw off its edges. One value serves the load, one Enter and one cmdNextTip.
  random_.Add({For(5), For(5), For(9)});
  Open();
  EXPECT_EQ(view_->Caption(kWindowName), "晨晖系列学习软件-思维训练之生活趣题");
  // Loading reseeds the random source once.
  EXPECT_EQ(random_.Reseeds(), 1);
  EXPECT_EQ(Ct(), "题5");
  EXPECT_EQ(Da(), "");
  EXPECT_FALSE(view_->Visible(Ctl(kWindowName, "dav")));
  EXPECT_FALSE(view_->Visible(Ctl(kWindowName, "ctv")));

  // Space (key code 32) shows the answer to the shown puzzle, with the prefix in front of record
  // 5's text.
  view_->PressWindowKey(kWindowName, 32, 32);
  EXPECT_EQ(Da(), "答案是：答5");
  view_->Click(Ctl(kWindowName, "dacom"));
  EXPECT_EQ(Da(), "答案是：答5");  // the same answer again

  // Enter (13) takes the second scripted value, which again gives record 5, and clears da.
  view_->PressWindowKey(kWindowName, 13, 13);  // the same puzzle may come again
  EXPECT_EQ(Ct(), "题5");
  EXPECT_EQ(Da(), "");
  view_->Click(Ctl(kWindowName, "cmdNextTip"));
  EXPECT_EQ(Ct(), "题9");
  // Three scripted values, three draws: none of them fell on a free record.
  EXPECT_EQ(random_.Remaining(), 0u);
}

TEST_F(LifePuzzleWindow, AnEmptyAnswerRecordSaysTheAnswerWasNotFound) {
  WriteFiles(Files::Both);
  // For(7) draws record 7, whose answer record was written empty.
  random_.Add(For(7));
  Open();
  view_->Click(Ctl(kWindowName, "da"));
  EXPECT_EQ(Da(), "对不起,答案没找到!");
}

// A file that ends before the record its count announces would show blank puzzles or
// answers; it is reported as damaged instead, with the check the worksheet uses.
TEST_F(LifePuzzleWindow, FilesShorterThanTheirCountAreDamaged) {
  namespace fs = std::filesystem;
  const struct {
    const char* what;
    std::string puzzleCount;
    int lastRecord;
    std::uintmax_t puzzleBytes, answerBytes;  // 0: as written
    PuzzleWindowState state;
  } cases[] = {
      {"count beyond the records", "40", 30, 0, 0, PuzzleWindowState::PuzzlesDamaged},
      {"count near the int limit", "2147483647", 30, 0, 0, PuzzleWindowState::PuzzlesDamaged},
      {"puzzles cut to 1000 bytes", "30", 30, 1000, 0, PuzzleWindowState::PuzzlesDamaged},
      {"answers cut to 20 records", "30", 30, 0, 20 * kAnswerRecordLength, PuzzleWindowState::AnswersDamaged},
      {"last records cut short", "30", 30, 29 * kPuzzleRecordLength + 10, 29 * kAnswerRecordLength + 10,
       PuzzleWindowState::Normal},
  };
  // Worked sizes: 1000 bytes are two and a half 400-byte records, far fewer than 30; 20 answer
  // records of 200 bytes fall short of 30; in the last case each file stops 10 bytes into record
  // 30, which still counts as reaching record 30.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    WriteFiles(Files::Both, c.puzzleCount, "30", c.lastRecord);
    if (c.puzzleBytes) fs::resize_file(common::ProgramFile(kPuzzleFileName), c.puzzleBytes);
    if (c.answerBytes) fs::resize_file(common::ProgramFile(kAnswerFileName), c.answerBytes);
    random_.AllowExhaust();
    Open();
    auto* form = view_->Logic<LifePuzzleForm>(kWindowName);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->State(), c.state);
    if (c.state == PuzzleWindowState::PuzzlesDamaged) {
      EXPECT_EQ(Ct(), "“小树苗数学”系统被破坏,请重新(下载)安装!");
      // A puzzle file found damaged leaves the random source untouched.
      EXPECT_EQ(random_.Draws(), 0);
      EXPECT_FALSE(view_->Enabled(Ctl(kWindowName, "cmdNextTip")));
    } else {
      EXPECT_EQ(Ct().rfind("题", 0), 0u) << Ct();
    }
    if (c.state == PuzzleWindowState::AnswersDamaged) {
      EXPECT_EQ(Da(), "“小树苗数学”解答系统被破坏,请重新(下载)安装!");
      EXPECT_FALSE(view_->Enabled(Ctl(kWindowName, "dacom")));
    }
  }
}

TEST_F(LifePuzzleWindow, BothFilesMissingShowBothDamageMessagesAndCreateNothing) {
  // No file was written, so both are missing; opening them must not create them either.
  Open();
  EXPECT_EQ(Ct(), "“小树苗数学”系统被破坏,请重新(下载)安装!");
  EXPECT_EQ(Da(), "“小树苗数学”解答系统被破坏,请重新(下载)安装!");
  for (const char* name : {"dacom", "cmdNextTip"}) EXPECT_FALSE(view_->Enabled(Ctl(kWindowName, name))) << name;
  for (const char* name : {"dav", "ctv"}) EXPECT_TRUE(view_->Visible(Ctl(kWindowName, name))) << name;
  // These gestures are the ones that lead back in this state, as
  // GesturesAreRoutedByTheStateFixedAtLoad checks.
  EXPECT_EQ(view_->ToolTip(Ctl(kWindowName, "ct")), "单击或按Esc键返回主系统");
  EXPECT_EQ(view_->ToolTip(Ctl(kWindowName, "da")), "单击或按Esc键返回主系统");
  EXPECT_EQ(view_->ToolTip(Ctl(kWindowName, "Image1")), "双击或按Esc键返回主系统");
  EXPECT_FALSE(view_->Click(Ctl(kWindowName, "dacom")));
  EXPECT_FALSE(view_->Click(Ctl(kWindowName, "cmdNextTip")));
  EXPECT_FALSE(std::filesystem::exists(common::ProgramFile(kPuzzleFileName)));
  EXPECT_FALSE(std::filesystem::exists(common::ProgramFile(kAnswerFileName)));
  EXPECT_EQ(random_.Draws(), 0);
}

TEST_F(LifePuzzleWindow, CountsThatLeaveNoPuzzleOrNoAnswersMarkTheFilesDamaged) {
  // Puzzle counts of 2, 1, empty or non-numeric leave no puzzle record; an answer count of 0 or
  // empty marks the answers damaged; the last case has one puzzle, record 3, and a small nonzero
  // answer count is enough although 30 records were written.
  const struct {
    const char* puzzleCount;
    const char* answerCount;
    PuzzleWindowState state;
  } cases[] = {
      {"2", "30", PuzzleWindowState::PuzzlesDamaged}, {"1", "30", PuzzleWindowState::PuzzlesDamaged},
      {"", "30", PuzzleWindowState::PuzzlesDamaged},  {"abc", "30", PuzzleWindowState::PuzzlesDamaged},
      {"30", "0", PuzzleWindowState::AnswersDamaged}, {"30", "", PuzzleWindowState::AnswersDamaged},
      {"3", "1", PuzzleWindowState::Normal},
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    WriteFiles(Files::Both, c.puzzleCount, c.answerCount);
    random_.AllowExhaust();
    Open();
    auto* form = view_->Logic<LifePuzzleForm>(kWindowName);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->State(), c.state) << c.puzzleCount << " / " << c.answerCount;
  }
}

// What a gesture did: left the window, drew another puzzle, showed the answer, or nothing.
enum class Seen { Back, Next, Answer, Nothing };

// Every gesture runs in a freshly set-up window with each file set, so leaving or drawing in one
// trial cannot affect the next.
TEST_F(LifePuzzleWindow, GesturesAreRoutedByTheStateFixedAtLoad) {
  struct Gesture {
    const char* name;
    std::function<void(FakeView&)> act;
  };
  const std::vector<Gesture> gestures = {
      {"click ct", [](FakeView& v) { v.Click(Ctl(kWindowName, "ct")); }},
      {"click da", [](FakeView& v) { v.Click(Ctl(kWindowName, "da")); }},
      {"double-click Image1", [](FakeView& v) { v.DblClick(Ctl(kWindowName, "Image1")); }},
      {"Esc", [](FakeView& v) { v.PressWindowKey(kWindowName, 27, 27); }},
      {"Enter", [](FakeView& v) { v.PressWindowKey(kWindowName, 13, 13); }},
      {"space", [](FakeView& v) { v.PressWindowKey(kWindowName, 32, 32); }},
      {"click cmdOK", [](FakeView& v) { v.Click(Ctl(kWindowName, "cmdOK")); }},
  };
  // With no puzzles (None, AnswersOnly) a click on ct or da leads back and Enter and Space do
  // nothing; with puzzles but no answers, a click on ct or Enter still draws, a click on da leads
  // back and Space does nothing.
  const struct {
    Files files;
    std::vector<Seen> expected;  // in the order of `gestures`
  } states[] = {
      {Files::Both, {Seen::Next, Seen::Answer, Seen::Back, Seen::Back, Seen::Next, Seen::Answer, Seen::Back}},
      {Files::None, {Seen::Back, Seen::Back, Seen::Back, Seen::Back, Seen::Nothing, Seen::Nothing, Seen::Back}},
      {Files::AnswersOnly, {Seen::Back, Seen::Back, Seen::Back, Seen::Back, Seen::Nothing, Seen::Nothing, Seen::Back}},
      {Files::PuzzlesOnly, {Seen::Next, Seen::Back, Seen::Back, Seen::Back, Seen::Next, Seen::Nothing, Seen::Back}},
  };
  for (const auto& s : states) {
    for (size_t g = 0; g < gestures.size(); ++g) {
      TearDown();
      SetUp();
      WriteFiles(s.files);
      random_.AllowExhaust();
      Open();
      // Da's text and the draw count are read after the load, so only what the gesture changes is
      // compared.
      const std::string daBefore = Da();
      const int drawsBefore = random_.Draws();
      gestures[g].act(*view_);
      Seen seen = Seen::Nothing;
      // Leaving is checked first; a draw is recognised by the draw count rather than by ct's text,
      // since the same puzzle may be drawn again.
      if (!view_->WindowLoaded(kWindowName))
        seen = Seen::Back;
      else if (random_.Draws() > drawsBefore)
        seen = Seen::Next;
      else if (Da() != daBefore)
        seen = Seen::Answer;
      EXPECT_EQ(seen, s.expected[g]) << gestures[g].name << " with files " << static_cast<int>(s.files);
      // Leaving must load Form1 exactly once; any other outcome must leave it unloaded.
      if (seen == Seen::Back) {
        EXPECT_TRUE(view_->WindowVisible("Form1"));
        EXPECT_EQ(MainWindowStub::loads, 1);
      } else {
        EXPECT_FALSE(view_->WindowLoaded("Form1"));
      }
    }
  }
}

TEST_F(LifePuzzleWindow, ReturningLoadsTheMainWindowAfresh) {
  WriteFiles(Files::Both);
  random_.Add(For(4));
  // Form1 is shown and unloaded first, so the return cannot find it still loaded.
  view_->ShowWindow("Form1");
  // The main window's command: it unloads itself, then the puzzles are shown.
  view_->UnloadWindow("Form1");
  Open();
  EXPECT_FALSE(view_->WindowLoaded("Form1"));
  view_->Click(Ctl(kWindowName, "cmdOK"));
  EXPECT_FALSE(view_->WindowLoaded(kWindowName));
  ASSERT_TRUE(view_->WindowVisible("Form1"));
  // One new load and a fresh logic object show that Form1 was loaded anew, not merely made
  // visible.
  EXPECT_EQ(MainWindowStub::loads, 1);
  EXPECT_NE(view_->LogicOf("Form1"), nullptr);
}

TEST_F(LifePuzzleWindow, ClosingThroughTheFrameAlsoBringsTheMainWindowBack) {
  WriteFiles(Files::Both);
  random_.Add(For(4));
  Open();
  // Closing by the frame is accepted and ends as cmdOK does.
  EXPECT_TRUE(view_->CloseByFrame(kWindowName));
  EXPECT_FALSE(view_->WindowLoaded(kWindowName));
  EXPECT_TRUE(view_->WindowVisible("Form1"));
}

}  // namespace
}  // namespace lifepuzzles
