// SPDX-License-Identifier: GPL-3.0-or-later
// The board in a main window on FakeView: first-question steps, click and key entry,
// judging, showing the answer.
#include "mathdrill/operatorfill/board.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testing/fake_view.h"
#include "common/testing/scripted_random.h"
#include "mathdrill/operatorfill/tests/test_windows.h"

namespace operatorfill {
namespace {

using common::Ctl;
using common::testing::FakeView;
using common::testing::ScriptedRandom;
namespace keys = common::keys;

const std::string kForbiddenInstruction = "    在下列数之间添上“+”或“-”号，使算式成立。";
const std::string kAllowedInstruction =
    "    在下列数之间添上“+”号、“-”号或不填写任何符号（位置相邻的两个数可组合成一个数），使算式成立。"
    "如， 1 2-3+4 5=54，则可以看成12-3+45=54";

// The main window's side as far as the boxes go: it forwards their events to the board,
// submits by judging and generating the next puzzle, and records what it was asked to do.
class Host : public common::FormLogic {
 public:
  Host(common::View& view, common::Random& random)
      : board(
            view, random, [this] { Submit(); }, [this] { ++giveUpQuestions; }, testing::kTestHost) {}
  void OnClick(const std::string& control, int index) override {
    if (control == "tjjtx") board.OnBoxClick(index);
  }
  bool OnKeyDown(const std::string& control, int index, int code, int shift) override {
    return control == "tjjtx" && board.OnBoxKeyDown(index, code, shift);
  }
  void OnKeyUp(const std::string& control, int index, int code, int shift) override {
    if (control == "tjjtx") board.OnBoxKeyUp(index, code, shift);
  }
  void Submit() {
    verdicts.push_back(board.CheckAnswer());
    board.NextPuzzle();
  }

  OperatorFillBoard board;
  std::vector<OperatorFillBoard::Verdict> verdicts;
  int giveUpQuestions = 0;
};

const OperatorFillSettings kDescendingForbidden{"0", "1", "0", "9", "50", "5"};
const OperatorFillSettings kAscendingAllowed{"0", "0", "1", "9", "50", "5"};

class BoardTest : public ::testing::Test {
 protected:
  BoardTest() : host(view, random) {
    random.AllowExhaust();  // draws of 0: every gap "+" unless a test scripts otherwise
    view.AddWindow(testing::TestMainWindowDesign());
    view.Attach("Form1", &host);
    view.ShowWindow("Form1");
  }
  Ctl Box(int k) const { return Ctl("Form1", "tjjtx", k); }
  std::string BoxText(int k) const { return view.Text(Box(k)); }
  std::vector<std::string> BoxTexts(int n) const {
    std::vector<std::string> out;
    for (int k = 0; k < n; ++k) out.push_back(BoxText(k));
    return out;
  }
  // One whole key stroke in box k.
  void Key(int k, int code, int character, int shift = 0) { view.PressKey(Box(k), code, character, shift); }
  // What a pupil does at the keyboard and with the mouse, one stroke per character: "+" the
  // keypad plus, "-" the minus key, " " the space bar, "7" a digit, "\n" Enter, each into the
  // box that has the focus; "c" and a box number: a click into that box (which takes the
  // focus, as on the screen); "M": the next-question area clicked with the mouse.
  void Strokes(const std::string& strokes) {
    for (size_t i = 0; i < strokes.size(); ++i) {
      const std::string focused = view.FocusedControl("Form1");
      ASSERT_EQ(focused.rfind("tjjtx(", 0), 0u) << focused;
      const int box = focused[6] - '0';
      switch (const char ch = strokes[i]) {
        case 'M': host.Submit(); break;
        case 'c': {
          const int k = strokes[++i] - '0';
          view.SetFocus(Box(k));
          view.Click(Box(k));
          break;
        }
        case '+': Key(box, keys::kNumpadPlus, '+'); break;
        case '-': Key(box, keys::kMinus, '-'); break;
        case ' ': Key(box, keys::kSpace, ' '); break;
        case '\n': Key(box, keys::kEnter, 13); break;
        default: Key(box, keys::kDigit0 + (ch - '0'), ch); break;
      }
    }
  }

