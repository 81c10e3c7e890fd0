// SPDX-License-Identifier: GPL-3.0-or-later
#include "mastery/overview.h"

#include <algorithm>

namespace mastery {

namespace {

using std::chrono::days;

// Scores follow kOperations order, one per operation.
DayScores ScoresOf(const MasteryTable& table, Day day) {
  DayScores s{day, {}};
  for (int i = 0; i < kOperationCount; ++i) s.scores[i] = Score(table, kOperations[i]);
  return s;
}

// The first practice day not before `day`.
auto FirstFrom(std::span<const PracticeDay> practised, Day day) {
  // The binary search needs practised sorted by day, ascending and without repeats, as
  // PracticeDays returns it.
  return std::lower_bound(practised.begin(), practised.end(), day,
                          [](const PracticeDay& d, Day from) { return d.day < from; });
}

bool HasDay(std::span<const PracticeDay> practised, Day day) {
  const auto it = FirstFrom(practised, day);
  return it != practised.end() && it->day == day;
}

}  // namespace

const GridRow& GridRowOf(GridKind kind) {
  for (const GridRow& row : kGrids) {
    if (row.kind == kind) return row;
  }
  return kGrids[0];
}

// Cells run with a as the row and b as the column over row.first..row.last. A cell that isn't a
// fact, or lies beyond the grid's range (in a range-10 addition grid, 6+7), keeps its defaults.
FactGrid GridOf(const MasteryTable& table, GridKind kind) {
  const GridRow& row = GridRowOf(kind);
  FactGrid grid;
  grid.kind = kind;
  for (int v = row.first; v <= row.last; ++v) grid.values.push_back(v);
  for (int a : grid.values) {
    for (int b : grid.values) {
      GridCell cell;
      cell.fact = {row.op, a, b};
      cell.isFact = IsFact(cell.fact) && WithinRange(cell.fact, row.range);
      if (cell.isFact) {
        const FactRecord& r = table.Of(cell.fact);
        cell.state = r.state;
        cell.attempts = r.attempts;
        cell.right = r.right;
      }
      grid.cells.push_back(cell);
    }
  }
  return grid;
}

std::vector<DayScores> ScoreCurve(std::span<const Attempt> attempts, int thresholdMillis) {
  std::vector<DayScores> curve;
  MasteryTable table(thresholdMillis);
  std::optional<Day> current;
  // A day's scores are pushed when the first answer of the next day arrives, before that answer is
  // added, so each entry holds every answer up to the end of its day. Days without answers get no
  // entry, and the last day is pushed after the loop.
  ForEachInOrder(attempts, [&](const Attempt& a) {
    const Day day = DayOf(a.at);
    if (current && day != *current) curve.push_back(ScoresOf(table, *current));
    current = day;
    table.Add(a);
  });
  if (current) curve.push_back(ScoresOf(table, *current));
  return curve;
}

std::vector<PracticeDay> PracticeDays(std::span<const Attempt> attempts, int thresholdMillis) {
  std::vector<PracticeDay> practised;
  ForEachInOrder(attempts, [&](const Attempt& a) {
    const Day day = DayOf(a.at);
    // Because answers come in time order, each distinct day gets exactly one entry, ascending.
    if (practised.empty() || practised.back().day != day) practised.push_back({day});
    PracticeDay& d = practised.back();
    ++d.answered;
    d.right += a.right;
    d.fastRight += OutcomeOf(a.right, a.millis, thresholdMillis) == Outcome::FastRight;
  });
  return practised;
}

// Rows are tried in order and the first whose share is reached wins, so kRatings must run from the
// highest share down; a share below every row is Tried.
DayRating RateDay(const PracticeDay& day) {
  if (day.answered <= 0) return DayRating::None;
  const double share = static_cast<double>(day.right) / day.answered;
  for (const RatingRow& row : kRatings) {
    if (share >= row.rightShare) return row.rating;
  }
  return DayRating::Tried;
}

MonthCalendar CalendarOf(std::span<const PracticeDay> practised, std::chrono::year_month month) {
  MonthCalendar calendar;
  calendar.month = month;
  const Day first{month / std::chrono::day{1}};
  const Day last{month / std::chrono::last};
  calendar.firstWeekday = std::chrono::weekday{first};
  auto it = FirstFrom(practised, first);
  // The iterator walks the practice days alongside the calendar days, since both ascend.
  for (Day day = first; day <= last; day += days{1}) {
    CalendarDay cell{std::chrono::year_month_day{day}};
    if (it != practised.end() && it->day == day) {
      cell.rating = RateDay(*it);
      cell.answered = it->answered;
      cell.right = it->right;
      cell.fastRight = it->fastRight;
      calendar.practisedDays += it->answered > 0;
      ++it;
    }
    calendar.days.push_back(cell);
  }
  return calendar;
}

int CurrentStreak(std::span<const PracticeDay> practised, Day today) {
  // Counting starts from yesterday when today has no answers yet, so the streak is not lost until
  // the day is over.
  Day day = HasDay(practised, today) ? today : today - days{1};
  int streak = 0;
  while (HasDay(practised, day)) {
    ++streak;
    day -= days{1};
  }
  return streak;
}

// Any gap of more than one day restarts the run at 1, so days 1, 2, 3, 5 give 3.
int LongestStreak(std::span<const PracticeDay> practised) {
  int longest = 0, run = 0;
  for (size_t i = 0; i < practised.size(); ++i) {
    const bool follows = i > 0 && practised[i].day - practised[i - 1].day == days{1};
    run = follows ? run + 1 : 1;
    longest = std::max(longest, run);
  }
  return longest;
}

}  // namespace mastery
