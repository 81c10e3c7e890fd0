// SPDX-License-Identifier: GPL-3.0-or-later
// The arithmetic of the drill kinds, shared by the drill (question.h) and the worksheet
// (composer.h): the limits a kind's row gives for a range, three operands drawn within them
// and the rule of the kind, drawn again until one is accepted; and the judge of an answer.
#pragma once

#include <climits>
#include <optional>
#include <string>
#include <string_view>

#include "common/random.h"
#include "mathdrill/kinds/drill_kinds.h"

namespace drill {

// The units digit.
inline int Units(int n) { return n - (n / 10) * 10; }

// Which carrying or borrowing every single-item question must (or must not) have.
enum class CarryRule { Any, Every, None };

// The carry filter of an addition x + y and the borrow filter of a subtraction a - b.
bool AdditionPasses(CarryRule rule, int x, int y);
bool SubtractionPasses(CarryRule rule, int a, int b);

struct Limits {
  int minA = 1, minB = 1, minC = 1;   // the operands are drawn from these
  int maxA = 19, maxB = 9, maxC = 9;  // to these
  int largestSum = INT_MAX;           // the largest sum of a drawn addition
  CarryRule carry = CarryRule::Any;   // for the kinds that take a carry rule
};

// The limits of a kind for a range (kWithinTwenty, kWithinHundred or a worksheet's custom
// range between them) and a carry rule: the operands as the kind's row bounds them, sums up
// to the range. Both the drill and the worksheet take their limits from here.
Limits KindLimits(const DrillKindRow& kind, int range, CarryRule carry = CarryRule::Any);
// The limits of a drill type: its kind's for the type's range, with the carry rule of its
// range rule where the kind takes one.
Limits TypeLimits(const DrillType& type);

// The operators of the questions, the sign a question shows for each and what it computes:
// one row per operator in kOperators (Operator is declared with the drill types, which name
// the operation a 巩固练习 type practises).
struct OperatorRow {
  Operator op;
  const char* sign;
  int (*apply)(int, int);
};
inline constexpr OperatorRow kOperators[] = {
    {Operator::Plus, "+", [](int a, int b) { return a + b; }},
    {Operator::Minus, "-", [](int a, int b) { return a - b; }},
    {Operator::Times, "×", [](int a, int b) { return a * b; }},
};
// The operator a question's sign shows; nothing for a sign no row has.
std::optional<Operator> OperatorOfSign(std::string_view sign);
const OperatorRow& OperatorRowOf(Operator op);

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
// puzzle is made by the operator-fill generator. A notebook kind draws nothing.
bool AttemptQuestion(DrillKind kind, const Limits& limits, common::Random& random, Question& q);

// Attempts until a question is accepted. Every rule accepts a sizeable share of the draws.
Question DrawQuestion(DrillKind kind, const Limits& limits, common::Random& random);

// The judge of the drawn kinds: the result of the question as a pupil reads it, its shown
// operands joined left to right by their operators (x op1 y op2 z; y op2 z when the first
// operand is not shown). Nothing for an operator it does not know, or none at all.
std::optional<int> ComputeResult(const std::string& op1, const std::string& op2, int x, int y, int z);
inline std::optional<int> ComputeResult(const Question& q) {
  return ComputeResult(q.op1, q.op2, q.operandA, q.operandB, q.operandC);
}

}  // namespace drill
