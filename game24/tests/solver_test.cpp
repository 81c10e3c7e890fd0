// SPDX-License-Identifier: GPL-3.0-or-later
// The solution search: operators, orderings, the listing format and the counts that the
// 32-bit arithmetic decides.
#include "game24/solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace game24 {
namespace {

// ---- an exact evaluator of listed expressions, to check what the search lists ----

struct Fraction {
  long long num = 0, den = 1;
};

Fraction Reduce(long long n, long long d) {
  // A zero denominator throws domain_error. ExactCount catches it to drop that arrangement, while
  // Parse lets it through so that a listed division by zero fails ASSERT_NO_THROW.
  if (d == 0) throw std::domain_error("division by zero");
  if (d < 0) n = -n, d = -d;
  // The sign moves to the numerator before the gcd is taken. For example, 8 over -6 becomes -8
  // over 6, the gcd is 2, and the result is -4 over 3. The denominator then stays positive, so 24
  // always shows as num 24 over den 1.
  long long g = std::gcd(n < 0 ? -n : n, d);
  if (g == 0) g = 1;
  return {n / g, d / g};
}

// Division takes the default branch: a/b ÷ c/d gives ad over bc. A zero divisor therefore turns
// into a zero denominator and throws in Reduce. For example, 8 ÷ (1/3) gives 8·3 over 1·1, which
// is 24.
Fraction Exact(Fraction a, Fraction b, int op) {
  switch (op) {
    case kAdd: return Reduce(a.num * b.den + b.num * a.den, a.den * b.den);
    case kSubtract: return Reduce(a.num * b.den - b.num * a.den, a.den * b.den);
    case kMultiply: return Reduce(a.num * b.num, a.den * b.den);
    default: return Reduce(a.num * b.den, a.den * b.num);
  }
}

// Parses one listed expression: "operand op operand", where an operand is a number or a
// bracketed "operand op operand". Throws on anything else, so the format is checked too.
class ExpressionParser {
 public:
  explicit ExpressionParser(std::string text) : s_(std::move(text)) {}
  // The whole text must be used up. "1+2+3" reads 1+2, stops at "+3" and throws, so three
  // operations need brackets that pair them.
  Fraction Parse() {
    Fraction v = Binary();
    if (pos_ != s_.size()) throw std::invalid_argument("trailing text in " + s_);
    return v;
  }

 private:
  Fraction Operand() {
    // A bracket recurses into Binary, and its closing bracket must follow at once, so
    // "((1+1)+1)×8" nests two levels.
    if (pos_ < s_.size() && s_[pos_] == '(') {
      ++pos_;
      Fraction v = Binary();
      if (pos_ >= s_.size() || s_[pos_] != ')') throw std::invalid_argument("missing ) in " + s_);
      ++pos_;
      return v;
    }
    size_t start = pos_;
    while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') ++pos_;
    if (start == pos_) throw std::invalid_argument("missing number in " + s_);
    // Only the digit run reaches stoi. Values outside 1..13, including 0, are rejected as cards.
    int value = std::stoi(s_.substr(start, pos_ - start));
    if (value < 1 || value > 13) throw std::invalid_argument("card value out of range in " + s_);
    return {value, 1};
  }
  int Operator() {
    // Tries the symbols of codes 1 to 4 at pos_. × and ÷ are multibyte in UTF-8, so pos_ advances
    // by the byte length of the symbol, not by one.
    for (int op = 1; op <= 4; ++op) {
      std::string sym = OperatorSymbol(op);
      if (s_.compare(pos_, sym.size(), sym) == 0) {
        pos_ += sym.size();
        return op;
      }
    }
    throw std::invalid_argument("missing operator in " + s_);
  }
  // Takes exactly one operator between two operands, so one Binary call matches each bracket
  // level.
  Fraction Binary() {
    Fraction a = Operand();
    int op = Operator();
    Fraction b = Operand();
    return Exact(a, b, op);
  }
  std::string s_;
  size_t pos_ = 0;
};

// The expressions of a listing, checking its layout: each followed by three blanks, CR LF
// after every third one and nowhere else.
std::vector<std::string> SplitListing(const std::string& listing) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos < listing.size()) {
    // Each expression must end in three blanks. A listing whose last expression lacks them throws
    // instead of returning a short list.
    size_t end = listing.find("   ", pos);
    if (end == std::string::npos) throw std::invalid_argument("expression without its three blanks");
    std::string expr = listing.substr(pos, end - pos);
    if (expr.find_first_of(" \r\n") != std::string::npos) throw std::invalid_argument("stray blank or break: " + expr);
    out.push_back(expr);
    pos = end + 3;
    // CR LF is required after the 3rd, 6th and later expressions. For "a   b   c   \r\nd   ", the
    // pass reads a, b and c, takes the break, then reads d and stops at the end.
    if (out.size() % 3 == 0) {
      if (listing.compare(pos, 2, "\r\n") != 0) throw std::invalid_argument("no CR LF after a third expression");
      pos += 2;
    }
  }
  return out;
}

