/*
 * Turns exercise rows, weekly totals and per-day figures into what the history window and the
 * export show: table cells, a totals line, the daily speed and accuracy chart, and the two CSV
 * sheets. Every function depends only on its arguments. SpanOf picks the chart's range of days,
 * and DailyChart places each day at its offset in days from the span's first day, using the
 * calendar's day numbers.
 */
#include "mathdrill/history/report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/numbers.h"
#include "mathdrill/history/kinds.h"

namespace history {

namespace {

// Per the comments, blue sits in the high byte, so 0xC06010 is mostly blue.
constexpr common::Colour kSpeedColour = 0xC06010;      // blue
constexpr common::Colour kAccuracyColour = 0x30A030;   // green
constexpr common::Colour kMinimumColour = 0x2020E0;    // red

std::string Whole(long long n) { return std::to_string(n); }

// m:ss with minutes uncapped: 125 gives "2:05" and 3725 gives "62:05".
std::string Duration(int seconds) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d:%02d", seconds / 60, seconds % 60);
  return buf;
}

// Giving up or quitting overrides the pass result. Without a pass result the cell is empty.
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

// At most this many labels on a vertical axis: the chart is short, and Qt Charts shortens a
// label that does not fit its share of the height to "…".
constexpr int kMostAxisLabels = 6;

// An axis from 0 to a round number a little above the highest value, labelled in whole
// numbers at a round interval.
common::ChartAxis SpeedAxis(double highest) {
  // The room is at least 5, and the step is the first that makes at most five intervals. For
  // highest = 12: room 13.8; step 1 gives 13.8 and step 2 gives 6.9, both over 5; step 5 gives
  // 2.76, so the axis runs 0..15 in fives. Above 2500 the step stays 1000.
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

// Per cent to a little above 100, so that a day of all right answers is not drawn on the
// frame. From 50 in tens while every day was at least half right: a fixed scale keeps a
// change of a few per cent small on screen, as it is. A worse day starts the scale at 0,
// labelled in twenties so that the labels still fit.
common::ChartAxis AccuracyAxis(double lowest) {
  if (lowest >= 50) return {"正确率 %", 50, 105, 10};
  return {"正确率 %", 0, 105, 20};
}

}  // namespace

std::string OneDecimal(double value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", value);
  return buf;
}

// 0 answered shows "—" instead of dividing by zero. 7 of 8 gives "87.5%".
std::string AccuracyText(long long right, long long answered) {
  if (answered <= 0) return "—";
  return OneDecimal(100.0 * static_cast<double>(right) / static_cast<double>(answered)) + "%";
}

// Dropping the seconds leaves "YYYY-MM-DD hh:mm". The wrong count here is answered minus right.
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
      Duration(r.elapsedSeconds),
  };
}

common::TableRows TableRowsOf(const std::vector<ExerciseRow>& rows) {
  common::TableRows out;
  out.reserve(rows.size());
  for (const ExerciseRow& r : rows) out.push_back(TableCells(r));
  return out;
}

std::string TotalsText(const std::string& caption, const Totals& t) {
  if (t.exercises == 0) return caption + "：没有练习";
  // Rounds half a minute up without adding 30 to seconds: 89 s gives 1 minute and 90 s gives 2.
  const long long minutes = t.seconds / 60 + (t.seconds % 60 >= 30 ? 1 : 0);   // no overflow at the top
  return caption + "：练习" + Whole(t.exercises) + "次，做题" + Whole(t.questions) + "道，用时" + Whole(minutes) +
         "分钟，正确率" + AccuracyText(t.right, t.questions);
}

// Today, this week and this month get fixed spans whether or not there are days. For All, the
// first and last entries of days are taken as the ends, and an unparseable one gives nullopt.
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
      // December rolls over to January 1 of the next year, so the last day is the 31st.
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

