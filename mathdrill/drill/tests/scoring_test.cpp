// SPDX-License-Identifier: GPL-3.0-or-later
// Tally and accuracy texts, the exercise clock, the tick with its verdicts, reward symbols.
#include "mathdrill/drill/scoring.h"

#include <gtest/gtest.h>

namespace drill {
namespace {

using common::Icon;

// Accuracy is cut to one decimal, not rounded: 2/3 gives 66.6% and 1/7 gives 14.2%. Whole values
// drop the decimal (3/4 gives 75%), and 0 answered gives 0% rather than a division by zero.
TEST(Tally, TextsOfRightWrongAndAccuracy) {
  struct Case {
    int right, answered;
    const char* tally;
    const char* accuracy;
  } cases[] = {
      {1, 1, "√1+×0=★1", "正确率:100%"},       {0, 1, "√0+×1=★1", "正确率:0%"},  {2, 3, "√2+×1=★3", "正确率:66.6%"},
      {1, 3, "√1+×2=★3", "正确率:33.3%"},      {3, 4, "√3+×1=★4", "正确率:75%"}, {1, 7, "√1+×6=★7", "正确率:14.2%"},
      {29, 100, "√29+×71=★100", "正确率:29%"}, {0, 0, "√0+×0=★0", "正确率:0%"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TallyText(c.right, c.answered), c.tally);
    EXPECT_EQ(AccuracyText(c.right, c.answered), c.accuracy);
  }
}

// Advance adds one second and carries into minutes and hours. 23:59:59 wraps to 00:00:00.
TEST(ExerciseClock, AdvancesAndWraps) {
  struct Case {
    ExerciseClock before;
    const char* after;
  } cases[] = {
      {{0, 0, 0}, "00:00:01"},   {{0, 1, 6}, "00:01:07"},    {{0, 0, 59}, "00:01:00"},
      {{0, 59, 59}, "01:00:00"}, {{23, 59, 59}, "00:00:00"}, {{9, 9, 9}, "09:09:10"},
  };
  for (const Case& c : cases) {
    ExerciseClock k = c.before;
    k.Advance();
    EXPECT_EQ(k.Text(), c.after);
  }
  // A zero clock reports 0.001 minutes rather than 0. 1:03:30 gives 63 + 30/60 = 63.5.
  EXPECT_DOUBLE_EQ((ExerciseClock{0, 0, 0}).ElapsedMinutes(), 0.001);
  EXPECT_DOUBLE_EQ((ExerciseClock{1, 3, 30}).ElapsedMinutes(), 63.5);
}

// Count and Time differ only in the first field: true sets count mode, false sets time mode. Both
// default to level 1 with offset 4.
TickInput Count(double target, int answered, int correct, ExerciseClock clock, int level = 1, int offset = 4) {
  return TickInput{true, target, answered, correct, clock, level, offset};
}
TickInput Time(double target, int answered, int correct, ExerciseClock clock, int level = 1, int offset = 4) {
  return TickInput{false, target, answered, correct, clock, level, offset};
}

// In these cases 20 in 3:30 is 5.7 a minute, shown as 6, and passes level 1. 20 in 4:30 is 4.4 and
// too slow. Level 3 with offset 5 needs 8 a minute, so 7 fails. 50 in a minute is reported as
// speed 44. Count targets of 0 or below, and a time target of 0, end at the first tick with the
// slow verdict.
TEST(Tick, VerdictsInBothModes) {
  struct Case {
    const char* name;
    TickInput in;
    const char* verdict;  // nullptr: the exercise goes on
    Icon icon;
  } cases[] = {
      {"20 right in 3:30 pass level 1", Count(20, 20, 20, {0, 3, 30}),
       "已完成了 20道题,速度为每分钟6个,恭喜你闯过第1关！", Icon::Information},
      {"20 right in 4:30 are too slow", Count(20, 20, 20, {0, 4, 30}),
       "已完成了 20道题,全做对了,但慢了一点,还要加快哟。", Icon::Exclamation},
      {"two wrong", Count(20, 20, 18, {0, 1, 0}), "已完成了 20道题,做错了2道题,还要仔细哟。", Icon::Exclamation},
      {"19 of 20 go on", Count(20, 19, 19, {0, 1, 0}), nullptr, Icon::None},
      {"50 in a minute: speed 44", Count(50, 50, 50, {0, 1, 0}), "已完成了 50道题,速度为每分钟44个,恭喜你闯过第1关！",
       Icon::Information},
      {"level 3 of 乘法 needs 8", Count(8, 8, 8, {0, 1, 0}, 3, 5), "已完成了 8道题,速度为每分钟8个,恭喜你闯过第3关！",
       Icon::Information},
      {"level 3 of 乘法 at 7 is slow", Count(7, 7, 7, {0, 1, 0}, 3, 5),
       "已完成了 7道题,全做对了,但慢了一点,还要加快哟。", Icon::Exclamation},
      {"5 minutes: 30 right pass", Time(5, 30, 30, {0, 5, 0}),
       " 5分钟时间到,完成了 30道题,速度为每分钟6个,恭喜你闯过第1关！", Icon::Information},
      {"5 minutes: 24 right are slow", Time(5, 24, 24, {0, 5, 0}),
       " 5分钟时间到,完成了 24道题,全做对了,但慢了一点,还要加快哟。", Icon::Exclamation},
      {"5 minutes: one wrong", Time(5, 30, 29, {0, 5, 0}), " 5分钟时间到,完成了 30道题,做错了1道题,还要仔细哟。",
       Icon::Exclamation},
      {"4:59 goes on", Time(5, 30, 30, {0, 4, 59}), nullptr, Icon::None},
      {"an hour is reached", Time(60, 400, 400, {1, 0, 0}),
       " 60分钟时间到,完成了 400道题,速度为每分钟7个,恭喜你闯过第1关！", Icon::Information},
      {"90 minutes are reached", Time(90, 10, 10, {1, 30, 0}),
       " 90分钟时间到,完成了 10道题,全做对了,但慢了一点,还要加快哟。", Icon::Exclamation},
      {"no count target ends at once", Count(0, 0, 0, {0, 0, 1}), "已完成了 0道题,全做对了,但慢了一点,还要加快哟。",
       Icon::Exclamation},
      {"negative count target", Count(-5, 0, 0, {0, 0, 1}), "已完成了 0道题,全做对了,但慢了一点,还要加快哟。",
       Icon::Exclamation},
      {"no time target passes nobody", Time(0, 3, 3, {0, 0, 1}),
       " 0分钟时间到,完成了 3道题,全做对了,但慢了一点,还要加快哟。", Icon::Exclamation},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TickOutcome out = EvaluateTick(c.in);
    // The outcome has ended set exactly when a verdict is expected, and passed exactly when the
    // icon is Information.
    EXPECT_EQ(out.ended, c.verdict != nullptr);
    if (!c.verdict) continue;
    EXPECT_EQ(out.verdict.text, c.verdict);
    EXPECT_EQ(out.verdict.icon, c.icon);
    EXPECT_EQ(out.verdict.passed, c.icon == Icon::Information);
  }
}

// Remaining counts leave out the current question: 20 − 4 − 1 = 15, and at 19 it shows the last
// question. Remaining time is the target minus whole elapsed minutes minus one: 5 − 3 − 1 = 1, and
// 5 − 4 − 1 = 0 shows "less than a minute". The gauge rounds 9 in 2:00 (4.5) up to 5, which is not
// slow. For 50 a minute the tip says 50 while the gauge stops at 44.
TEST(Tick, GaugeClockAndRemainingTexts) {
  struct Case {
    TickInput in;
    const char* clock;
    const char* gaugeTip;
    int gauge;
    bool slow;
    const char* remaining;
  } cases[] = {
      {Count(20, 18, 18, {0, 3, 0}), "00:03:00", "速度为每分钟6个", 6, false, "还有1道题"},
      {Count(20, 19, 19, {0, 3, 0}), "00:03:00", "速度为每分钟6个", 6, false, "最后一道题了!"},
      {Count(20, 4, 4, {0, 1, 0}), "00:01:00", "速度为每分钟4个", 4, true, "还有15道题"},
      {Count(20, 5, 5, {0, 1, 0}), "00:01:00", "速度为每分钟5个", 5, false, "还有14道题"},
      {Count(20, 9, 9, {0, 2, 0}), "00:02:00", "速度为每分钟5个", 5, false, "还有10道题"},  // 4.5 rounds up
      {Count(99, 50, 50, {0, 1, 0}), "00:01:00", "速度为每分钟50个", 44, false, "还有48道题"},
      {Time(5, 0, 0, {0, 0, 1}), "00:00:01", "速度为每分钟0个", 0, true, "还有4分钟时间"},
      {Time(5, 9, 9, {0, 3, 10}), "00:03:10", "速度为每分钟3个", 3, true, "还有1分钟时间"},
      {Time(5, 9, 9, {0, 4, 0}), "00:04:00", "速度为每分钟2个", 2, true, "不足一分钟了!"},
      {Time(90, 9, 9, {1, 10, 0}), "01:10:00", "速度为每分钟0个", 0, true, "还有19分钟时间"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clock);
    const TickOutcome out = EvaluateTick(c.in);
    EXPECT_EQ(out.clockText, c.clock);
    EXPECT_EQ(out.gaugeToolTip, c.gaugeTip);
    EXPECT_EQ(out.gaugeValue, c.gauge);
    EXPECT_EQ(out.tooSlow, c.slow);
    EXPECT_EQ(out.remainingToolTip, c.remaining);
  }
}

// Levels 1 to 10 repeat ▲ level times, 11 to 20 repeat ◆ (level − 10) times, and 21 gives one ★.
// 25 gives five ★ and 50 gives ten; 0, 51 and 60 give nothing.
TEST(Levels, RewardSymbols) {
  struct Case {
    int level;
    const char* symbols;
  } cases[] = {
      {1, "▲"},  {3, "▲▲▲"},    {10, "▲▲▲▲▲▲▲▲▲▲"}, {11, "◆"}, {12, "◆◆"}, {20, "◆◆◆◆◆◆◆◆◆◆"},
      {21, "★"}, {25, "★★★★★"}, {50, "★★★★★★★★★★"}, {51, ""},  {60, ""},   {0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(RewardSymbols(c.level), c.symbols) << c.level;
  // Level 3 with offset 5 needs 8 a minute, and kNoLevel leaves the offset 4 as the minimum.
  EXPECT_DOUBLE_EQ(MinimumSpeed(3, 5), 8);
  EXPECT_DOUBLE_EQ(MinimumSpeed(kNoLevel, 4), 4);
}

}  // namespace
}  // namespace drill
