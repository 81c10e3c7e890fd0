// SPDX-License-Identifier: GPL-3.0-or-later
// 巩固练习: weak facts first, then the learning ones due by their boxes, then new ones; a few
// fluent facts mixed in; never the same question twice in a row; the same seed gives the same
// exercise; the facts that became fluent during it.
#include "mastery/practice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/random.h"
#include "common/testing/scripted_random.h"
#include "mastery/tests/answers.h"

namespace mastery {
namespace {

using namespace mastery::testing;
using common::testing::ScriptedRandom;

const Fact kTwoPlusThree{Operator::Plus, 2, 3};
const Fact kFourPlusFour{Operator::Plus, 4, 4};
const Fact kSixPlusThree{Operator::Plus, 6, 3};

// Addition within 10 as one exercise sees it, nothing else mixed in unless asked for.
PracticeOptions WithinTen(double fluentShare = 0) {
  return {.operation = Operator::Plus, .range = kSmallRange, .fluentShare = fluentShare};
}

// Every fact of addition within 10 fluent, answered on day 0, except those `others` answers.
MasteryTable FluentBut(const std::vector<Attempt>& others) {
  std::vector<Attempt> attempts;
  for (const Fact& f : FactsOf(Operator::Plus)) {
    const bool other = std::any_of(others.begin(), others.end(), [&](const Attempt& a) { return a.skill.fact == f; });
    if (!WithinRange(f, kSmallRange) || other) continue;
    attempts.push_back(Fast(f, TimeOn(0)));
    attempts.push_back(Fast(f, TimeOn(0)));
  }
  attempts.insert(attempts.end(), others.begin(), others.end());
  return ComputeMastery(attempts);
}

TEST(Practice, WeakFactsFirstThenDueLearningThenNew) {
  // 2 + 3 was answered wrong yesterday, 4 + 4 slowly (box 1, due today); the rest is new.
  const MasteryTable table =
      ComputeMastery(std::vector<Attempt>{Wrong(kTwoPlusThree, TimeOn(0)), Slow(kFourPlusFour, TimeOn(0, 1))});
  Practice practice(table, DayOf(TimeOn(1)), WithinTen());
  common::SeededRandom random(3);
  EXPECT_EQ(practice.Next(random), kTwoPlusThree);
  EXPECT_EQ(practice.Next(random), kFourPlusFour);
  const Fact fresh = practice.Next(random);
  EXPECT_EQ(table.Of(fresh).state, State::Unseen);
  EXPECT_EQ(CategoryOf(fresh), Category::AdditionWithin10);
  // Two other questions since: the weak fact comes back while it is weak.
  EXPECT_EQ(practice.Next(random), kTwoPlusThree);
}

TEST(Practice, ALearningFactDueTodayComesBeforeOneNotDue) {
  // 4 + 4: slow, slow, then fast on its due day 2: box 2, due on day 4; answered fluently, it
  // waits longer. 2 + 3: slow on day 2, a minute later: box 1, due on day 3.
  const MasteryTable table = FluentBut({Slow(kFourPlusFour, TimeOn(1)), Slow(kFourPlusFour, TimeOn(1, 1)),
                                        Fast(kFourPlusFour, TimeOn(2)), Slow(kTwoPlusThree, TimeOn(2, 1))});
  ASSERT_EQ(table.Of(kFourPlusFour).state, State::Learning);
  ASSERT_EQ(table.Of(kFourPlusFour).due, DayOf(TimeOn(4)));
  ASSERT_EQ(table.Of(kTwoPlusThree).due, DayOf(TimeOn(3)));
  common::SeededRandom random(1);
  // On day 3 only 2 + 3 is due, though 4 + 4 was answered before it.
  Practice dayThree(table, DayOf(TimeOn(3)), WithinTen());
  EXPECT_EQ(dayThree.Next(random), kTwoPlusThree);
  // On day 4 both are: the one answered longest ago first.
  Practice dayFour(table, DayOf(TimeOn(4)), WithinTen());
  EXPECT_EQ(dayFour.Next(random), kFourPlusFour);
  EXPECT_EQ(dayFour.Next(random), kTwoPlusThree);
}

TEST(Practice, FluentFactsMixedInAsDrawnDueOnesFirst) {
  // Everything fluent from day 0 (due on day 1) but 6 + 3, answered fast again on day 1 (box 2,
  // due on day 3), and 2 + 3, weak.
  const MasteryTable table = FluentBut({Fast(kSixPlusThree, TimeOn(0)), Fast(kSixPlusThree, TimeOn(0)),
                                        Fast(kSixPlusThree, TimeOn(1)), Wrong(kTwoPlusThree, TimeOn(1, 1))});
  ASSERT_EQ(table.Of(kSixPlusThree).due, DayOf(TimeOn(3)));
  Practice practice(table, DayOf(TimeOn(1)), WithinTen(0.25));
  ScriptedRandom random{0.9, 0.1, 0.9, 0.9};
  EXPECT_EQ(practice.Next(random), kTwoPlusThree);  // 0.9: no fluent one; the weak fact
  const Fact fluent = practice.Next(random);        // 0.1: below the share
  EXPECT_EQ(table.Of(fluent).state, State::Fluent);
  EXPECT_NE(fluent, kSixPlusThree);  // not due yet
  EXPECT_EQ(CategoryOf(fluent), Category::AdditionWithin10);
  EXPECT_EQ(table.Of(practice.Next(random)).state, State::Fluent);  // the weak fact waits for two others
  EXPECT_EQ(practice.Next(random), kTwoPlusThree);
}

// A pupil answering at random: right three times in four, fast or slow.
Attempt Pupil(const Fact& f, common::Random& random, AnswerTime at) {
  const bool right = random.Next() < 0.75;
  return Answer(f, right, 500 + static_cast<int>(random.Next() * 6000), at);
}

TEST(Practice, NeverTheSameQuestionTwiceInARow) {
  for (const PracticeOptions& options : {WithinTen(), WithinTen(0.3), PracticeOptions{.operation = Operator::Times},
                                         PracticeOptions{.operation = Operator::Minus, .fluentShare = 0.5}}) {
    for (const MasteryTable& table : {MasteryTable(), FluentBut({}), FluentBut({Wrong(kTwoPlusThree, TimeOn(0))})}) {
      common::SeededRandom random(17);
      Practice practice(table, DayOf(TimeOn(1)), options);
      Fact last = practice.Next(random);
      for (int i = 1; i < 600; ++i) {
        practice.Record(Pupil(last, random, TimeOn(1 + i / 100, i % 100)));
        const Fact next = practice.Next(random);
        ASSERT_NE(next, last) << "question " << i << ": " << FactText(next);
        ASSERT_TRUE(std::count(practice.Facts().begin(), practice.Facts().end(), next));
        last = next;
      }
    }
  }
}

TEST(Practice, AFewFluentFactsAmongTheOthers) {
  // Half of the facts within 10 weak, half fluent: about the share of questions are fluent ones.
  std::vector<Attempt> wrong;
  for (const Fact& f : FactsOf(Operator::Plus)) {
    if (WithinRange(f, kSmallRange) && (f.a + f.b) % 2 == 0) wrong.push_back(Wrong(f, TimeOn(1)));
  }
  const MasteryTable table = FluentBut(wrong);
  for (double share : {0.0, 0.2, 0.4}) {
    Practice practice(table, DayOf(TimeOn(2)), WithinTen(share));
    common::SeededRandom random(23);
    int fluent = 0;
    const int questions = 500;
    for (int i = 0; i < questions; ++i) fluent += table.Of(practice.Next(random)).state == State::Fluent;
    EXPECT_NEAR(static_cast<double>(fluent) / questions, share, 0.06) << share;
  }
}

std::vector<Fact> Exercise(const MasteryTable& table, std::uint64_t seed) {
  Practice practice(table, DayOf(TimeOn(1)), {.operation = Operator::Times, .fluentShare = 0.2});
  common::SeededRandom random(seed), pupil(seed + 1);
  std::vector<Fact> asked;
  for (int i = 0; i < 100; ++i) {
    asked.push_back(practice.Next(random));
    practice.Record(Pupil(asked.back(), pupil, TimeOn(1, i)));
  }
  return asked;
}

TEST(Practice, TheSameSeedGivesTheSameExercise) {
  const MasteryTable table = ComputeMastery(std::vector<Attempt>{Wrong({Operator::Times, 7, 8}, TimeOn(0))});
  EXPECT_EQ(Exercise(table, 8), Exercise(table, 8));
  EXPECT_NE(Exercise(table, 8), Exercise(table, 9));
}

TEST(Practice, TellsWhichFactsBecameFluent) {
  const MasteryTable table = FluentBut({Wrong(kTwoPlusThree, TimeOn(0, 1)), Slow(kFourPlusFour, TimeOn(0, 2))});
  Practice practice(table, DayOf(TimeOn(1)), WithinTen());
  practice.Record(Fast(kTwoPlusThree, TimeOn(1, 1)));
  practice.Record(Fast(kFourPlusFour, TimeOn(1, 2)));
  practice.Record(Fast(kTwoPlusThree, TimeOn(1, 3)));  // right twice since the wrong one: fluent
  practice.Record(Fast(kSixPlusThree, TimeOn(1, 4)));  // fluent before already
  EXPECT_EQ(practice.NewlyFluent(), std::vector<Fact>{kTwoPlusThree});
  practice.Record(Fast(kFourPlusFour, TimeOn(1, 5)));
  EXPECT_EQ(practice.NewlyFluent(), (std::vector<Fact>{kTwoPlusThree, kFourPlusFour}));
}

TEST(Practice, TheChosenOperationOrTheWeakest) {
  // Subtraction practised and mostly wrong, addition fluent within 10: subtraction is weakest.
  std::vector<Attempt> wrong;
  for (const Fact& f : FactsOf(Operator::Minus)) wrong.push_back(Wrong(f, TimeOn(0)));
  const MasteryTable table = FluentBut(wrong);
  EXPECT_EQ(Practice(table, DayOf(TimeOn(1))).Operation(), Operator::Minus);
  EXPECT_EQ(Practice(table, DayOf(TimeOn(1)), {.operation = Operator::Times}).Operation(), Operator::Times);
  // Within 10 only the facts within 10; a fresh pupil starts with the first category.
  const Practice withinTen(MasteryTable(), DayOf(TimeOn(0)), WithinTen());
  EXPECT_EQ(withinTen.Facts().size(), 66u);
  for (const Fact& f : withinTen.Facts()) EXPECT_TRUE(WithinRange(f, kSmallRange)) << FactText(f);
  Practice fresh(MasteryTable(), DayOf(TimeOn(0)), {.operation = Operator::Minus});
  common::SeededRandom random(4);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(CategoryOf(fresh.Next(random)), Category::SubtractionWithin10);
}

}  // namespace
}  // namespace mastery
