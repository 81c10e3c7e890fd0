#include "mathdrill/drill/question.h"

namespace drill {
namespace {

int Units(int n) { return n - (n / 10) * 10; }

// One attempt: fills `q` and tells whether the rule of the kind accepts it.
bool Attempt(const DrillState& s, common::Random& random, Question& q) {
  q = Question{};
  q.operandA = random.Whole(s.maxA);
  q.operandB = random.Whole(s.maxB);
  q.operandC = random.Whole(s.maxC);
  const int x = q.operandA, y = q.operandB, z = q.operandC;
  q.textA = std::to_string(x);
  q.textB = std::to_string(y);
  q.textC = std::to_string(z);
  const std::string& kind = s.drillKind;
  const std::string& rule = s.rangeRule;
  if (IsOperatorFillKind(kind)) return true;

  if (kind == kChainedAddition) {
    q.op1 = "+";
    q.op2 = "+";
    q.answer = x + y + z;
    return q.answer <= 20;
  }
  if (kind == kSingleSubtraction) {
    q.op1 = "-";
    q.textC.clear();
    q.answer = x - y;
    if (x < y) return false;
    if (rule == kRuleCarry) return Units(x) < Units(y);
    if (rule == kRuleNoCarry) return Units(x) >= Units(y);
    return true;
  }
  if (kind == kChainedSubtraction) {
    q.op1 = "-";
    q.op2 = "-";
    q.answer = x - y - z;
    return x - y >= 0 && q.answer >= 0;
  }
  if (kind == kAddOrSubtract) {
    q.textC.clear();
    if (random.Next() > 0.5) {
      q.op1 = "+";
      q.answer = x + y;
      return q.answer < (rule == kRuleCarry ? 100 : 20);
    }
    q.op1 = "-";
    q.answer = x - y;
    return x >= y;
  }
  if (kind == kMixed) {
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
  if (kind == kMultiplication) {
    q.textA.clear();
    q.op2 = "×";
    q.answer = y * z;
    return true;
  }
  // 单项加法 (and any kind this generator does not know, so that it always ends).
  q.textA.clear();
  q.op2 = "+";
  q.answer = y + z;
  const int units = Units(y) + Units(z);
  if (rule == kRulePlain) return q.answer < 100;
  if (rule == kRuleCarry) return units >= 10 && q.answer < 100;
  if (rule == kRuleNoCarry) return units <= 9 && q.answer < 100;
  return true;
}

}  // namespace

// The random source is seeded once from the clock and drawn continuously: a generator that
// does not repeat needs no re-seeding before each attempt.
Question GenerateQuestion(const DrillState& state, common::Random& random) {
  Question q;
  while (!Attempt(state, random, q)) {
  }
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

std::optional<int> LevelOffsetFor(const std::string& kind, const std::string& rule) {
  if (IsOperatorFillKind(kind)) return std::nullopt;
  if (kind == kSingleAddition || kind == kSingleSubtraction) {
    if (rule == kRuleCarry) return 0;
    if (rule == kRuleNoCarry) return 1;
    return 4;
  }
  if (kind == kChainedAddition || kind == kChainedSubtraction) return 3;
  if (kind == kAddOrSubtract) return rule == kRuleCarry ? 0 : 3;
  if (kind == kMixed) return 2;
  if (kind == kMultiplication) return 5;
  return 4;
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
