// SPDX-License-Identifier: GPL-3.0-or-later
// The 24-point solution search: every way to reach 24 from four card values with + - × ÷,
// each card used once, listed in a fixed order and format.
//
// The search is deliberately plain and exhaustive: every distinct ordering of the four
// values, every operator triple and five bracket shapes. Equivalent expressions (the two
// orders of a sum, for example) are all listed and all counted. The arithmetic is 32-bit
// floating point, rounded after every step, with a small tolerance; that rounding decides a
// few counts (2÷((13÷12)-1) comes out as 23.999989 and is not a solution).
#pragma once

#include <array>
#include <string>
#include <vector>

namespace game24 {

using Cards = std::array<int, 4>;

// Operator numbers: 1 "+", 2 "-", 3 "×", 4 "÷".
inline constexpr int kAdd = 1;
inline constexpr int kSubtract = 2;
inline constexpr int kMultiply = 3;
inline constexpr int kDivide = 4;

// The value of an impossible step: division by zero or an unknown operator.
inline constexpr float kInvalid = -100.0f;

struct SearchResult {
  int solutionCount = 0;
  bool noSolution = true;
  // Every expression found, in search order; each followed by three blanks, and CR LF after
  // every third one. Empty when there is none.
  std::string listing;
};

// x op y rounded to the nearest 32-bit number; kInvalid for a zero divisor or op outside 1..4.
float ApplyOperator(float x, float y, int op);

// The symbol of operator op, the same characters as the operator buttons; empty outside 1..4.
std::string OperatorSymbol(int op);

// The distinct orderings of the four values, in the order the search visits them: the 24
// permutations in their fixed order, of several equal ones only the last kept.
std::vector<Cards> UniqueOrderings(const Cards& cards);

SearchResult SearchSolutions(const Cards& cards);

}  // namespace game24
