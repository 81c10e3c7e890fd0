// SPDX-License-Identifier: GPL-3.0-or-later
// The data of the 掌握情况 window: the grids and their cells, the score as of each practice
// day, the days of a month with how each went, and the streaks across gaps and month ends.
#include "mastery/overview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "mastery/tests/answers.h"

namespace mastery {
namespace {

using namespace mastery::testing;
using namespace std::chrono;

// From three answers: 7+3 is wrong once, so Weak, and 13−5 is fast twice, so Fluent; every other
// fact stays Unseen.
TEST(Grids, CellsAreTheFactsOfTheirGridWithTheirState) {
  const Fact sevenPlusThree{Operator::Plus, 7, 3}, thirteenMinusFive{Operator::Minus, 13, 5};
  const MasteryTable table = ComputeMastery(std::vector<Attempt>{
      Wrong(sevenPlusThree, TimeOn(0)), Fast(thirteenMinusFive, TimeOn(0, 1)), Fast(thirteenMinusFive, TimeOn(0, 2))});
  struct Case {
    GridKind kind;
    size_t side;
    int first;
    int facts;
  };
  // The sides are 0..10 = 11 values, 0..20 = 21 values and 1..9 = 9 values; the fact counts are
  // 11·12/2 = 66, 21·22/2 = 231 and 9·9 = 81.
  for (const Case& c : {Case{GridKind::AdditionWithin10, 11, 0, 66}, Case{GridKind::AdditionWithin20, 21, 0, 231},
                        Case{GridKind::SubtractionWithin10, 11, 0, 66}, Case{GridKind::SubtractionWithin20, 21, 0, 231},
                        Case{GridKind::TimesTable, 9, 1, 81}}) {
    const FactGrid grid = GridOf(table, c.kind);
    ASSERT_EQ(grid.values.size(), c.side);
    ASSERT_EQ(grid.cells.size(), c.side * c.side);
    EXPECT_EQ(grid.values.front(), c.first);
    EXPECT_EQ(std::count_if(grid.cells.begin(), grid.cells.end(), [](const GridCell& g) { return g.isFact; }), c.facts);
    for (size_t row = 0; row < c.side; ++row) {
      for (size_t column = 0; column < c.side; ++column) {
        const GridCell& cell = grid.At(static_cast<int>(row), static_cast<int>(column));
        // Every cell, fact or not, carries its row value, column value and the grid's operator, so
        // an empty cell still knows its operands.
        EXPECT_EQ(cell.fact.a, grid.values[row]);
        EXPECT_EQ(cell.fact.b, grid.values[column]);
        EXPECT_EQ(cell.fact.op, GridRowOf(c.kind).op);
        if (cell.isFact) {
          EXPECT_EQ(cell.state, table.Of(cell.fact).state);
        }
      }
    }
  }
  // Values start at 0 in the additive grids, so the index equals the operand; At(7, 3) is 7 + 3.
  const FactGrid add10 = GridOf(table, GridKind::AdditionWithin10);
  EXPECT_TRUE(add10.At(7, 3).isFact);
  EXPECT_EQ(add10.At(7, 3).state, State::Weak);
  EXPECT_EQ(add10.At(7, 3).attempts, 1);
  EXPECT_FALSE(add10.At(7, 4).isFact);  // 11: beyond 10
  const FactGrid sub20 = GridOf(table, GridKind::SubtractionWithin20);
  EXPECT_EQ(sub20.At(13, 5).state, State::Fluent);
  EXPECT_EQ(sub20.At(13, 5).right, 2);
  EXPECT_FALSE(sub20.At(5, 13).isFact);  // below zero
}

TEST(ScoreCurve, TheScoresAsOfEachPracticeDay) {
  std::vector<Attempt> attempts;
  // Day 0 is listed twice, so the tables of 1 and 2 get two fast answers each and become fluent;
  // day 2 answers 3 and 4 once, and day 5 answers 6 and 7 twice; the minute is b.
  for (int day : {0, 0, 2, 5, 5}) {
    for (const Fact& f : FactsOf(Operator::Times)) {
      if (f.a == day + 1 || f.a == day + 2) attempts.push_back(Fast(f, TimeOn(day, f.b)));
    }
  }
  // Reversing the input checks that ScoreCurve sorts the answers by time itself.
  std::vector<Attempt> reversed(attempts.rbegin(), attempts.rend());
  const std::vector<DayScores> curve = ScoreCurve(reversed);
  // Three points come back, for the distinct days 0, 2 and 5, and each is compared with a table
  // recomputed from only the answers up to that day.
  ASSERT_EQ(curve.size(), 3u);
  const int days[] = {0, 2, 5};
  for (size_t i = 0; i < curve.size(); ++i) {
    EXPECT_EQ(curve[i].day, DayOf(TimeOn(days[i])));
    std::vector<Attempt> upTo;
    for (const Attempt& a : attempts) {
      if (DayOf(a.at) <= curve[i].day) upTo.push_back(a);
    }
    const MasteryTable table = ComputeMastery(upTo);
    for (int op = 0; op < kOperationCount; ++op) EXPECT_EQ(curve[i].scores[op], Score(table, kOperations[op]));
  }
  EXPECT_LT(curve[0].scores[OperationIndex(Operator::Times)], curve[2].scores[OperationIndex(Operator::Times)]);
  // With no answers there is no point on the curve.
  EXPECT_TRUE(ScoreCurve({}).empty());
}

// Builds a local time on a date, by default 18:00 exactly.
AnswerTime On(year_month_day date, hours h = 18h, minutes m = 0min, milliseconds ms = 0ms) {
  return AnswerTime{Day{date}} + h + m + ms;
}

// `right` of `answered` answers on a day.
void Practise(std::vector<Attempt>& attempts, year_month_day date, int answered, int right) {
  const Fact f{Operator::Plus, 3, 4};
  // The first `right` answers are right and the rest wrong, each taking 2000 ms and one minute
  // apart; the calendar test expects these right answers to count as fast.
  for (int i = 0; i < answered; ++i) attempts.push_back(Answer(f, i < right, 2000, On(date, 18h, minutes{i})));
}

// 23:59:59.999 on 30 September still belongs to that day, and 00:00 on 1 October begins the next;
// that day's Wrong and Slow answers give 2 answered, 1 right and 0 fast.
TEST(Calendar, PracticeDaysEndAtMidnight) {
  const Fact f{Operator::Plus, 3, 4};
  const std::vector<Attempt> attempts = {
      Fast(f, On(2026y / 9 / 30, 23h, 59min, 59999ms)),
      Wrong(f, On(2026y / 10 / 1, 0h)),
      Slow(f, On(2026y / 10 / 1, 7h)),
  };
  const std::vector<PracticeDay> days = PracticeDays(attempts);
  ASSERT_EQ(days.size(), 2u);
  EXPECT_EQ(days[0], (PracticeDay{Day{2026y / 9 / 30}, 1, 1, 1}));
  EXPECT_EQ(days[1], (PracticeDay{Day{2026y / 10 / 1}, 2, 1, 0}));
}

// February 2028 is a leap month of 29 days; 19/20 = 0.95 reaches Great, 16/20 = 0.8 reaches Good,
// 15/20 = 0.75 and 0/1 = 0 only reach Tried; 31 January and 1 March stay out of the count of 6.
TEST(Calendar, EveryDayOfTheMonthWithHowItWent) {
  std::vector<Attempt> attempts;
  Practise(attempts, 2028y / 1 / 31, 10, 10);  // the month before
  Practise(attempts, 2028y / 2 / 1, 20, 20);   // all right: great
  Practise(attempts, 2028y / 2 / 2, 20, 19);   // 0.95: still great
  Practise(attempts, 2028y / 2 / 10, 20, 18);  // good
  Practise(attempts, 2028y / 2 / 11, 20, 16);  // 0.8: still good
  Practise(attempts, 2028y / 2 / 12, 20, 15);  // tried
  Practise(attempts, 2028y / 2 / 29, 1, 0);    // the leap day
  Practise(attempts, 2028y / 3 / 1, 10, 10);   // the month after
  const std::vector<PracticeDay> days = PracticeDays(attempts);
  const MonthCalendar february = CalendarOf(days, 2028y / February);
  ASSERT_EQ(february.days.size(), 29u);
  EXPECT_EQ(february.firstWeekday, Tuesday);
  EXPECT_EQ(february.practisedDays, 6);
  // days[0] is the 1st of the month, so day n sits at n − 1.
  auto rating = [&](unsigned day) { return february.days[day - 1].rating; };
  EXPECT_EQ(rating(1), DayRating::Great);
  EXPECT_EQ(rating(2), DayRating::Great);
  EXPECT_EQ(rating(3), DayRating::None);
  EXPECT_EQ(rating(10), DayRating::Good);
  EXPECT_EQ(rating(11), DayRating::Good);
  EXPECT_EQ(rating(12), DayRating::Tried);
  EXPECT_EQ(rating(29), DayRating::Tried);
  EXPECT_EQ(february.days[9].date, 2028y / 2 / 10);
  EXPECT_EQ(february.days[9].answered, 20);
  EXPECT_EQ(february.days[9].right, 18);
  EXPECT_EQ(february.days[9].fastRight, 18);
  // Month lengths and the weekday of the 1st (1 December 2026 is a Tuesday, 1 February 2027 a Monday).
  struct MonthCase {
    year_month month;
    size_t length;
    weekday first;
  };
  // Months without practice still list every day of the month, with practisedDays at 0.
  for (const MonthCase& m : {MonthCase{2026y / December, 31, Tuesday}, MonthCase{2027y / February, 28, Monday},
                             MonthCase{2026y / September, 30, Tuesday}}) {
    const MonthCalendar c = CalendarOf(days, m.month);
    EXPECT_EQ(c.days.size(), m.length);
    EXPECT_EQ(c.firstWeekday, m.first);
    EXPECT_EQ(c.practisedDays, 0);
  }
}

TEST(Calendar, StreaksAcrossGapsAndMonthEnds) {
  std::vector<Attempt> attempts;
  for (year_month_day d : {2026y / 12 / 20, 2026y / 12 / 21, 2026y / 12 / 22,  // three
                           2026y / 12 / 24,                                    // a gap before
                           2026y / 12 / 30, 2026y / 12 / 31, 2027y / 1 / 1, 2027y / 1 / 2}) {
    Practise(attempts, d, 3, 3);
  }
  const std::vector<PracticeDay> days = PracticeDays(attempts);
  struct StreakCase {
    year_month_day today;
    int streak;
  };
  // Practice falls on 20–22, 24, and 30 December to 2 January; on 1/1 the streak counts 30, 31 and
  // 1 and ignores the later 2nd; on 12/23 it runs up to the 22nd; on 12/26 both the 25th and the
  // 26th are empty.
  const StreakCase cases[] = {
      {2027y / 1 / 2, 4},  // across the year's end, today included
      {2027y / 1 / 3, 4},  // today not yet: up to yesterday
      {2027y / 1 / 4, 0},  // a whole day without
      {2027y / 1 / 1, 3},   {2026y / 12 / 22, 3}, {2026y / 12 / 23, 3},
      {2026y / 12 / 24, 1}, {2026y / 12 / 26, 0}, {2026y / 12 / 19, 0},
  };
  for (const StreakCase& c : cases) {
    EXPECT_EQ(CurrentStreak(days, Day{c.today}), c.streak)
        << static_cast<unsigned>(c.today.month()) << "/" << static_cast<unsigned>(c.today.day());
  }
  // The longest run is 30 December to 2 January, 4 days, which beats the 3 days of 20–22 December.
  EXPECT_EQ(LongestStreak(days), 4);
  EXPECT_EQ(CurrentStreak({}, Day{2027y / 1 / 2}), 0);
  EXPECT_EQ(LongestStreak({}), 0);
}

}  // namespace
}  // namespace mastery