// What exact arithmetic would count over the same orderings, operators and shapes.
int ExactCount(const Cards& cards) {
  // Mirrors the search space: each distinct ordering, 4×4×4 operator choices and 5 bracket shapes.
  // Four different cards give 24·64·5 = 7680 evaluations.
  int count = 0;
  for (const Cards& c : UniqueOrderings(cards)) {
    Fraction v[4];
    for (int i = 0; i < 4; ++i) v[i] = {c[i], 1};
    for (int op1 = 1; op1 <= 4; ++op1)
      for (int op2 = 1; op2 <= 4; ++op2)
        for (int op3 = 1; op3 <= 4; ++op3)
          for (int shape = 1; shape <= 5; ++shape) {
            // A division by zero anywhere in one arrangement skips only that arrangement.
            try {
              Fraction r;
              switch (shape) {
                // Shape 1 is ((a op1 b) op2 c) op3 d. Each later shape keeps op1 between a and the
                // rest, except shape 2, where op2 joins the two pairs.
                case 1: r = Exact(Exact(Exact(v[0], v[1], op1), v[2], op2), v[3], op3); break;
                case 2: r = Exact(Exact(v[0], v[1], op1), Exact(v[2], v[3], op3), op2); break;
                case 3: r = Exact(Exact(v[0], Exact(v[1], v[2], op2), op1), v[3], op3); break;
                case 4: r = Exact(v[0], Exact(Exact(v[1], v[2], op2), v[3], op3), op1); break;
                default: r = Exact(v[0], Exact(v[1], Exact(v[2], v[3], op3), op2), op1); break;
              }
              if (r.num == 24 && r.den == 1) ++count;
            } catch (const std::domain_error&) {
            }
          }
  }
  return count;
}

// ---- operators ----

struct OperatorCase {
  float x, y;
  int op;
  float expected;
};

// clang-format off
TEST(ApplyOperator, GivesTheFourOperationsAndTheInvalidMarker) {
  // -100 marks a division by zero and the operator codes 0 and 5 outside 1..4. 0÷5 is a plain 0
  // and not the marker.
  const OperatorCase cases[] = {
      {7, 3, kAdd, 10},        {7, 3, kSubtract, 4},   {3, 7, kSubtract, -4}, {7, 3, kMultiply, 21},
      {7, 2, kDivide, 3.5f},   {1, 0, kDivide, -100},  {0, 0, kDivide, -100}, {5, 5, 0, -100},
      {5, 5, 5, -100},         {0, 5, kDivide, 0},     {-2.5f, 0.5f, kMultiply, -1.25f},
  };
  for (const auto& c : cases) {
    // EXPECT_EQ compares the floats exactly. Every expected value here is representable, so the
    // results must match to the bit.
    EXPECT_EQ(ApplyOperator(c.x, c.y, c.op), c.expected) << c.x << " op" << c.op << " " << c.y;
  }
}
// clang-format on

TEST(ApplyOperator, RoundsEachResultTo32Bits) {
  // 8÷3 and 13÷12 are not representable; the result is the nearest float, not a wider value.
  const float third = ApplyOperator(8, 3, kDivide);
  EXPECT_EQ(third, 2.66666675f);
  EXPECT_NE(static_cast<double>(third), 8.0 / 3.0);
  EXPECT_EQ(ApplyOperator(13, 12, kDivide), 1.08333337f);
  // 3 - 8÷3 in float differs from the exact 1/3 rounded once.
  EXPECT_EQ(ApplyOperator(3, third, kSubtract), 0.333333254f);
  // 3 − 2.66666675 gives 0.33333325, which is one rounding away from the float nearest 1/3.
  EXPECT_NE(ApplyOperator(3, third, kSubtract), 1.0f / 3.0f);
}

TEST(OperatorSymbol, UsesTheButtonCharacters) {
  EXPECT_EQ(OperatorSymbol(kAdd), "+");
  EXPECT_EQ(OperatorSymbol(kSubtract), "-");
  EXPECT_EQ(OperatorSymbol(kMultiply), "\u00D7");
  EXPECT_EQ(OperatorSymbol(kDivide), "\u00F7");
  // Codes outside 1..4 give an empty symbol.
  EXPECT_EQ(OperatorSymbol(0), "");
  EXPECT_EQ(OperatorSymbol(5), "");
}

// ---- orderings ----

