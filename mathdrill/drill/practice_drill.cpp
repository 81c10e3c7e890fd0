// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/drill/practice_drill.h"

#include <algorithm>

#include "mastery/overview.h"

namespace drill {

namespace {

// StreakText returns an empty line below this count, so a first day of practice earns no praise
// and two days in a row earn the first.
constexpr int kStreakWorthPraise = 2;

// Only the operation is taken from the drill type; every other practice option keeps the default
// of mastery::PracticeOptions.
mastery::PracticeOptions OptionsOf(const DrillType& type) {
  mastery::PracticeOptions options;
  options.operation = type.operation;
  return options;
}

}  // namespace

// The attempts are first gathered into practice days with the same threshold as the mastery table,
// then counted back from `today` as one run.
int PracticeStreak(std::span<const mastery::Attempt> attempts, int thresholdMillis, mastery::Day today) {
  const std::vector<mastery::PracticeDay> days = mastery::PracticeDays(attempts, thresholdMillis);
  return mastery::CurrentStreak(days, today);
}

std::string StreakText(int days) {
  // A streak of 1 gives an empty line; a streak of 3 gives "已经连续练习3天了，真棒！".
  if (days < kStreakWorthPraise) return "";
  return "已经连续练习" + std::to_string(days) + "天了，真棒！";
}

std::string NewlyFluentText(const std::vector<mastery::Fact>& facts) {
  if (facts.empty()) return "";
  std::string text = "新学会：";
  // With 7 facts, the first 5 are named and joined by 、, and "等7题" follows, so the number is the
  // total and not just those left unnamed.
  const size_t named = std::min(facts.size(), static_cast<size_t>(kNewlyFluentNamed));
  for (size_t i = 0; i < named; ++i) text += (i > 0 ? "、" : "") + mastery::FactText(facts[i]);
  if (facts.size() > named) text += "等" + std::to_string(facts.size()) + "题";
  return text;
}

PracticeDrill::PracticeDrill(std::span<const mastery::Attempt> attempts, int thresholdMillis, mastery::Day today,
                             const DrillType& type)
    : practice_(mastery::ComputeMastery(attempts, thresholdMillis), today, OptionsOf(type)) {
  // The scores are taken from the table before this exercise records any answer, so that Completed
  // can tell which operations reached 100 during it.
  for (int i = 0; i < mastery::kOperationCount; ++i) {
    startScores_[i] = mastery::Score(practice_.Table(), mastery::kOperations[i]);
  }
}

Question PracticeDrill::Next(common::Random& random) { return mastery::QuestionOf(practice_.Next(random)); }

void PracticeDrill::Record(const Question& question, std::string answer, bool right, int millis,
                           mastery::AnswerTime at) {
  practice_.Record(mastery::AttemptOf(question, std::move(answer), right, millis, at));
}

std::string PracticeDrill::VerdictText() const { return NewlyFluentText(practice_.NewlyFluent()); }

std::vector<mastery::Operator> PracticeDrill::Completed() const {
  constexpr int kFullScore = 100;
  std::vector<mastery::Operator> completed;
  for (int i = 0; i < mastery::kOperationCount; ++i) {
    const mastery::Operator op = mastery::kOperations[i];
    // An operation already at 100 when the exercise began is never reported, however the exercise
    // went; only a rise from below 100 to exactly 100 counts.
    if (startScores_[i] < kFullScore && mastery::Score(practice_.Table(), op) == kFullScore) completed.push_back(op);
  }
  return completed;
}

}  // namespace drill
