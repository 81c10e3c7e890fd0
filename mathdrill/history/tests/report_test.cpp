// What the window and the exports make of kept figures: table texts, totals, the chart.
#include <gtest/gtest.h>

#include "mathdrill/history/report.h"

#include <cmath>

namespace history {
namespace {

// The right/wrong cell is 18/2 for the drill (wrong left unset) and 9/3 for the game (2 wrong plus
// 1 unanswered); both second numbers equal answered minus right. Accuracy 18/20 gives 90.0% and
// 9/12 gives 75.0%, and 215 seconds shows as 3:35.
TEST(ReportTest, TableCellsOfADrillAndOf24) {
  ExerciseRow drill;
  drill.startedAt = "2024-03-06 18:20:07";
  drill.kind = "add100carry";
  drill.answered = 20;
  drill.right = 18;
  drill.elapsedSeconds = 215;
  // 1200/215 = 5.58… per minute, shown as 5.6.
  drill.speed = 20 * 60.0 / 215;
  drill.level = 3;
  drill.passed = false;
  EXPECT_EQ(TableCells(drill), (std::vector<std::string>{"2024-03-06 18:20", "100以内进位加法", "20", "18/2", "90.0%",
                                                         "5.6", "第3关", "未过", "3:35"}));
  drill.passed = true;
  EXPECT_EQ(TableCells(drill)[7], "过关");
  // With passed false in both cases, the ending alone turns 未过 into 放弃.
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
  // A game has no level and no pass, so those two cells are empty, yet the row still has
  // kTableColumns cells.
  EXPECT_EQ(TableCells(game), (std::vector<std::string>{"2024-03-06 09:00", "二十四点", "12", "9/3", "75.0%", "2.4", "",
                                                        "", "5:00"}));
  EXPECT_EQ(TableCells(game).size(), static_cast<size_t>(kTableColumns));
}

TEST(ReportTest, TotalsInWholeMinutesWithTheAccuracy) {
  // The figures are exercises, answered, right, seconds: 2129 s is 35.48 minutes, shown as 35, and
  // 231/240 is 96.25%, shown as 96.2%.
  EXPECT_EQ(TotalsText("本周合计", {12, 240, 231, 2129}),
            "本周合计：练习12次，做题240道，用时35分钟，正确率96.2%");
  // All-zero totals give "no practice" instead of figures.
  EXPECT_EQ(TotalsText("上周合计", {}), "上周合计：没有练习");
  // The most a total can hold (an edited file's figures) still rounds to its minutes.
  EXPECT_EQ(TotalsText("本周合计", {1, 1, 1, 9223372036854775807LL}),
            "本周合计：练习1次，做题1道，用时153722867280912930分钟，正确率100.0%");
  // 90 s is 1.5 minutes and rounds up to 2.
  EXPECT_EQ(TotalsText("本周合计", {1, 1, 1, 90}), "本周合计：练习1次，做题1道，用时2分钟，正确率100.0%");
  EXPECT_EQ(AccuracyText(0, 0), "—");
  EXPECT_EQ(AccuracyText(2, 3), "66.7%");
}

TEST(ReportTest, SpansOfThePeriods) {
  // The week runs from today - 2 (Monday) to today + 4 (Sunday), and the month ends on the 29th of
  // the leap February. All runs from the oldest figure to today, not to the newest figure.
  const LocalTime now{2024, 2, 14, 10};   // a Wednesday in a leap February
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
  // Without figures, All has no span at all.
  EXPECT_FALSE(SpanOf(Period::All, now, {}));
}

// A week of practice: Monday, Tuesday, Thursday and Sunday.
TEST(ReportTest, TheChartOfAWeekHasASpeedAndAnAccuracyPointPerDayAndTheLevelLine) {
  // Speed is answered × 60 / seconds (40 × 60 / 480 = 5) and accuracy is right / answered (36/40 =
  // 90%).
  const std::vector<DayFigures> days = {
      {"2024-03-04", 40, 36, 480},   // 5 per minute, 90%
      {"2024-03-05", 20, 20, 200},   // 6 per minute, 100%
      {"2024-03-07", 60, 57, 500},   // 7.2 per minute, 95%
      {"2024-03-10", 30, 29, 240},   // 7.5 per minute, 96.7%
  };
  const DaySpan week{DayNumber(2024, 3, 4), DayNumber(2024, 3, 10)};
  const common::Chart c = DailyChart("20以内单项加法", days, week, LevelLine{3, 7});
  EXPECT_EQ(c.title, "20以内单项加法：每天的速度和正确率");
  ASSERT_EQ(c.series.size(), 3u);
  using Points = std::vector<std::pair<double, double>>;
  // x is days after the span's first day: 3/7 is 3 and 3/10 is 6. Days without figures get no
  // point.
  EXPECT_EQ(c.series[0].points, (Points{{0, 5}, {1, 6}, {3, 7.2}, {6, 7.5}}));
  EXPECT_FALSE(c.series[0].rightAxis);
  EXPECT_EQ(c.series[1].points, (Points{{0, 90}, {1, 100}, {3, 95}, {6, 96.7}}));
  EXPECT_TRUE(c.series[1].rightAxis);
  EXPECT_EQ(c.series[2].name, "第3关最低速度（7题/分钟）");
  // The level line and the x range both run half a day past each end, so the first and last days
  // are not drawn on the frame.
  EXPECT_EQ(c.series[2].points, (Points{{-0.5, 7}, {6.5, 7}}));
  EXPECT_TRUE(c.series[2].dashed);
  EXPECT_EQ(c.x.minimum, -0.5);
  EXPECT_EQ(c.x.maximum, 6.5);
  EXPECT_EQ(c.left.minimum, 0);
  EXPECT_EQ(c.left.maximum, 10);   // a little above 7.5, in whole labels of 2
  EXPECT_EQ(c.left.tickInterval, 2);
  EXPECT_EQ(c.right.minimum, 50);  // every day at least half right
  EXPECT_GT(c.right.maximum, 100); // a day of all right answers lies below the frame
  std::vector<std::string> labels;
  for (const common::ChartTick& t : c.xTicks) labels.push_back(t.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"3/4", "3/5", "3/6", "3/7", "3/8", "3/9", "3/10"}));
}