common::Chart DailyChart(const std::string& kindLabel, const std::vector<DayFigures>& days, const DaySpan& span,
                         const std::optional<LevelLine>& level) {
  common::Chart c;
  c.title = kindLabel + "：每天的速度和正确率";
  common::ChartSeries speed{"速度（题/分钟）", {}, kSpeedColour};
  common::ChartSeries accuracy{"正确率（%）", {}, kAccuracyColour};
  accuracy.rightAxis = true;
  double highest = 0, lowest = 100;
  for (const DayFigures& d : days) {
    const auto t = ParseTime(d.day);
    // Unparseable days and days with nothing answered are skipped. x is the day's offset from
    // span.first.
    if (!t || d.answered <= 0) continue;
    const double x = static_cast<double>(DayNumber(t->year, t->month, t->day) - span.first);
    // A day without seconds still gets an accuracy point but no speed point. Speed is plotted to
    // one decimal, while highest keeps the unrounded value.
    if (d.seconds > 0) {
      const double perMinute = static_cast<double>(d.answered) * 60.0 / static_cast<double>(d.seconds);
      speed.points.emplace_back(x, std::round(perMinute * 10) / 10);
      highest = std::max(highest, perMinute);
    }
    // Per cent to one decimal: 7 of 9 gives round(777.8)/10 = 77.8.
    accuracy.points.emplace_back(x, std::round(1000.0 * d.right / d.answered) / 10);
    lowest = std::min(lowest, accuracy.points.back().second);
  }
  if (speed.points.empty() && accuracy.points.empty()) {
    return EmptyChart("这段时间没有" + kindLabel + "的练习。");
  }
  // Offset of the last day. The x axis runs half a day past both ends, so the end points are not
  // drawn on the frame.
  const double length = static_cast<double>(span.last - span.first);
  c.series.push_back(speed);
  c.series.push_back(accuracy);
  // The level's minimum speed is a dashed line across the full width. It raises highest so the
  // line stays inside the speed axis.
  if (level) {
    common::ChartSeries line{"第" + Whole(level->level) + "关最低速度（" + common::FormatNumber(level->minimumSpeed) +
                                 "题/分钟）",
                             {{-0.5, level->minimumSpeed}, {length + 0.5, level->minimumSpeed}},
                             kMinimumColour};
    line.dashed = true;
    line.markers = false;
    c.series.push_back(line);
    highest = std::max(highest, level->minimumSpeed);
  }
  c.x = {"", -0.5, length + 0.5};
  c.left = SpeedAxis(highest);
  c.right = AccuracyAxis(lowest);
  // About eight labels whatever the span.
  const long long step = std::max<long long>(1, (span.last - span.first) / 7 + 1);
  // The year appears on every tick once the span crosses a year.
  const bool withYear = FromDayNumber(span.first).year != FromDayNumber(span.last).year;
  for (long long day = span.first; day <= span.last; day += step) {
    c.xTicks.push_back({static_cast<double>(day - span.first), TickLabel(day, withYear)});
  }
  return c;
}

common::TableRows ExerciseSheet(const std::vector<ExerciseRow>& rows) {
  common::TableRows out;
  out.reserve(rows.size() + 1);
  // Fifteen headers, matching the fifteen cells each row pushes below.
  out.push_back({"开始时间", "类别", "方式", "目标", "结束", "答题数", "正确", "错误", "未答", "用时（秒）",
                 "速度（题/分钟）", "正确率（%）", "关数", "最低速度（题/分钟）", "过关"});
  for (const ExerciseRow& r : rows) {
    // Any ending other than the three named counts as 完成题量.
    const char* ending = r.ending == Ending::GivenUp ? "放弃" : r.ending == Ending::TimeUp ? "时间到"
                         : r.ending == Ending::Quit ? "中途退出" : "完成题量";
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
  // One row per wrong answer, under five headers.
  out.push_back({"练习时间", "类别", "题目", "你的答案", "正确答案"});
  for (const WrongAnswerRow& r : rows) {
    out.push_back({r.startedAt, KindLabel(r.kind), r.question, r.answer, r.rightAnswer});
  }
  return out;
}

}  // namespace history
