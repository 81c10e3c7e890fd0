#include "mathdrill/drill/question.h"

#include "common/numbers.h"

namespace drill {

Limits DrillLimits(const DrillState& s) {
  Limits l;
  l.maxA = s.maxA;
  l.maxB = s.maxB;
  l.maxC = s.maxC;
  if (s.drillKind == DrillKind::AddOrSubtract) {
    // Its rule only chooses the range: sums below 100 or below 20, never a carry filter.
    l.largestSum = s.rangeRule == RangeRule::Carry ? 99 : 19;
    return l;
  }
  switch (s.rangeRule) {
    case RangeRule::None: break;   // 单项加法 within 20 has no sum test
    case RangeRule::Plain: l.largestSum = 99; break;
    case RangeRule::Carry: l.largestSum = 99; l.carry = CarryRule::Every; break;
    case RangeRule::NoCarry: l.largestSum = 99; l.carry = CarryRule::None; break;
  }
  return l;
}

// The random source is seeded once from the clock and drawn continuously: a generator that
// does not repeat needs no re-seeding before each attempt.
Question GenerateQuestion(const DrillState& state, common::Random& random) {
  if (IsNotebookKind(state.drillKind)) return NotebookQuestion(state.notebook, state.notebookNext);
  return DrawQuestion(state.drillKind, DrillLimits(state), random);
}

// The expression stands in textA, with no operator to compute from: the answer is the kept
// one (ComputeResult knows no empty operators and the answer text decides).
Question NotebookQuestion(const std::vector<RecalledQuestion>& notebook, size_t position) {
  Question q;
  if (notebook.empty()) return q;
  const RecalledQuestion& r = notebook[position % notebook.size()];
  q.textA = r.question;
  if (!q.textA.empty() && q.textA.back() == '=') q.textA.pop_back();
  q.answer = static_cast<int>(common::LenientNumber(r.answer));
  return q;
}

void ApplyQuestion(DrillState& s, const Question& q) {
  s.operandA = q.operandA;
  s.operandB = q.operandB;
  s.operandC = q.operandC;
  s.textA = q.textA;
  s.textB = q.textB;
  s.textC = q.textC;
  s.op1 = q.op1;
  s.op2 = q.op2;
  s.answerText = std::to_string(q.answer);
}

std::optional<int> ComputeResult(const std::string& op1, const std::string& op2, int x, int y, int z) {
  if (op1 == "+") {
    if (op2 == "+") return x + y + z;
    if (op2 == "-") return x + y - z;
    if (op2.empty()) return x + y;
  } else if (op1 == "-") {
    if (op2 == "+") return x - y + z;
    if (op2 == "-") return x - y - z;
    if (op2.empty()) return x - y;
  } else if (op1.empty()) {
    if (op2 == "+") return y + z;
    if (op2 == "-") return y - z;
    if (op2 == "×") return y * z;
  }
  return std::nullopt;
}

}  // namespace drill