// The span holds 121 days (30 + 31 + 31 + 29). Between 6 and 9 labels stay readable, and the first
// carries its year because the span crosses into 2024.
TEST(ReportTest, ALongSpanGetsAboutEightLabelsAndNamesTheYearsItCrosses) {
  const DaySpan span{DayNumber(2023, 11, 1), DayNumber(2024, 2, 29)};
  const common::Chart c = DailyChart("乘法口诀训练", {{"2023-11-01", 10, 10, 60}}, span, std::nullopt);
  EXPECT_EQ(c.series.size(), 2u);   // no level line
  EXPECT_LE(c.xTicks.size(), 9u);
  EXPECT_GE(c.xTicks.size(), 6u);
  EXPECT_EQ(c.xTicks.front().label, "2023/11/1");
  for (size_t i = 1; i < c.xTicks.size(); ++i) EXPECT_LT(c.xTicks[i - 1].x, c.xTicks[i].x);
}

TEST(ReportTest, TheAccuracyScaleStartsAtZeroOnlyForAPoorDay) {
  const DaySpan span{DayNumber(2024, 3, 4), DayNumber(2024, 3, 10)};
  EXPECT_EQ(DailyChart("x", {{"2024-03-04", 10, 5, 60}}, span, std::nullopt).right.minimum, 50);
  // 5/10 is exactly 50%, which keeps the scale at 50; 4/10 is 40%, which drops it to 0.
  EXPECT_EQ(DailyChart("x", {{"2024-03-04", 10, 4, 60}}, span, std::nullopt).right.minimum, 0);
}

// The labels of a vertical axis: every multiple of the interval from 0 inside the range.
std::vector<double> AxisLabels(const common::ChartAxis& a) {
  // Labels are the multiples of the interval from 0 up to the maximum, keeping only those at or
  // above the minimum.
  std::vector<double> labels;
  for (double v = 0; v <= a.maximum; v += a.tickInterval) {
    if (v >= a.minimum) labels.push_back(v);
  }
  return labels;
}

// A short chart fits six labels to an axis; more are drawn as "…". Every day lies inside
// both scales, and every label is a whole number.
TEST(ReportTest, BothScalesOfAWeekKeepFewWholeLabelsWhateverTheAccuracy) {
  // accuracyFrom is the expected minimum of the accuracy scale.
  struct Case {
    const char* what;
    std::vector<DayFigures> days;
    double accuracyFrom;
  };
  // 499/1000 is 49.9%, under half, so its scale starts at 0. 300 answers in 60 s is 300 per
  // minute, which tests that a large speed still gets at most six labels.
  const Case cases[] = {
      {"a poor week",
       {{"2024-03-04", 20, 6, 400}, {"2024-03-05", 20, 9, 300}, {"2024-03-07", 20, 14, 240}, {"2024-03-10", 20, 20, 150}},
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
    const common::Chart chart = DailyChart("x", c.days, week, LevelLine{3, 7});
    EXPECT_EQ(chart.right.minimum, c.accuracyFrom);
    EXPECT_GT(chart.right.maximum, 100);
    for (const common::ChartAxis* axis : {&chart.left, &chart.right}) {
      const std::vector<double> labels = AxisLabels(*axis);
      EXPECT_GE(labels.size(), 3u) << axis->title;
      EXPECT_LE(labels.size(), 6u) << axis->title;
      for (double v : labels) EXPECT_EQ(v, std::floor(v)) << axis->title;
      // The first label equals the minimum, so the minimum must itself be a multiple of the
      // interval.
      EXPECT_EQ(labels.front(), axis->minimum) << axis->title;
    }
    for (const common::ChartSeries& s : chart.series) {
      const common::ChartAxis& axis = s.rightAxis ? chart.right : chart.left;
      for (const auto& [x, y] : s.points) {
        EXPECT_GE(y, axis.minimum) << s.name;
        // Strictly below the maximum, so even a 100% day lies inside the frame and not on its top
        // edge.
        EXPECT_LT(y, axis.maximum) << s.name;
      }
    }
  }
}

TEST(ReportTest, NoFiguresGiveTheEmptyText) {
  // With no figures, the span only matters to the x axis, and the result is a text naming the kind
  // instead of series.
  const common::Chart c = DailyChart("二十四点", {}, {0, 6}, std::nullopt);
  EXPECT_TRUE(c.series.empty());
  EXPECT_EQ(c.emptyText, "这段时间没有二十四点的练习。");
}

}  // namespace
}  // namespace history
