// SPDX-License-Identifier: GPL-3.0-or-later
// The facts of the curriculum and the categories every other question counts toward.
//
// A fact is one operation of first- and second-grade mental arithmetic: a + b with a sum up to
// 20, a − b with a minuend up to 20, a × b of the 9 × 9 table. Each fact belongs to one
// category (10以内加法, 20以内进位加法, …); a question that is no single fact (two-digit
// numbers, three operands, anything unreadable) belongs to a category alone. What an answered
// question belongs to is its Skill; the store keeps it by SkillId.
#pragma once

#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mathdrill/kinds/arithmetic.h"

namespace mastery {

using drill::Operator;

// The operations a score is kept for, in the order the windows show them.
inline constexpr Operator kOperations[] = {Operator::Plus, Operator::Minus, Operator::Times};
inline constexpr int kOperationCount = static_cast<int>(std::size(kOperations));
// The place of an operation in kOperations.
int OperationIndex(Operator op);

struct Fact {
  Operator op = Operator::Plus;
  int a = 0, b = 0;
  bool operator==(const Fact&) const = default;
};

// Sums and minuends of the facts reach 20 (a pupil may also meet 0); the multiplication table
// runs from 1 × 1 to 9 × 9.
inline constexpr int kFactRange = 20;
inline constexpr int kSmallRange = 10;
inline constexpr int kTableSize = 9;

bool IsFact(const Fact& f);
// The right answer of a fact.
int FactValue(const Fact& f);
// Whether a fact lies within a range (10 or 20): its sum or its minuend; every fact of the
// table does.
bool WithinRange(const Fact& f, int range);

// Facts numbered densely for arrays kept per fact: every fact has a slot below kFactSlots;
// not every slot holds a fact.
inline constexpr int kGridSide = kFactRange + 1;
inline constexpr int kFactSlots = 2 * kGridSide * kGridSide + kTableSize * kTableSize;
int FactSlot(const Fact& f);
// Every fact, and those of one operation, in the order of their categories, then by the
// first and the second operand.
const std::vector<Fact>& AllFacts();
const std::vector<Fact>& FactsOf(Operator op);

enum class Category {
  AdditionWithin10,           // sum up to 10
  AdditionWithin20,           // sum 11 to 20 without carrying: 12 + 5, 10 + 10
  AdditionWithin20Carry,      // sum 11 to 20 with carrying: 8 + 5, 15 + 5
  SubtractionWithin10,        // minuend up to 10
  SubtractionWithin20,        // minuend 11 to 20 without borrowing: 17 − 5, 20 − 10
  SubtractionWithin20Borrow,  // minuend 11 to 20 with borrowing: 13 − 5, 20 − 3
  TimesTable,                 // 1 × 1 to 9 × 9
  AdditionTwoDigit,           // other sums within 100 without carrying
  AdditionTwoDigitCarry,      // other sums within 100 with carrying
  SubtractionTwoDigit,        // other differences within 100 without borrowing
  SubtractionTwoDigitBorrow,  // other differences within 100 with borrowing
  ChainedAddition,            // a + b + c
  ChainedSubtraction,         // a − b − c
  Mixed,                      // a + b − c, a − b + c
  Other,                      // anything else: beyond 100, × beyond the table, unreadable
};

struct CategoryRow {
  Category category;
  const char* id;     // the store keeps it: never changed once kept
  const char* label;  // the category's Chinese name in the windows
  bool facts;         // it holds facts (else it counts questions only)
};

inline constexpr CategoryRow kCategories[] = {
    {Category::AdditionWithin10, "add10", "10以内加法", true},
    {Category::AdditionWithin20, "add20", "20以内不进位加法", true},
    {Category::AdditionWithin20Carry, "add20carry", "20以内进位加法", true},
    {Category::SubtractionWithin10, "sub10", "10以内减法", true},
    {Category::SubtractionWithin20, "sub20", "20以内不退位减法", true},
    {Category::SubtractionWithin20Borrow, "sub20borrow", "20以内退位减法", true},
    {Category::TimesTable, "times", "乘法口诀", true},
    {Category::AdditionTwoDigit, "add100nocarry", "100以内无进位加法", false},
    {Category::AdditionTwoDigitCarry, "add100carry", "100以内进位加法", false},
    {Category::SubtractionTwoDigit, "sub100noborrow", "100以内无借位减法", false},
    {Category::SubtractionTwoDigitBorrow, "sub100borrow", "100以内借位减法", false},
    {Category::ChainedAddition, "addchain", "连加", false},
    {Category::ChainedSubtraction, "subchain", "连减", false},
    {Category::Mixed, "mixed", "加减混合", false},
    {Category::Other, "other", "其他", false},
};
inline constexpr int kCategoryCount = static_cast<int>(std::size(kCategories));

const CategoryRow& CategoryRowOf(Category c);
inline int CategoryIndex(Category c) { return static_cast<int>(c); }
Category CategoryOf(const Fact& f);

// What an answered question belongs to: a fact (with its category), or a category alone.
struct Skill {
  Category category = Category::Other;
  std::optional<Fact> fact;
  bool operator==(const Skill&) const = default;
};
Skill SkillOf(const Fact& f);

// The skill of a single operation a op b, of a question as the drill poses it, and of a
// question's text as shown ("7+8=", "12+5-3=", "3×4").
Skill ClassifyOperation(Operator op, int a, int b);
Skill Classify(const drill::Question& q);
Skill ClassifyExpression(std::string_view text);

// A fact as a question shows it, without "=": "7+8", "13-5", "3×4".
std::string FactText(const Fact& f);
// The id the store keeps for a skill: a fact's text or a category's id; and back (nothing for
// an id that is neither).
std::string SkillId(const Skill& s);
std::optional<Skill> SkillOfId(std::string_view id);

// A fact posed as the drill kinds pose it (a + b and a × b as the second and third operand,
// a − b as the first and second), so that the drill shows and judges it as its own questions.
drill::Question QuestionOf(const Fact& f);

// The easy facts (± 0, ± 1, a − a, ten plus or minus a number, × 1) weigh less in a score.
bool IsEasyFact(const Fact& f);
inline constexpr int kEasyFactWeight = 1;
inline constexpr int kFactWeight = 2;
inline int FactWeight(const Fact& f) { return IsEasyFact(f) ? kEasyFactWeight : kFactWeight; }

}  // namespace mastery
