// SPDX-License-Identifier: GPL-3.0-or-later
// The questions of the main window: drawn by the rule of the drill kind (arithmetic.h) within
// the limits of the drill type, or taken from the pupil's 错题本; and the right answer the
// pupil's entry is compared with.
#pragma once

#include <string>
#include <vector>

#include "common/random.h"
#include "mathdrill/drill/drill_state.h"
#include "mathdrill/kinds/arithmetic.h"

namespace drill {

// Draws questions of the kind and within the limits of the type of `state` until one is
// accepted. For the operator-fill kinds only the three operands are drawn (the puzzle is made
// elsewhere); the notebook drill draws nothing (NextNotebookQuestion poses its questions).
Question GenerateQuestion(const DrillState& state, common::Random& random);

// The notebook question at `position` (counted round the notebook): shown as it was kept,
// its answer the kept right answer. An empty notebook gives an empty question.
Question NotebookQuestion(const std::vector<RecalledQuestion>& notebook, size_t position);

// The place of the next notebook question: `next` (counted round the notebook), or the first
// place after it whose question is not `last`, so that no question comes twice in a row while
// another is due.
size_t NextNotebookPlace(const std::vector<RecalledQuestion>& notebook, size_t next, const std::string& last);

// The next question of the notebook drill: the one at the next place, which moves on; the
// state remembers it as the one posed last, also for the next exercise.
Question NextNotebookQuestion(DrillState& state);

// Copies a question into the state (operands, texts, operators, answer text).
void ApplyQuestion(DrillState& state, const Question& question);

// The right answer to the question on screen as its kind judges it: computed from the
// operands and operators shown (ComputeResult), or for a notebook question its kept answer.
int RightAnswer(const DrillState& state);

}  // namespace drill
