// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/sheets/forms.h"

#include <gtest/gtest.h>

#include <set>

#include "mathdrill/sheets/tests/key_check.h"

namespace sheets {
namespace {

using drill::CarryRule;
using drill::DrillKind;
using testing::KeyAnswers;

// Each case draws this many items. With 300 draws, a filter that allows both carry outcomes, or
// any of the three comparisons or eight remainders, is expected to show every outcome.
constexpr int kDraws = 300;

// The answers in the item's boxes, in order.
std::vector<std::string> BoxAnswers(const Item& item) {
  // Collects the texts of the box parts in order; these are what Filled writes into the question's
  // blanks one after another. An item with no boxes gives an empty vector, and Filled then writes
  // "?" into every blank, so the key check fails.
  std::vector<std::string> answers;
  for (const common::SheetPart& part : item.parts) {
    if (part.box) answers.push_back(part.text);
  }
  return answers;
}

// The item's text as printed: its parts with every box a blank (a comparison's box a circle).
std::string PrintedText(const Item& item) {
  // Box parts print as the circle in a comparison and as the blank otherwise; the test requires
  // this rebuilt text to equal item.text, so the parts and the text must never drift apart.
  std::string text;
  for (const common::SheetPart& part : item.parts) {
    text += !part.box ? part.text : item.form == Form::Comparison ? testing::kCircleText : testing::kBlankText;
  }
  return text;
}

// The numbers of the question, in the order they stand.
std::vector<long> Numbers(const std::string& text) {
  std::vector<long> numbers;
  // The inner loop advances i itself, so the outer loop has no increment. Any non-digit separates
  // numbers and a minus is never read as a sign: "58÷8=(  )" gives {58, 8}, and "12-5=7" gives
  // {12, 5, 7}.
  for (size_t i = 0; i < text.size();) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    long n = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) n = n * 10 + (text[i++] - '0');
    numbers.push_back(n);
  }
  return numbers;
}

// One section to draw from, paired with the largest number any of its questions or answers may
// hold.
struct Case {
  Section section;
  int largest;  // no number of a question or its answer exceeds it
};

// With four bounds and three carry rules, each pair adds the three missing/comparison forms
// (allowing bound plus kComparisonSpread) and the three single arithmetic kinds (allowing the
// bound). That is 72 cases, plus 6 vertical, 3 multiplication-table and 4 other arithmetic cases:
// 85 in all.
std::vector<Case> EveryDrawnForm() {
  std::vector<Case> cases;
  for (const int bound : {kBoundTen, kBoundTwenty, kBoundHundred, 50}) {
    for (const CarryRule carry : {CarryRule::Any, CarryRule::Every, CarryRule::None}) {
      for (const Form form : {Form::MissingAddend, Form::MissingMinuend, Form::Comparison}) {
        cases.push_back({{form, DrillKind::SingleAddition, bound, carry, 20}, bound + kComparisonSpread});
      }
      for (const DrillKind kind : {DrillKind::SingleAddition, DrillKind::SingleSubtraction, DrillKind::AddOrSubtract}) {
        cases.push_back({{Form::Arithmetic, kind, bound, carry, 20}, bound});
      }
    }
  }
  for (const CarryRule carry : {CarryRule::Any, CarryRule::Every, CarryRule::None}) {
    // The vertical forms are given kBoundTen, yet the allowed largest is 99, because their
    // operands and results are two-digit numbers whatever bound the section names.
    cases.push_back({{Form::VerticalAddition, DrillKind::SingleAddition, kBoundTen, carry, 20}, 99});
    cases.push_back({{Form::VerticalSubtraction, DrillKind::SingleAddition, kBoundTen, carry, 20}, 99});
  }
  for (const Form form : {Form::MissingFactor, Form::Division, Form::DivisionWithRemainder}) {
    cases.push_back({{form, DrillKind::SingleAddition, kBoundTen, CarryRule::Any, 20}, 89});
  }
  for (const DrillKind kind :
       {DrillKind::ChainedAddition, DrillKind::ChainedSubtraction, DrillKind::Mixed, DrillKind::Multiplication}) {
    // CarryRule::Every is set here, but the carry check runs only where TakesCarry says the
    // section takes one.
    cases.push_back({{Form::Arithmetic, kind, kBoundTen, CarryRule::Every, 20}, 81});
  }
  return cases;
}

