// SPDX-License-Identifier: GPL-3.0-or-later
#include "mastery/practice.h"

#include <algorithm>
#include <tuple>

namespace mastery {

// operation_ can read table_ here because table_ is declared first and is therefore initialised
// first; askedAt_ gets one entry per FactSlot, and -1 marks a fact not yet asked in this exercise.
Practice::Practice(MasteryTable table, Day today, const PracticeOptions& options)
    : table_(std::move(table)),
      today_(today),
      operation_(options.operation.value_or(WeakestOperation(table_))),
      fluentShare_(options.fluentShare),
      askedAt_(kFactSlots, -1) {
  for (const Fact& f : FactsOf(operation_)) {
    if (WithinRange(f, options.range)) facts_.push_back(f);
  }
  // A range below the smallest leaves the exercise the facts of the operation within 10 at least.
  if (facts_.empty()) {
    for (const Fact& f : FactsOf(operation_)) {
      if (WithinRange(f, kSmallRange)) facts_.push_back(f);
    }
  }
  // startStates_ is filled index by index alongside facts_, so NewlyFluent can pair the two by
  // position.
  for (const Fact& f : facts_) startStates_.push_back(table_.Of(f).state);
}

bool Practice::AskedWithin(const Fact& f, int gap) const {
  const int at = askedAt_[FactSlot(f)];
  // Next stamps each pick with ++asked_, so the fact just asked has asked_ - at == 0; gap 1 holds
  // back only that fact, while gap 2 also holds back the one before it (at 5, now 6: 1 < 2).
  return at >= 0 && asked_ - at < gap;
}

template <typename Eligible>
std::optional<Fact> Practice::Longest(Eligible eligible) const {
  std::optional<Fact> best;
  auto key = [this](const Fact& f) {
    const FactRecord& r = table_.Of(f);
    // max(due, today_) makes every fact that is already due tie on the first key; a fact never
    // asked has -1 and so comes before any asked one; strict < keeps the earlier fact of facts_ on
    // a full tie.
    return std::make_tuple(std::max(r.due, today_), askedAt_[FactSlot(f)], r.lastSeen);
  };
  for (const Fact& f : facts_) {
    if (!eligible(f)) continue;
    if (!best || key(f) < key(*best)) best = f;
  }
  return best;
}

std::optional<Fact> Practice::Unseen(common::Random& random) const {
  std::vector<Fact> first;
  for (const Fact& f : facts_) {
    if (table_.Of(f).state != State::Unseen || AskedWithin(f, 1)) continue;
    // Stops at the first unseen fact of another category, so the draw only takes from the earliest
    // category that still has an unseen fact other than the one just asked.
    if (!first.empty() && CategoryOf(f) != CategoryOf(first.front())) break;
    first.push_back(f);
  }
  if (first.empty()) return std::nullopt;
  return first[random.Whole(static_cast<int>(first.size())) - 1];
}

Fact Practice::Next(common::Random& random) {
  auto in = [this](State s, int gap) {
    return [this, s, gap](const Fact& f) { return table_.Of(f).state == s && !AskedWithin(f, gap); };
  };
  auto dueLearning = [this](const Fact& f) {
    return table_.Of(f).state == State::Learning && table_.Of(f).due <= today_ && !AskedWithin(f, kRepeatGap);
  };
  std::optional<Fact> pick;
  // random.Next() is drawn on every call, even when no fluent fact exists, so each question uses
  // the same number of draws up to this point.
  if (random.Next() < fluentShare_) pick = Longest(in(State::Fluent, 1));
  if (!pick) pick = Longest(in(State::Weak, kRepeatGap));
  if (!pick) pick = Longest(dueLearning);
  if (!pick) pick = Unseen(random);
  if (!pick) pick = Longest(in(State::Learning, 1));
  if (!pick) pick = Longest(in(State::Fluent, 1));
  if (!pick) pick = Longest([this](const Fact& f) { return !AskedWithin(f, 1); });
  // Only one fact to ask: it comes again.
  if (!pick) pick = Longest([](const Fact&) { return true; });
  // The pre-increment numbers the first question 1, so no stamp can equal -1, the mark for never
  // asked.
  askedAt_[FactSlot(*pick)] = ++asked_;
  return *pick;
}

void Practice::Record(const Attempt& attempt) { table_.Add(attempt); }

std::vector<Fact> Practice::NewlyFluent() const {
  std::vector<Fact> fluent;
  for (size_t i = 0; i < facts_.size(); ++i) {
    if (startStates_[i] != State::Fluent && table_.Of(facts_[i]).state == State::Fluent) fluent.push_back(facts_[i]);
  }
  return fluent;
}

}  // namespace mastery
