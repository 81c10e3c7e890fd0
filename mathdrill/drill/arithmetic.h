// The arithmetic questions of the drill (question.h) and of the worksheet (composer.h): three
// operands drawn at random and the rule of the drill kind, drawn again until one is accepted.
// The two callers differ only in the limits they pass: the drill's come from its range and
// rule, the worksheet's from the range and carry boxes of its dialog.
#pragma once

#include <climits>
#include <string>

#include "common/random.h"
#include "mathdrill/drill/drill_types.h"

namespace drill {

// The units digit.
inline int Units(int n) { return n - (n / 10) * 10; }

// Which carrying or borrowing every single-item question must (or must not) have.
enum class CarryRule { Any, Every, None };

// The carry filter of an addition x + y and the borrow filter of a subtraction a - b.
bool AdditionPasses(CarryRule rule, int x, int y);
bool SubtractionPasses(CarryRule rule, int a, int b);

struct Limits {
  int maxA = 19, maxB = 9, maxC = 9;   // the operands are drawn from 1 to these
  int largestSum = INT_MAX;            // the largest sum of 单项加法 and of 单项加减's additions
  CarryRule carry = CarryRule::Any;    // for 单项加法, 单项减法 and 单项加减
};

// One question: the operands, the texts shown (an empty text is not shown), the operators
// between them ("+", "-", "×" or empty) and the result.
struct Question {
  int operandA = 0, operandB = 0, operandC = 0;
  std::string textA, textB, textC;
  std::string op1, op2;
  int answer = 0;
  // The question without "=": "7+8".
  std::string Expression() const { return textA + op1 + textB + op2 + textC; }
};

// One attempt: draws the three operands (and the operators a kind draws) into `q` and tells
// whether the kind's rule accepts it. An operator-fill kind only draws the operands; its
// puzzle is made by the operator-fill generator.
bool AttemptQuestion(DrillKind kind, const Limits& limits, common::Random& random, Question& q);

// Attempts until a question is accepted. Every rule accepts a sizeable share of the draws.
Question DrawQuestion(DrillKind kind, const Limits& limits, common::Random& random);

}  // namespace drill