  FakeView view;
  ScriptedRandom random;
  Host host;
};

TEST_F(BoardTest, FirstQuestionWhereCombiningIsForbidden) {
  host.board.BeginExercise(kDescendingForbidden, 4);
  EXPECT_FALSE(view.Visible(Ctl("Form1", "Text2")));
  EXPECT_FALSE(view.Visible(Ctl("Form1", "bds")));
  EXPECT_TRUE(view.Visible(Ctl("Form1", "tjjlb")));
  EXPECT_TRUE(view.Visible(Ctl("Form1", "tjjlat")));
  EXPECT_EQ(view.Text(Ctl("Form1", "tjjlb")), "5 4 3 2 1=15");
  EXPECT_EQ(view.Text(Ctl("Form1", "tjjlat")), kForbiddenInstruction);
  EXPECT_EQ(view.ToolTip(Ctl("Form1", "tjjlb")), "请填入运算符\"+\",\"-\"号,使等式成立");
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(view.Visible(Box(k)), k < 4);
    if (k >= 4) continue;
    EXPECT_EQ(BoxText(k), "+");
    EXPECT_EQ(view.ToolTip(Box(k)), "单击多次或直接输入运算符");
    EXPECT_EQ(view.BorderStyle(Box(k)), 1);
  }
  EXPECT_EQ(view.FocusedControl("Form1"), "tjjtx(0)");
  // The equation keeps its size in the fixed-pitch Song face.
  EXPECT_EQ(view.GetFont(Ctl("Form1", "tjjlb")), (common::Font{"新宋体", 36, false}));
}

TEST_F(BoardTest, FirstQuestionWhereCombiningIsAllowed) {
  host.board.BeginExercise(kAscendingAllowed, 8);
  EXPECT_EQ(view.Text(Ctl("Form1", "tjjlb")), "1 2 3 4 5 6 7 8 9=45");
  EXPECT_EQ(view.Text(Ctl("Form1", "tjjlat")), kAllowedInstruction);
  for (int k = 0; k < 8; ++k) {
    EXPECT_TRUE(view.Visible(Box(k))) << k;
    EXPECT_EQ(BoxText(k), "") << k;
    EXPECT_EQ(view.BorderStyle(Box(k)), 0) << k;
  }
  // A shorter exercise afterwards leaves no box of the longer one on screen.
  host.board.BeginExercise(kDescendingForbidden, 2);
  EXPECT_EQ(view.Text(Ctl("Form1", "tjjlb")), "3 2 1=6");
  for (int k = 0; k < 8; ++k) EXPECT_EQ(view.Visible(Box(k)), k < 2) << k;
  host.board.Hide();
  for (const char* name : {"tjjlb", "tjjlat"}) EXPECT_FALSE(view.Visible(Ctl("Form1", name)));
  for (int k = 0; k < 8; ++k) EXPECT_FALSE(view.Visible(Box(k))) << k;
}

TEST_F(BoardTest, ClicksCycleThroughTheOperators) {
  struct Case {
    const OperatorFillSettings* settings;
    const char* start;
    std::vector<const char*> after;  // the text after each click
  } cases[] = {
      {&kDescendingForbidden, "+", {"-", "+", "-"}},
      {&kDescendingForbidden, "", {"", ""}},  // other texts stay where combining is forbidden
      {&kAscendingAllowed, "", {"+", "-", "", "+"}},
      {&kAscendingAllowed, " ", {"+", "-"}},
      {&kAscendingAllowed, "_", {"+"}},
      {&kAscendingAllowed, "7", {"7"}},  // a nonzero digit stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("start '") + c.start + "' hb=" + c.settings->hb);
    host.board.BeginExercise(*c.settings, 4);
    view.SetText(Box(2), c.start);
    for (const char* expected : c.after) {
      ASSERT_TRUE(view.Click(Box(2)));
      EXPECT_EQ(BoxText(2), expected);
    }
    EXPECT_EQ(BoxText(1), c.settings->hb == "1" ? "" : "+");  // other boxes untouched
  }
}

TEST_F(BoardTest, ClickingARevealedBoxGivesABlackPlus) {
  for (const OperatorFillSettings* s : {&kDescendingForbidden, &kAscendingAllowed}) {
    SCOPED_TRACE(s->hb);
    random.Add({0.1, 0.9, 0.1, 0.1});  // a "-" in gap 1: 5+4-3+2+1 or 1+2-3+4+5
    host.board.BeginExercise(*s, 4);
    host.board.ShowAnswer();
    EXPECT_EQ(BoxText(1), "-");
    EXPECT_EQ(view.ForeColour(Box(1)), common::kGreen);
    view.Click(Box(1));
    EXPECT_EQ(BoxText(1), "+");
    EXPECT_EQ(view.ForeColour(Box(1)), common::kBlack);
    EXPECT_EQ(view.ForeColour(Box(2)), common::kGreen);
  }
}

struct KeyCase {
  int code, character, shift;
  const char* forbidden;  // what the box holds afterwards where combining is forbidden
  const char* allowed;    // ... and where it is allowed
};

TEST_F(BoardTest, KeysLeaveAnOperatorOrTheDefault) {
  const KeyCase cases[] = {
      {keys::kNumpadPlus, '+', 0, "+", "+"},
      {keys::kNumpadMinus, '-', 0, "-", "-"},
      {keys::kEquals, '+', keys::kShiftState, "+", "+"},
      {keys::kEquals, '=', 0, "+", ""},
      {keys::kMinus, '-', 0, "-", "-"},
      {keys::kMinus, '_', keys::kShiftState, "_", "_"},
      {keys::kSpace, ' ', 0, "+", " "},
      {keys::kDigit0 + 5, '5', 0, "+", ""},
      {keys::kNumpad0 + 3, '3', 0, "+", ""},
      {65, 'a', 0, "+", ""},
      {keys::kBackspace, 8, 0, "+", ""},
      {188, ',', 0, "+", ""},
  };
  for (const OperatorFillSettings* s : {&kDescendingForbidden, &kAscendingAllowed}) {
    for (const KeyCase& c : cases) {
      SCOPED_TRACE("code " + std::to_string(c.code) + " shift " + std::to_string(c.shift) + " hb=" + s->hb);
      host.board.BeginExercise(*s, 4);
      view.SetText(Box(1), "-");
      Key(1, c.code, c.character, c.shift);
      EXPECT_EQ(BoxText(1), s->hb == "1" ? c.allowed : c.forbidden);
    }
  }
}

TEST_F(BoardTest, ShiftPressedOnItsOwnCostsTheBoxNothing) {
  host.board.BeginExercise(kAscendingAllowed, 4);
  // Shift down, "=" typed as "+", "=" released, then Shift released.
  view.KeyDown(Box(0), keys::kShift, keys::kShiftState);
  Key(0, keys::kEquals, '+', keys::kShiftState);
  view.KeyUp(Box(0), keys::kShift, 0);
  EXPECT_EQ(BoxText(0), "+");
  EXPECT_EQ(view.FocusedControl("Form1"), "tjjtx(1)");
  // Shift released before "=": the "+" typed stays as well.
  view.KeyDown(Box(1), keys::kShift, keys::kShiftState);
  view.KeyDown(Box(1), keys::kEquals, keys::kShiftState);
  view.KeyPress(Box(1), '+');
  view.SetText(Box(1), "+");  // what the text box does with the typed character
  view.KeyUp(Box(1), keys::kShift, 0);
  view.KeyUp(Box(1), keys::kEquals, 0);
  EXPECT_EQ(BoxText(1), "+");
  EXPECT_EQ(view.FocusedControl("Form1"), "tjjtx(2)");
}

TEST_F(BoardTest, AnOperatorKeyMovesTheFocusToTheNextBox) {
  host.board.BeginExercise(kDescendingForbidden, 3);
  struct Step {
    int box, code, character;
    const char* focusAfter;
  } steps[] = {
      {0, keys::kNumpadMinus, '-', "tjjtx(1)"},
      {1, keys::kNumpadPlus, '+', "tjjtx(2)"},
      {2, keys::kMinus, '-', "tjjtx(0)"},        // from the last box back to the first
      {0, 65, 'a', "tjjtx(0)"},                  // not an operator: the focus stays
      {1, keys::kNumpadMinus, '-', "tjjtx(2)"},  // a box the pupil clicked into
  };
  for (const Step& s : steps) {
    Key(s.box, s.code, s.character);
    EXPECT_EQ(view.FocusedControl("Form1"), s.focusAfter);
  }
  EXPECT_EQ(BoxTexts(3), (std::vector<std::string>{"+", "-", "-"}));
}

TEST_F(BoardTest, EnterJudgesTheBoxesAsTheyStand) {
  host.board.BeginExercise(kDescendingForbidden, 4);  // 5+4+3+2+1=15
  view.Click(Box(1));
  EXPECT_EQ(BoxText(1), "-");
  Key(1, keys::kEnter, 13);  // 5+4-3+2+1 = 9: wrong, with the "-" the pupil put there
  ASSERT_EQ(host.verdicts.size(), 1u);
  EXPECT_FALSE(host.verdicts[0].correct);
  EXPECT_EQ(host.verdicts[0].wrongAnswerText, "5+4-3+2+1=15错！\r答案:5+4+3+2+1=15");
  EXPECT_EQ(BoxTexts(4), (std::vector<std::string>(4, "+")));
  EXPECT_EQ(view.FocusedControl("Form1"), "tjjtx(0)");
  EXPECT_EQ(host.giveUpQuestions, 0);
}

struct EntryCase {
  const char* what;
  const OperatorFillSettings* settings;
  const char* before;         // strokes on an all-"+" puzzle shown before; "": the first puzzle
  std::vector<double> draws;  // the operators of the puzzle under test
  const char* equation;
  const char* strokes;
  std::vector<std::string> boxes;  // what the boxes hold before the puzzle is submitted
  const char* submit;              // "\n" or "M"
  const char* wrongText;           // nullptr: judged right
};

TEST_F(BoardTest, KeySequencesGiveTheseBoxesAndVerdicts) {
  const std::vector<double> allPlus = {0.1, 0.1, 0.1, 0.1};
  // clang-format off
  const std::vector<double> fiveFourThreeMinusTwo = {0.1, 0.1, 0.9, 0.1};   // 5+4+3-2+1=11
  const std::vector<double> twelveMinusAll = {0.5, 0.9, 0.9, 0.9};          // 12-3-4-5=0
  const EntryCase cases[] = {
      {"forbidden, first puzzle", &kDescendingForbidden, "", fiveFourThreeMinusTwo, "5 4 3 2 1=11", "++-",
       {"+", "+", "-", "+"}, "\n", nullptr},
      {"forbidden, first puzzle, Enter in the box clicked to -", &kDescendingForbidden, "", fiveFourThreeMinusTwo,
       "5 4 3 2 1=11", "c2", {"+", "+", "-", "+"}, "\n", nullptr},
      {"forbidden, after Enter, a digit first", &kDescendingForbidden, "-\n", fiveFourThreeMinusTwo, "5 4 3 2 1=11",
       "7++-", {"+", "+", "-", "+"}, "\n", nullptr},
      {"forbidden, after a mouse submit", &kDescendingForbidden, "-M", fiveFourThreeMinusTwo, "5 4 3 2 1=11", "++-",
       {"+", "+", "-", "+"}, "M", nullptr},
      {"forbidden, the space bar is no operator", &kDescendingForbidden, "", fiveFourThreeMinusTwo, "5 4 3 2 1=11",
       " -", {"-", "+", "+", "+"}, "\n", "5-4+3+2+1=11错！\r答案:5+4+3-2+1=11"},
      {"forbidden, a click takes the focus back", &kDescendingForbidden, "", allPlus, "5 4 3 2 1=15", "-c0-",
       {"-", "+", "+", "+"}, "\n", "5-4+3+2+1=15错！\r答案:5+4+3+2+1=15"},
      {"allowed, first puzzle", &kAscendingAllowed, "", twelveMinusAll, "1 2 3 4 5=0", " ---",
       {" ", "-", "-", "-"}, "\n", nullptr},
      {"allowed, first puzzle, wrapping round to box 0", &kAscendingAllowed, "", allPlus, "1 2 3 4 5=15",
       "++++-", {"-", "+", "+", "+"}, "\n", "1-2+3+4+5=15错！\r答案:1+2+3+4+5=15"},
      {"allowed, after Enter, a digit first", &kAscendingAllowed, "+\n", twelveMinusAll, "1 2 3 4 5=0", "7 ---",
       {" ", "-", "-", "-"}, "\n", nullptr},
      {"allowed, after a mouse submit", &kAscendingAllowed, "++M", twelveMinusAll, "1 2 3 4 5=0", " ---",
       {" ", "-", "-", "-"}, "M", nullptr},
      {"allowed, wrong, Enter in the box clicked to +", &kAscendingAllowed, "", twelveMinusAll, "1 2 3 4 5=0",
       " --c3", {" ", "-", "-", "+"}, "\n", "12-3-4+5=0错！\r答案:12-3-4-5=0"},
  };
  // clang-format on
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<double> draws;
    if (*c.before) draws = allPlus;
    draws.insert(draws.end(), c.draws.begin(), c.draws.end());
    for (double x : draws) random.Add(x);
    host.verdicts.clear();
    host.board.BeginExercise(*c.settings, 4);
    Strokes(c.before);
    ASSERT_EQ(view.Text(Ctl("Form1", "tjjlb")), c.equation);
    Strokes(c.strokes);
    EXPECT_EQ(BoxTexts(4), c.boxes);
    const size_t judged = host.verdicts.size();
    Strokes(c.submit);
    ASSERT_EQ(host.verdicts.size(), judged + 1);
    EXPECT_EQ(host.verdicts.back().correct, c.wrongText == nullptr);
    EXPECT_EQ(host.verdicts.back().wrongAnswerText, c.wrongText ? c.wrongText : "");
    // The next puzzle starts with every box at its default and the focus in box 0.
    EXPECT_EQ(BoxTexts(4), std::vector<std::string>(4, DefaultOperatorText(c.settings->hb == "1")));
    EXPECT_EQ(view.FocusedControl("Form1"), "tjjtx(0)");
  }
}

