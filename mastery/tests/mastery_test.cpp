// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of mastery: the threshold's edges for each choice, two of the last three, weak
// after a late wrong answer; the Leitner boxes over days; the counts; answers in any order;
// the weights of the scores and the operation with the lowest score.
#include "mastery/mastery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "mastery/tests/answers.h"

namespace mastery {
namespace {

using namespace mastery::testing;

const Fact kSevenPlusEight{Operator::Plus, 7, 8};

struct Given {
  bool right;
  int millis;
};
struct RuleCase {
  const char* name;
  int threshold;
  std::vector<Given> answers;  // oldest first
  State state;
};

constexpr Given F{true, 1000}, S{true, 9000}, W{false, 1000};

TEST(Mastery, StateFollowsTheLastAnswers) {
  const RuleCase cases[] = {
      {"none", 3000, {}, State::Unseen},
      {"one fast", 3000, {F}, State::Learning},
      {"one wrong", 3000, {W}, State::Weak},
      {"two fast", 3000, {F, F}, State::Fluent},
      {"at the threshold", 3000, {{true, 3000}, {true, 3000}}, State::Fluent},
      {"a millisecond over", 3000, {{true, 3000}, {true, 3001}}, State::Learning},
      {"both over", 3000, {{true, 3001}, {true, 3001}}, State::Learning},
      {"2 of 3, slow between", 3000, {F, S, F}, State::Fluent},
      {"2 of 3, slow first", 3000, {S, F, F}, State::Fluent},
      {"1 of 3", 3000, {F, S, S}, State::Learning},
      {"late wrong", 3000, {F, F, W}, State::Weak},
      {"wrong before last", 3000, {F, W, F}, State::Weak},
      {"wrong three back", 3000, {W, F, F}, State::Fluent},
      {"wrong and slow", 3000, {W, S, S}, State::Learning},
      {"only three count", 3000, {F, F, F, W, F, F}, State::Fluent},
      {"fast ones slid out", 3000, {F, F, S, S}, State::Learning},
      {"wrong of fast time", 3000, {{false, 500}, {false, 500}}, State::Weak},
      {"no time kept", 3000, {{true, -1}, {true, -1}}, State::Learning},
      {"4 s, within", 4000, {{true, 3900}, {true, 4000}}, State::Fluent},
      {"4 s, over", 4000, {{true, 4001}, {true, 3000}, {true, 5000}}, State::Learning},
      {"6 s, at it", 6000, {{true, 6000}, {true, 5999}}, State::Fluent},
      {"6 s, over", 6000, {{true, 6001}, {true, 6000}, {true, 7000}}, State::Learning},
  };
  for (const RuleCase& c : cases) {
    MasteryTable table(c.threshold);
    std::vector<Outcome> outcomes;
    int minute = 0;
    for (const Given& g : c.answers) {
      table.Add(Answer(kSevenPlusEight, g.right, g.millis, TimeOn(0, minute++)));
      outcomes.push_back(OutcomeOf(g.right, g.millis, c.threshold));
    }
    EXPECT_EQ(table.Of(kSevenPlusEight).state, c.state) << c.name;
    EXPECT_EQ(StateOf(outcomes), c.state) << c.name;
  }
}

TEST(Mastery, AnAnswerToADrillQuestionCountsForItsFact) {
  const Attempt drawn = AttemptOf(QuestionOf(kSevenPlusEight), "15", true, 1200, TimeOn(0));
  EXPECT_EQ(drawn.skill, SkillOf(kSevenPlusEight));
  EXPECT_EQ(drawn.question, "7+8=");
  EXPECT_EQ(drawn.answer, "15");
  EXPECT_EQ(drawn.at, TimeOn(0));
  // A question of the 错题本 stands whole in its first text.
  drill::Question kept;
  kept.textA = "13-5";
  const Attempt recalled = AttemptOf(kept, "9", false, 4000, TimeOn(0, 1));
  EXPECT_EQ(recalled.skill, SkillOf({Operator::Minus, 13, 5}));
  EXPECT_EQ(recalled.question, "13-5=");
  EXPECT_FALSE(recalled.right);
}

TEST(Mastery, OnlyTheChoicesAreThresholds) {
  for (int choice : {3000, 4000, 6000}) EXPECT_EQ(ThresholdOrDefault(choice), choice);
  for (int other : {0, -1, 5000, 3001, 60000}) EXPECT_EQ(ThresholdOrDefault(other), kDefaultThresholdMillis);
}

// The box and the day it is due again after each answer, day by day.
TEST(Mastery, FluentAnswersOnDueDaysMoveThroughTheBoxes) {
  struct Step {
    int day;
    Given answer;
    int box;
    int due;
  };
  const Step steps[] = {
      {0, F, 1, 1},                                                   // first fast answer: box 1, due the next day
      {0, F, 1, 1},                                                   // not due yet: stays
      {1, F, 2, 3},   {2, F, 2, 3},                                   // a day early: stays
      {3, F, 3, 7},   {7, F, 4, 15}, {15, F, 5, 31}, {31, F, 5, 47},  // the top box keeps its interval
      {40, S, 1, 41},                                                 // slow: back to box 1
      {41, W, 0, 41},                                                 // wrong: box 0, due at once
      {41, F, 1, 42},                                                 // due the same day, so it moves on
  };
  MasteryTable table;
  int minute = 0;
  for (const Step& s : steps) {
    table.Add(Answer(kSevenPlusEight, s.answer.right, s.answer.millis, TimeOn(s.day, minute++)));
    const FactRecord& r = table.Of(kSevenPlusEight);
    EXPECT_EQ(r.box, s.box) << "day " << s.day;
    EXPECT_EQ(r.due, DayOf(TimeOn(s.due))) << "day " << s.day;
  }
}

TEST(Mastery, CountsFactsAndCategories) {
  const Fact thirteenMinusFive{Operator::Minus, 13, 5};
  std::vector<Attempt> attempts = {
      Fast(thirteenMinusFive, TimeOn(0, 1)),
      Slow(thirteenMinusFive, TimeOn(0, 2)),
      Wrong(thirteenMinusFive, TimeOn(0, 3)),
      {ClassifyExpression("52-27="), "52-27=", "25", true, 2000, TimeOn(0, 4)},
      {ClassifyExpression("52-27="), "52-27=", "35", false, 2000, TimeOn(0, 5)},
      // A fact that is none, as a damaged store could give it: counted for its category only.
      {{Category::SubtractionWithin20Borrow, Fact{Operator::Minus, 3, 5}}, "3-5=", "2", true, 1000, TimeOn(0, 6)},
  };
  const MasteryTable table = ComputeMastery(attempts);
  const FactRecord& r = table.Of(thirteenMinusFive);
  EXPECT_EQ(r.attempts, 3);
  EXPECT_EQ(r.right, 2);
  EXPECT_EQ(r.fastRight, 1);
  EXPECT_EQ(r.lastSeen, TimeOn(0, 3));
  EXPECT_EQ(r.lastMillis, 2000);
  const CategoryRecord& borrow = table.Of(Category::SubtractionWithin20Borrow);
  EXPECT_EQ(borrow.attempts, 4);
  EXPECT_EQ(borrow.right, 3);
  EXPECT_EQ(borrow.fastRight, 2);
  const CategoryRecord& twoDigit = table.Of(Category::SubtractionTwoDigitBorrow);
  EXPECT_EQ(twoDigit.attempts, 2);
  EXPECT_EQ(twoDigit.right, 1);
  EXPECT_EQ(table.Of(Category::AdditionWithin10).attempts, 0);
}

TEST(Mastery, AnswersAreTakenInTheOrderOfTheirTimes) {
  std::vector<Attempt> ordered;
  std::mt19937 shuffle(5);
  for (int day = 0; day < 20; ++day) {
    for (int i = 0; i < 30; ++i) {
      const Fact f{Operator::Plus, static_cast<int>(shuffle() % 10), static_cast<int>(shuffle() % 10)};
      ordered.push_back(Answer(f, shuffle() % 4 != 0, 500 + static_cast<int>(shuffle() % 5000), TimeOn(day, i)));
    }
  }
  std::vector<Attempt> shuffled = ordered;
  std::shuffle(shuffled.begin(), shuffled.end(), shuffle);
  const MasteryTable a = ComputeMastery(ordered), b = ComputeMastery(shuffled);
  for (const Fact& f : FactsOf(Operator::Plus)) {
    EXPECT_EQ(a.Of(f).state, b.Of(f).state) << FactText(f);
    EXPECT_EQ(a.Of(f).box, b.Of(f).box) << FactText(f);
    EXPECT_EQ(a.Of(f).due, b.Of(f).due) << FactText(f);
  }
  // Answers of one time keep the order given.
  const std::vector<Attempt> lateWrong = {Fast(kSevenPlusEight, TimeOn(1)), Fast(kSevenPlusEight, TimeOn(1)),
                                          Wrong(kSevenPlusEight, TimeOn(1)), Fast(kSevenPlusEight, TimeOn(0))};
  EXPECT_EQ(ComputeMastery(lateWrong).Of(kSevenPlusEight).state, State::Weak);
}

// Every fact of an operation answered the same way.
std::vector<Attempt> AnswerAll(Operator op, const std::vector<Given>& answers, bool (*only)(const Fact&) = nullptr) {
  std::vector<Attempt> attempts;
  int minute = 0;
  for (const Fact& f : FactsOf(op)) {
    if (only && !only(f)) continue;
    for (const Given& g : answers) attempts.push_back(Answer(f, g.right, g.millis, TimeOn(0, minute++)));
  }
  return attempts;
}

TEST(Score, CreditOfTheStatesOverAllFactsOfTheOperation) {
  EXPECT_EQ(Score(MasteryTable(), Operator::Plus), 0);
  const MasteryTable fluent = ComputeMastery(AnswerAll(Operator::Plus, {F, F}));
  EXPECT_EQ(Score(fluent, Operator::Plus), 100);
  EXPECT_EQ(Score(fluent, Operator::Minus), 0);
  EXPECT_EQ(Score(ComputeMastery(AnswerAll(Operator::Times, {S})), Operator::Times), 50);
  EXPECT_EQ(Score(ComputeMastery(AnswerAll(Operator::Minus, {W})), Operator::Minus), 20);
  // One easy fact short of all: not yet 100.
  std::vector<Attempt> allButOne = AnswerAll(Operator::Plus, {F, F});
  allButOne.push_back(Slow({Operator::Plus, 0, 0}, TimeOn(1)));
  allButOne.push_back(Slow({Operator::Plus, 0, 0}, TimeOn(1, 1)));
  EXPECT_EQ(Score(ComputeMastery(allButOne), Operator::Plus), 99);
}

TEST(Score, EasyFactsWeighLessThanTheOthers) {
  // As many easy facts fluent as hard ones: the hard ones score more.
  std::vector<Fact> easy, hard;
  for (const Fact& f : FactsOf(Operator::Times)) (IsEasyFact(f) ? easy : hard).push_back(f);
  ASSERT_LT(easy.size(), hard.size());
  hard.resize(easy.size());
  auto fluentIn = [](const std::vector<Fact>& facts) {
    std::vector<Attempt> attempts;
    for (const Fact& f : facts) {
      attempts.push_back(Fast(f, TimeOn(0)));
      attempts.push_back(Fast(f, TimeOn(0)));
    }
    return Score(ComputeMastery(attempts), Operator::Times);
  };
  const int easyScore = fluentIn(easy), hardScore = fluentIn(hard);
  EXPECT_GT(easyScore, 0);
  EXPECT_NEAR(hardScore, 2 * easyScore, 1);  // weights 2 and 1, each score rounded down
}

TEST(Score, WeakestOperationAmongThosePractised) {
  EXPECT_EQ(WeakestOperation(MasteryTable()), Operator::Plus);
  std::vector<Attempt> attempts = AnswerAll(Operator::Plus, {F, F});
  const std::vector<Attempt> times = AnswerAll(Operator::Times, {S});
  attempts.insert(attempts.end(), times.begin(), times.end());
  // Subtraction, never practised, scores 0 but is not chosen.
  const MasteryTable table = ComputeMastery(attempts);
  EXPECT_FALSE(Practised(table, Operator::Minus));
  EXPECT_EQ(WeakestOperation(table), Operator::Times);
  // On a tie the first operation.
  const std::vector<Attempt> both = {Fast(kSevenPlusEight, TimeOn(0)), Fast({Operator::Minus, 15, 8}, TimeOn(0, 1))};
  EXPECT_EQ(WeakestOperation(ComputeMastery(both)), Operator::Plus);
}

}  // namespace
}  // namespace mastery
