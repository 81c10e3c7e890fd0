// The question generator of the arithmetic drills: three random operands, the rule of the
// drill kind, drawn again until a question is accepted.
#pragma once

#include <optional>
#include <string>

#include "common/random.h"
#include "mathdrill/drill/drill_state.h"

namespace drill {

struct Question {
  int operandA = 0, operandB = 0, operandC = 0;
  std::string textA, textB, textC;
  std::string op1, op2;
  int answer = 0;
};

// Draws questions of the kind, range and rule of `state` until one is accepted. For the
// operator-fill kinds only the three operands are drawn (the puzzle is made elsewhere).
Question GenerateQuestion(const DrillState& state, common::Random& random);

// Copies a question into the state (operands, texts, operators, answer text).
void ApplyQuestion(DrillState& state, const Question& question);

// The offset of the minimum speed, set with the first question of an exercise; nothing for
// the operator-fill kinds, whose offset comes with the command that chose them.
std::optional<int> LevelOffsetFor(const std::string& kind, const std::string& rangeRule);

// The result of x op1 y op2 z as a pupil reads the question; nothing for a combination of
// operators that no question uses.
std::optional<int> ComputeResult(const std::string& op1, const std::string& op2, int x, int y, int z);

}  // namespace drill
