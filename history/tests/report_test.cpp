// SPDX-License-Identifier: GPL-3.0-or-later
// What the window and the exports make of kept figures: table texts, totals, the chart.
#include "history/report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

namespace history {
namespace {

TEST(ReportTest, TableCellsOfADrillAndOf24) {
  ExerciseRow drill;
  drill.startedAt = "2024-03-06 18:20:07";
  drill.kind = "add100carry";
  drill.answered = 20;
  drill.right = 18;
  drill.elapsedSeconds = 215;
  drill.speed = 20 * 60.0 / 215;
  drill.level = 3;
  drill.passed = false;
  EXPECT_EQ(TableCells(drill), (std::vector<std::string>{"2024-03-06 18:20", "100以内进位加法", "20", "18/2", "90.0%",
                                                         "5.6", "第3关", "未过", "3分35秒"}));
  drill.passed = true;
  EXPECT_EQ(TableCells(drill)[7], "过关");
  drill.ending = Ending::GivenUp;
  drill.passed = false;
  EXPECT_EQ(TableCells(drill)[7], "放弃");

  ExerciseRow game;
  game.startedAt = "2024-03-06 09:00:00";
  game.kind = "game24";
  game.answered = 12;
  game.right = 9;
  game.wrong = 2;
  game.unanswered = 1;
  game.elapsedSeconds = 300;
  game.speed = 2.4;
  EXPECT_EQ(TableCells(game),
            (std::vector<std::string>{"2024-03-06 09:00", "二十四点", "12", "9/3", "75.0%", "2.4", "", "", "5分00秒"}));
  EXPECT_EQ(TableCells(game).size(), static_cast<size_t>(kTableColumns));
}

// "1:00" in the 用时 column could be an hour; a total under half a minute is no "0分钟".
TEST(ReportTest, DurationsInSecondsMinutesAndSecondsOrMinutes) {
  const std::tuple<long long, const char*, const char*> cases[] = {
      // seconds, an exercise, a total
      {0, "0秒", "0秒"},           {14, "14秒", "14秒"},
      {59, "59秒", "59秒"},        {60, "1分00秒", "1分00秒"},
      {185, "3分05秒", "3分05秒"}, {599, "9分59秒", "9分59秒"},
      {600, "10分00秒", "10分钟"}, {629, "10分29秒", "10分钟"},
      {630, "10分30秒", "11分钟"}, {2129, "35分29秒", "35分钟"},
  };
  for (const auto& [seconds, exercise, total] : cases) {
    EXPECT_EQ(ExerciseDuration(seconds), exercise) << seconds;
    EXPECT_EQ(TotalDuration(seconds), total) << seconds;
  }
  // The most a total can hold (an edited file's figures) still rounds to its minutes.
  EXPECT_EQ(TotalDuration(9223372036854775807LL), "153722867280912930分钟");
}

TEST(ReportTest, TotalsKeepTheDrillsQuestionsApartFromTheDealsOf24) {
  GroupedTotals t;
  AddKindTotals(t, "add20", {2, 40, 38, 300});
  AddKindTotals(t, "fill-seq-join", {1, 5, 4, 200});
  AddKindTotals(t, "times", {1, 3, 3, 14});
  AddKindTotals(t, "game24", {2, 24, 18, 600});
  AddKindTotals(t, "newer-kind", {5, 50, 50, 500});  // a newer program's kind: counted in neither
  EXPECT_EQ(t.drills, (Totals{4, 48, 45, 514}));
  EXPECT_EQ(t.game24, (Totals{2, 24, 18, 600}));
  EXPECT_EQ(TotalsText("本周合计", t),
            "本周合计：练习4次，做题48道，用时8分34秒，正确率93.8%；二十四点2局，用时10分钟，24副牌算对18副");
  EXPECT_EQ(TotalsText("本周合计", {{12, 240, 231, 2129}, {}}),
            "本周合计：练习12次，做题240道，用时35分钟，正确率96.2%");
  EXPECT_EQ(TotalsText("本周合计", {{1, 3, 3, 14}, {}}), "本周合计：练习1次，做题3道，用时14秒，正确率100.0%");
  EXPECT_EQ(TotalsText("本周合计", {{}, {1, 12, 9, 300}}), "本周合计：二十四点1局，用时5分00秒，12副牌算对9副");
  EXPECT_EQ(TotalsText("上周合计", {}), "上周合计：没有练习");
  EXPECT_EQ(AccuracyText(0, 0), "—");
  EXPECT_EQ(AccuracyText(2, 3), "66.7%");
}

TEST(ReportTest, SpansOfThePeriods) {
  const LocalTime now{2024, 2, 14, 10};  // a Wednesday in a leap February
  const long long today = DayNumber(2024, 2, 14);
  const std::vector<DayFigures> days = {{"2023-12-30", 1, 1, 60}, {"2024-02-14", 1, 1, 60}};
  struct Case {
    Period period;
    long long first, last;
  };
  const Case cases[] = {
      {Period::Today, today, today},
      {Period::ThisWeek, today - 2, today + 4},
      {Period::ThisMonth, DayNumber(2024, 2, 1), DayNumber(2024, 2, 29)},
      {Period::All, DayNumber(2023, 12, 30), today},
  };
  for (const Case& c : cases) {
    const auto span = SpanOf(c.period, now, days);
    ASSERT_TRUE(span);
    EXPECT_EQ(span->first, c.first);
    EXPECT_EQ(span->last, c.last);
  }
  EXPECT_FALSE(SpanOf(Period::All, now, {}));
}

using Runs = std::vector<common::ChartPoints>;

// A week of practice: Monday, Tuesday, Thursday and Sunday.
TEST(ReportTest, TheChartOfAWeekHasASpeedPaneAndAnAccuracyPaneWithGapsForDaysWithoutPractice) {
  const std::vector<DayFigures> days = {
      {"2024-03-04", 40, 36, 480},  // 5 per minute, 90%
      {"2024-03-05", 20, 20, 200},  // 6 per minute, 100%
      {"2024-03-07", 60, 57, 500},  // 7.2 per minute, 95%
      {"2024-03-10", 30, 29, 240},  // 7.5 per minute, 96.7%
  };
  const DaySpan week{DayNumber(2024, 3, 4), DayNumber(2024, 3, 10)};
  const std::map<std::string, LevelLine> levels = {
      {"2024-03-04", {3, 7}}, {"2024-03-05", {3, 7}}, {"2024-03-07", {3, 7}}, {"2024-03-10", {3, 7}}};
  const common::Chart c = DailyChart("20以内单项加法", days, week, levels);
  EXPECT_EQ(c.title, "20以内单项加法：每天的速度和正确率");
  ASSERT_EQ(c.panes.size(), 2u);
  const common::ChartPane& speed = c.panes[0];
  ASSERT_EQ(speed.series.size(), 2u);
  EXPECT_EQ(speed.series[0].name, "速度（题/分钟）");
  // Monday and Tuesday joined; Thursday and Sunday alone: no line across a day without practice.
  EXPECT_EQ(speed.series[0].runs, (Runs{{{0, 5}, {1, 6}}, {{3, 7.2}}, {{6, 7.5}}}));
  EXPECT_EQ(speed.series[1].name, "第3关最低速度（7题/分钟）");
  EXPECT_EQ(speed.series[1].runs, (Runs{{{-0.5, 7}, {1.5, 7}}, {{2.5, 7}, {3.5, 7}}, {{5.5, 7}, {6.5, 7}}}));
  EXPECT_TRUE(speed.series[1].dashed);
  EXPECT_FALSE(speed.series[1].markers);
  EXPECT_EQ(speed.y.minimum, 0);
  EXPECT_EQ(speed.y.maximum, 10);  // a little above 7.5, in whole labels of 5
  EXPECT_EQ(speed.y.tickInterval, 5);
  const common::ChartPane& accuracy = c.panes[1];
  ASSERT_EQ(accuracy.series.size(), 1u);
  EXPECT_EQ(accuracy.series[0].runs, (Runs{{{0, 90}, {1, 100}}, {{3, 95}}, {{6, 96.7}}}));
  EXPECT_EQ(accuracy.y.minimum, 50);  // every day at least half right
  EXPECT_EQ(accuracy.y.maximum, 100);
  EXPECT_EQ(c.x.minimum, -0.5);
  EXPECT_EQ(c.x.maximum, 6.5);
  std::vector<std::string> labels;
  for (const common::ChartTick& t : c.xTicks) labels.push_back(t.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"3/4", "3/5", "3/6", "3/7", "3/8", "3/9", "3/10"}));
  // Pointing at a day tells its figures.
  ASSERT_EQ(c.notes.size(), 4u);
  EXPECT_EQ(c.notes[2], (common::ChartNote{3,
                                           "3月7日（星期四）\n速度：7.2题/分钟（第3关最低7题/分钟）\n"
                                           "正确率：95.0%（做题60道，错3道）"}));
  EXPECT_EQ(c.notes[3].x, 6);
}