TEST_F(BoardTest, EscPutsTheBoxBackAndAsks) {
  host.board.BeginExercise(kAscendingAllowed, 4);
  view.SetText(Box(2), "+");
  Key(2, keys::kEscape, 27);
  EXPECT_EQ(host.giveUpQuestions, 1);
  EXPECT_EQ(BoxText(2), "");
  EXPECT_TRUE(host.verdicts.empty());
}

TEST_F(BoardTest, ADifferentCorrectEntryAndAWrongOne) {
  random.Add({0.1, 0.1, 0.1, 0.9});  // 1+2+3+4-5 = 5
  host.board.BeginExercise(kAscendingAllowed, 4);
  EXPECT_EQ(view.Text(Ctl("Form1", "tjjlb")), "1 2 3 4 5=5");
  // 1-2-3+4+5 passes below 0 on the way and is right.
  for (int k = 0; k < 4; ++k) view.SetText(Box(k), k < 2 ? "-" : "+");
  Key(0, keys::kNumpadMinus, '-');
  host.Submit();
  EXPECT_TRUE(host.verdicts.back().correct);
  // The next puzzle is 1+2+3+4+5=15; a blank (space bar) joins 4 and 5.
  EXPECT_EQ(view.Text(Ctl("Form1", "tjjlb")), "1 2 3 4 5=15");
  for (int k = 0; k < 3; ++k) view.SetText(Box(k), "+");
  Key(3, keys::kSpace, ' ');
  EXPECT_EQ(BoxText(3), " ");
  host.Submit();
  EXPECT_FALSE(host.verdicts.back().correct);
  EXPECT_EQ(host.verdicts.back().wrongAnswerText, "1+2+3+45=15错！\r答案:1+2+3+4+5=15");
}