// Whether the carrying (borrowing) of the item's one addition or subtraction is as filtered.
bool CarryAsFiltered(const Item& item, CarryRule carry) {
  // For missing addends and minuends, the box answers are filled in first so both operands stand
  // as numbers. For example, "7+(  )=15" with answer "8" becomes "7+8=15", n is {7, 8, 15}, and
  // 7+8 is 15, which is at least 10, so it carries. A subtraction borrows when the first ones
  // digit is smaller: 52-17 borrows because 2 < 7.
  if (carry == CarryRule::Any) return true;
  std::string question = item.text;
  const std::vector<std::string> answers = BoxAnswers(item);
  if (item.form == Form::MissingAddend || item.form == Form::MissingMinuend) {
    question = testing::Filled(item.text, answers);
  }
  const std::vector<long> n = Numbers(question);
  // With fewer than two numbers the carry cannot be judged, so false is returned and the caller's
  // expectation fails.
  if (n.size() < 2) return false;
  // Any '+' makes the question an addition; every other question is judged as a subtraction.
  const bool adds = question.find('+') != std::string::npos;
  const bool carries = adds ? n[0] % 10 + n[1] % 10 >= 10 : n[0] % 10 < n[1] % 10;
  return carries == (carry == CarryRule::Every);
}

TEST(SheetForms, EveryDrawnFormsKeyAnswersItsQuestionWithinItsBoundAndFilter) {
  for (const Case& c : EveryDrawnForm()) {
    SCOPED_TRACE(SectionName(c.section));
    // Each case gets a fresh generator seeded with 7, so its draws are repeatable and do not
    // depend on how many draws earlier cases made.
    common::SeededRandom random(7);
    for (int i = 0; i < kDraws; ++i) {
      const Item item = MakeItem(c.section, random, {});
      SCOPED_TRACE(item.text + " key " + item.answer);
      ASSERT_EQ(item.form, c.section.form);
      EXPECT_TRUE(KeyAnswers(item.text, BoxAnswers(item)));
      EXPECT_EQ(PrintedText(item), item.text);
      // The question is filled with its answers before its numbers are read, so the answers must
      // stay within the case's largest as well.
      for (const long n : Numbers(testing::Filled(item.text, BoxAnswers(item)))) EXPECT_LE(n, c.largest);
      if (TakesCarry(c.section)) {
        EXPECT_TRUE(CarryAsFiltered(item, c.section.carry));
      }
    }
  }
}

// The section names kBoundTwenty, yet both operands must be two-digit. The carries flag must
// follow the ones-digit rule and match the filter, and under Any both outcomes must show up within
// 300 draws.
TEST(SheetForms, VerticalFormsAreTwoDigitNumbersWithTheirResultAndCarry) {
  for (const Form form : {Form::VerticalAddition, Form::VerticalSubtraction}) {
    for (const CarryRule carry : {CarryRule::Any, CarryRule::Every, CarryRule::None}) {
      common::SeededRandom random(11);
      std::set<bool> carriesSeen;
      for (int i = 0; i < kDraws; ++i) {
        const Item item = MakeItem({form, DrillKind::SingleAddition, kBoundTwenty, carry, 20}, random, {});
        const VerticalForm& v = item.vertical;
        SCOPED_TRACE(item.text);
        EXPECT_GE(v.top, 10);
        EXPECT_LE(v.top, 99);
        EXPECT_GE(v.bottom, 10);
        EXPECT_LE(v.bottom, 99);
        EXPECT_EQ(v.result, form == Form::VerticalAddition ? v.top + v.bottom : v.top - v.bottom);
        EXPECT_GE(v.result, 0);
        EXPECT_LE(v.result, 99);
        EXPECT_EQ(v.carries,
                  form == Form::VerticalAddition ? v.top % 10 + v.bottom % 10 >= 10 : v.top % 10 < v.bottom % 10);
        if (carry != CarryRule::Any) {
          EXPECT_EQ(v.carries, carry == CarryRule::Every);
        }
        EXPECT_EQ(item.text, std::to_string(v.top) + v.op + std::to_string(v.bottom) + "=(  )");
        EXPECT_EQ(item.answer, std::to_string(v.result));
        carriesSeen.insert(v.carries);
      }
      // Under Any, both true and false must appear; under Every or None, only the one the filter
      // asks for.
      EXPECT_EQ(carriesSeen.size(), carry == CarryRule::Any ? 2u : 1u);
    }
  }
}

