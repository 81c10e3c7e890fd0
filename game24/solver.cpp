// SPDX-License-Identifier: GPL-3.0-or-later
#include "game24/solver.h"

#include <cmath>

namespace game24 {

float ApplyOperator(float x, float y, int op) {
  // Each result is stored in a float, so it is rounded to 32 bits before it is used again.
  float result = kInvalid;
  switch (op) {
    case kAdd: result = x + y; break;
    case kSubtract: result = x - y; break;
    case kMultiply: result = x * y; break;
    case kDivide:
      // A divisor that is exactly zero, such as a 7-7 computed in an earlier step, leaves
      // kInvalid, and the search then drops the whole expression.
      if (y != 0.0f) result = x / y;
      break;
    default: break;
  }
  return result;
}

std::string OperatorSymbol(int op) {
  switch (op) {
    case kAdd: return "+";
    case kSubtract: return "-";
    case kMultiply: return "×";
    case kDivide: return "÷";
    default: return {};
  }
}

std::vector<Cards> UniqueOrderings(const Cards& cards) {
  // Positions 1..4 stand for cards[0..3]; the fourth position is the one left over.
  std::vector<Cards> rows;
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 4; ++j) {
      if (j == i) continue;
      for (int k = 1; k <= 4; ++k) {
        if (k == i || k == j) continue;
        // The four positions sum to 10, so l is the one not yet chosen: i=2, j=4, k=1 leave l=3.
        int l = 10 - i - j - k;
        rows.push_back({cards[i - 1], cards[j - 1], cards[k - 1], cards[l - 1]});
      }
    }
  }
  // Values are below 14, so the base-14 key tells equal value sequences apart exactly.
  auto key = [](const Cards& c) { return c[0] * 2744 + c[1] * 196 + c[2] * 14 + c[3]; };
  // A row is marked when any later row has the same key, so of equal rows only the last is kept.
  // For 7,7,6,4 the rows with the two 7s swapped pair off, and 12 of the 24 remain.
  std::vector<bool> duplicate(rows.size(), false);
  for (size_t p = 0; p + 1 < rows.size(); ++p) {
    for (size_t q = p + 1; q < rows.size(); ++q) {
      if (key(rows[p]) == key(rows[q])) duplicate[p] = true;
    }
  }
  std::vector<Cards> unique;
  for (size_t p = 0; p < rows.size(); ++p) {
    if (!duplicate[p]) unique.push_back(rows[p]);
  }
  return unique;
}

namespace {

// The text of one expression of the given shape, without blanks.
std::string ExpressionText(int shape, const Cards& c, int op1, int op2, int op3) {
  const std::string a = std::to_string(c[0]), b = std::to_string(c[1]);
  const std::string x = std::to_string(c[2]), y = std::to_string(c[3]);
  const std::string o1 = OperatorSymbol(op1), o2 = OperatorSymbol(op2), o3 = OperatorSymbol(op3);
  // Each text brackets the same evaluation order as the matching case of SearchSolutions. The
  // operators sit in fixed places: op1 after a, op2 after b, op3 before y.
  switch (shape) {
    case 1: return "((" + a + o1 + b + ")" + o2 + x + ")" + o3 + y;
    case 2: return "(" + a + o1 + b + ")" + o2 + "(" + x + o3 + y + ")";
    case 3: return "(" + a + o1 + "(" + b + o2 + x + "))" + o3 + y;
    case 4: return a + o1 + "((" + b + o2 + x + ")" + o3 + y + ")";
    default: return a + o1 + "(" + b + o2 + "(" + x + o3 + y + "))";
  }
}

}  // namespace

SearchResult SearchSolutions(const Cards& cards) {
  SearchResult result;
  const float tolerance = 0.00001f;
  for (const Cards& c : UniqueOrderings(cards)) {
    const float c1 = static_cast<float>(c[0]), c2 = static_cast<float>(c[1]);
    const float c3 = static_cast<float>(c[2]), c4 = static_cast<float>(c[3]);
    for (int op1 = 1; op1 <= 4; ++op1) {
      for (int op2 = 1; op2 <= 4; ++op2) {
        for (int op3 = 1; op3 <= 4; ++op3) {
          for (int shape = 1; shape <= 5; ++shape) {
            // t1 and t2 hold the two inner steps in the order each shape evaluates them. Shape 2
            // joins c3 and c4 with op3 before op2 combines the two bracketed results.
            float t1 = 0, t2 = 0, r = 0;
            switch (shape) {
              case 1:
                t1 = ApplyOperator(c1, c2, op1);
                t2 = ApplyOperator(t1, c3, op2);
                r = ApplyOperator(t2, c4, op3);
                break;
              case 2:
                t1 = ApplyOperator(c1, c2, op1);
                t2 = ApplyOperator(c3, c4, op3);
                r = ApplyOperator(t1, t2, op2);
                break;
              case 3:
                t1 = ApplyOperator(c2, c3, op2);
                t2 = ApplyOperator(c1, t1, op1);
                r = ApplyOperator(t2, c4, op3);
                break;
              case 4:
                t1 = ApplyOperator(c2, c3, op2);
                t2 = ApplyOperator(t1, c4, op3);
                r = ApplyOperator(c1, t2, op1);
                break;
              default:
                t1 = ApplyOperator(c3, c4, op3);
                t2 = ApplyOperator(c2, t1, op2);
                r = ApplyOperator(c1, t2, op1);
                break;
            }
            // The expression is rejected when any of its three steps is kInvalid, not only the
            // last.
            if (t1 == kInvalid || t2 == kInvalid || r == kInvalid) continue;
            const float distance = std::fabs(r - 24.0f);
            // Written as a negated less-than, so only a result that compares within 0.00001 of 24
            // counts, and anything else is skipped.
            if (!(distance < tolerance)) continue;
            ++result.solutionCount;
            // noSolution stays true, with an empty listing, when the loops find nothing;
            // DescribeSolutions reads that flag.
            result.noSolution = false;
            result.listing += ExpressionText(shape, c, op1, op2, op3);
            result.listing += "   ";
            // The count is already incremented, so CR LF follows the 3rd, 6th and 9th expression,
            // and each line of the listing holds three.
            if (result.solutionCount % 3 == 0) result.listing += "\r\n";
          }
        }
      }
    }
  }
  return result;
}

}  // namespace game24
