// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/kinds/arithmetic.h"

#include <algorithm>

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

std::optional<Operator> OperatorOfSign(std::string_view sign) {
  for (const OperatorRow& o : kOperators) {
    if (sign == o.sign) return o.op;
  }
  return std::nullopt;
}

const OperatorRow& OperatorRowOf(Operator op) {
  for (const OperatorRow& o : kOperators) {
    if (o.op == op) return o;
  }
  return kOperators[0];
}

Limits KindLimits(const DrillKindRow& kind, int range, CarryRule carry) {
  // A range below ten (a store edited by hand) would leave some kinds without any acceptable
  // question.
  range = std::max(range, 10);
  const OperandBounds& b = kind.operands;
  auto high = [&](int i) {
    const int given = b.high[i] ? b.high[i] : i > 0 && range == kWithinTwenty ? 9 : range;
    return std::max(given, b.low[i]);
  };
  Limits l;
  l.minA = b.low[0];
  l.minB = b.low[1];
  l.minC = b.low[2];
  l.maxA = high(0);
  l.maxB = high(1);
  l.maxC = high(2);
  l.largestSum = range;
  l.carry = carry;
  return l;
}

Limits TypeLimits(const DrillType& type) {
  const DrillKindRow& kind = KindRow(type.kind);
  CarryRule carry = CarryRule::Any;
  if (kind.carryByRule && type.rule == RangeRule::Carry) carry = CarryRule::Every;
  if (kind.carryByRule && type.rule == RangeRule::NoCarry) carry = CarryRule::None;
  return KindLimits(kind, RangeOf(type), carry);
}

namespace {

// A whole number from `low` to `high`, from one draw (from 1 to `high` as Random::Whole).
int Draw(common::Random& random, int low, int high) { return low - 1 + random.Whole(high - low + 1); }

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

std::optional<int> Apply(const std::string& sign, int a, int b) {
  const std::optional<Operator> op = OperatorOfSign(sign);
  if (!op) return std::nullopt;
  return OperatorRowOf(*op).apply(a, b);
}

}  // namespace

bool AttemptQuestion(DrillKind kind, const Limits& l, common::Random& random, Question& q) {
  q = Question{};
  const Rule rule = KindRow(kind).rule;
  // Posed from the notebook (question.h) or by the pupil's mastery (mastery/practice.h), never drawn.
  if (rule == Rule::Notebook || rule == Rule::Practice) return true;
  q.operandA = Draw(random, l.minA, l.maxA);
  q.operandB = Draw(random, l.minB, l.maxB);
  q.operandC = Draw(random, l.minC, l.maxC);
  const int x = q.operandA, y = q.operandB, z = q.operandC;
  q.textA = std::to_string(x);
  q.textB = std::to_string(y);
  q.textC = std::to_string(z);
  switch (rule) {
    case Rule::Addition:  // y + z; x is drawn but not shown
      q.textA.clear();
      q.op2 = "+";
      q.answer = y + z;
      return q.answer <= l.largestSum && AdditionPasses(l.carry, y, z);
    case Rule::Subtraction: q.textC.clear(); return Subtraction(l, q, x, y);
    case Rule::ChainedAddition:
      q.op1 = q.op2 = "+";
      q.answer = x + y + z;
      return q.answer <= 20;
    case Rule::ChainedSubtraction:
      q.op1 = q.op2 = "-";
      q.answer = x - y - z;
      return x - y >= 0 && q.answer >= 0;
    case Rule::AdditionOrSubtraction:
      q.textC.clear();
      return random.Next() > 0.5 ? Addition(l, q, x, y) : Subtraction(l, q, x, y);
    case Rule::Mixed: return MixedSteps(random, q, x, y, z);
    case Rule::Multiplication:  // y × z: the multiplication table
      q.textA.clear();
      q.op2 = "×";
      q.answer = y * z;
      return true;
    case Rule::OperatorFill:
    case Rule::Notebook:
    case Rule::Practice: return true;
  }
  return true;
}

Question DrawQuestion(DrillKind kind, const Limits& limits, common::Random& random) {
  Question q;
  while (!AttemptQuestion(kind, limits, random, q)) {
  }
  return q;
}

std::optional<int> ComputeResult(const std::string& op1, const std::string& op2, int x, int y, int z) {
  if (op1.empty()) return op2.empty() ? std::nullopt : Apply(op2, y, z);
  const std::optional<int> first = Apply(op1, x, y);
  if (!first || op2.empty()) return first;
  return Apply(op2, *first, z);
}

}  // namespace drill
