// The question generator of the main window: the rule of the drill kind (arithmetic.h) within
// the limits of the drill's range and rule.
#pragma once

#include <optional>
#include <string>

#include "common/random.h"
#include "mathdrill/drill/arithmetic.h"
#include "mathdrill/drill/drill_state.h"

namespace drill {

// The limits of the drill's range and rule: operands up to maxA, maxB and maxC; in the 100
// range sums below 100, with 单项加法 and 单项减法 carrying (or borrowing) by the rule.
Limits DrillLimits(const DrillState& state);

// Draws questions of the kind, range and rule of `state` until one is accepted. For the
// operator-fill kinds only the three operands are drawn (the puzzle is made elsewhere); the
// notebook drill draws nothing and poses its next question.
Question GenerateQuestion(const DrillState& state, common::Random& random);

// The notebook question at `position` (counted round the notebook): shown as it was kept,
// its answer the kept right answer. An empty notebook gives an empty question.
Question NotebookQuestion(const std::vector<RecalledQuestion>& notebook, size_t position);

// Copies a question into the state (operands, texts, operators, answer text).
void ApplyQuestion(DrillState& state, const Question& question);

// The result of x op1 y op2 z as a pupil reads the question; nothing for a combination of
// operators that no question uses.
std::optional<int> ComputeResult(const std::string& op1, const std::string& op2, int x, int y, int z);

}  // namespace drill
