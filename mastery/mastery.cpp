// SPDX-License-Identifier: GPL-3.0-or-later
#include "mastery/mastery.h"

namespace mastery {

namespace {

// Two of the last three within the threshold make a fact fluent; a wrong one among the last
// two makes it weak.
constexpr int kFluentOf = 2;
constexpr int kWeakWindow = 2;

// Keeps the last three outcomes, oldest first; once full it shifts left and drops the oldest, so
// [Wrong, Slow, Fast] plus Fast becomes [Slow, Fast, Fast].
void Remember(FactRecord& r, Outcome outcome) {
  if (r.recentCount == kRecentOutcomes) {
    std::move(r.recent.begin() + 1, r.recent.end(), r.recent.begin());
    r.recent.back() = outcome;
  } else {
    r.recent[r.recentCount++] = outcome;
  }
}

// A wrong or slow answer moves the box on any day. A fast one climbs only from the due day on: 0 →
// 1 (due in 1 day) → 2 (2 days) and so on, held at kTopBox with 16 days.
void MoveBox(FactRecord& r, Outcome outcome, Day day) {
  switch (outcome) {
    case Outcome::Wrong:
      r.box = 0;
      r.due = day;
      return;
    case Outcome::SlowRight:
      r.box = 1;
      r.due = day + std::chrono::days{kBoxIntervalDays[1]};
      return;
    case Outcome::FastRight:
      // Before it is due the fact stays where it is: many right answers on one day do not
      // carry it through every box.
      if (day < r.due) return;
      r.box = std::min(r.box + 1, kTopBox);
      r.due = day + std::chrono::days{kBoxIntervalDays[r.box]};
      return;
  }
}

}  // namespace

Attempt AttemptOf(const drill::Question& question, std::string answer, bool right, int millis, AnswerTime at) {
  return {Classify(question), question.Expression() + "=", std::move(answer), right, millis, at};
}

// Only an exact choice is kept, so a stored 5000 becomes 3000.
int ThresholdOrDefault(int millis) {
  for (int choice : kThresholdChoices) {
    if (millis == choice) return choice;
  }
  return kDefaultThresholdMillis;
}

Outcome OutcomeOf(bool right, int millis, int thresholdMillis) {
  if (!right) return Outcome::Wrong;
  // An answer taking exactly the threshold still counts as fast.
  return millis >= 0 && millis <= thresholdMillis ? Outcome::FastRight : Outcome::SlowRight;
}

const StateRow& StateRowOf(State s) {
  for (const StateRow& row : kStates) {
    if (row.state == s) return row;
  }
  return kStates[0];
}

// Only the last three count. [Fast, Fast, Wrong] is Weak; [Wrong, Fast, Fast] is Fluent because
// the wrong one has left the last two; [Fast, Slow, Slow] is Learning.
State StateOf(std::span<const Outcome> recent) {
  if (recent.empty()) return State::Unseen;
  const size_t last = std::min<size_t>(recent.size(), kRecentOutcomes);
  recent = recent.last(last);
  const auto lastTwo = recent.last(std::min<size_t>(recent.size(), kWeakWindow));
  if (std::find(lastTwo.begin(), lastTwo.end(), Outcome::Wrong) != lastTwo.end()) return State::Weak;
  if (std::count(recent.begin(), recent.end(), Outcome::FastRight) >= kFluentOf) return State::Fluent;
  return State::Learning;
}

MasteryTable::MasteryTable(int thresholdMillis) : thresholdMillis_(thresholdMillis), facts_(kFactSlots) {}

// Every attempt counts toward its category, but only a real fact reaches a FactRecord. Remember
// must run before StateOf so the new outcome is judged.
void MasteryTable::Add(const Attempt& attempt) {
  const Outcome outcome = OutcomeOf(attempt.right, attempt.millis, thresholdMillis_);
  CategoryRecord& c = categories_[CategoryIndex(attempt.skill.category)];
  ++c.attempts;
  c.right += attempt.right;
  c.fastRight += outcome == Outcome::FastRight;
  if (!attempt.skill.fact || !IsFact(*attempt.skill.fact)) return;
  FactRecord& r = facts_[FactSlot(*attempt.skill.fact)];
  ++r.attempts;
  r.right += attempt.right;
  r.fastRight += outcome == Outcome::FastRight;
  r.lastSeen = attempt.at;
  r.lastMillis = attempt.millis;
  Remember(r, outcome);
  r.state = StateOf(std::span<const Outcome>(r.recent.data(), r.recentCount));
  MoveBox(r, outcome, DayOf(attempt.at));
}

MasteryTable ComputeMastery(std::span<const Attempt> attempts, int thresholdMillis) {
  MasteryTable table(thresholdMillis);
  ForEachInOrder(attempts, [&table](const Attempt& a) { table.Add(a); });
  return table;
}

// Integer division rounds down: one fluent fact of weight 2 plus one unseen fact of weight 1 gives
// 200/3 = 66.
int Score(const MasteryTable& table, Operator op) {
  int credit = 0, weight = 0;
  for (const Fact& f : FactsOf(op)) {
    const int w = FactWeight(f);
    weight += w;
    credit += w * StateRowOf(table.Of(f).state).credit;
  }
  return weight > 0 ? credit / weight : 0;
}

bool Practised(const MasteryTable& table, Operator op) {
  for (const Fact& f : FactsOf(op)) {
    if (table.Of(f).attempts > 0) return true;
  }
  return false;
}

Operator WeakestOperation(const MasteryTable& table) {
  std::optional<Operator> weakest;
  int lowest = 0;
  for (Operator op : kOperations) {
    if (!Practised(table, op)) continue;
    const int score = Score(table, op);
    // The strict < keeps the earlier operation on a tie.
    if (!weakest || score < lowest) {
      weakest = op;
      lowest = score;
    }
  }
  return weakest.value_or(kOperations[0]);
}

}  // namespace mastery
