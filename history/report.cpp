// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "common/numbers.h"
#include "history/kinds.h"

namespace history {

namespace {

constexpr common::Colour kSpeedColour = 0xC06010;     // blue
constexpr common::Colour kAccuracyColour = 0x30A030;  // green
constexpr common::Colour kMinimumColour = 0x2020E0;   // red

std::string Whole(long long n) { return std::to_string(n); }

// "3分05秒".
std::string MinutesAndSeconds(long long seconds) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%lld分%02lld秒", seconds / 60, seconds % 60);
  return buf;
}

std::string Verdict(const ExerciseRow& r) {
  if (r.ending == Ending::GivenUp) return "放弃";
  if (r.ending == Ending::Quit) return "退出";
  if (!r.passed) return "";
  return *r.passed ? "过关" : "未过";
}

// "3/5", or "2023/12/31" when the span crosses a year.
std::string TickLabel(long long day, bool withYear) {
  const LocalTime t = FromDayNumber(day);
  return (withYear ? std::to_string(t.year) + "/" : std::string()) + std::to_string(t.month) + "/" +
         std::to_string(t.day);
}

// "3月5日（星期二）", with the year when the span crosses one.
std::string DayName(long long day, bool withYear) {
  static const char* const kWeekdays[] = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};
  const LocalTime t = FromDayNumber(day);
  return (withYear ? std::to_string(t.year) + "年" : std::string()) + std::to_string(t.month) + "月" +
         std::to_string(t.day) + "日（" + kWeekdays[Weekday(t)] + "）";
}

// At most this many labels on a vertical axis: each pane is short, and Qt Charts shortens a
// label that does not fit its share of the height to "…".
constexpr int kMostAxisLabels = 4;

// An axis from 0 to a round number a little above the highest value, labelled in whole
// numbers at a round interval.
common::ChartAxis SpeedAxis(double highest) {
  const double room = std::max(highest * 1.15, 5.0);
  double step = 1000;
  for (double s : {1.0, 2.0, 5.0, 10.0, 20.0, 50.0, 100.0, 200.0, 500.0}) {
    if (room / s <= kMostAxisLabels - 1) {
      step = s;
      break;
    }
  }
  return {"题/分钟", 0, std::ceil(room / step) * step, step};
}

// Per cent up to 100; the binding leaves room above it for the dots of a day of all right
// answers. From 50 while every day was at least half right: a fixed scale keeps a change of
// a few per cent small on screen, as it is. A worse day starts the scale at 0.
common::ChartAxis AccuracyAxis(double lowest) {
  if (lowest >= 50) return {"%", 50, 100, 25};
  return {"%", 0, 100, 50};
}

// Adds a point to the last run of `series`, or begins a new run when the point does not
// follow the day before: no line bridges a day without practice.
void AddDayPoint(common::ChartSeries& series, double x, double y) {
  if (series.runs.empty() || series.runs.back().back().first != x - 1) series.runs.emplace_back();
  series.runs.back().emplace_back(x, y);
}

// The minimum speed of each day's level as a step across the day; days in a row at the same
// speed make one line.
void AddLevelStep(common::ChartSeries& series, double x, double speed) {
  if (!series.runs.empty()) {
    common::ChartPoints& run = series.runs.back();
    if (run.back().first == x - 0.5 && run.back().second == speed) {
      run.back().first = x + 0.5;
      return;
    }
  }
  series.runs.push_back({{x - 0.5, speed}, {x + 0.5, speed}});
}

// "第4关最低速度（8题/分钟）" when every day was at one level.
std::string LevelLineName(const std::vector<LevelLine>& levels) {
  for (const LevelLine& l : levels) {
    if (l.level != levels.front().level || l.minimumSpeed != levels.front().minimumSpeed) return "当天那一关的最低速度";
  }
  return "第" + Whole(levels.front().level) + "关最低速度（" + common::FormatNumber(levels.front().minimumSpeed) +
         "题/分钟）";
}

}  // namespace

std::string OneDecimal(double value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", value);
  return buf;
}

std::string AccuracyText(long long right, long long answered) {
  if (answered <= 0) return "—";
  return OneDecimal(100.0 * static_cast<double>(right) / static_cast<double>(answered)) + "%";
}

