// SPDX-License-Identifier: GPL-3.0-or-later
// What the 掌握情况 window shows of a pupil, as data: the fact grids with each cell's state and
// answers, the score of each operation as of every practice day, and a month calendar of the
// practice days with the current streak. Pure: the window draws what comes back.
#pragma once

#include <array>
#include <chrono>
#include <span>
#include <vector>

#include "mastery/mastery.h"

namespace mastery {

// The grids of the window: addition as addend × addend and subtraction as minuend ×
// subtrahend within 10 and within 20, and the multiplication table.
enum class GridKind { AdditionWithin10, AdditionWithin20, SubtractionWithin10, SubtractionWithin20, TimesTable };

struct GridRow {
  GridKind kind;
  Operator op;
  int first, last;  // the values of the rows and of the columns
  int range;        // a cell is a fact of the grid when the fact is within this range
  const char* title;
};
inline constexpr GridRow kGrids[] = {
    {GridKind::AdditionWithin10, Operator::Plus, 0, kSmallRange, kSmallRange, "10以内加法"},
    {GridKind::AdditionWithin20, Operator::Plus, 0, kFactRange, kFactRange, "20以内加法"},
    {GridKind::SubtractionWithin10, Operator::Minus, 0, kSmallRange, kSmallRange, "10以内减法"},
    {GridKind::SubtractionWithin20, Operator::Minus, 0, kFactRange, kFactRange, "20以内减法"},
    {GridKind::TimesTable, Operator::Times, 1, kTableSize, kFactRange, "乘法口诀表"},
};
const GridRow& GridRowOf(GridKind kind);

// A cell: row value a, column value b. A cell that is no fact of its grid (7 + 5 within 10,
// 3 − 8) is left empty.
struct GridCell {
  bool isFact = false;
  Fact fact;
  State state = State::Unseen;
  int attempts = 0, right = 0;
};

struct FactGrid {
  GridKind kind = GridKind::AdditionWithin10;
  std::vector<int> values;      // of the rows and of the columns alike
  std::vector<GridCell> cells;  // row after row
  const GridCell& At(int row, int column) const { return cells[row * values.size() + column]; }
};

FactGrid GridOf(const MasteryTable& table, GridKind kind);

// The score of every operation (in the order of kOperations) as of the end of a day.
struct DayScores {
  Day day;
  std::array<int, kOperationCount> scores{};
};
// One point per practice day, oldest first.
std::vector<DayScores> ScoreCurve(std::span<const Attempt> attempts, int thresholdMillis = kDefaultThresholdMillis);

// The answers of one day.
struct PracticeDay {
  Day day;
  int answered = 0, right = 0, fastRight = 0;
  bool operator==(const PracticeDay&) const = default;
};
// The days with answers, oldest first.
std::vector<PracticeDay> PracticeDays(std::span<const Attempt> attempts, int thresholdMillis = kDefaultThresholdMillis);

// How a day went, by the share of right answers.
enum class DayRating { None, Tried, Good, Great };
struct RatingRow {
  DayRating rating;
  double rightShare;  // the lowest share of right answers that earns it
  const char* label;
};
// From the best; a day with answers earns the first row whose share it reaches.
inline constexpr RatingRow kRatings[] = {
    {DayRating::Great, 0.95, "很棒"},
    {DayRating::Good, 0.8, "不错"},
    {DayRating::Tried, 0.0, "加油"},
};
DayRating RateDay(const PracticeDay& day);

struct CalendarDay {
  std::chrono::year_month_day date;
  DayRating rating = DayRating::None;
  int answered = 0, right = 0, fastRight = 0;
};

struct MonthCalendar {
  std::chrono::year_month month;
  std::chrono::weekday firstWeekday;  // of the 1st, for the window's layout
  std::vector<CalendarDay> days;      // the 1st to the last of the month
  int practisedDays = 0;
};
MonthCalendar CalendarOf(std::span<const PracticeDay> days, std::chrono::year_month month);

// The days in a row with answers up to today, or up to yesterday while today has none yet:
// a streak is broken only by a whole day without practice.
int CurrentStreak(std::span<const PracticeDay> days, Day today);
// The most days in a row with answers.
int LongestStreak(std::span<const PracticeDay> days);

}  // namespace mastery