TEST(UniqueOrderings, CountsFollowTheEqualValues) {
  struct Case {
    Cards cards;
    size_t expected;
  };
  // Each count is 24 divided by the factorials of the repeats. For 5 9 2 5 it is 24/2 = 12, for 3
  // 8 3 8 it is 24/(2·2) = 6, and for 7 1 7 7 it is 24/6 = 4.
  const Case cases[] = {
      {{1, 2, 3, 4}, 24}, {{5, 9, 2, 5}, 12}, {{3, 8, 3, 8}, 6}, {{7, 1, 7, 7}, 4}, {{13, 13, 13, 13}, 1},
  };
  for (const auto& c : cases) {
    auto rows = UniqueOrderings(c.cards);
    EXPECT_EQ(rows.size(), c.expected) << c.cards[0] << c.cards[1] << c.cards[2] << c.cards[3];
    // The rows must be free of duplicates, and sorting each row must give back the sorted cards,
    // so each row is a rearrangement of the input.
    std::set<Cards> distinct(rows.begin(), rows.end());
    EXPECT_EQ(distinct.size(), rows.size());
    Cards sorted = c.cards;
    std::sort(sorted.begin(), sorted.end());
    for (Cards r : rows) {
      std::sort(r.begin(), r.end());
      EXPECT_EQ(r, sorted);
    }
  }
}

TEST(UniqueOrderings, KeepsTheLastOfEqualRowsInRowOrder) {
  // Rows of 6 4 7 7: the pairs (1,2), (3,5), (4,6), (7,8), (9,11), (10,12) hold equal values and
  // keep their later row; rows 19 to 24 are unique and the earlier rows 13 to 18 repeat them.
  const std::vector<Cards> expected = {
      {6, 4, 7, 7}, {6, 7, 4, 7}, {6, 7, 7, 4}, {4, 6, 7, 7}, {4, 7, 6, 7}, {4, 7, 7, 6},
      {7, 6, 4, 7}, {7, 6, 7, 4}, {7, 4, 6, 7}, {7, 4, 7, 6}, {7, 7, 6, 4}, {7, 7, 4, 6},
  };
  EXPECT_EQ(UniqueOrderings({6, 4, 7, 7}), expected);
  const std::vector<Cards> ones = {{1, 1, 1, 8}, {1, 1, 8, 1}, {1, 8, 1, 1}, {8, 1, 1, 1}};
  EXPECT_EQ(UniqueOrderings({1, 1, 1, 8}), ones);
  // Four different values: the 24 rows themselves, first position slowest.
  auto all = UniqueOrderings({1, 2, 3, 4});
  ASSERT_EQ(all.size(), 24u);
  EXPECT_EQ(all.front(), (Cards{1, 2, 3, 4}));
  // The second row swaps only the last two cards, so the last position varies fastest.
  EXPECT_EQ(all[1], (Cards{1, 2, 4, 3}));
  EXPECT_EQ(all[2], (Cards{1, 3, 2, 4}));
  EXPECT_EQ(all.back(), (Cards{4, 3, 2, 1}));
}

// ---- search ----

TEST(SearchSolutions, ThreeThreeEightEightHasOneSolutionInEveryOrder) {
  Cards cards = {3, 3, 8, 8};
  // next_permutation, started from the sorted 3 3 8 8, visits each of the 6 distinct orderings
  // once. The single listed solution must come out identical for every one of them.
  do {
    SearchResult r = SearchSolutions(cards);
    EXPECT_EQ(r.solutionCount, 1);
    EXPECT_FALSE(r.noSolution);
    EXPECT_EQ(r.listing, "8÷(3-(8÷3))   ");
  } while (std::next_permutation(cards.begin(), cards.end()));
}

TEST(SearchSolutions, OneOneOneEightListsFourWithTheLineBreak) {
  SearchResult r = SearchSolutions({1, 1, 1, 8});
  EXPECT_EQ(r.solutionCount, 4);
  EXPECT_FALSE(r.noSolution);
  // Four solutions give one break after the third and none after the fourth.
  EXPECT_EQ(r.listing, "((1+1)+1)×8   (1+(1+1))×8   8×((1+1)+1)   \r\n8×(1+(1+1))   ");
}

TEST(SearchSolutions, SixFourSevenSevenInButtonOrder) {
  SearchResult r = SearchSolutions({6, 4, 7, 7});
  // 198 solutions fill 66 lines of three.
  EXPECT_EQ(r.solutionCount, 198);
  EXPECT_FALSE(r.noSolution);
  const std::string start =
      "((6+4)+7)+7   (6+4)+(7+7)   (6+(4+7))+7   \r\n"
      "6+((4+7)+7)   6+(4+(7+7))   ((6×4)+7)-7   \r\n";
  EXPECT_EQ(r.listing.substr(0, start.size()), start);
  // Both orders of a commuted product appear, so the search lists arrangements rather than
  // distinct values. A product of 49, for example, never appears.
  for (const char* present : {"4×6", "6×4", "7+7", "7÷7", "6+4"}) {
    EXPECT_NE(r.listing.find(present), std::string::npos) << present;
  }
  for (const char* absent : {"7×7", "4×6+7", "无解", "错误"}) {
    EXPECT_EQ(r.listing.find(absent), std::string::npos) << absent;
  }
  // 198 is divisible by 3: the listing ends with a line break.
  EXPECT_EQ(r.listing.substr(r.listing.size() - 5), "   \r\n");
}