std::vector<std::string> TableCells(const ExerciseRow& r) {
  return {
      r.startedAt.substr(0, 16),
      KindLabel(r.kind),
      Whole(r.answered),
      Whole(r.right) + "/" + Whole(r.answered - r.right),
      AccuracyText(r.right, r.answered),
      OneDecimal(r.speed),
      r.level ? "第" + Whole(*r.level) + "关" : "",
      Verdict(r),
      ExerciseDuration(r.elapsedSeconds),
  };
}

common::TableRows TableRowsOf(const std::vector<ExerciseRow>& rows) {
  common::TableRows out;
  out.reserve(rows.size());
  for (const ExerciseRow& r : rows) out.push_back(TableCells(r));
  return out;
}

std::string ExerciseDuration(long long seconds) {
  if (seconds < 60) return Whole(std::max(0LL, seconds)) + "秒";
  return MinutesAndSeconds(seconds);
}

std::string TotalDuration(long long seconds) {
  if (seconds < 600) return ExerciseDuration(seconds);
  return Whole(seconds / 60 + (seconds % 60 >= 30 ? 1 : 0)) + "分钟";  // no overflow at the top
}

void AddKindTotals(GroupedTotals& totals, const std::string& kind, const Totals& t) {
  if (!FindKind(kind)) return;
  Totals& group = kind == kGame24Kind ? totals.game24 : totals.drills;
  group.exercises += t.exercises;
  group.questions += t.questions;
  group.right += t.right;
  group.seconds += t.seconds;
}

std::string TotalsText(const std::string& caption, const GroupedTotals& totals) {
  std::vector<std::string> parts;
  if (const Totals& t = totals.drills; t.exercises > 0) {
    parts.push_back("练习" + Whole(t.exercises) + "次，做题" + Whole(t.questions) + "道，用时" +
                    TotalDuration(t.seconds) + "，正确率" + AccuracyText(t.right, t.questions));
  }
  if (const Totals& t = totals.game24; t.exercises > 0) {
    parts.push_back("二十四点" + Whole(t.exercises) + "局，用时" + TotalDuration(t.seconds) + "，" +
                    Whole(t.questions) + "副牌算对" + Whole(t.right) + "副");
  }
  if (parts.empty()) return caption + "：没有练习";
  std::string text = caption + "：" + parts[0];
  for (size_t i = 1; i < parts.size(); ++i) text += "；" + parts[i];
  return text;
}

std::optional<DaySpan> SpanOf(Period period, const LocalTime& now, const std::vector<DayFigures>& days) {
  const long long today = DayNumber(now.year, now.month, now.day);
  switch (period) {
    case Period::Today: return DaySpan{today, today};
    case Period::ThisWeek: {
      const long long monday = today - Weekday(now);
      return DaySpan{monday, monday + 6};
    }
    case Period::ThisMonth: {
      const long long first = DayNumber(now.year, now.month, 1);
      const long long next = now.month == 12 ? DayNumber(now.year + 1, 1, 1) : DayNumber(now.year, now.month + 1, 1);
      return DaySpan{first, next - 1};
    }
    case Period::All: break;
  }
  if (days.empty()) return std::nullopt;
  const auto first = ParseTime(days.front().day), last = ParseTime(days.back().day);
  if (!first || !last) return std::nullopt;
  return DaySpan{DayNumber(first->year, first->month, first->day), DayNumber(last->year, last->month, last->day)};
}

common::Chart EmptyChart(const std::string& text) {
  common::Chart c;
  c.emptyText = text;
  return c;
}

std::map<std::string, LevelLine> DayLevels(const std::vector<ExerciseRow>& newestFirst) {
  std::map<std::string, LevelLine> levels;
  for (const ExerciseRow& r : newestFirst) {
    // An exercise ended by quitting is not a finished one: the day's level is that of the
    // newest exercise the pupil finished.
    if (r.ending == Ending::Quit) continue;
    if (r.level && r.minimumSpeed) levels.try_emplace(r.startedAt.substr(0, 10), LevelLine{*r.level, *r.minimumSpeed});
  }
  return levels;
}

