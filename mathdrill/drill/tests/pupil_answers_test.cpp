// SPDX-License-Identifier: GPL-3.0-or-later
// What the drill records of an answer for mastery, and the kept answers as mastery reads them.
#include "mathdrill/drill/pupil_answers.h"

#include <gtest/gtest.h>

#include <chrono>

#include "history/store.h"
#include "history/tests/history_fixture.h"

namespace drill {
namespace {

using mastery::Category;
using mastery::Fact;
using mastery::Skill;
using namespace std::chrono;

// Builds a drawn question with both operand texts and their parsed values; std::stoi throws on
// text that does not start with a number, so every caller passes digits.
Question Posed(const std::string& a, const std::string& op, const std::string& b) {
  Question q;
  q.textA = a;
  q.op1 = op;
  q.textB = b;
  q.operandA = std::stoi(a);
  q.operandB = std::stoi(b);
  return q;
}

// A drawn within-20 fact gets its fact id ("7+8"), but 23+45 falls outside the facts and gets only
// its category id; the two operator-fill kinds give "other" even with numeric operands.
TEST(SkillIdOf, ADrawnQuestionByItsOperandsANotebookOneByItsTextAPuzzleAsOther) {
  // Only textA is set, so the notebook case can be told only from the question's text, not from
  // operands.
  Question kept;  // a notebook question: its text only
  kept.textA = "13-5";
  const struct {
    DrillKind kind;
    Question question;
    const char* id;
  } cases[] = {
      {DrillKind::SingleAddition, Posed("7", "+", "8"), "7+8"},
      {DrillKind::Multiplication, Posed("3", "×", "4"), "3×4"},
      {DrillKind::SingleAddition, Posed("23", "+", "45"), "add100nocarry"},
      {DrillKind::Notebook, kept, "13-5"},
      {DrillKind::OperatorFill, Posed("5", "", "4"), "other"},
      {DrillKind::CustomOperatorFill, Posed("5", "", "4"), "other"},
  };
  // The expected id is streamed so a failure names the case that broke.
  for (const auto& c : cases) EXPECT_EQ(SkillIdOf(c.kind, c.question), c.id) << c.id;
}

TEST(AttemptOfRow, TakesTheKeptSkillElseTheQuestionsAndKeepsAnUnknownTimeTakenNegative) {
  // Adds the hours, minutes and seconds onto the local day; at(2024, 3, 5, 18, 20, 7) is 18:20:07
  // on 5 March, matching the row text "2024-03-05 18:20:07".
  const auto at = [](int y, unsigned m, unsigned d, int h, int min, int s) {
    return mastery::AnswerTime{local_days{year{y} / m / d} + hours{h} + minutes{min} + seconds{s}};
  };
  const struct {
    history::AnswerRow row;
    Skill skill;
    mastery::AnswerTime time;
  } cases[] = {
      {{1, "2024-03-05 18:20:07", "7+8=", "15", "15", true, 2300, "7+8"},
       {Category::AdditionWithin20Carry, Fact{mastery::Operator::Plus, 7, 8}},
       at(2024, 3, 5, 18, 20, 7)},
      // An older file's answer: no skill, no time taken.
      {{2, "2023-12-31 23:59:59", "13-5=", "9", "8", false, -1, ""},
       {Category::SubtractionWithin20Borrow, Fact{mastery::Operator::Minus, 13, 5}},
       at(2023, 12, 31, 23, 59, 59)},
      {{3, "2024-03-05 18:21:00", "12+5-3=", "14", "14", true, 900, "mixed"},
       {Category::Mixed, std::nullopt},
       at(2024, 3, 5, 18, 21, 0)},
      // A skill id no program writes: the question's text tells.
      {{4, "2024-03-05 18:22:00", "3×4=", "12", "12", true, 800, "?"},
       {Category::TimesTable, Fact{mastery::Operator::Times, 3, 4}},
       at(2024, 3, 5, 18, 22, 0)},
      {{5, "", "5 4 3 2 1=15", "5+4+3+2+1=15", "5+4+3+2+1=15", true, 7000, "other"},
       {Category::Other, std::nullopt},
       mastery::AnswerTime{}},
  };
  // Apart from the skill and time, each field of the attempt must be the row's own value, so a
  // millis of -1 stays -1 rather than becoming zero.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row.question);
    const mastery::Attempt a = AttemptOfRow(c.row);
    EXPECT_EQ(a.skill, c.skill);
    EXPECT_EQ(a.question, c.row.question);
    EXPECT_EQ(a.answer, c.row.answer);
    EXPECT_EQ(a.right, c.row.right);
    EXPECT_EQ(a.millis, c.row.millis);
    EXPECT_EQ(a.at, c.time);
  }
}

// From the store to mastery: a fact answered right quickly twice is fluent; one whose time
// taken is unknown (an older file) shows no fluency.
TEST(PupilAttempts, EveryKeptAnswerReachesMasteryOldestFirst) {
  // The store's clock is fixed at 2024-03-06 15:00, the day after the answers below.
  history::HistoryStore store(std::string(), history::testing::At({2024, 3, 6, 15, 0, 0}));
  history::FinishedExercise e = history::testing::Exercise("2024-03-05 10:00:00", "add20", 0, 0, 60);
  // 7+8 is right twice at 1200 and 1500 ms; 6+5 is right twice too but carries no skill id and -1
  // for its time, so the two facts differ only in what is known of their speed.
  e.answers = {{"7+8=", "15", "15", true, "7+8", 1200, "2024-03-05 10:00:05"},
               {"6+5=", "11", "11", true, "", -1, "2024-03-05 10:00:09"},
               {"7+8=", "15", "15", true, "7+8", 1500, "2024-03-05 10:00:12"},
               {"6+5=", "11", "11", true, "", -1, "2024-03-05 10:00:20"}};
  store.RecordExercise(e);
  const std::vector<mastery::Attempt> attempts = PupilAttempts(store);
  ASSERT_EQ(attempts.size(), 4u);
  // Attempts must come out ordered by answer time, because mastery reads them oldest first.
  EXPECT_TRUE(std::is_sorted(attempts.begin(), attempts.end(),
                             [](const mastery::Attempt& x, const mastery::Attempt& y) { return x.at < y.at; }));
  const mastery::MasteryTable table = mastery::ComputeMastery(attempts);
  EXPECT_EQ(table.Of(Fact{mastery::Operator::Plus, 7, 8}).state, mastery::State::Fluent);
  // Two right answers alone do not make 6+5 fluent: without a known time it stays Learning.
  EXPECT_EQ(table.Of(Fact{mastery::Operator::Plus, 6, 5}).state, mastery::State::Learning);
}

}  // namespace
}  // namespace drill
