// What the history window and the exports make of the kept figures: texts of the table,
// the weekly totals, the daily chart and the CSV sheets. Pure computations.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/chart.h"
#include "common/view.h"
#include "mathdrill/history/calendar.h"
#include "mathdrill/history/records.h"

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

// "本周合计：练习12次，做题240道，用时35分钟，正确率96.3%".
std::string TotalsText(const std::string& caption, const Totals& totals);

// The first and last day a chart spans.
struct DaySpan {
  long long first = 0, last = 0;   // DayNumber
};
// The days of a period around `now`; for All the days of the figures (nothing without any).
std::optional<DaySpan> SpanOf(Period period, const LocalTime& now, const std::vector<DayFigures>& days);

// Speed per day and accuracy per day of one kind over a span of days, with the minimum
// speed of the newest level as a dashed line.
common::Chart DailyChart(const std::string& kindLabel, const std::vector<DayFigures>& days, const DaySpan& span,
                         const std::optional<LevelLine>& level);
// The chart while there is nothing to draw.
common::Chart EmptyChart(const std::string& text);

// The CSV sheets of the exports, header row first.
common::TableRows ExerciseSheet(const std::vector<ExerciseRow>& rows);
common::TableRows WrongAnswerSheet(const std::vector<WrongAnswerRow>& rows);

}  // namespace history