TEST(SearchSolutions, NoSolutionLeavesTheListingEmpty) {
  for (Cards cards : {Cards{1, 1, 1, 1}, Cards{13, 13, 13, 13}, Cards{1, 1, 1, 2}}) {
    SearchResult r = SearchSolutions(cards);
    EXPECT_EQ(r.solutionCount, 0);
    EXPECT_TRUE(r.noSolution);
    EXPECT_EQ(r.listing, "");
  }
}

TEST(SearchSolutions, OrderOfTheCardsChangesOnlyTheListingOrder) {
  SearchResult a = SearchSolutions({6, 4, 7, 7});
  SearchResult b = SearchSolutions({7, 7, 4, 6});
  EXPECT_EQ(a.solutionCount, b.solutionCount);
  EXPECT_NE(a.listing, b.listing);
  // SplitListing also checks the layout of both listings. Sorting the split expressions leaves
  // only the order of the listing as a possible difference.
  auto ea = SplitListing(a.listing), eb = SplitListing(b.listing);
  std::sort(ea.begin(), ea.end());
  std::sort(eb.begin(), eb.end());
  EXPECT_EQ(ea, eb);
}

TEST(SearchSolutions, ThirtyTwoBitRoundingLosesOneExactSolution) {
  struct Case {
    Cards cards;
    int expected;
  };
  // In each set, float arithmetic counts exactly one solution fewer than exact fractions do.
  const Case cases[] = {{{1, 2, 12, 13}, 90}, {{2, 4, 6, 13}, 24}, {{3, 4, 8, 13}, 8}};
  for (const auto& c : cases) {
    SearchResult r = SearchSolutions(c.cards);
    EXPECT_EQ(r.solutionCount, c.expected);
    EXPECT_EQ(ExactCount(c.cards), c.expected + 1);
  }
  // The one that 1 2 12 13 loses: exactly 24, but 23.999989 in floats.
  Fraction lost = ExpressionParser("2÷((13÷12)-1)").Parse();
  EXPECT_EQ(lost.num, 24);
  EXPECT_EQ(lost.den, 1);
  EXPECT_EQ(SearchSolutions({1, 2, 12, 13}).listing.find("2÷((13÷12)-1)"), std::string::npos);
  const float t1 = ApplyOperator(13, 12, kDivide);
  const float t2 = ApplyOperator(t1, 1, kSubtract);
  EXPECT_GE(std::fabs(ApplyOperator(2, t2, kDivide) - 24.0f), 0.00001f);
}

TEST(SearchSolutions, EveryMultisetListsOnlyExactTwentyFours) {
  // All 1820 sets of four values 1..13: every listed expression is well formed, uses the
  // four cards, divides by no zero and is exactly 24; the count matches the listing.
  int sets = 0, withoutSolution = 0;
  // Keeping a ≤ b ≤ c ≤ d visits each multiset once. That gives C(16,4) = 1820 sets.
  for (int a = 1; a <= 13; ++a)
    for (int b = a; b <= 13; ++b)
      for (int c = b; c <= 13; ++c)
        for (int d = c; d <= 13; ++d) {
          ++sets;
          const Cards cards = {a, b, c, d};
          SearchResult r = SearchSolutions(cards);
          EXPECT_EQ(r.noSolution, r.solutionCount == 0);
          if (r.noSolution) {
            ++withoutSolution;
            EXPECT_EQ(r.listing, "");
            continue;
          }
          std::vector<std::string> exprs;
          // The ASSERT ends the test at the first set whose listing breaks the layout, which
          // avoids a flood of follow-on failures.
          ASSERT_NO_THROW(exprs = SplitListing(r.listing)) << a << " " << b << " " << c << " " << d;
          ASSERT_EQ(static_cast<int>(exprs.size()), r.solutionCount);
          for (const std::string& e : exprs) {
            Fraction v;
            ASSERT_NO_THROW(v = ExpressionParser(e).Parse()) << e;
            EXPECT_TRUE(v.num == 24 && v.den == 1) << e;
          }
          // Every listed expression evaluated to an exact 24 above, so the float search may count
          // fewer solutions than exact arithmetic, but never more.
          EXPECT_LE(r.solutionCount, ExactCount(cards));
        }
  EXPECT_EQ(sets, 1820);
  EXPECT_EQ(withoutSolution, 458);
}

}  // namespace
}  // namespace game24