common::Chart DailyChart(const std::string& kindLabel, const std::vector<DayFigures>& days, const DaySpan& span,
                         const std::map<std::string, LevelLine>& levels) {
  common::Chart c;
  c.title = kindLabel + "：每天的速度和正确率";
  common::ChartSeries speed{"速度（题/分钟）", {}, kSpeedColour};
  common::ChartSeries minimum{"", {}, kMinimumColour, true, false};
  common::ChartSeries accuracy{"正确率（%）", {}, kAccuracyColour};
  std::vector<LevelLine> levelsShown;
  const bool withYear = FromDayNumber(span.first).year != FromDayNumber(span.last).year;
  double highest = 0, lowest = 100;
  for (const DayFigures& d : days) {
    const auto t = ParseTime(d.day);
    if (!t || d.answered <= 0) continue;
    const long long day = DayNumber(t->year, t->month, t->day);
    const double x = static_cast<double>(day - span.first);
    std::string note = DayName(day, withYear);
    if (d.seconds > 0) {
      const double perMinute =
          std::round(static_cast<double>(d.answered) * 600.0 / static_cast<double>(d.seconds)) / 10;
      AddDayPoint(speed, x, perMinute);
      highest = std::max(highest, perMinute);
      note += "\n速度：" + OneDecimal(perMinute) + "题/分钟";
    }
    if (const auto level = levels.find(d.day); level != levels.end()) {
      AddLevelStep(minimum, x, level->second.minimumSpeed);
      levelsShown.push_back(level->second);
      highest = std::max(highest, level->second.minimumSpeed);
      note += "（第" + Whole(level->second.level) + "关最低" + common::FormatNumber(level->second.minimumSpeed) +
              "题/分钟）";
    }
    const double perCent = std::round(1000.0 * static_cast<double>(d.right) / static_cast<double>(d.answered)) / 10;
    AddDayPoint(accuracy, x, perCent);
    lowest = std::min(lowest, perCent);
    note += "\n正确率：" + AccuracyText(d.right, d.answered) + "（做题" + Whole(d.answered) + "道，错" +
            Whole(d.answered - d.right) + "道）";
    c.notes.push_back({x, note});
  }
  if (accuracy.runs.empty()) return EmptyChart("这段时间没有" + kindLabel + "的练习。");
  common::ChartPane top{SpeedAxis(highest), {speed}};
  if (!levelsShown.empty()) {
    minimum.name = LevelLineName(levelsShown);
    top.series.push_back(minimum);
  }
  c.panes = {top, {AccuracyAxis(lowest), {accuracy}}};
  const double length = static_cast<double>(span.last - span.first);
  c.x = {"", -0.5, length + 0.5};
  // About eight labels whatever the span.
  const long long step = std::max<long long>(1, (span.last - span.first) / 7 + 1);
  for (long long day = span.first; day <= span.last; day += step) {
    c.xTicks.push_back({static_cast<double>(day - span.first), TickLabel(day, withYear)});
  }
  return c;
}

common::TableRows ExerciseSheet(const std::vector<ExerciseRow>& rows) {
  common::TableRows out;
  out.reserve(rows.size() + 1);
  out.push_back({"开始时间", "类别", "方式", "目标", "结束", "答题数", "正确", "错误", "未答", "用时（秒）",
                 "速度（题/分钟）", "正确率（%）", "关数", "最低速度（题/分钟）", "过关"});
  for (const ExerciseRow& r : rows) {
    const char* ending = r.ending == Ending::GivenUp  ? "放弃"
                         : r.ending == Ending::TimeUp ? "时间到"
                         : r.ending == Ending::Quit   ? "中途退出"
                                                      : "完成题量";
    out.push_back({
        r.startedAt,
        KindLabel(r.kind),
        r.countMode ? "定数量" : "定时间",
        common::FormatNumber(r.target) + (r.countMode ? "道" : "分钟"),
        ending,
        Whole(r.answered),
        Whole(r.right),
        Whole(r.wrong),
        Whole(r.unanswered),
        Whole(r.elapsedSeconds),
        OneDecimal(r.speed),
        r.answered > 0 ? OneDecimal(100.0 * r.right / r.answered) : "",
        r.level ? Whole(*r.level) : "",
        r.minimumSpeed ? common::FormatNumber(*r.minimumSpeed) : "",
        r.passed ? (*r.passed ? "是" : "否") : "",
    });
  }
  return out;
}

common::TableRows WrongAnswerSheet(const std::vector<WrongAnswerRow>& rows) {
  common::TableRows out;
  out.reserve(rows.size() + 1);
  out.push_back({"练习时间", "类别", "题目", "你的答案", "正确答案"});
  for (const WrongAnswerRow& r : rows) {
    out.push_back({r.startedAt, KindLabel(r.kind), r.question, r.answer, r.rightAnswer});
  }
  return out;
}

}  // namespace history