// The pupil moved up a level on Wednesday: each day's line is at that day's level, not at
// the newest.
TEST(ReportTest, TheMinimumSpeedLineFollowsEachDaysLevel) {
  auto row = [](const std::string& at, int level, double minimum) {
    ExerciseRow r;
    r.startedAt = at;
    r.level = level;
    r.minimumSpeed = minimum;
    return r;
  };
  ExerciseRow game;
  game.startedAt = "2024-03-08 09:00:00";               // no level: 24, or a file of an older version
  ExerciseRow quit = row("2024-03-07 19:00:00", 4, 8);  // left by quitting: not finished
  quit.ending = Ending::Quit;
  const std::vector<ExerciseRow> newestFirst = {
      game,
      quit,
      row("2024-03-07 18:00:00", 3, 7),
      row("2024-03-06 19:00:00", 3, 7),
      row("2024-03-06 08:00:00", 2, 6),
      row("2024-03-05 10:00:00", 2, 6),
      row("2024-03-04 10:00:00", 1, 5),
  };
  const std::map<std::string, LevelLine> levels = DayLevels(newestFirst);
  ASSERT_EQ(levels.size(), 4u);
  EXPECT_EQ(levels.at("2024-03-06").level, 3);  // the day's newest exercise
  EXPECT_EQ(levels.at("2024-03-07").level, 3);  // the newest finished one
  EXPECT_EQ(levels.at("2024-03-04").minimumSpeed, 5);

  const std::vector<DayFigures> days = {{"2024-03-04", 20, 20, 200},
                                        {"2024-03-05", 20, 20, 200},
                                        {"2024-03-06", 20, 20, 200},
                                        {"2024-03-07", 20, 20, 200},
                                        {"2024-03-08", 20, 20, 200}};
  const common::Chart c = DailyChart("x", days, {DayNumber(2024, 3, 4), DayNumber(2024, 3, 10)}, levels);
  const common::ChartSeries& line = c.panes[0].series.at(1);
  EXPECT_EQ(line.name, "当天那一关的最低速度");
  EXPECT_EQ(line.runs, (Runs{{{-0.5, 5}, {0.5, 5}}, {{0.5, 6}, {1.5, 6}}, {{1.5, 7}, {3.5, 7}}}));
  EXPECT_EQ(c.notes[0].text,
            "3月4日（星期一）\n速度：6.0题/分钟（第1关最低5题/分钟）\n正确率：100.0%（做题20道，错0道）");
  EXPECT_EQ(c.notes[4].text, "3月8日（星期五）\n速度：6.0题/分钟\n正确率：100.0%（做题20道，错0道）");
}

