// SPDX-License-Identifier: GPL-3.0-or-later
// What the windows of a pupil's progress show, computed from the mastery data: the colours
// and words of the states and of the practice days, a fact grid and a month calendar as cell
// grids, the details of a fact, the score curve as a chart, and dates as a parent reads them.
// Pure: the windows hand what comes back to the view.
#pragma once

#include <string>
#include <vector>

#include "common/cell_grid.h"
#include "common/chart.h"
#include "mastery/overview.h"

namespace progress {

// How a state looks: the colour of its cells and the mark of a printed cell.
struct StateLook {
  mastery::State state;
  common::Colour back;  // &HBBGGRR
  const char* mark;
};
// clang-format off
inline constexpr StateLook kStateLooks[] = {
    {mastery::State::Unseen,   0xE8E8E8, "○"},
    {mastery::State::Weak,     0x9C9CFF, "×"},
    {mastery::State::Learning, 0x80E0FF, "△"},
    {mastery::State::Fluent,   0x80D080, "√"},
};
// clang-format on
const StateLook& LookOf(mastery::State state);

// How a practice day looks in the calendar.
struct RatingLook {
  mastery::DayRating rating;
  common::Colour back;
};
// clang-format off
inline constexpr RatingLook kRatingLooks[] = {
    {mastery::DayRating::None,  0xFFFFFF},
    {mastery::DayRating::Tried, 0x80E0FF},
    {mastery::DayRating::Good,  0xC0E8A0},
    {mastery::DayRating::Great, 0x80D080},
};
// clang-format on
const RatingLook& LookOf(mastery::DayRating rating);
const char* RatingLabel(mastery::DayRating rating);

// The operations by their names in the windows.
struct OperationName {
  mastery::Operator op;
  const char* name;   // 加法
  const char* facts;  // what its facts are, in a sentence: 20以内的加法口算
};
inline constexpr OperationName kOperationNames[] = {
    {mastery::Operator::Plus, "加法", "20以内的加法口算"},
    {mastery::Operator::Minus, "减法", "20以内的减法口算"},
    {mastery::Operator::Times, "乘法", "九九乘法口诀"},
};
const OperationName& NameOf(mastery::Operator op);

// "2026-12-01", "2026年12月1日", "2026-12-01 18:20".
std::string DayText(mastery::Day day);
std::string LongDayText(mastery::Day day);
std::string TimeText(mastery::AnswerTime at);
// "2026年12月".
std::string MonthText(std::chrono::year_month month);
// What 熟练 means for a pupil of this threshold.
std::string FluentRuleText(int thresholdMillis);

// A fact's answers in a sentence: "7+8=15：答过5次，对4次，3次在3秒内答对；最近一次 2026-12-01
// 18:20。", or that it has none.
std::string FactDetails(const mastery::Fact& fact, const mastery::FactRecord& record, int thresholdMillis);

// The grid as the window shows it: a cell per fact in the colour of its state, with the
// fact's value, and its details as the tooltip; the places that are no fact are empty.
common::CellGrid FactGridCells(const mastery::FactGrid& grid, const mastery::MasteryTable& table);
// The month as the window shows it: a week a row from Monday, each day in the colour of how
// it went, with its answers as the tooltip; the places before the 1st are empty.
common::CellGrid CalendarCells(const mastery::MonthCalendar& month);
// The cell of the calendar that shows `day` of the month (from 1).
int CalendarCellOf(const mastery::MonthCalendar& month, unsigned day);

// The score of every operation over the practice days.
common::Chart ScoreChart(const std::vector<mastery::DayScores>& curve);

}  // namespace progress
