// SPDX-License-Identifier: GPL-3.0-or-later
// The questions of the main window apart from the window: the notebook drill's order and the
// right answer the pupil's entry is compared with.
#include "mathdrill/drill/question.h"

#include <gtest/gtest.h>

#include "common/testing/scripted_random.h"

namespace drill {
namespace {

using common::testing::ScriptedRandom;

DrillState NotebookDrill(std::vector<RecalledQuestion> notebook) {
  DrillState s;
  s.Choose(NotebookType());
  s.notebook = std::move(notebook);
  return s;
}

// The notebook drill poses the kept questions in turn, round again after the last, with the
// kept answers, and draws nothing.
TEST(NotebookDrill, PosesItsQuestionsInTurnAndDrawsNothing) {
  DrillState s = NotebookDrill({{"9+4=", "13"}, {"3×7=", "21"}});
  ScriptedRandom none;
  const std::pair<const char*, int> expected[] = {{"9+4", 13}, {"3×7", 21}, {"9+4", 13}};
  for (size_t i = 0; i < std::size(expected); ++i) {
    const Question q = NextNotebookQuestion(s);
    EXPECT_EQ(q.Expression(), expected[i].first) << i;
    EXPECT_EQ(q.answer, expected[i].second) << i;
    ApplyQuestion(s, q);
    EXPECT_EQ(s.QuestionText(), std::string(expected[i].first) + "=");
    EXPECT_EQ(RightAnswer(s), expected[i].second) << "the kept answer is the right one";
    EXPECT_EQ(ComputeResult(s.op1, s.op2, s.operandA, s.operandB, s.operandC), std::nullopt);
  }
  EXPECT_EQ(GenerateQuestion(s, none).Expression(), "");
  EXPECT_EQ(none.Draws(), 0);
  s.notebook.clear();
  EXPECT_EQ(NextNotebookQuestion(s).Expression(), "");
  EXPECT_FALSE(IsDrawnKind(DrillKind::Notebook));
  EXPECT_EQ(KindRow(DrillKind::Notebook).sheet.name, nullptr);
}

// No question twice in a row while another is due: not when the notebook holds a question
// twice, and not across exercises (the last question of one is not the first of the next).
// Only a notebook of one question asks it again and again.
TEST(NotebookDrill, NoQuestionTwiceInARowWhileAnotherIsDue) {
  struct Case {
    const char* name;
    std::vector<RecalledQuestion> notebook;
    std::string last;  // posed last, in this exercise or the one before
    std::vector<std::string> expected;
  } cases[] = {
      {"in turn", {{"2+4+9=", "15"}, {"8+5=", "13"}, {"6+7=", "13"}}, "", {"2+4+9=", "8+5=", "6+7=", "2+4+9=", "8+5="}},
      {"a question kept twice",
       {{"2+4+9=", "15"}, {"2+4+9=", "15"}, {"8+5=", "13"}},
       "",
       {"2+4+9=", "8+5=", "2+4+9=", "8+5=", "2+4+9="}},
      {"the first is the one posed last",
       {{"2+4+9=", "15"}, {"8+5=", "13"}},
       "2+4+9=",
       {"8+5=", "2+4+9=", "8+5=", "2+4+9="}},
      {"one question is all there is", {{"2+4+9=", "15"}}, "2+4+9=", {"2+4+9=", "2+4+9=", "2+4+9="}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrillState s = NotebookDrill(c.notebook);
    s.notebookLast = c.last;
    std::vector<std::string> shown;
    for (size_t i = 0; i < c.expected.size(); ++i) shown.push_back(NextNotebookQuestion(s).Expression() + "=");
    EXPECT_EQ(shown, c.expected);
  }
}

// A drawn question's right answer is computed from what the pupil reads, not taken from the
// answer the generator wrote down.
TEST(RightAnswer, IsComputedFromTheOperandsShown) {
  DrillState s;
  s.Choose(*TypeOfItem("jjhhhj"));
  s.operandA = 15;
  s.operandB = 3;
  s.operandC = 4;
  s.textA = "15";
  s.textB = "3";
  s.textC = "4";
  s.op1 = "+";
  s.op2 = "-";
  s.answerText = "99";
  EXPECT_EQ(RightAnswer(s), 14);
}

}  // namespace
}  // namespace drill
