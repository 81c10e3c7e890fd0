// SPDX-License-Identifier: GPL-3.0-or-later
// What the history window and the exports make of the kept figures: texts of the table,
// the weekly totals, the daily chart and the CSV sheets. Pure computations.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/chart.h"
#include "common/view.h"
#include "history/calendar.h"
#include "history/records.h"

namespace history {

// "6.2": one decimal.
std::string OneDecimal(double value);
// "90.0%"; "—" without answers.
std::string AccuracyText(long long right, long long answered);

// The table of the history window: date, kind, questions, right/wrong, accuracy, speed,
// level, passed, time taken.
inline constexpr int kTableColumns = 9;
std::vector<std::string> TableCells(const ExerciseRow& row);
common::TableRows TableRowsOf(const std::vector<ExerciseRow>& rows);

// How long an exercise took: "45秒", "1分00秒", "12分05秒".
std::string ExerciseDuration(long long seconds);
// How long a total took: seconds under a minute ("14秒"), minutes and seconds under ten
// minutes ("3分05秒"), whole minutes above ("35分钟").
std::string TotalDuration(long long seconds);

// The totals of a stretch of time, kept apart by what they count: the questions of the
// drills, and the deals of the 24-point game.
struct GroupedTotals {
  Totals drills;
  Totals game24;
  bool operator==(const GroupedTotals&) const = default;
};
// Adds a kind's totals to its group; a kind this version does not know counts in neither.
void AddKindTotals(GroupedTotals& totals, const std::string& kind, const Totals& kindTotals);
// "本周合计：练习12次，做题240道，用时35分钟，正确率96.3%；二十四点2局，用时10分钟，24副牌算对18副".
std::string TotalsText(const std::string& caption, const GroupedTotals& totals);

// The first and last day a chart spans.
struct DaySpan {
  long long first = 0, last = 0;  // DayNumber
};
// The days of a period around `now`; for All the days of the figures (nothing without any).
std::optional<DaySpan> SpanOf(Period period, const LocalTime& now, const std::vector<DayFigures>& days);

// The level of each day ("2024-03-05"): that of its newest exercise with a level, from
// exercises newest first.
std::map<std::string, LevelLine> DayLevels(const std::vector<ExerciseRow>& newestFirst);

// The daily chart of one kind over a span of days, in two panes over the days: the speed
// per day, with the minimum speed of each day's level as a dashed step, and below it the
// accuracy per day. Days without practice are gaps that no line bridges; pointing at a day
// shows its figures.
common::Chart DailyChart(const std::string& kindLabel, const std::vector<DayFigures>& days, const DaySpan& span,
                         const std::map<std::string, LevelLine>& levels);
// The chart while there is nothing to draw.
common::Chart EmptyChart(const std::string& text);

// The CSV sheets of the exports, header row first.
common::TableRows ExerciseSheet(const std::vector<ExerciseRow>& rows);
common::TableRows WrongAnswerSheet(const std::vector<WrongAnswerRow>& rows);

}  // namespace history