// A day's chart: one dot in each pane, never on the same pixels, and each a whole dot.
TEST(ReportTest, OneDayHasADotInEachPane) {
  const long long today = DayNumber(2024, 3, 6);
  const common::Chart c = DailyChart("二十四点", {{"2024-03-06", 12, 0, 300}}, {today, today}, {});
  ASSERT_EQ(c.panes.size(), 2u);
  EXPECT_EQ(c.panes[0].series.size(), 1u);  // no level line
  EXPECT_EQ(c.panes[0].series[0].runs, (Runs{{{0, 2.4}}}));
  EXPECT_EQ(c.panes[1].series[0].runs, (Runs{{{0, 0}}}));
  EXPECT_EQ(c.panes[1].y.minimum, 0);
  EXPECT_EQ(c.x.minimum, -0.5);
  EXPECT_EQ(c.x.maximum, 0.5);
  EXPECT_EQ(c.xTicks, (std::vector<common::ChartTick>{{0, "3/6"}}));
}

TEST(ReportTest, ALongSpanGetsAboutEightLabelsAndNamesTheYearsItCrosses) {
  const DaySpan span{DayNumber(2023, 11, 1), DayNumber(2024, 2, 29)};
  const common::Chart c = DailyChart("乘法口诀训练", {{"2023-11-01", 10, 10, 60}}, span, {});
  EXPECT_LE(c.xTicks.size(), 9u);
  EXPECT_GE(c.xTicks.size(), 6u);
  EXPECT_EQ(c.xTicks.front().label, "2023/11/1");
  for (size_t i = 1; i < c.xTicks.size(); ++i) EXPECT_LT(c.xTicks[i - 1].x, c.xTicks[i].x);
  EXPECT_EQ(c.notes.at(0).text.substr(0, c.notes[0].text.find('\n')), "2023年11月1日（星期三）");
}