TEST_F(BoardTest, ShowingTheAnswerThenSubmittingCountsAsWrong) {
  host.board.BeginExercise(kAscendingAllowed, 4);
  host.board.ShowAnswer();
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(BoxText(k), "+");
    EXPECT_EQ(view.ForeColour(Box(k)), common::kGreen);
  }
  OperatorFillBoard::Verdict v = host.board.CheckAnswer();
  EXPECT_FALSE(v.correct);
  EXPECT_EQ(v.wrongAnswerText, "12345=15错！\r答案:1+2+3+4+5=15");
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(BoxText(k), "");
    EXPECT_EQ(view.ForeColour(Box(k)), common::kBlack);
  }
}

TEST_F(BoardTest, AKeyInARevealedBoxTurnsItBlack) {
  host.board.BeginExercise(kDescendingForbidden, 4);
  host.board.ShowAnswer();
  Key(2, keys::kNumpadMinus, '-');
  EXPECT_EQ(BoxText(2), "-");
  EXPECT_EQ(view.ForeColour(Box(2)), common::kBlack);
  EXPECT_EQ(view.ForeColour(Box(3)), common::kGreen);
  // Re-entering every revealed box makes the entry count again.
  for (int k : {0, 1, 3}) view.Click(Box(k));
  view.SetText(Box(2), "+");
  EXPECT_TRUE(host.board.CheckAnswer().correct);
}

TEST_F(BoardTest, ANewPuzzleShowsNothingRevealed) {
  host.board.BeginExercise(kDescendingForbidden, 4);
  host.board.ShowAnswer();
  host.board.NextPuzzle();  // e.g. the next exercise after giving up
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(view.ForeColour(Box(k)), common::kBlack);
    EXPECT_EQ(BoxText(k), "+");
  }
  EXPECT_TRUE(host.board.CheckAnswer().correct);
}

TEST_F(BoardTest, BoxesOutsideThePuzzleIgnoreEvents) {
  host.board.BeginExercise(kDescendingForbidden, 2);
  host.board.OnBoxClick(5);
  host.board.OnBoxKeyDown(7, keys::kNumpadMinus, 0);
  host.board.OnBoxKeyUp(7, keys::kEnter, 0);
  EXPECT_TRUE(host.verdicts.empty());
  EXPECT_EQ(view.FocusedControl("Form1"), "tjjtx(0)");
}

}  // namespace
}  // namespace operatorfill
