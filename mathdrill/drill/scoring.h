// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of a running exercise: tally, accuracy, clock, speed, remaining time and the
// verdict at its end; the level rules. Pure computations.
#pragma once

#include <optional>
#include <string>

#include "common/view.h"

namespace drill {

// "√" + right + "+×" + wrong + "=★" + answered.
std::string TallyText(int correct, int answered);
// "正确率:" + p + "%", p the share of right answers in per cent truncated to one decimal.
std::string AccuracyText(int correct, int answered);

struct ExerciseClock {
  int hours = 0, minutes = 0, seconds = 0;
  void Advance();            // one second; the hours return to 0 after 23
  std::string Text() const;  // "00:01:07"
  // Elapsed minutes with the seconds as a fraction; 0.001 while no time has passed.
  double ElapsedMinutes() const;
  int WholeMinutes() const { return hours * 60 + minutes; }
};

// The speed shown in questions per minute, rounded half up (not yet limited).
int ShownSpeed(int answered, double elapsedMinutes);
inline constexpr int kGaugeMaximum = 44;

// The level after a cancelled level choice: none, until the next start makes it 1.
inline constexpr int kNoLevel = 0;

// The minimum speed of a level: the level's number (0 when none is chosen) plus the offset
// of the drill.
double MinimumSpeed(int level, int levelOffset);

struct Verdict {
  std::string text;
  common::Icon icon = common::Icon::Exclamation;
  bool passed = false;
};

// Everything one tick of the exercise clock shows, after the clock has advanced.
struct TickInput {
  bool countMode = true;  // fixed count of questions (else fixed minutes)
  double target = 0;      // questions or minutes, from Text1
  int answered = 0, correct = 0;
  ExerciseClock clock;
  int level = 1;
  int levelOffset = 0;
  std::optional<double> minimumSpeed;  // a speed to pass set otherwise (homework); none: the level's
};
struct TickOutcome {
  std::string clockText;
  int speed = 0;             // rounded, not limited
  std::string gaugeToolTip;  // "速度为每分钟" + speed + "个"
  bool tooSlow = false;      // the scale turns red
  int gaugeValue = 0;        // speed limited to the gauge
  std::string remainingToolTip;
  bool ended = false;
  Verdict verdict;  // when ended
};
TickOutcome EvaluateTick(const TickInput& in);

// The reward symbols for a passed level: ▲ for 1-10, ◆ for 11-20, ★ for 21-50, repeated
// level - 10·d times; nothing above 50.
std::string RewardSymbols(int level);

}  // namespace drill
