// SPDX-License-Identifier: GPL-3.0-or-later
// What a pupil knows, fact by fact, computed from the pupil's answers. Pure: no clock, no
// files; the same answers give the same results.
//
// How it is meant to be used:
// - The drill records every answer as an Attempt (AttemptOf): its skill (Classify of the
//   question shown), the question's text, the pupil's answer, right or wrong, the milliseconds
//   from the question appearing to the answer and the local time of the answer. The store
//   keeps the skill by SkillId and reads it back with SkillOfId (facts.h).
// - A window or the practice reads a pupil's attempts from the store (oldest first saves a
//   sort; a kept time "2024-03-05 18:20:07" is AnswerTime{local_days{2024y / 3 / 5}} + 18h +
//   20min + 7s) and computes ComputeMastery(attempts, threshold) once, with the pupil's
//   threshold (ThresholdOrDefault): a MasteryTable with, per fact, its State, counts and
//   Leitner box, and per category the counts. Score() gives the score of an operation. Later
//   answers are added with MasteryTable::Add, one by one, as the practice (practice.h) does
//   during an exercise.
// - The 掌握情况 window draws the grids, the score curve and the month calendar of
//   overview.h from the same attempts.
//
// The rules: a fact is fluent when two of its last three answers were right within the
// pupil's threshold (3 s by default, 4 or 6 s by choice), weak when one of its last two was
// wrong (which wins over fluent), learning when it has answers but is neither, unseen without.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "mastery/facts.h"

namespace mastery {

// The local wall-clock time of an answer; its day (std::chrono::floor<days>) is the practice
// day it counts for.
using AnswerTime = std::chrono::local_time<std::chrono::milliseconds>;
using Day = std::chrono::local_days;
inline Day DayOf(AnswerTime t) { return std::chrono::floor<std::chrono::days>(t); }

// One answer of the pupil.
struct Attempt {
  Skill skill;
  std::string question;  // as shown: "7+8="
  std::string answer;    // as the pupil typed it
  bool right = false;
  int millis = 0;  // from the question appearing to the answer
  AnswerTime at{};
};

// The attempt of an answer to a question the drill posed: its skill classified from the
// question (Classify), its text as shown ("7+8=").
Attempt AttemptOf(const drill::Question& question, std::string answer, bool right, int millis, AnswerTime at);

// The thresholds a pupil may have, in milliseconds; the first is the default.
inline constexpr int kThresholdChoices[] = {3000, 4000, 6000};
inline constexpr int kDefaultThresholdMillis = kThresholdChoices[0];
// A kept threshold as the rules take it: one of the choices, else the default (a store edited
// by hand, or a pupil kept before thresholds were).
int ThresholdOrDefault(int millis);

// How one answer went for the rules. A right answer without a time it took (a negative one,
// from a damaged store) counts as slow: it shows no fluency.
enum class Outcome { Wrong, SlowRight, FastRight };
Outcome OutcomeOf(bool right, int millis, int thresholdMillis);

enum class State { Unseen, Weak, Learning, Fluent };
struct StateRow {
  State state;
  const char* label;  // its Chinese name in the windows
  int credit;         // what a fact in this state adds to a score, in hundredths of its weight
};
inline constexpr StateRow kStates[] = {
    {State::Unseen, "未练", 0},
    {State::Weak, "薄弱", 20},
    {State::Learning, "在学", 50},
    {State::Fluent, "熟练", 100},
};
const StateRow& StateRowOf(State s);

// The outcomes the rules look at: the last three of a fact.
inline constexpr int kRecentOutcomes = 3;
// The state of a fact from its last outcomes, oldest first (only the last three count).
State StateOf(std::span<const Outcome> recent);

// Leitner boxes over days: an answer right within the threshold on or after the day a fact is
// due moves it one box up, and it is due again after the box's interval; a slow answer puts it
// in box 1 (due the next day); a wrong one in box 0 (due at once).
inline constexpr int kBoxIntervalDays[] = {0, 1, 2, 4, 8, 16};
inline constexpr int kTopBox = static_cast<int>(std::size(kBoxIntervalDays)) - 1;

struct FactRecord {
  State state = State::Unseen;
  int attempts = 0, right = 0, fastRight = 0;
  std::array<Outcome, kRecentOutcomes> recent{};  // the last outcomes, oldest first
  int recentCount = 0;
  int box = 0;
  Day due{};
  AnswerTime lastSeen{};
  int lastMillis = 0;
};

// Answers of a category: every question counts toward one.
struct CategoryRecord {
  int attempts = 0, right = 0, fastRight = 0;
};

class MasteryTable {
 public:
  explicit MasteryTable(int thresholdMillis = kDefaultThresholdMillis);

  // One more answer, later than every answer added before.
  void Add(const Attempt& attempt);

  const FactRecord& Of(const Fact& f) const { return facts_[FactSlot(f)]; }
  const CategoryRecord& Of(Category c) const { return categories_[CategoryIndex(c)]; }
  int ThresholdMillis() const { return thresholdMillis_; }

 private:
  int thresholdMillis_;
  std::vector<FactRecord> facts_;  // by FactSlot
  std::array<CategoryRecord, kCategoryCount> categories_{};
};

// The table of a pupil's answers; they are taken in the order of their times (answers of the
// same time in the order given), so a store may hand them over in any order.
MasteryTable ComputeMastery(std::span<const Attempt> attempts, int thresholdMillis = kDefaultThresholdMillis);

// The score of an operation from 0 to 100: the weighted credit of the states of its facts
// (FactWeight, StateRow::credit), rounded down, so that only every fact fluent scores 100.
int Score(const MasteryTable& table, Operator op);
// Whether the pupil has answered any fact of an operation.
bool Practised(const MasteryTable& table, Operator op);
// The operation with the lowest score among those the pupil has practised (the first of
// kOperations on a tie); addition for a pupil who has practised none.
Operator WeakestOperation(const MasteryTable& table);

// Calls `visit` with every attempt in the order of their times, without copying when they are
// in order already.
template <typename Visit>
void ForEachInOrder(std::span<const Attempt> attempts, Visit visit) {
  const auto earlier = [](const Attempt& x, const Attempt& y) { return x.at < y.at; };
  if (std::is_sorted(attempts.begin(), attempts.end(), earlier)) {
    for (const Attempt& a : attempts) visit(a);
    return;
  }
  std::vector<const Attempt*> ordered;
  ordered.reserve(attempts.size());
  for (const Attempt& a : attempts) ordered.push_back(&a);
  std::stable_sort(ordered.begin(), ordered.end(), [&](const Attempt* x, const Attempt* y) { return earlier(*x, *y); });
  for (const Attempt* a : ordered) visit(*a);
}

}  // namespace mastery
