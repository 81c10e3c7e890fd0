#include "mathdrill/drill/arithmetic.h"

namespace drill {

bool AdditionPasses(CarryRule rule, int x, int y) {
  switch (rule) {
    case CarryRule::None: return Units(x) + Units(y) <= 9;
    case CarryRule::Every: return Units(x) + Units(y) >= 10;
    case CarryRule::Any: break;
  }
  return true;
}

bool SubtractionPasses(CarryRule rule, int a, int b) {
  switch (rule) {
    case CarryRule::None: return Units(a) >= Units(b);
    case CarryRule::Every: return Units(a) < Units(b);
    case CarryRule::Any: break;
  }
  return true;
}

namespace {

// x + y or x - y as the question's first step; the caller clears what the kind does not show.
bool Addition(const Limits& l, Question& q, int x, int y) {
  q.op1 = "+";
  q.answer = x + y;
  return q.answer <= l.largestSum && AdditionPasses(l.carry, x, y);
}

bool Subtraction(const Limits& l, Question& q, int x, int y) {
  q.op1 = "-";
  q.answer = x - y;
  return x >= y && SubtractionPasses(l.carry, x, y);
}

// x op1 y op2 z with both operators drawn; each partial result is tested right after its
// own draw, so a first step that fails draws no second operator.
bool MixedSteps(common::Random& random, Question& q, int x, int y, int z) {
  int t = 0;
  if (random.Next() > 0.5) {
    q.op1 = "+";
    t = x + y;
    if (t >= 20) return false;
  } else {
    q.op1 = "-";
    t = x - y;
    if (x < y) return false;
  }
  if (random.Next() > 0.5) {
    q.op2 = "+";
    q.answer = t + z;
    return q.answer < 20;
  }
  q.op2 = "-";
  q.answer = t - z;
  return t >= z;
}

}  // namespace

bool AttemptQuestion(DrillKind kind, const Limits& l, common::Random& random, Question& q) {
  q = Question{};
  q.operandA = random.Whole(l.maxA);
  q.operandB = random.Whole(l.maxB);
  q.operandC = random.Whole(l.maxC);
  const int x = q.operandA, y = q.operandB, z = q.operandC;
  q.textA = std::to_string(x);
  q.textB = std::to_string(y);
  q.textC = std::to_string(z);
  switch (kind) {
    case DrillKind::SingleAddition:   // y + z; x is drawn but not shown
      q.textA.clear();
      q.op2 = "+";
      q.answer = y + z;
      return q.answer <= l.largestSum && AdditionPasses(l.carry, y, z);
    case DrillKind::SingleSubtraction:
      q.textC.clear();
      return Subtraction(l, q, x, y);
    case DrillKind::ChainedAddition:
      q.op1 = q.op2 = "+";
      q.answer = x + y + z;
      return q.answer <= 20;
    case DrillKind::ChainedSubtraction:
      q.op1 = q.op2 = "-";
      q.answer = x - y - z;
      return x - y >= 0 && q.answer >= 0;
    case DrillKind::AddOrSubtract:
      q.textC.clear();
      return random.Next() > 0.5 ? Addition(l, q, x, y) : Subtraction(l, q, x, y);
    case DrillKind::Mixed:
      return MixedSteps(random, q, x, y, z);
    case DrillKind::Multiplication:   // y × z: the multiplication table
      q.textA.clear();
      q.op2 = "×";
      q.answer = y * z;
      return true;
    case DrillKind::OperatorFill:
    case DrillKind::CustomOperatorFill:
    case DrillKind::Notebook:   // posed from the notebook (question.h), never drawn
      return true;
  }
  return true;
}

Question DrawQuestion(DrillKind kind, const Limits& limits, common::Random& random) {
  Question q;
  while (!AttemptQuestion(kind, limits, random, q)) {
  }
  return q;
}

}  // namespace drill
