// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/drill/scoring.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/numbers.h"

namespace drill {

using common::FormatNumber;

std::string TallyText(int correct, int answered) {
  // The wrong answers are the difference of the two counts: 7 right of 9 answered gives
  // "√7+×2=★9".
  return "√" + std::to_string(correct) + "+×" + std::to_string(answered - correct) + "=★" + std::to_string(answered);
}

std::string AccuracyText(int correct, int answered) {
  if (answered <= 0) return "正确率:0%";
  // The share is truncated, not rounded, to one decimal: 2 of 3 gives 666.66…, floored to 666, so
  // p is 66.6.
  const double p = std::floor((static_cast<double>(correct) / answered) * 1000) / 10;
  return "正确率:" + FormatNumber(p) + "%";
}

// Seconds carry into minutes and minutes into hours; past 23 the hours wrap to 0, so a clock that
// has run a whole day reads from 00:00:00 again.
void ExerciseClock::Advance() {
  if (++seconds > 59) {
    seconds = 0;
    ++minutes;
  }
  if (minutes > 59) {
    minutes = 0;
    ++hours;
  }
  if (hours > 23) hours = 0;
}

std::string ExerciseClock::Text() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", hours, minutes, seconds);
  return buf;
}

double ExerciseClock::ElapsedMinutes() const {
  double e = hours * 60 + minutes + seconds / 60.0;
  // The 0.001 keeps the divisions in ShownSpeed and EvaluateTick defined on the first tick, when
  // nothing has elapsed.
  return e == 0 ? 0.001 : e;
}

int ShownSpeed(int answered, double elapsedMinutes) {
  // Adding 0.5 before the floor rounds half up: 7 answers in 2 minutes is 3.5 per minute, shown as
  // 4.
  return static_cast<int>(std::floor(0.5 + answered / elapsedMinutes));
}

// Level 3 of a type with offset 4 needs 7 questions a minute.
double MinimumSpeed(int level, int levelOffset) { return level + levelOffset; }

TickOutcome EvaluateTick(const TickInput& in) {
  TickOutcome out;
  out.clockText = in.clock.Text();
  const double elapsed = in.clock.ElapsedMinutes();
  out.speed = ShownSpeed(in.answered, elapsed);
  out.gaugeToolTip = "速度为每分钟" + std::to_string(out.speed) + "个";
  // A minimum speed given in the input, as homework gives one, replaces the level's rule entirely.
  const double minimum = in.minimumSpeed ? *in.minimumSpeed : MinimumSpeed(in.level, in.levelOffset);
  // The red scale compares with the rounded speed, while passing below compares with the unrounded
  // rate.
  out.tooSlow = minimum > out.speed;
  out.gaugeValue = std::min(out.speed, kGaugeMaximum);
  const std::string speed = std::to_string(out.gaugeValue);
  const bool allRight = in.correct == in.answered;
  const std::string wrong = std::to_string(in.answered - in.correct);
  const std::string passedTail = "道题,速度为每分钟" + speed + "个,恭喜你闯过第" + std::to_string(in.level) + "关！";
  const std::string slowTail = "道题,全做对了,但慢了一点,还要加快哟。";
  const std::string wrongTail = "道题,做错了" + wrong + "道题,还要仔细哟。";

  std::string lead;
  bool passed = false;
  if (in.countMode) {
    // The count includes the question now on screen: with a target of 10 and 7 answered, 2 more
    // follow it; at 9 answered nothing is left and the last-question text is shown.
    const double remaining = in.target - in.answered - 1;
    out.remainingToolTip = remaining > 0 ? "还有" + FormatNumber(remaining) + "道题" : "最后一道题了!";
    // Before the target is reached the outcome returns with ended false and a default verdict.
    if (in.answered < in.target) return out;
    lead = "已完成了 " + std::to_string(in.answered);
    // Passing uses answers over the elapsed minutes, seconds included, not the rounded speed, and
    // needs every answer right.
    passed = in.answered / elapsed >= minimum && allRight;
  } else {
    // The whole elapsed minutes, not the minutes field of the clock, so that targets of an
    // hour or more are reached too.
    const int minutes = in.clock.WholeMinutes();
    // With a target of 5 minutes and 3 whole minutes gone, the tooltip reads "还有1分钟时间".
    const double remaining = in.target - minutes - 1;
    out.remainingToolTip = remaining > 0 ? "还有" + FormatNumber(remaining) + "分钟时间" : "不足一分钟了!";
    if (minutes < in.target) return out;
    lead = " " + FormatNumber(in.target) + "分钟时间到,完成了 " + std::to_string(in.answered);
    // A target of no time at all passes nobody: the speed over it would be meaningless.
    passed = in.target > 0 && in.answered / (in.target + 0.0000001) >= minimum && allRight;
  }
  // Only a tick that reaches its target ends the exercise; earlier ticks returned above.
  out.ended = true;
  // Failing with every answer right can only mean too slow, or in time mode a target of 0, so that
  // case gets the slow text, and any wrong answer gets the wrong text.
  if (passed) {
    out.verdict = {lead + passedTail, common::Icon::Information, true};
  } else if (allRight) {
    out.verdict = {lead + slowTail, common::Icon::Exclamation, false};
  } else {
    out.verdict = {lead + wrongTail, common::Icon::Exclamation, false};
  }
  return out;
}

std::string RewardSymbols(int level) {
  if (level < 1 || level > 50) return "";
  // d picks the decade: level 15 gives d 1 and five ◆, level 30 gives d 2 and ten ★, and level 35
  // gives d 3 and five ★.
  const int d = (level - 1) / 10;
  const char* symbol = d == 0 ? "▲" : d == 1 ? "◆" : "★";
  std::string out;
  for (int i = 0; i < level - 10 * d; ++i) out += symbol;
  return out;
}

}  // namespace drill
