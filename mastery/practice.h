// SPDX-License-Identifier: GPL-3.0-or-later
// 巩固练习: the questions of one exercise chosen from what the pupil does not know fluently
// yet. Made from the pupil's MasteryTable and the day; Next() gives each question's fact
// (QuestionOf poses it), Record() takes each answer, and at the end NewlyFluent() tells which
// facts became fluent during the exercise. Pure and deterministic: the random source is the
// caller's.
//
// The order of choice, never the question just asked while any other fact can come:
// 1. with the chance fluentShare, a fluent fact (the ones due again first), so that the pupil
//    also meets what goes well;
// 2. the weak facts not asked within the last kRepeatGap questions;
// 3. the learning facts due today by their Leitner box, likewise;
// 4. a fact never answered, from the first category that still has one;
// 5. the learning facts not due yet, then the fluent ones;
// 6. only then a weak or learning fact asked fewer than kRepeatGap questions ago.
// Within a step a fact due sooner comes first (all that are due alike), then the one asked
// longest ago in the exercise, then the one answered longest ago.
#pragma once

#include <optional>
#include <vector>

#include "common/random.h"
#include "mastery/mastery.h"

namespace mastery {

struct PracticeOptions {
  // The operation the pupil chose; none: the one with the lowest score (WeakestOperation).
  std::optional<Operator> operation;
  // 10: only the facts within 10 (as WithinRange); the table's facts are all within 20.
  int range = kFactRange;
  // The share of questions given to fluent facts.
  double fluentShare = 0.2;
};

// Questions between two askings of the same weak or learning fact, while others can come.
inline constexpr int kRepeatGap = 2;

class Practice {
 public:
  Practice(MasteryTable table, Day today, const PracticeOptions& options = {});

  Operator Operation() const { return operation_; }
  // The facts this exercise draws from, in the order of AllFacts().
  const std::vector<Fact>& Facts() const { return facts_; }

  // The fact of the next question; draws one or two values from `random`.
  Fact Next(common::Random& random);
  // The pupil's answer to a question (of this exercise's facts or any other).
  void Record(const Attempt& attempt);
  // The facts not fluent when the exercise began that are fluent now, in the order of Facts().
  std::vector<Fact> NewlyFluent() const;

  const MasteryTable& Table() const { return table_; }

 private:
  // The first fact of Facts() that passes `eligible` in the order of a step; nothing when none
  // passes.
  template <typename Eligible>
  std::optional<Fact> Longest(Eligible eligible) const;
  std::optional<Fact> Unseen(common::Random& random) const;
  // Fewer than `gap` other questions came since the fact was last asked.
  bool AskedWithin(const Fact& f, int gap) const;

  MasteryTable table_;
  Day today_;
  Operator operation_;
  double fluentShare_;
  std::vector<Fact> facts_;
  std::vector<State> startStates_;  // by place in facts_
  std::vector<int> askedAt_;        // by FactSlot: the number of the question that last asked it, -1 none
  int asked_ = 0;
};

}  // namespace mastery