TEST(ReportTest, TheAccuracyScaleStartsAtZeroOnlyForAPoorDay) {
  const DaySpan span{DayNumber(2024, 3, 4), DayNumber(2024, 3, 10)};
  EXPECT_EQ(DailyChart("x", {{"2024-03-04", 10, 5, 60}}, span, {}).panes[1].y.minimum, 50);
  EXPECT_EQ(DailyChart("x", {{"2024-03-04", 10, 4, 60}}, span, {}).panes[1].y.minimum, 0);
}

// The labels of a vertical axis: every multiple of the interval from 0 inside the range.
std::vector<double> AxisLabels(const common::ChartAxis& a) {
  std::vector<double> labels;
  for (double v = 0; v <= a.maximum; v += a.tickInterval) {
    if (v >= a.minimum) labels.push_back(v);
  }
  return labels;
}

// A short pane fits four labels to an axis; more are drawn as "…". Every day lies inside its
// pane's scale, which begins and ends with a label, and every label is a whole number.
TEST(ReportTest, BothScalesOfAWeekKeepFewWholeLabelsWhateverTheAccuracy) {
  struct Case {
    const char* what;
    std::vector<DayFigures> days;
    double accuracyFrom;
  };
  const Case cases[] = {
      {"a poor week",
       {{"2024-03-04", 20, 6, 400},
        {"2024-03-05", 20, 9, 300},
        {"2024-03-07", 20, 14, 240},
        {"2024-03-10", 20, 20, 150}},
       0},
      {"a day of no right answers", {{"2024-03-04", 10, 0, 20}, {"2024-03-06", 10, 10, 120}}, 0},
      {"just under half", {{"2024-03-04", 1000, 499, 6000}}, 0},
      {"half right", {{"2024-03-04", 10, 5, 60}}, 50},
      {"a good week", {{"2024-03-04", 40, 36, 480}, {"2024-03-05", 20, 20, 200}}, 50},
      {"very fast", {{"2024-03-04", 300, 290, 60}}, 50},
  };
  const DaySpan week{DayNumber(2024, 3, 4), DayNumber(2024, 3, 10)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::map<std::string, LevelLine> levels;
    for (const DayFigures& d : c.days) levels[d.day] = {3, 7};
    const common::Chart chart = DailyChart("x", c.days, week, levels);
    ASSERT_EQ(chart.panes.size(), 2u);
    EXPECT_EQ(chart.panes[1].y.minimum, c.accuracyFrom);
    for (const common::ChartPane& pane : chart.panes) {
      const std::vector<double> labels = AxisLabels(pane.y);
      EXPECT_GE(labels.size(), 3u) << pane.y.title;
      EXPECT_LE(labels.size(), 4u) << pane.y.title;
      for (double v : labels) EXPECT_EQ(v, std::floor(v)) << pane.y.title;
      EXPECT_EQ(labels.front(), pane.y.minimum) << pane.y.title;
      EXPECT_EQ(labels.back(), pane.y.maximum) << pane.y.title;
      for (const common::ChartSeries& s : pane.series) {
        for (const common::ChartPoints& run : s.runs) {
          for (const auto& [x, y] : run) {
            EXPECT_GE(y, pane.y.minimum) << s.name;
            EXPECT_LE(y, pane.y.maximum) << s.name;
          }
        }
      }
    }
  }
}

TEST(ReportTest, NoFiguresGiveTheEmptyText) {
  const common::Chart c = DailyChart("二十四点", {}, {0, 6}, {});
  EXPECT_TRUE(c.panes.empty());
  EXPECT_EQ(c.emptyText, "这段时间没有二十四点的练习。");
}

}  // namespace
}  // namespace history
