// SPDX-License-Identifier: GPL-3.0-or-later
// 巩固练习 in the main window: the questions of one exercise chosen from the pupil's answers
// (mastery::Practice), posed and judged as the drill's own, each answer taken back into the
// pupil's mastery; and the texts the window adds for it: the days practised in a row when it
// is announced, the facts newly fluent with the verdict. Pure: the window hands over the
// answers, the threshold, the day and the random source.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "common/random.h"
#include "mastery/practice.h"
#include "mathdrill/kinds/arithmetic.h"

namespace drill {

// The newly fluent facts a verdict names; beyond them it gives their number.
inline constexpr int kNewlyFluentNamed = 5;

// The days in a row with answers up to `today` (today counting once it has answers).
int PracticeStreak(std::span<const mastery::Attempt> attempts, int thresholdMillis, mastery::Day today);
// The line of the announcement for a streak: praise from two days on, nothing before.
std::string StreakText(int days);
// The line of the verdict: "新学会：7+8、9+6"; nothing when no fact became fluent.
std::string NewlyFluentText(const std::vector<mastery::Fact>& facts);

class PracticeDrill {
 public:
  // An exercise of `type` (a 巩固练习 type: its operation, or the one the pupil knows least).
  PracticeDrill(std::span<const mastery::Attempt> attempts, int thresholdMillis, mastery::Day today,
                const DrillType& type);

  // The next question, as the drill kinds pose the fact (mastery::QuestionOf).
  Question Next(common::Random& random);
  // The pupil's answer to a question this exercise posed.
  void Record(const Question& question, std::string answer, bool right, int millis, mastery::AnswerTime at);

  mastery::Operator Operation() const { return practice_.Operation(); }
  // What the verdict adds: the facts that became fluent (NewlyFluentText).
  std::string VerdictText() const;
  // The operations whose score reached 100 during the exercise.
  std::vector<mastery::Operator> Completed() const;

 private:
  mastery::Practice practice_;
  std::array<int, mastery::kOperationCount> startScores_{};
};

}  // namespace drill
