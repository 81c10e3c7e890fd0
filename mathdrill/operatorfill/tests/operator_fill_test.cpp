// SPDX-License-Identifier: GPL-3.0-or-later
// The operator-fill generator, its operator step, the puzzle texts and the judge.
#include "mathdrill/operatorfill/operator_fill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "common/testing/memory_settings.h"
#include "common/testing/scripted_random.h"
#include "mathdrill/operatorfill/tests/test_windows.h"

namespace operatorfill {
namespace {

using common::testing::ScriptedRandom;
using testing::SeededRandom;

// Draws that land in each third.
constexpr double kPlus = 0.1;
// The draws 0.1, 0.5 and 0.9 sit in the first, middle and last third, and the operator-step cases
// below show those thirds choosing "+", the empty gap and "-" respectively.
constexpr double kJoin = 0.5;
constexpr double kMinus = 0.9;

// Fields are filled in declaration order; the default xms of "5" is the one SlotCountForTerms
// turns into 4 gaps.
OperatorFillSettings Settings(std::string sj, std::string dx, std::string hb, std::string sjs, std::string jgs,
                              std::string xms = "5") {
  return OperatorFillSettings{sj, dx, hb, sjs, jgs, xms};
}

// The running values of a solution read independently of the generator: numbers are the
// digits between two non-empty operators, evaluated left to right.
struct Reading {
  // One entry per number of the solution, where digits across empty gaps are joined into one
  // number.
  std::vector<int> numbers;
  // The sum after each number in turn, so the last entry is the value of the whole solution.
  std::vector<long long> running;
};

// Needs at least one term and exactly one more term than operators. Example: terms 1 2 3 4 5 with
// "", "-", "+", "" give numbers 12, 3, 45 and running values 12, 9, 54.
Reading ReadSolution(const std::vector<int>& terms, const std::vector<std::string>& ops) {
  Reading r;
  long long sum = 0;
  // The first number has no operator before it and so enters with a plus sign.
  int number = terms[0];
  int sign = 1;
  for (size_t k = 0; k < ops.size(); ++k) {
    if (ops[k].empty()) {
      // An empty gap appends the next digit, so 1 then 2 becomes 12.
      number = number * 10 + terms[k + 1];
      continue;
    }
    // A non-empty operator closes the current number, which is added with the sign of the operator
    // before it; any operator other than "-" counts as plus.
    r.numbers.push_back(number);
    sum += sign * number;
    r.running.push_back(sum);
    sign = ops[k] == "-" ? -1 : 1;
    number = terms[k + 1];
  }
  // The last number is closed after the loop, so both vectors always get at least one entry.
  r.numbers.push_back(number);
  sum += sign * number;
  r.running.push_back(sum);
  return r;
}

// Every rule a generated puzzle keeps. `boundMayFail` admits a result above the bound (only
// for bounds that no chain of the numbers can meet).
::testing::AssertionResult IsSound(const OperatorFillPuzzle& p, const OperatorFillSettings& s, int slotCount,
                                   bool boundMayFail = false) {
  auto fail = [&](const std::string& why) {
    // The message carries both texts and every setting, enough to reproduce the failing puzzle.
    return ::testing::AssertionFailure() << why << " in " << SolutionText(p) << " (" << EquationText(p)
                                         << ") for sj=" << s.sj << " dx=" << s.dx << " hb=" << s.hb << " sjs=" << s.sjs
                                         << " jgs=" << s.jgs << " n=" << slotCount;
  };
  // slotCount is the number of gaps, one fewer than the number of terms.
  const size_t n = static_cast<size_t>(slotCount);
  if (p.terms.size() != n + 1) return fail("wrong number of terms");
  if (p.operators.size() != n) return fail("wrong number of operators");
  // Combining counts as allowed only for hb exactly "1".
  const bool combining = s.hb == "1";
  for (size_t i = 0; i <= n; ++i) {
    const int t = p.terms[i];
    if (t < 1 || t > 9) return fail("a term is not one digit");
    // Random terms must not exceed the largest digit sjs.
    if (s.sj == "1" && t > std::stoi(s.sjs)) return fail("a random term exceeds sjs");
    // The descending sequence runs from n+1 down to 1, so 4 gaps give 5 4 3 2 1.
    if (s.sj == "0" && s.dx == "1" && t != static_cast<int>(n + 1 - i)) return fail("not the descending sequence");
    // With sj neither "0" nor "1" no sequence is required of the terms.
    if (s.sj == "0" && s.dx == "0" && t != static_cast<int>(i + 1)) return fail("not the ascending sequence");
  }
  for (size_t k = 0; k < n; ++k) {
    const std::string& op = p.operators[k];
    // An empty string is the only form of a combining gap.
    if (op != "+" && op != "-" && !op.empty()) return fail("a strange operator");
    if (op.empty() && !combining) return fail("an empty gap where combining is forbidden");
    // Two empty gaps side by side would make a three-digit number.
    if (op.empty() && k > 0 && p.operators[k - 1].empty()) return fail("two neighbouring empty gaps");
  }
  Reading r = ReadSolution(p.terms, p.operators);
  for (int number : r.numbers) {
    if (number > 99) return fail("a number of three digits");
  }
  for (long long v : r.running) {
    // Every partial sum is checked, not only the final one.
    if (v < 0) return fail("a running value below 0");
  }
  // The stored result must equal the value read by this independent evaluator.
  if (r.running.back() != p.result) return fail("the result is not the value of the solution");
  if (!boundMayFail && p.result > std::stoi(s.jgs)) return fail("the result exceeds jgs");
  return ::testing::AssertionSuccess();
}

// Every chain of operators on these numbers that keeps the running value at 0 or more,
// found without the generator's code.
std::vector<int> AllResults(const std::vector<int>& terms, bool combining) {
  // One entry per valid chain, duplicates kept. On positive digits the all-"+" chain never goes
  // below 0, so the list is not empty and min_element on it has an element to return.
  std::vector<int> results;
  const size_t n = terms.size() - 1;
  std::vector<std::string> ops(n);
  // Depth-first walk over the three choices at each gap; at most 3^n chains, 81 for four gaps.
  std::function<void(size_t)> walk = [&](size_t k) {
    // At the last gap the chain is complete and its running values are read.
    if (k == n) {
      Reading r = ReadSolution(terms, ops);
      if (std::all_of(r.running.begin(), r.running.end(), [](long long v) { return v >= 0; }))
        results.push_back(static_cast<int>(r.running.back()));
      return;
    }
    for (const char* op : {"+", "-", ""}) {
      // The empty gap is skipped under the same two rules IsSound enforces, so every chain counted
      // is one the generator may produce.
      if (std::string(op).empty() && (!combining || (k > 0 && ops[k - 1].empty()))) continue;
      ops[k] = op;
      walk(k + 1);
    }
  };
  walk(0);
  return results;
}

// ---- the operator step ----

struct ThirdCase {
  // The value the scripted source returns for the step's one draw.
  double draw;
  const char* expected;  // operator chosen for terms 1 2 with combining allowed
};

TEST(DrawOperatorStep, ComparesASinglePrecisionDrawWithTheThirds) {
  const ThirdCase cases[] = {
      {0.0, "+"},       {0.3333333333333333, "+"},  // as a single value just below a third
      {0.3333334, ""},                              // the first single value above a third
      {0.5, ""},        {0.6666666666666666, ""},   // as a single value still below two thirds
      {0.6666667, "-"}, {0.9999999999, "-"},
  };
  for (const ThirdCase& c : cases) {
    OperatorFillPuzzle p;
    p.terms = {3, 2};
    // Before the first gap both values equal the first term; the step works from them.
    p.result = p.previousResult = 3;
    ScriptedRandom random{c.draw};
    // Gap 0, with combining allowed.
    DrawOperatorStep(p, 0, true, random);
    EXPECT_EQ(p.operators[0], c.expected) << "draw " << c.draw;
    // From 3 with the term 2: "+" gives 5, "-" gives 1, and joining gives 32.
    EXPECT_EQ(p.result, std::string(c.expected) == "+" ? 5 : std::string(c.expected) == "-" ? 1 : 32) << c.draw;
    // The flag tells the next step whether this gap joined two digits.
    EXPECT_EQ(p.lastStepCombined, std::string(c.expected).empty() ? 1 : 0) << c.draw;
    // Nothing left in the script shows that each case used exactly one draw.
    EXPECT_EQ(random.Remaining(), 0u);
  }
}

TEST(DrawOperatorStep, DrawsAgainWhereCombiningIsForbidden) {
  OperatorFillPuzzle p;
  p.terms = {6, 5, 4};
  p.result = p.previousResult = 6;
  // The two middle-third draws are rejected because combining is off; the third gives 6-5 = 1.
  ScriptedRandom random{kJoin, kJoin, kMinus};
  DrawOperatorStep(p, 0, false, random);  // both 0.5 draws are drawn again
  EXPECT_EQ(p.operators[0], "-");
  EXPECT_EQ(p.result, 1);
  EXPECT_EQ(p.lastStepCombined, 0);
  EXPECT_EQ(random.Remaining(), 0u);
}

TEST(DrawOperatorStep, MinusBelowZeroIsDrawnAgainWithTheRunningValueRestored) {
  OperatorFillPuzzle p;
  p.terms = {4, 5, 6};
  p.result = p.previousResult = 4;
  // 4-5 = -1, so both minus draws are rejected before "+".
  ScriptedRandom random{kMinus, kMinus, kPlus};
  DrawOperatorStep(p, 0, false, random);
  EXPECT_EQ(p.operators[0], "+");
  // 9 = 4+5 shows the rejected minus steps left nothing behind in the running value.
  EXPECT_EQ(p.result, 9);
  EXPECT_EQ(random.Remaining(), 0u);
  // After a combination the next gap cannot combine again.
  p.terms = {1, 2, 3};
  p.operators.clear();
  p.result = p.previousResult = 1;
  p.lastStepCombined = 0;
  // Add appends draws to the same source: the first join is taken, the next two are rejected
  // because gap 0 combined, then "+".
  random.Add({kJoin, kJoin, kJoin, kPlus});
  DrawOperatorStep(p, 0, true, random);
  EXPECT_EQ(p.result, 12);
  // Each step starts from previousResult, so it is carried forward by hand between gaps.
  p.previousResult = p.result;
  DrawOperatorStep(p, 1, true, random);
  EXPECT_EQ(p.operators, (std::vector<std::string>{"", "+"}));
  EXPECT_EQ(p.result, 15);
  EXPECT_EQ(random.Remaining(), 0u);
}

TEST(DrawOperatorStep, CombiningTakesTheSignOfThePreviousOperator) {
  // 9+87: the 8 is taken back out and 87 enters with the sign of "+".
  OperatorFillPuzzle p;
  p.terms = {9, 8, 7, 6, 5, 4, 3, 2, 1};
  p.result = p.previousResult = 9;
  ScriptedRandom random{kPlus, kJoin};
  DrawOperatorStep(p, 0, true, random);
  EXPECT_EQ(p.result, 17);
  p.previousResult = p.result;
  DrawOperatorStep(p, 1, true, random);
  EXPECT_EQ(p.operators[1], "");
  // 96 = 17 - 8 + 87: the 8 added at gap 0 is removed and the joined 87 added in its place.
  EXPECT_EQ(p.result, 96);
  EXPECT_EQ(p.lastStepCombined, 1);

  // 9-87 would go below 0: drawn again, and the step ends in "+" from the value 1.
  OperatorFillPuzzle q;
  q.terms = p.terms;
  q.result = q.previousResult = 9;
  random.Add({kMinus, kJoin, kPlus});
  DrawOperatorStep(q, 0, true, random);
  // 9-8 = 1. At gap 1 the join would give 1 + 8 - 87 = -78, below 0, so it is rejected.
  EXPECT_EQ(q.result, 1);
  q.previousResult = q.result;
  DrawOperatorStep(q, 1, true, random);
  EXPECT_EQ(q.operators[1], "+");
  // 1+7 = 8 after the rejected join.
  EXPECT_EQ(q.result, 8);
  EXPECT_EQ(q.lastStepCombined, 0);
  EXPECT_EQ(random.Remaining(), 0u);

  // After "-" a combination that stays at 0 or more is taken: 98-76 = 22.
  OperatorFillPuzzle r;
  r.terms = {9, 8, 7, 6};
  r.result = r.previousResult = 9;
  random.Add({kJoin, kMinus, kJoin});
  DrawOperatorStep(r, 0, true, random);  // 98
  r.previousResult = r.result;
  DrawOperatorStep(r, 1, true, random);  // 98-7 = 91
  r.previousResult = r.result;
  DrawOperatorStep(r, 2, true, random);  // 98-76 = 22
  EXPECT_EQ(r.operators, (std::vector<std::string>{"", "-", ""}));
  EXPECT_EQ(r.result, 22);
}

// ---- exact puzzles ----

TEST(GenerateOperatorFillPuzzle, DescendingSequenceNeverStartsFiveMinusFourMinusThree) {
  OperatorFillPuzzle p;
  // 5-4 = 1; 1-3 would go below 0 and 0.5 may not combine: both drawn again, then "+".
  ScriptedRandom random{kMinus, kMinus, kJoin, kPlus, kMinus, kMinus};
  // sj "0" with dx "1" gives the descending sequence; combining is off and the bound 50 is no
  // obstacle.
  GenerateOperatorFillPuzzle(p, Settings("0", "1", "0", "9", "50"), 4, random);
  EXPECT_EQ(p.terms, (std::vector<int>{5, 4, 3, 2, 1}));
  // After the redraws at gap 1 give 1+3 = 4, the last two minus draws give 4-2 = 2 and 2-1 = 1.
  EXPECT_EQ(p.operators, (std::vector<std::string>{"-", "+", "-", "-"}));
  EXPECT_EQ(p.result, 1);
  // The equation shows every gap, including an empty one, as a space.
  EXPECT_EQ(EquationText(p), "5 4 3 2 1=1");
  EXPECT_EQ(SolutionText(p), "5-4+3-2-1=1");
  EXPECT_EQ(random.Remaining(), 0u);
}

TEST(GenerateOperatorFillPuzzle, AscendingCombiningGivesTwelveFirst) {
  OperatorFillPuzzle p;
  // 12; no second join; 12-3 = 9; 9-34 below 0 twice; 9+4 = 13; 13-4+45 = 54.
  ScriptedRandom random{kJoin, kJoin, kMinus, kJoin, kJoin, kPlus, kJoin};
  // Ascending sequence, combining allowed, bound 100.
  GenerateOperatorFillPuzzle(p, Settings("0", "0", "1", "9", "100"), 4, random);
  EXPECT_EQ(p.terms, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(p.operators, (std::vector<std::string>{"", "-", "+", ""}));
  EXPECT_EQ(p.result, 54);
  EXPECT_EQ(SolutionText(p), "12-3+45=54");
  // The equation is the same whatever the operators: digits, spaces and the result.
  EXPECT_EQ(EquationText(p), "1 2 3 4 5=54");
  EXPECT_EQ(random.Remaining(), 0u);
}

TEST(GenerateOperatorFillPuzzle, RandomNumbersThenAChainAboveTheBoundIsDrawnAgainOnTheSameNumbers) {
  OperatorFillPuzzle p;
  ScriptedRandom random;
  // The five terms are scripted before any operator draw.
  for (int t : {3, 9, 9, 1, 2}) random.Add(ScriptedRandom::ForWhole(t, 9));
  random.Add({kPlus, kPlus, kPlus, kPlus});   // 3+9+9+1+2 = 24 > 20: drawn again
  random.Add({kPlus, kMinus, kPlus, kPlus});  // 3+9-9+1+2 = 6
  // Exceeding jgs redraws only the operators; the terms are kept.
  GenerateOperatorFillPuzzle(p, Settings("1", "", "0", "9", "20"), 4, random);
  EXPECT_EQ(p.terms, (std::vector<int>{3, 9, 9, 1, 2}));
  EXPECT_EQ(SolutionText(p), "3+9-9+1+2=6");
  EXPECT_EQ(random.Remaining(), 0u);
}

TEST(GenerateOperatorFillPuzzle, NumbersWithoutAResultWithinTheBoundAreDrawnAnew) {
  // 8 9 1 without combining gives only 18 and 16: after the allowed number of failed chains
  // new numbers are drawn.
  OperatorFillPuzzle p;
  ScriptedRandom random;
  for (int t : {8, 9, 1}) random.Add(ScriptedRandom::ForWhole(t, 9));
  // kChainsPerNumbers failing chains on 8 9 1, alternately 8+9+1 = 18 and 8+9-1 = 16, both above
  // the bound 10.
  for (int i = 0; i < kChainsPerNumbers; ++i) random.Add({kPlus, i % 2 ? kMinus : kPlus});
  for (int t : {2, 1, 1}) random.Add(ScriptedRandom::ForWhole(t, 9));
  random.Add({kMinus, kPlus});
  // Two gaps, so three terms; the bound is 10.
  GenerateOperatorFillPuzzle(p, Settings("1", "", "0", "9", "10", "3"), 2, random);
  EXPECT_EQ(p.terms, (std::vector<int>{2, 1, 1}));
  // 2-1+1 = 2 meets the bound on the second set of numbers.
  EXPECT_EQ(SolutionText(p), "2-1+1=2");
  EXPECT_EQ(random.Remaining(), 0u);
}

TEST(GenerateOperatorFillPuzzle, ABoundNoChainCanMeetEndsWithTheSmallestResult) {
  // 5 4 3 2 1 without combining has only odd results; the smallest is 5-4+3-2-1 = 1.
  SeededRandom random(7);
  OperatorFillPuzzle p;
  // Bound 0 on the descending sequence without combining; every chain has an odd result, so at
  // least 1.
  const auto s = Settings("0", "1", "0", "9", "0");
  GenerateOperatorFillPuzzle(p, s, 4, random);
  EXPECT_TRUE(IsSound(p, s, 4, true));
  EXPECT_EQ(SolutionText(p), "5-4+3-2-1=1");
  // Random numbers with a bound below 0: new numbers cannot help either; the puzzle is still
  // sound and has the smallest result its numbers allow.
  const auto r = Settings("1", "", "1", "9", "-1", "9");
  for (int i = 0; i < 3; ++i) {
    // The same puzzle object is reused, with combining on, so AllResults is asked with combining
    // too.
    GenerateOperatorFillPuzzle(p, r, 8, random);
    EXPECT_TRUE(IsSound(p, r, 8, true));
    std::vector<int> all = AllResults(p.terms, true);
    // The generator's result must equal the smallest result found by the independent enumeration.
    EXPECT_EQ(p.result, *std::min_element(all.begin(), all.end()));
  }
}

TEST(GenerateOperatorFillPuzzle, OtherSourceValuesKeepTheNumbers) {
  OperatorFillPuzzle p;
  // These terms come from before the call and fit three gaps.
  p.terms = {7, 3, 8, 1};
  ScriptedRandom random;
  random.AllowExhaust();  // every draw 0: "+" everywhere
  // sj "0" with dx "" asks for neither sequence, and the four terms are kept: 7+3+8+1 = 19.
  GenerateOperatorFillPuzzle(p, Settings("0", "", "0", "9", "300"), 3, random);
  EXPECT_EQ(SolutionText(p), "7+3+8+1=19");
  // An empty sj with dx "1" keeps them too.
  GenerateOperatorFillPuzzle(p, Settings("", "1", "0", "9", "300"), 3, random);
  EXPECT_EQ(SolutionText(p), "7+3+8+1=19");
  // Numbers that do not fit the puzzle (first puzzle, another length) count upwards.
  GenerateOperatorFillPuzzle(p, Settings("", "", "0", "9", "300"), 4, random);
  // Four gaps need five terms, so the kept four cannot serve and 1..5 are used.
  EXPECT_EQ(SolutionText(p), "1+2+3+4+5=15");
}

TEST(GenerateOperatorFillPuzzle, SettingsOutsideTheirRangesStillGiveOneDigitTermsAndAtMostEightGaps) {
  SeededRandom random(11);
  OperatorFillPuzzle p;
  // 30 gaps and a largest digit of 25 still give at most nine terms, each a single digit.
  GenerateOperatorFillPuzzle(p, Settings("1", "", "0", "25", "300", "20"), 30, random);
  EXPECT_EQ(p.terms.size(), 9u);
  for (int t : p.terms) EXPECT_TRUE(t >= 1 && t <= 9);
  // With -1 gaps and an empty sjs the result is three terms, all 1.
  GenerateOperatorFillPuzzle(p, Settings("1", "", "0", "", "300", ""), -1, random);
  EXPECT_EQ(p.terms, (std::vector<int>{1, 1, 1}));
  // An empty text gives 2 gaps, "5" gives 4, and anything above nine terms stops at 8 gaps.
  EXPECT_EQ(SlotCountForTerms(""), 2);
  EXPECT_EQ(SlotCountForTerms("5"), 4);
  EXPECT_EQ(SlotCountForTerms("9"), 8);
  EXPECT_EQ(SlotCountForTerms("12"), 8);
}

// ---- properties over many puzzles ----

struct MenuKind {
  // The menu control's name, used only to label a failure.
  const char* name;
  OperatorFillSettings settings;
};

TEST(GenerateOperatorFillPuzzle, MenuKindsGiveSoundPuzzles) {
  const MenuKind kinds[] = {
      {"tjjjy", Settings("0", "0", "1", "9", "50")},
      {"tjjjb", Settings("0", "1", "0", "9", "50")},
      {"tjjsb", Settings("1", "1", "0", "9", "50")},
      {"tjjsy", Settings("1", "1", "1", "9", "50")},
  };
  // A fixed seed keeps failures reproducible.
  SeededRandom random(20240601);
  for (const MenuKind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    std::set<std::string> operatorsSeen;
    std::set<int> termsSeen, results;
    OperatorFillPuzzle p;
    // p carries over between calls, as it does between puzzles of an exercise.
    for (int i = 0; i < 3000; ++i) {
      GenerateOperatorFillPuzzle(p, kind.settings, kMenuSlotCount, random);
      ASSERT_TRUE(IsSound(p, kind.settings, kMenuSlotCount));
      operatorsSeen.insert(p.operators.begin(), p.operators.end());
      termsSeen.insert(p.terms.begin(), p.terms.end());
      results.insert(p.result);
    }
    const bool combining = kind.settings.hb == "1";
    EXPECT_EQ(operatorsSeen.count("+"), 1u);
    EXPECT_EQ(operatorsSeen.count("-"), 1u);
    // The empty gap must turn up exactly for the kinds that allow combining.
    EXPECT_EQ(operatorsSeen.count(""), combining ? 1u : 0u);
    if (kind.settings.sj == "1") {
      EXPECT_EQ(termsSeen.size(), 9u);  // every number 1..9 turns up
    }
    // More than five distinct results shows the chains vary.
    EXPECT_GT(results.size(), 5u);
  }
}

TEST(GenerateOperatorFillPuzzle, RandomCustomSettingsGiveSoundPuzzles) {
  // Settings come from their own seeded source, apart from the source the puzzles draw from.
  SeededRandom settingsRandom(99), random(100);
  OperatorFillPuzzle p;
  for (int i = 0; i < 3000; ++i) {
    const OperatorFillSettings s =
        Settings(settingsRandom.Whole(2) == 1 ? "0" : "1", settingsRandom.Whole(2) == 1 ? "0" : "1",
                 settingsRandom.Whole(2) == 1 ? "0" : "1", std::to_string(settingsRandom.Whole(8) + 1),
                 std::to_string(settingsRandom.Whole(291) + 9), std::to_string(settingsRandom.Whole(7) + 2));
    // The gap count is derived from xms through SlotCountForTerms.
    const int n = SlotCountForTerms(s.xms);
    for (int j = 0; j < 5; ++j) {
      GenerateOperatorFillPuzzle(p, s, n, random);
      // ASSERT ends the test at the first unsound puzzle.
      ASSERT_TRUE(IsSound(p, s, n));
    }
  }
}

// Every setting the custom dialog accepts: generation ends, and every puzzle keeps every rule
// including the bound.
TEST(GenerateOperatorFillPuzzle, EveryCombinationTheDialogAcceptsEndsWithASoundPuzzle) {
  SeededRandom random(4242);
  OperatorFillPuzzle p;
  long long puzzles = 0;
  for (const char* sj : {"0", "1"}) {
    for (const char* dx : {"0", "1"}) {
      for (const char* hb : {"0", "1"}) {
        for (int sjs = 2; sjs <= 9; ++sjs) {
          // 291 bounds, from 10 to 300.
          for (int jgs = 10; jgs <= 300; ++jgs) {
            // 3 to 9 terms, so 2 to 8 gaps.
            for (int terms = 3; terms <= 9; ++terms) {
              const OperatorFillSettings s =
                  Settings(sj, dx, hb, std::to_string(sjs), std::to_string(jgs), std::to_string(terms));
              GenerateOperatorFillPuzzle(p, s, terms - 1, random);
              ++puzzles;
              // The condition is checked first so the assertion, with its message, runs only on a
              // failure and then ends the whole sweep.
              if (!IsSound(p, s, terms - 1)) {
                ASSERT_TRUE(IsSound(p, s, terms - 1));
              }
            }
          }
        }
      }
    }
  }
  // 2·2·2·8·291·7 = 130368 combinations, each producing one puzzle.
  EXPECT_EQ(puzzles, 2LL * 2 * 2 * 8 * 291 * 7);
}

// The sequences never need the way out of an unmeetable bound: even the smallest bound the
// dialogs accept is met by some chain of every sequence.
TEST(GenerateOperatorFillPuzzle, EverySequenceHasAResultWithinTheSmallestBound) {
  for (bool descending : {false, true}) {
    for (bool combining : {false, true}) {
      for (int terms = 3; terms <= 9; ++terms) {
        std::vector<int> t;
        // For example four descending terms are 4 3 2 1.
        for (int i = 0; i < terms; ++i) t.push_back(descending ? terms - i : i + 1);
        std::vector<int> all = AllResults(t, combining);
        // 10 is the smallest bound the sweep above uses.
        EXPECT_LE(*std::min_element(all.begin(), all.end()), 10)
            << terms << (descending ? " descending" : " ascending") << (combining ? " combining" : "");
      }
    }
  }
}

TEST(GenerateOperatorFillPuzzle, MenuKindsAlwaysHaveAResultWithinFifty) {
  // Every five numbers 1..9 admit a chain of "+" and "-" within 50; combining only adds
  // chains, so the kinds that allow it have one as well.
  for (int code = 0; code < 9 * 9 * 9 * 9 * 9; ++code) {
    std::vector<int> t;
    // Base-9 digits of the code, each plus one: code 10 gives 2 2 1 1 1.
    for (int c = code, i = 0; i < 5; ++i, c /= 9) t.push_back(c % 9 + 1);
    // Without combining, the smallest set of chains, so a pass here covers the kinds that combine.
    std::vector<int> all = AllResults(t, false);
    ASSERT_LE(*std::min_element(all.begin(), all.end()), 50);
  }
}

// ---- texts and the judge ----

TEST(OperatorFillTexts, EquationSolutionAndEntry) {
  OperatorFillPuzzle p;
  p.terms = {3, 9, 9, 1, 2};
  p.operators = {"+", "+", "-", "+"};
  p.result = 20;
  // The operators do not affect the equation text.
  EXPECT_EQ(EquationText(p), "3 9 9 1 2=20");
  p.terms = {1, 2, 3, 4, 5};
  p.operators = {"", "-", "+", ""};
  p.result = 54;
  EXPECT_EQ(SolutionText(p), "12-3+45=54");
  // Box texts are placed as typed, "_" included; an empty box joins its neighbours, as 2 and 3
  // here.
  EXPECT_EQ(EnteredText(p, {"+", "", "-", "_"}), "1+23-4_5=54");
}

TEST(OperatorFillTexts, EvaluationOfAnEntry) {
  struct Case {
    const char* text;
    long long value;
  } cases[] = {
      {"1-2-3+4+5=5", 5}, {"12345=15", 12345}, {"12-3+45=54", 54}, {"1_2+3=4", 4}, {"=7", 0}, {"", 0},
      {"9-87=0", -78},    {"1+2=3+4", 3},
  };
  // Only the text before the first "=" is evaluated; an empty left side gives 0 and a negative
  // value is kept, as -78 for 9-87.
  for (const Case& c : cases) EXPECT_EQ(EvaluateEnteredText(c.text), c.value) << c.text;
}

struct JudgeCase {
  const char* name;
  std::vector<int> terms;
  std::vector<std::string> solution;
  int result;
  // What each box holds; a single space stands for a blank box.
  std::vector<std::string> boxes;
  // May be shorter than boxes or empty; a revealed box is judged as empty.
  std::vector<bool> revealed;
  bool correct;
  const char* record;  // the wrong-answer text, empty when right
};

// clang-format off
TEST(CheckOperatorFillAnswer, Judges) {
  // Correctness goes by value, not by the stored solution: 1-2-3+4+5 = 5 is accepted. With every
  // box revealed the entry reads 12345, which is wrong.
  const JudgeCase cases[] = {
      {"the stored solution", {1, 2, 3, 4, 5}, {"+", "+", "+", "-"}, 5, {"+", "+", "+", "-"}, {}, true, ""},
      {"another correct entry", {1, 2, 3, 4, 5}, {"+", "+", "+", "-"}, 5, {"-", "-", "+", "+"}, {}, true, ""},
      {"blanks as empty gaps", {1, 2, 3, 4, 5}, {"", "-", "+", ""}, 54, {" ", "-", "+", " "}, {}, true, ""},
      {"revealed, then submitted", {1, 2, 3, 4, 5}, {"+", "+", "+", "+"}, 15, {"+", "+", "+", "+"},
       {true, true, true, true}, false, "12345=15错！\r答案:1+2+3+4+5=15"},
      {"a wrong entry", {1, 2, 3, 4, 5}, {"", "-", "+", "-"}, 8, {"+", "+", "+", "+"}, {}, false,
       "1+2+3+4+5=8错！\r答案:12-3+4-5=8"},
      {"the shifted minus is no minus", {5, 4, 3}, {"-", "+"}, 4, {"_", "+"}, {}, false, "5_4+3=4错！\r答案:5-4+3=4"},
      {"one revealed box counts as empty", {5, 4, 3}, {"-", "+"}, 4, {"-", "+"}, {false, true}, false,
       "5-43=4错！\r答案:5-4+3=4"},
  };
  for (const JudgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    OperatorFillPuzzle p;
    p.terms = c.terms;
    p.operators = c.solution;
    p.result = c.result;
    OperatorFillJudgement j = CheckOperatorFillAnswer(p, c.boxes, c.revealed);
    EXPECT_EQ(j.correct, c.correct);
    EXPECT_EQ(j.wrongAnswerText, c.record);
    for (size_t k = 0; k < c.boxes.size(); ++k) {
      // A box is emptied when it holds a single space or was revealed; every other box text comes
      // back unchanged.
      const bool emptied = c.boxes[k] == " " || (k < c.revealed.size() && c.revealed[k]);
      EXPECT_EQ(j.boxTexts[k], emptied ? "" : c.boxes[k]) << k;
    }
  }
}
// clang-format on

TEST(CheckOperatorFillAnswer, TheRecordHasACarriageReturnBetweenEntryAndAnswer) {
  OperatorFillPuzzle p;
  p.terms = {1, 2, 3, 4, 5};
  p.operators = {"", "-", "+", "-"};
  p.result = 8;
  // No box is revealed.
  const std::string text = CheckOperatorFillAnswer(p, {"+", "+", "+", "+"}, {}).wrongAnswerText;
  const std::string expected =
      "1+2+3+4+5=8"
      "\xE9\x94\x99\xEF\xBC\x81"  // 错！ (full-width exclamation mark)
      "\x0D"
      "\xE7\xAD\x94\xE6\xA1\x88:"  // 答案 and an ASCII colon
      "12-3+4-5=8";
  EXPECT_EQ(text, expected);
  // Exactly one carriage return and no line feed separate the entry from the answer.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 1);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 0);
}

TEST(ReadOperatorFillSettings, StoredValuesOrTheGivenDefaults) {
  common::testing::MemorySettings store;
  store.SetSuite("sj", "1");
  // A non-numeric stored value is returned as text, not replaced by the default.
  store.SetSuite("jgs", "150abc");
  store.SetSuite("xms", "");
  common::Settings settings(store);
  // Keys not in the store take the given defaults: dx, hb and sjs here.
  const OperatorFillSettings s = ReadOperatorFillSettings(settings, Settings("0", "1", "0", "9", "50", "7"));
  EXPECT_EQ(s.sj, "1");
  EXPECT_EQ(s.dx, "1");
  EXPECT_EQ(s.hb, "0");
  EXPECT_EQ(s.sjs, "9");
  EXPECT_EQ(s.jgs, "150abc");
  EXPECT_EQ(s.xms, "");  // written empty: not the default
}

TEST(OperatorFillTexts, Instructions) {
  EXPECT_EQ(InstructionText(false), "    在下列数之间添上“+”或“-”号，使算式成立。");
  EXPECT_EQ(InstructionText(true),
            "    在下列数之间添上“+”号、“-”号或不填写任何符号（位置相邻的两个数可组合成一个数），使算式成立。"
            "如， 1 2-3+4 5=54，则可以看成12-3+45=54");
  // Only hb "1" allows combining; an empty hb does not.
  EXPECT_TRUE(CombiningAllowed(Settings("0", "0", "1", "", "")));
  EXPECT_FALSE(CombiningAllowed(Settings("0", "0", "0", "", "")));
  EXPECT_FALSE(CombiningAllowed(Settings("0", "0", "", "", "")));
}

}  // namespace
}  // namespace operatorfill
