// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/progress/progress_looks.h"

#include <cstdio>
#include <iterator>

namespace progress {

using namespace mastery;
using std::chrono::year_month_day;

namespace {

// One curve colour per operation, in the order of kOperations, as ScoreChart indexes them.
constexpr common::Colour kCurveColours[kOperationCount] = {0xC06000, 0x2080E0, 0x30A030};
constexpr const char* kWeekdays[] = {"一", "二", "三", "四", "五", "六", "日"};

std::string Number(int n) { return std::to_string(n); }

// Milliseconds as seconds in the shortest form: 3000 gives "3", 2500 gives "2.5".
std::string Seconds(int millis) {
  char text[16];
  std::snprintf(text, sizeof text, "%g", millis / 1000.0);
  return text;
}

// Two digits for months, days, hours and minutes: 7 gives "07", 12 stays "12".
std::string Padded(unsigned n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

const StateLook& LookOf(State state) {
  for (const StateLook& look : kStateLooks) {
    if (look.state == state) return look;
  }
  // A state missing from the table falls back to the first look, Unseen's.
  return kStateLooks[0];
}

const RatingLook& LookOf(DayRating rating) {
  for (const RatingLook& look : kRatingLooks) {
    if (look.rating == rating) return look;
  }
  // A rating missing from the table falls back to the first look, None's white.
  return kRatingLooks[0];
}

const char* RatingLabel(DayRating rating) {
  for (const RatingRow& row : kRatings) {
    if (row.rating == rating) return row.label;
  }
  // A rating absent from kRatings reads as no practice.
  return "没有练习";
}

const OperationName& NameOf(Operator op) {
  for (const OperationName& n : kOperationNames) {
    if (n.op == op) return n;
  }
  // An operator missing from the table falls back to the first name, 加法.
  return kOperationNames[0];
}

std::string DayText(Day day) {
  const year_month_day d{day};
  return Number(static_cast<int>(d.year())) + "-" + Padded(static_cast<unsigned>(d.month())) + "-" +
         Padded(static_cast<unsigned>(d.day()));
}

std::string LongDayText(Day day) {
  const year_month_day d{day};
  return Number(static_cast<int>(d.year())) + "年" + Number(static_cast<int>(static_cast<unsigned>(d.month()))) + "月" +
         Number(static_cast<int>(static_cast<unsigned>(d.day()))) + "日";
}

std::string TimeText(AnswerTime at) {
  // Whole minutes past DayOf(at): 18:20 is 1100, split below into 18 and 20.
  const auto minutes = std::chrono::floor<std::chrono::minutes>(at - DayOf(at)).count();
  return DayText(DayOf(at)) + " " + Padded(static_cast<unsigned>(minutes / 60)) + ":" +
         Padded(static_cast<unsigned>(minutes % 60));
}

std::string MonthText(std::chrono::year_month month) {
  return Number(static_cast<int>(month.year())) + "年" +
         Number(static_cast<int>(static_cast<unsigned>(month.month()))) + "月";
}

std::string FluentRuleText(int thresholdMillis) {
  return "熟练：最近三次里至少两次在" + Seconds(thresholdMillis) + "秒内答对。薄弱：最近两次里答错过。";
}

std::string FactDetails(const Fact& fact, const FactRecord& record, int thresholdMillis) {
  const std::string name =
      FactText(fact) + "=" + Number(FactValue(fact)) + "（" + StateRowOf(record.state).label + "）";
  if (record.attempts == 0) return name + "：还没有练过。";
  return name + "：答过" + Number(record.attempts) + "次，对" + Number(record.right) + "次，其中" +
         Number(record.fastRight) + "次在" + Seconds(thresholdMillis) + "秒内答对；最近一次在" +
         TimeText(record.lastSeen) + "。";
}

common::CellGrid FactGridCells(const FactGrid& grid, const MasteryTable& table) {
  const GridRow& row = GridRowOf(grid.kind);
  common::CellGrid cells;
  // One column per value, and a row heading for each value too, so the grid is square over the
  // same values.
  cells.columns = static_cast<int>(grid.values.size());
  cells.corner = drill::OperatorRowOf(row.op).sign;
  for (int v : grid.values) {
    cells.columnHeadings.push_back(Number(v));
    cells.rowHeadings.push_back(Number(v));
  }
  for (const GridCell& cell : grid.cells) {
    common::GridCellLook look;
    // Places that are no fact keep an empty, unselectable look, so the cell list still holds one
    // entry per place.
    look.selectable = cell.isFact;
    if (cell.isFact) {
      look.text = Number(FactValue(cell.fact));
      look.back = LookOf(cell.state).back;
      look.toolTip = FactDetails(cell.fact, table.Of(cell.fact), table.ThresholdMillis());
    }
    cells.cells.push_back(std::move(look));
  }
  return cells;
}

int CalendarCellOf(const MonthCalendar& month, unsigned day) {
  // iso_encoding numbers Monday 1 to Sunday 7, and weeks start on Monday: in a month whose 1st is
  // a Wednesday (3), the 1st is cell 2 and the 10th is cell 11.
  return static_cast<int>(month.firstWeekday.iso_encoding()) - 1 + static_cast<int>(day) - 1;
}

common::CellGrid CalendarCells(const MonthCalendar& month) {
  common::CellGrid cells;
  cells.columns = static_cast<int>(std::size(kWeekdays));
  cells.columnHeadings.assign(std::begin(kWeekdays), std::end(kWeekdays));
  // The places before the 1st become blank, white, unselectable cells; a month that starts on a
  // Monday gets none.
  cells.cells.resize(static_cast<size_t>(CalendarCellOf(month, 1)), common::GridCellLook{"", 0xFFFFFF, 0, "", false});
  for (const CalendarDay& d : month.days) {
    common::GridCellLook look;
    look.text = Number(static_cast<int>(static_cast<unsigned>(d.date.day())));
    look.back = LookOf(d.rating).back;
    look.toolTip = LongDayText(Day{d.date}) + "：" +
                   (d.answered == 0 ? std::string("没有练习")
                                    : std::string(RatingLabel(d.rating)) + "，做题" + Number(d.answered) + "道，对" +
                                          Number(d.right) + "道");
    cells.cells.push_back(std::move(look));
  }
  return cells;
}

common::Chart ScoreChart(const std::vector<DayScores>& curve) {
  common::Chart chart;
  chart.title = "每种运算的得分";
  if (curve.empty()) {
    chart.emptyText = "有了练习记录，这里会画出每种运算的得分。";
    return chart;
  }
  const Day first = curve.front().day;
  const auto xOf = [first](Day d) { return static_cast<double>((d - first).count()); };
  // x counts days since the first practice day; the axis spans at least one day, so a curve of a
  // single day still has width.
  chart.x = {"", 0, std::max(1.0, xOf(curve.back().day)), 0};
  common::ChartPane pane{{"得分", 0, 100, 20}, {}};
  for (int i = 0; i < kOperationCount; ++i) {
    // Each series starts with one empty run, which gets a point per practice day below.
    common::ChartSeries series{NameOf(kOperations[i]).name, {{}}, kCurveColours[i]};
    for (const DayScores& d : curve) series.runs.front().push_back({xOf(d.day), static_cast<double>(d.scores[i])});
    pane.series.push_back(std::move(series));
  }
  chart.panes.push_back(std::move(pane));
  // A tick at the first day, the last, and every month's first practice day between.
  for (size_t i = 0; i < curve.size(); ++i) {
    const year_month_day d{curve[i].day};
    const bool newMonth = i > 0 && year_month_day{curve[i - 1].day}.month() != d.month();
    if (i == 0 || i + 1 == curve.size() || newMonth) {
      // substr(5) drops the year and its dash: "2026-12-01" becomes "12-01".
      chart.xTicks.push_back({xOf(curve[i].day), DayText(curve[i].day).substr(5)});
    }
    // Every practice day gets a note: the long date, then each operation's score on its own line.
    std::string note = LongDayText(curve[i].day);
    for (int k = 0; k < kOperationCount; ++k) {
      note += std::string("\n") + NameOf(kOperations[k]).name + "：" + Number(curve[i].scores[k]) + "分";
    }
    chart.notes.push_back({xOf(curve[i].day), note});
  }
  return chart;
}

}  // namespace progress