TEST(SheetForms, ComparisonsAndRemaindersComeInEveryOutcome) {
  common::SeededRandom random(3);
  std::set<std::string> relations;
  std::set<long> remainders;
  for (int i = 0; i < kDraws; ++i) {
    relations.insert(MakeItem({Form::Comparison, DrillKind::SingleAddition, kBoundTwenty}, random, {}).answer);
    // Only the form is given; the other section fields take their defaults.
    const Item division = MakeItem({Form::DivisionWithRemainder}, random, {});
    // The last number of the answer is the remainder. The expected set below has no 0, so an exact
    // division must never be drawn for this form.
    remainders.insert(Numbers(division.answer).back());
  }
  EXPECT_EQ(relations, (std::set<std::string>{"<", "=", ">"}));
  EXPECT_EQ(remainders, (std::set<long>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// The arithmetic of a drill type's section is the drill's own: the same draws give the same
// question as the drill's generator within the type's limits.
TEST(SheetForms, ATypesSectionPosesTheDrillsQuestions) {
  int types = 0;
  for (const drill::DrillType& type : drill::kDrillTypes) {
    if (!drill::IsDrawnKind(type.kind)) continue;
    ++types;
    SCOPED_TRACE(type.id);
    // Both generators start from the same seed, so as long as MakeItem consumes draws exactly as
    // DrawQuestion does, each pair of questions matches; any extra or missing draw makes every
    // later pair differ.
    common::SeededRandom forSheet(type.levelOffset + 100), forDrill(type.levelOffset + 100);
    for (int i = 0; i < 50; ++i) {
      const Item item = MakeItem(SectionOfType(type, 20), forSheet, {});
      const drill::Question q = drill::DrawQuestion(type.kind, drill::TypeLimits(type), forDrill);
      EXPECT_EQ(item.text, q.Expression() + "=(  )");
      EXPECT_EQ(item.answer, std::to_string(q.answer));
    }
  }
  // Fourteen drill types are drawn kinds; a type added or dropped changes this count.
  EXPECT_EQ(types, 14);
}

TEST(SheetForms, BoundsAsTheLimitsTakeThemAndAsNamed) {
  const struct {
    int bound, range;
    const char* name;
  } cases[] = {{10, 10, "10以内"},
               {20, drill::kWithinTwenty, "20以内"},
               {100, drill::kWithinHundred, "100以内"},
               {50, 50, "50以内"},
               {3, 10, "10以内"},
               {500, drill::kWithinHundred, "100以内"}};
  for (const auto& c : cases) {
    // Bounds map onto the ranges the limits know: 3 widens to 10, 500 is capped at kWithinHundred,
    // and 50 stays 50. The name follows the range, not the bound asked for.
    EXPECT_EQ(LimitsRange(c.bound), c.range) << c.bound;
    EXPECT_EQ(BoundName(c.bound), c.name) << c.bound;
  }
  EXPECT_EQ(SectionName({Form::Arithmetic, DrillKind::SingleSubtraction, 100, CarryRule::Every}),
            "100以内单项减法(借位)");
  // Mixed arithmetic, vertical forms and division are named without a bound, even when one is set.
  EXPECT_EQ(SectionName({Form::Arithmetic, DrillKind::Mixed, 100, CarryRule::Every}), "混合加减法");
  EXPECT_EQ(SectionName({Form::VerticalAddition, DrillKind::Mixed, 10, CarryRule::None}), "竖式加法(无进位)");
  EXPECT_EQ(SectionName({Form::Division, DrillKind::Mixed, 10, CarryRule::None}), "表内除法");
}

TEST(SheetForms, EveryFormHasItsRowAndASavedNameOfItsOwn) {
  std::set<std::string> ids;
  for (const FormRow& row : kForms) {
    // Each row must be found again at its own address, both from its form and from its id.
    EXPECT_EQ(&FormRowOf(row.form), &row);
    EXPECT_EQ(FormOfId(row.id), &row);
    ids.insert(row.id);
  }
  // The set keeps only distinct ids, so an equal size shows no two rows share a saved name.
  EXPECT_EQ(ids.size(), std::size(kForms));
  EXPECT_EQ(FormOfId("no-such-form"), nullptr);
}

TEST(SheetForms, KindsNoRuleDrawsAndPuzzlesWithoutFilesGiveEmptyItems) {
  common::SeededRandom random(1);
  // These sections draw nothing: Notebook and OperatorFill as arithmetic kinds, and LifePuzzle and
  // operator fills without their source files, each give an item with empty text.
  EXPECT_TRUE(MakeItem({Form::Arithmetic, DrillKind::Notebook}, random, {}).text.empty());
  EXPECT_TRUE(MakeItem({Form::Arithmetic, DrillKind::OperatorFill}, random, {}).text.empty());
  EXPECT_TRUE(MakeItem({Form::LifePuzzle}, random, {}).text.empty());
}

TEST(SheetForms, OperatorFillItemsCarryTheirOperatorsInTheirBoxes) {
  Sources sources;
  sources.operatorFill = {"1", "0", "0", "9", "100", "5"};
  common::SeededRandom random(5);
  for (int i = 0; i < 20; ++i) {
    const Item item = MakeItem({Form::OperatorFill}, random, sources);
    SCOPED_TRACE(item.text + " key " + item.answer);
    const std::vector<std::string> ops = BoxAnswers(item);
    ASSERT_EQ(ops.size(), 4u);
    std::string statement;
    // Box parts hold the operator answers, so joining every part's text gives the whole filled
    // statement for Holds to check.
    for (const common::SheetPart& part : item.parts) statement += part.text;
    EXPECT_TRUE(testing::Holds(statement));
  }
}

}  // namespace
}  // namespace sheets
