// SPDX-License-Identifier: GPL-3.0-or-later
// The facts and categories of questions: the carrying and borrowing edges, within 10 and
// within 20, the table, the categories of two-digit and three-operand questions; every
// question the drill generates classified alike from its operands and from its text; facts
// posed as questions and kept as ids come back as themselves.
#include "mastery/facts.h"

#include <gtest/gtest.h>

#include <set>

#include "common/random.h"

namespace mastery {
namespace {

using drill::DrillKind;
using drill::RangeRule;

// One row of the table: the text given to ClassifyExpression, the category expected, and whether a
// Fact is expected alongside it.
struct ClassCase {
  const char* text;
  Category category;
  bool fact;
};

// The trailing "=" is optional and spaces are allowed, but text with a result after "=" is Other;
// three operands get the chain categories without a fact, and four operands are Other.
TEST(ClassifyExpression, EdgesOfTheCategories) {
  const ClassCase cases[] = {
      {"0+0=", Category::AdditionWithin10, true},
      {"9+1=", Category::AdditionWithin10, true},  // ten is still within 10
      {"5+5", Category::AdditionWithin10, true},
      {"9+2=", Category::AdditionWithin20Carry, true},  // the first sum past ten
      {"6+5=", Category::AdditionWithin20Carry, true},
      {"15+5=", Category::AdditionWithin20Carry, true},  // units 5 + 5 carry
      {"12+5=", Category::AdditionWithin20, true},       // 十几加几 without carrying
      {"10+1=", Category::AdditionWithin20, true},
      {"10+10=", Category::AdditionWithin20, true},  // 20, no carrying
      {"11+9=", Category::AdditionWithin20Carry, true},
      {"19+2=", Category::AdditionTwoDigitCarry, false},  // past 20
      {"20+1=", Category::AdditionTwoDigit, false},
      {"25+37=", Category::AdditionTwoDigitCarry, false},
      {"25+34=", Category::AdditionTwoDigit, false},
      {"99+1=", Category::AdditionTwoDigitCarry, false},  // 100 is still within 100
      {"99+2=", Category::Other, false},
      {"10-3=", Category::SubtractionWithin10, true},  // minuend ten is within 10
      {"0-0=", Category::SubtractionWithin10, true},
      {"11-1=", Category::SubtractionWithin20, true},
      {"13-5=", Category::SubtractionWithin20Borrow, true},
      {"11-2=", Category::SubtractionWithin20Borrow, true},
      {"20-3=", Category::SubtractionWithin20Borrow, true},  // 0 less than 3: borrow
      {"20-10=", Category::SubtractionWithin20, true},
      {"15-12=", Category::SubtractionWithin20, true},
      {"20-20=", Category::SubtractionWithin20, true},
      {"21-3=", Category::SubtractionTwoDigitBorrow, false},
      {"52-27=", Category::SubtractionTwoDigitBorrow, false},
      {"58-23=", Category::SubtractionTwoDigit, false},
      {"3-5=", Category::Other, false},  // below zero
      {"1×1=", Category::TimesTable, true},
      {"9×9=", Category::TimesTable, true},
      {"0×5=", Category::Other, false},
      {"10×2=", Category::Other, false},
      {"3+4+5=", Category::ChainedAddition, false},
      {"9-3-2=", Category::ChainedSubtraction, false},
      {"5+3-2=", Category::Mixed, false},
      {"5-3+2=", Category::Mixed, false},
      {"2×3+1=", Category::Other, false},
      {"1+2+3+4=", Category::Other, false},
      {" 7 + 8 = ", Category::AdditionWithin20Carry, true},
      {"7+8=15", Category::Other, false},
      {"7+", Category::Other, false},
      {"", Category::Other, false},
      {"1 2 3 4 5 6 7 8 9=100", Category::Other, false},  // an operator-fill puzzle
      {"9999999+1=", Category::Other, false},
  };
  // Each text is classified once and checked for both its category and whether a fact came with
  // it.
  for (const ClassCase& c : cases) {
    const Skill s = ClassifyExpression(c.text);
    EXPECT_EQ(s.category, c.category) << c.text;
    EXPECT_EQ(s.fact.has_value(), c.fact) << c.text;
    // When a fact comes back, CategoryOf that fact must agree with the category read from the
    // text, so the two ways of classifying cannot drift apart.
    if (s.fact) {
      EXPECT_EQ(CategoryOf(*s.fact), s.category) << c.text;
    }
  }
}

// Operands are kept in the order written: 5+8 and 8+5 are distinct facts, and "3×7" yields its
// fact without an "=".
TEST(ClassifyExpression, KeepsTheOperandsOfAFact) {
  EXPECT_EQ(ClassifyExpression("13-5=").fact, (Fact{Operator::Minus, 13, 5}));
  EXPECT_EQ(ClassifyExpression("5+8=").fact, (Fact{Operator::Plus, 5, 8}));
  EXPECT_EQ(ClassifyExpression("8+5=").fact, (Fact{Operator::Plus, 8, 5}));  // a fact of its own
  EXPECT_EQ(ClassifyExpression("3×7").fact, (Fact{Operator::Times, 3, 7}));
}

// Every drawn type's questions, as the drill generates them: classified from the operands the
// same as from the text shown, and in the categories the type's rule promises.
TEST(Classify, EveryGeneratedQuestionFallsInTheCategoriesOfItsType) {
  // The categories that count as carrying or borrowing, at both the within-20 and the two-digit
  // level.
  const std::set<Category> carrying = {Category::AdditionWithin20Carry, Category::AdditionTwoDigitCarry,
                                       Category::SubtractionWithin20Borrow, Category::SubtractionTwoDigitBorrow};
  // The three-operand categories; a question falls in one of these exactly when its kind has three
  // operands.
  const std::set<Category> chains = {Category::ChainedAddition, Category::ChainedSubtraction, Category::Mixed};
  // The fixed seed 11 makes the 500 draws per type the same on every run.
  common::SeededRandom random(11);
  for (const drill::DrillType& type : drill::kDrillTypes) {
    if (!drill::IsDrawnKind(type.kind)) continue;
    for (int i = 0; i < 500; ++i) {
      const drill::Question q = drill::DrawQuestion(type.kind, drill::TypeLimits(type), random);
      const Skill s = Classify(q);
      // Classify on the question must equal ClassifyExpression on its shown text plus "=", so the
      // operand path and the text path agree.
      EXPECT_EQ(s, ClassifyExpression(q.Expression() + "=")) << type.id << " " << q.Expression();
      EXPECT_NE(s.category, Category::Other) << type.id << " " << q.Expression();
      const bool threeOperands = type.kind == DrillKind::ChainedAddition ||
                                 type.kind == DrillKind::ChainedSubtraction || type.kind == DrillKind::Mixed;
      EXPECT_EQ(chains.count(s.category) == 1, threeOperands) << type.id << " " << q.Expression();
      // A two-operand type with range 20 must always give a fact.
      if (type.range == 20 && !threeOperands) {
        EXPECT_TRUE(s.fact) << type.id << " " << q.Expression();
      }
      // Only kinds whose row sets carryByRule have their Carry or NoCarry rule checked against the
      // category.
      const bool byRule = drill::KindRow(type.kind).carryByRule;
      // A sum of ten (2 + 8) and a difference from ten (10 − 8) carry for the drill but are
      // facts within 10, as the first grade learns them before carrying.
      const bool ten = s.fact && ((s.fact->op == Operator::Plus && FactValue(*s.fact) == kSmallRange) ||
                                  (s.fact->op == Operator::Minus && s.fact->a == kSmallRange));
      const bool carries = carrying.count(s.category) == 1;
      // A Carry type must land in a carrying category or be one of those ten cases; a NoCarry type
      // may never carry.
      if (byRule && type.rule == RangeRule::Carry) {
        EXPECT_TRUE(carries || ten) << type.id << " " << q.Expression();
      }
      if (byRule && type.rule == RangeRule::NoCarry) {
        EXPECT_FALSE(carries) << type.id << " " << q.Expression();
      }
    }
  }
}

// Each fact must round-trip through QuestionOf, Classify, ComputeResult and SkillId, and must own
// its own slot.
TEST(Facts, EveryFactPosedAndKeptComesBackAsItself) {
  std::set<int> slots;
  for (const Fact& f : AllFacts()) {
    ASSERT_TRUE(IsFact(f));
    const drill::Question q = QuestionOf(f);
    EXPECT_EQ(Classify(q), SkillOf(f)) << FactText(f);
    EXPECT_EQ(drill::ComputeResult(q), FactValue(f)) << FactText(f);
    EXPECT_EQ(q.answer, FactValue(f));
    EXPECT_EQ(SkillOfId(SkillId(SkillOf(f))), SkillOf(f)) << FactText(f);
    const int slot = FactSlot(f);
    EXPECT_TRUE(slot >= 0 && slot < kFactSlots) << FactText(f);
    // insert(...).second is false when the slot was already taken, which catches two facts sharing
    // a slot.
    EXPECT_TRUE(slots.insert(slot).second) << FactText(f);
  }
}

// Each operation's facts must be ordered by category; Practice::Unseen's cut at the first new
// category depends on this grouping.
TEST(Facts, TheOperationsHoldTheirWholeRange) {
  // Sums and minuends from 0 to 20: 21 · 22 / 2 pairs each; the table 9 · 9.
  EXPECT_EQ(FactsOf(Operator::Plus).size(), 231u);
  EXPECT_EQ(FactsOf(Operator::Minus).size(), 231u);
  EXPECT_EQ(FactsOf(Operator::Times).size(), 81u);
  EXPECT_EQ(AllFacts().size(), 231u + 231u + 81u);
  for (Operator op : kOperations) {
    const auto& facts = FactsOf(op);
    EXPECT_TRUE(std::is_sorted(facts.begin(), facts.end(),
                               [](const Fact& x, const Fact& y) { return CategoryOf(x) < CategoryOf(y); }));
    for (const Fact& f : facts) EXPECT_EQ(f.op, op);
  }
  // Rejected facts: 11+10 sums to 21, 21−1 has its minuend past 20, 0×3 falls outside a table that
  // starts at 1, and −1+3 has a negative operand.
  EXPECT_FALSE(IsFact({Operator::Plus, 11, 10}));
  EXPECT_FALSE(IsFact({Operator::Minus, 21, 1}));
  EXPECT_FALSE(IsFact({Operator::Times, 0, 3}));
  EXPECT_FALSE(IsFact({Operator::Plus, -1, 3}));
}

// Each category row's id maps back to a Skill with no fact, and CategoryRowOf returns that very
// row, compared by address.
TEST(Facts, CategoryIdsAreKeptAndOthersRefused) {
  for (const CategoryRow& row : kCategories) {
    EXPECT_EQ(SkillOfId(row.id), (Skill{row.category, std::nullopt})) << row.id;
    EXPECT_EQ(&CategoryRowOf(row.category), &row);
  }
  // Text that is not an id is refused: an empty string, an expression with "=" or spaces, a
  // two-digit fact, a leading zero, a word, and "*" in place of "×".
  for (const char* id : {"", "7+8=", "7 + 8", "25+37", "07+8", "add", "3*4"}) {
    EXPECT_FALSE(SkillOfId(id)) << id;
  }
}

TEST(Facts, EasyFactsWeighLess) {
  const std::pair<Fact, bool> cases[] = {
      {{Operator::Plus, 7, 0}, true},    {{Operator::Plus, 0, 7}, true},    {{Operator::Plus, 1, 8}, true},
      {{Operator::Plus, 10, 6}, true},   {{Operator::Plus, 2, 2}, false},   {{Operator::Plus, 8, 5}, false},
      {{Operator::Plus, 12, 5}, false},  {{Operator::Minus, 9, 0}, true},   {{Operator::Minus, 9, 1}, true},
      {{Operator::Minus, 9, 9}, true},   {{Operator::Minus, 17, 10}, true}, {{Operator::Minus, 13, 5}, false},
      {{Operator::Minus, 10, 2}, false}, {{Operator::Times, 1, 7}, true},   {{Operator::Times, 7, 1}, true},
      {{Operator::Times, 2, 7}, false},  {{Operator::Times, 9, 9}, false},
  };
  // The cases mark as easy the facts with an operand of 0 or 1, 10 + n, n − n, 17 − 10 and ×1; 2+2
  // and 10−2 are not easy.
  for (const auto& [fact, easy] : cases) {
    EXPECT_EQ(IsEasyFact(fact), easy) << FactText(fact);
    // FactWeight must fall below kFactWeight for exactly the easy facts and no others.
    EXPECT_EQ(FactWeight(fact) < kFactWeight, easy) << FactText(fact);
  }
}

}  // namespace
}  // namespace mastery
