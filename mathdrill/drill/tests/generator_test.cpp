// The question generator: every rule held over many real random questions, and exact
// questions from scripted draws.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "common/random.h"
#include "common/testing/scripted_random.h"
#include "mathdrill/drill/question.h"

namespace drill {
namespace {

using common::testing::ScriptedRandom;

// Tests the question generator in two ways. Twenty thousand questions per drill from a
// clock-backed random source must each keep the common bounds and the drill's own rule. Questions
// built from ScriptedRandom draws must come out with exact text, exact answer and every draw used.
// Drill builds a DrillState from a kind and, for the within-100 range, a rule, and RuleCase pairs
// that state with a check run after the common bounds checks. Level offsets per kind and rule, and
// ComputeResult for each operator pair, are checked in separate tests.
int Units(int n) { return n % 10; }

// Without range100, the rule is ignored and the twenty range is set.
DrillState Drill(const std::string& kind, bool range100 = false, const std::string& rule = "") {
  DrillState s;
  s.drillKind = kind;
  if (range100) s.SetRange100(rule);
  else s.SetRange20();
  return s;
}

struct RuleCase {
  const char* name;
  DrillState state;
  // Checks one accepted question (x, y, z the operands).
  std::function<void(const Question&)> check;
};

// An empty text means that operand is not shown; single addition, for example, hides operand A and
// shows B + C.
void ExpectShape(const Question& q, bool a, const char* op1, bool b, const char* op2, bool c) {
  EXPECT_EQ(!q.textA.empty(), a);
  EXPECT_EQ(q.op1, op1);
  EXPECT_EQ(!q.textB.empty(), b);
  EXPECT_EQ(q.op2, op2);
  EXPECT_EQ(!q.textC.empty(), c);
}

TEST(GenerateQuestion, EveryRuleHoldsOverManyRandomQuestions) {
  const RuleCase cases[] = {
      {"20以内单项加法", Drill(kSingleAddition),
       [](const Question& q) {
         ExpectShape(q, false, "", true, "+", true);
         // Both shown operands stay at most 9, so the sum is at most 18, the bound checked below.
         EXPECT_LE(q.operandB, 9);
         EXPECT_LE(q.operandC, 9);
       }},
      {"100以内无进位加法", Drill(kSingleAddition, true, kRuleNoCarry),
       [](const Question& q) {
         // No carry means the units digits sum below 10; for 23+45, 3+5 is 8.
         EXPECT_LE(Units(q.operandB) + Units(q.operandC), 9);
         EXPECT_LT(q.answer, 100);
       }},
      {"100以内进位加法", Drill(kSingleAddition, true, kRuleCarry),
       [](const Question& q) {
         // Carry needs the units digits to sum to 10 or more; for 45+37, 5+7 is 12.
         EXPECT_GE(Units(q.operandB) + Units(q.operandC), 10);
         EXPECT_LT(q.answer, 100);
       }},
      {"100以内单项加法", Drill(kSingleAddition, true, kRulePlain), [](const Question& q) { EXPECT_LT(q.answer, 100); }},
      {"20以内三项连加", Drill(kChainedAddition),
       [](const Question& q) {
         ExpectShape(q, true, "+", true, "+", true);
         EXPECT_LE(q.answer, 20);
       }},
      {"20以内单项减法", Drill(kSingleSubtraction),
       [](const Question& q) {
         ExpectShape(q, true, "-", true, "", false);
         EXPECT_LE(q.operandA, 19);
         EXPECT_LE(q.operandB, 9);
         EXPECT_GE(q.operandA, q.operandB);
       }},
      {"100以内借位减法", Drill(kSingleSubtraction, true, kRuleCarry),
       [](const Question& q) {
         // Borrowing needs A's units digit below B's; for 52-17, 2 is less than 7.
         EXPECT_LT(Units(q.operandA), Units(q.operandB));
         EXPECT_GE(q.operandA, q.operandB);
       }},
      {"100以内无借位减法", Drill(kSingleSubtraction, true, kRuleNoCarry),
       [](const Question& q) {
         EXPECT_GE(Units(q.operandA), Units(q.operandB));
         EXPECT_GE(q.operandA, q.operandB);
       }},
      {"20以内三项连减", Drill(kChainedSubtraction),
       [](const Question& q) {
         ExpectShape(q, true, "-", true, "-", true);
         EXPECT_GE(q.operandA - q.operandB, 0);
       }},
      {"20以内单项加减", Drill(kAddOrSubtract),
       [](const Question& q) {
         // The drill's own op1 is passed back, so only the shape and the empty second operator are
         // checked here.
         ExpectShape(q, true, q.op1.c_str(), true, "", false);
         if (q.op1 == "+") {
           EXPECT_LT(q.answer, 20);
         } else {
           EXPECT_GE(q.operandA, q.operandB);
         }
       }},
      {"100以内单项加减", Drill(kAddOrSubtract, true, kRuleCarry),
       [](const Question& q) {
         if (q.op1 == "+") {
           EXPECT_LT(q.answer, 100);
         } else {
           EXPECT_GE(q.operandA, q.operandB);
         }
       }},
      {"20以内混合加减", Drill(kMixed),
       [](const Question& q) {
         // t is the value after the first operator, which must stay within 0..19 before the second
         // is applied.
         const int t = q.op1 == "+" ? q.operandA + q.operandB : q.operandA - q.operandB;
         EXPECT_GE(t, 0);
         EXPECT_LT(t, 20);
         EXPECT_LT(q.answer, 20);
       }},
      {"乘法口诀", Drill(kMultiplication),
       [](const Question& q) {
         ExpectShape(q, false, "", true, "×", true);
         EXPECT_EQ(q.answer, q.operandB * q.operandC);
       }},
  };
  common::ClockRandom random;
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::set<std::string> operators;
    std::set<int> answers;
    for (int i = 0; i < 20000; ++i) {
      const Question q = GenerateQuestion(c.state, random);
      // Each operand must lie between 1 and the drill state's maximum for that operand, and the
      // answer within 0..99.
      ASSERT_GE(q.operandA, 1);
      ASSERT_LE(q.operandA, c.state.maxA);
      ASSERT_GE(q.operandB, 1);
      ASSERT_LE(q.operandB, c.state.maxB);
      ASSERT_GE(q.operandC, 1);
      ASSERT_LE(q.operandC, c.state.maxC);
      ASSERT_GE(q.answer, 0);
      ASSERT_LE(q.answer, 99);
      // The generator's answer must agree with ComputeResult on the same operators and operands.
      ASSERT_EQ(ComputeResult(q.op1, q.op2, q.operandA, q.operandB, q.operandC), q.answer);
      c.check(q);
      // Returns from the whole test at the first failing question, so one broken rule does not
      // report thousands of failures and later cases are skipped.
      if (HasFailure()) return;
      operators.insert(q.op1 + q.op2);
      answers.insert(q.answer);
    }
    // The kinds with a drawn operator pose every combination; subtraction may give 0.
    if (c.state.drillKind == kAddOrSubtract) {
      EXPECT_EQ(operators.size(), 2u);
    }
    if (c.state.drillKind == kMixed) {
      EXPECT_EQ(operators.size(), 4u);
    }
    // A non-borrowing subtraction must give 0 at least once. Borrowing is excluded because
    // differing units digits make A differ from B, and with A at least B the answer is then above
    // 0.
    if ((c.state.drillKind == kSingleSubtraction || c.state.drillKind == kChainedSubtraction) &&
        c.state.rangeRule != kRuleCarry) {
      EXPECT_TRUE(answers.count(0));
    }
  }
}

TEST(GenerateQuestion, BoundsOfTheTwentyRangeAreReachedButNotPassed) {
  common::ClockRandom random;
  struct Case {
    DrillState state;
    int largest;
  } cases[] = {{Drill(kChainedAddition), 20}, {Drill(kAddOrSubtract), 19}, {Drill(kMixed), 19}, {Drill(kSingleAddition), 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state.drillKind);
    int largest = 0;
    for (int i = 0; i < 20000; ++i) largest = std::max(largest, GenerateQuestion(c.state, random).answer);
    EXPECT_EQ(largest, c.largest);
  }
}

TEST(GenerateQuestion, MultiplicationCoversTheWholeTable) {
  common::ClockRandom random;
  std::set<std::pair<int, int>> seen;
  for (int i = 0; i < 20000; ++i) {
    const Question q = GenerateQuestion(Drill(kMultiplication), random);
    seen.insert({q.operandB, q.operandC});
  }
  // 81 is every pair of B and C from 1..9, the full table.
  EXPECT_EQ(seen.size(), 81u);
}

// The draw that gives w from 1..k.
double W(int w, int k) { return ScriptedRandom::ForWhole(w, k); }

TEST(GenerateQuestion, ExactQuestionsFromScriptedDraws) {
  struct Case {
    const char* name;
    DrillState state;
    std::vector<double> draws;
    std::string text;
    int answer;
  };
  // Each attempt uses its draws in order: A, B and C, then any operator. A rejected attempt starts
  // over, so in the carry case 45+32 fails since 5+2 is below 10, 65+45 fails since it reaches
  // 110, and 45+37 is kept. In mixed, 3-9 is rejected after four draws, the second attempt draws
  // both operators before being drawn again, and the third gives 15-3+5=17.
  const Case cases[] = {
      {"7+8", Drill(kSingleAddition), {W(3, 19), W(7, 9), W(8, 9)}, "7+8=", 15},
      {"进位: 45+32 and 65+45 drawn again, 45+37 taken", Drill(kSingleAddition, true, kRuleCarry),
       {W(1, 99), W(45, 99), W(32, 99), W(1, 99), W(65, 99), W(45, 99), W(1, 99), W(45, 99), W(37, 99)}, "45+37=", 82},
      {"无进位: 28+45 and 60+50 drawn again, 23+45 taken", Drill(kSingleAddition, true, kRuleNoCarry),
       {W(1, 99), W(28, 99), W(45, 99), W(1, 99), W(60, 99), W(50, 99), W(1, 99), W(23, 99), W(45, 99)}, "23+45=", 68},
      {"单项加法 within 100: 65+45 drawn again", Drill(kSingleAddition, true, kRulePlain),
       {W(1, 99), W(65, 99), W(45, 99), W(1, 99), W(65, 99), W(34, 99)}, "65+34=", 99},
      {"借位: 57-12 and 17-52 drawn again, 52-17 taken", Drill(kSingleSubtraction, true, kRuleCarry),
       {W(57, 99), W(12, 99), W(1, 99), W(17, 99), W(52, 99), W(1, 99), W(52, 99), W(17, 99), W(1, 99)}, "52-17=", 35},
      {"无借位: 52-17 drawn again, 57-12 taken", Drill(kSingleSubtraction, true, kRuleNoCarry),
       {W(52, 99), W(17, 99), W(1, 99), W(57, 99), W(12, 99), W(1, 99)}, "57-12=", 45},
      {"6-6 gives 0", Drill(kSingleSubtraction), {W(6, 19), W(6, 9), W(4, 9)}, "6-6=", 0},
      {"11+5+4 reaches 20", Drill(kChainedAddition), {W(11, 19), W(5, 9), W(4, 9)}, "11+5+4=", 20},
      {"连减 past 0 drawn again", Drill(kChainedSubtraction),
       {W(9, 19), W(5, 9), W(5, 9), W(9, 19), W(5, 9), W(4, 9)}, "9-5-4=", 0},
      {"单项加减: 12+8 drawn again, 12-8 taken", Drill(kAddOrSubtract), {W(12, 19), W(8, 9), W(1, 9), 0.9, W(12, 19), W(8, 9), W(1, 9), 0.5},
       "12-8=", 4},
      {"单项加减 within 100 adds up to 99", Drill(kAddOrSubtract, true, kRuleCarry), {W(60, 99), W(39, 99), W(1, 99), 0.7},
       "60+39=", 99},
      // The first operator is tested before the second is drawn.
      {"混合: 3-9 fails at once", Drill(kMixed),
       {W(3, 19), W(9, 9), W(5, 9), 0.2, W(15, 19), W(3, 9), W(5, 9), 0.7, 0.7, W(15, 19), W(3, 9), W(5, 9), 0.2, 0.9},
       "15-3+5=", 17},
      {"7×8 without its first operand", Drill(kMultiplication), {W(13, 19), W(7, 9), W(8, 9)}, "7×8=", 56},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedRandom random;
    for (double d : c.draws) random.Add(d);
    DrillState s = c.state;
    // ApplyQuestion loads the question into the state, which then yields QuestionText and
    // answerText.
    ApplyQuestion(s, GenerateQuestion(s, random));
    EXPECT_EQ(s.QuestionText(), c.text);
    EXPECT_EQ(s.answerText, std::to_string(c.answer));
    // All scripted draws must be used: too few draws means an attempt was skipped, and leftovers
    // mean one was accepted too early.
    EXPECT_EQ(random.Remaining(), 0u);
  }
}

TEST(GenerateQuestion, OperatorFillKindsOnlyDrawTheOperands) {
  for (const char* kind : {kOperatorFill, kCustomOperatorFill}) {
    // Exactly three draws for A, B and C; no operator is drawn for these kinds.
    ScriptedRandom random{0.1, 0.2, 0.3};
    const Question q = GenerateQuestion(Drill(kind), random);
    EXPECT_EQ(random.Remaining(), 0u);
    EXPECT_EQ(q.op1 + q.op2, "");
  }
}

TEST(LevelOffset, DependsOnKindAndRule) {
  struct Case {
    const char* kind;
    const char* rule;
    std::optional<int> offset;
  } cases[] = {
      {kSingleAddition, "", 4},       {kSingleAddition, kRulePlain, 4}, {kSingleAddition, kRuleCarry, 0},
      {kSingleAddition, kRuleNoCarry, 1}, {kSingleSubtraction, "", 4},  {kSingleSubtraction, kRulePlain, 4},
      {kSingleSubtraction, kRuleCarry, 0}, {kSingleSubtraction, kRuleNoCarry, 1}, {kChainedAddition, "", 3},
      {kChainedSubtraction, "", 3},   {kAddOrSubtract, "", 3},        {kAddOrSubtract, kRuleCarry, 0},
      {kMixed, "", 2},                {kMultiplication, "", 5},       {kOperatorFill, "", std::nullopt},
      {kCustomOperatorFill, "", std::nullopt},
  };
  // Operator-fill kinds have no level offset and give nullopt.
  for (const Case& c : cases) EXPECT_EQ(LevelOffsetFor(c.kind, c.rule), c.offset) << c.kind << " " << c.rule;
}

TEST(ComputeResult, FollowsTheOperators) {
  struct Case {
    const char* op1;
    const char* op2;
    std::optional<int> result;
  } cases[] = {
      {"+", "+", 9 + 4 + 2}, {"+", "-", 9 + 4 - 2}, {"+", "", 9 + 4}, {"-", "+", 9 - 4 + 2}, {"-", "-", 9 - 4 - 2},
      {"-", "", 9 - 4},     {"", "+", 4 + 2},      {"", "-", 4 - 2}, {"", "×", 4 * 2},     {"", "", std::nullopt},
  };
  // An empty op1 drops operand A, so "" with "+" gives 4+2; two empty operators give nullopt.
  for (const Case& c : cases) EXPECT_EQ(ComputeResult(c.op1, c.op2, 9, 4, 2), c.result) << c.op1 << c.op2;
}

}  // namespace
}  // namespace drill
