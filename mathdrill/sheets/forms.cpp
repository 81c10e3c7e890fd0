// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/sheets/forms.h"

#include <algorithm>

#include "mathdrill/worksheet/composer.h"
#include "mathdrill/worksheet/sheet_printing.h"

namespace sheets {
namespace {

using common::SheetPart;
using drill::CarryRule;
using drill::DrillKind;

// The blank as it shows in an item's one-line text; the printed parts put a box holding the answer
// there instead.
constexpr const char* kBlank = "(  )";
constexpr const char* kCircle = "○";
constexpr const char* kEllipsis = "……";
constexpr const char* kDivide = "÷";
constexpr int kLeastTwoDigits = 10;

// A printed part is its text and whether it is a box: Text gives a plain run, Box a box that holds
// the answer and is filled in only on the key.
SheetPart Text(std::string text) { return {std::move(text), false}; }
SheetPart Box(int answer) { return {std::to_string(answer), true}; }

// The kind whose rule draws the section's numbers.
DrillKind DrawnKind(const Section& s) { return s.form == Form::Arithmetic ? s.kind : FormRowOf(s.form).kind; }

// The carry filter is passed on only where the section takes one, so a carry rule stored on a
// section whose form or kind ignores it draws as Any.
drill::Limits SectionLimits(const Section& s, int range) {
  return drill::KindLimits(drill::KindRow(DrawnKind(s)), range, TakesCarry(s) ? s.carry : CarryRule::Any);
}

// The range of the section's limits: its bound where it takes one, else its kind's own
// (a worksheet's range for the kinds without range options, the hundred for vertical forms).
int SectionRange(const Section& s) {
  if (TakesBound(s)) return LimitsRange(s.bound);
  // Vertical forms keep two two-digit numbers, so they always draw within the hundred whatever
  // bound the section holds.
  if (s.form == Form::VerticalAddition || s.form == Form::VerticalSubtraction) return drill::kWithinHundred;
  return drill::KindRow(DrawnKind(s)).sheet.range;
}

drill::Question Draw(const Section& s, common::Random& random) {
  // Every drawn form comes through here: the drawing kind, its limits at the section's range and
  // carry rule, and the shared random source.
  return drill::DrawQuestion(DrawnKind(s), SectionLimits(s, SectionRange(s)), random);
}

Item Arithmetic(const Section& s, common::Random& random) {
  const drill::Question q = Draw(s, random);
  // For a drawn 7+8 the item reads "7+8=(  )", the key holds "15" and the box the answer 15.
  const std::string expression = q.Expression() + "=";
  return {Form::Arithmetic, expression + kBlank, std::to_string(q.answer), {Text(expression), Box(q.answer)}, {}, {}};
}

// y + z = s posed as y + (  ) = s.
Item MissingAddend(const Section& s, common::Random& random) {
  // Drawn from the addition rule as operandB + operandC = answer, so operandC goes in the box:
  // 7+8=15 gives "7+(  )=15" with the key "8".
  const drill::Question q = Draw(s, random);
  const std::string head = q.textB + "+", tail = "=" + std::to_string(q.answer);
  return {s.form, head + kBlank + tail, q.textC, {Text(head), Box(q.operandC), Text(tail)}, {}, {}};
}

// x - y = d posed as (  ) - y = d.
Item MissingMinuend(const Section& s, common::Random& random) {
  // Drawn as operandA - operandB = answer with the minuend blanked: 14-6=8 gives "(  )-6=8" with
  // the key "14".
  const drill::Question q = Draw(s, random);
  const std::string tail = "-" + q.textB + "=" + std::to_string(q.answer);
  return {s.form, kBlank + tail, q.textA, {Box(q.operandA), Text(tail)}, {}, {}};
}

// y × z = p posed as y × (  ) = p.
Item MissingFactor(const Section& s, common::Random& random) {
  // Drawn from the multiplication rule as operandB × operandC = product: 3×7=21 gives "3×(  )=21"
  // with the key "7".
  const drill::Question q = Draw(s, random);
  const std::string head = q.textB + "×", tail = "=" + std::to_string(q.answer);
  return {s.form, head + kBlank + tail, q.textC, {Text(head), Box(q.operandC), Text(tail)}, {}, {}};
}

// The sign that makes "left ○ right" true: Relation(13, 12) is ">".
std::string Relation(int left, int right) { return left > right ? ">" : left < right ? "<" : "="; }

// An addition or subtraction compared with a number near its value.
Item Comparison(const Section& s, common::Random& random) {
  const drill::Question q = Draw(s, random);
  // The offset moves the shown number off the expression's value by the header's spread.
  const int offset = random.Whole(2 * kComparisonSpread + 1) - kComparisonSpread - 1;
  // Held at zero so no negative number is printed: an answer of 1 with an offset of -2 shows 0,
  // and the relation is then ">".
  const int number = std::max(0, q.answer + offset);
  const std::string expression = q.Expression(), relation = Relation(q.answer, number);
  // The relation sign is both the key and the one box, set between the expression and the number.
  return {s.form,   expression + kCircle + std::to_string(number),
          relation, {Text(expression), {relation, true}, Text(std::to_string(number))},
          {},       {}};
}

// Two two-digit numbers, drawn by the addition or subtraction rule within a hundred with the
// section's carry filter.
Item Vertical(const Section& s, common::Random& random) {
  // Redraws until both numbers have two digits: operandB and operandC for addition (b + c),
  // operandA and operandB for subtraction (a - b); 35+7 is drawn again because 7 is below 10.
  drill::Question q;
  do {
    q = Draw(s, random);
  } while (q.operandB < kLeastTwoDigits ||
           (s.form == Form::VerticalAddition ? q.operandC : q.operandA) < kLeastTwoDigits);
  const bool addition = s.form == Form::VerticalAddition;
  VerticalForm v;
  v.top = addition ? q.operandB : q.operandA;
  v.bottom = addition ? q.operandC : q.operandB;
  v.op = addition ? "+" : "-";
  v.result = q.answer;
  // A pair the no-carry filter turns away is one whose units carry or borrow: 38+25 carries, since
  // 8+5 passes ten.
  v.carries = addition ? !drill::AdditionPasses(CarryRule::None, v.top, v.bottom)
                       : !drill::SubtractionPasses(CarryRule::None, v.top, v.bottom);
  const std::string expression = std::to_string(v.top) + v.op + std::to_string(v.bottom) + "=";
  return {s.form, expression + kBlank, std::to_string(v.result), {Text(expression), Box(v.result)}, v, {}};
}

// A product of the multiplication table divided by one of its factors; with a remainder, a
// remainder below the divisor added to it (the divisor then at least 2).
Item Division(const Section& s, common::Random& random) {
  // With a remainder, a divisor of 1 is drawn again, because no remainder lies below 1.
  const bool remainder = s.form == Form::DivisionWithRemainder;
  drill::Question q;
  do {
    q = Draw(s, random);
  } while (remainder && q.operandB < 2);
  // The multiplication fact b × c turns into a division by its factor b: dividend b·c plus the
  // remainder, quotient c.
  const int divisor = q.operandB, quotient = q.operandC;
  const int rest = remainder ? random.Whole(divisor - 1) : 0;
  // For 8×7 with a remainder of 2 the head is "58÷8=", the item "58÷8=(  )……(  )" and the key
  // "7……2"; without a remainder, "56÷8=(  )" and "7".
  const std::string head = std::to_string(divisor * quotient + rest) + kDivide + std::to_string(divisor) + "=";
  if (!remainder) return {s.form, head + kBlank, std::to_string(quotient), {Text(head), Box(quotient)}, {}, {}};
  return {s.form,
          head + kBlank + kEllipsis + kBlank,
          std::to_string(quotient) + kEllipsis + std::to_string(rest),
          {Text(head), Box(quotient), Text(kEllipsis), Box(rest)},
          {},
          {}};
}

Item OperatorFill(common::Random& random, const Sources& sources) {
  // The worksheet builds and prints the item; the item number passed here is not kept, only the
  // printed parts, since the sheet numbers items itself.
  const worksheet::WorksheetItem made = worksheet::MakeOperatorFillItem(true, sources.operatorFill, random);
  const common::SheetItem printed =
      worksheet::PrintedItem(worksheet::SheetType::Source::OperatorFill, 1, made, std::string());
  return {Form::OperatorFill, made.question, made.answer, printed.parts, {}, {}};
}

Item LifePuzzle(common::Random& random, const Sources& sources) {
  // Without puzzle files the item is empty apart from its form, so it has no text, answer or
  // parts.
  if (!sources.puzzles) return {Form::LifePuzzle, {}, {}, {}, {}, {}};
  const worksheet::WorksheetItem made = worksheet::MakeLifePuzzleItem(*sources.puzzles, random);
  // The solution is both the item's answer and its solution, shown under the puzzle on the key;
  // the printed puzzle is only its text, with no box.
  const std::string solution = "解答:" + sources.puzzles->Answer(made.puzzleRecord);
  return {Form::LifePuzzle, made.question, solution, {Text(made.question)}, {}, solution};
}

// How the carry filter reads for the kind that draws a section.
std::string CarryName(const Section& s) {
  // No suffix where the carry filter does not apply or lets every question through.
  if (!TakesCarry(s) || s.carry == CarryRule::Any) return {};
  const drill::Rule rule = drill::KindRow(DrawnKind(s)).rule;
  const bool every = s.carry == CarryRule::Every;
  // The wording follows the drawing kind's rule: carrying for addition, borrowing for subtraction,
  // and both for any other rule.
  if (rule == drill::Rule::Addition) return every ? "(进位)" : "(无进位)";
  if (rule == drill::Rule::Subtraction) return every ? "(借位)" : "(无借位)";
  return every ? "(进位或借位)" : "(无进位或借位)";
}

}  // namespace

Item GivenItem(const GivenQuestion& given) {
  std::string question = given.question;
  // A question that lacks a final "=", or is empty, gets one: "12+35" becomes "12+35=(  )", while
  // "7+8=" is kept as it is.
  if (question.empty() || question.back() != '=') question += "=";
  // The box holds the given answer text as it was handed over, with no conversion to a number.
  return {Form::Given, question + kBlank, given.answer, {Text(question), {given.answer, true}}, {}, {}};
}

const FormRow& FormRowOf(Form form) {
  // A linear search of kForms by form.
  for (const FormRow& row : kForms) {
    if (row.form == form) return row;
  }
  // Falls back to the first row, Arithmetic, for a form with no row.
  return kForms[0];  // every form has its row (forms_test checks it)
}

const FormRow* FormOfId(const std::string& id) {
  // Compares the id with each row's saved id; an unknown id gives null rather than a fallback row.
  for (const FormRow& row : kForms) {
    if (id == row.id) return &row;
  }
  return nullptr;
}

int LimitsRange(int bound) {
  // Examples: 5 gives 10, 20 gives the drill's twenty range, 150 the drill's hundred range, and 50
  // and 15 stay as they are.
  if (bound <= kBoundTen) return kBoundTen;
  if (bound == kBoundTwenty) return drill::kWithinTwenty;
  if (bound >= kBoundHundred) return drill::kWithinHundred;
  return std::clamp(bound, kLeastCustomBound, kMostCustomBound);
}

std::string BoundName(int bound) {
  // Twenty and any bound of a hundred or more are named by the bound, capped at 100 (150 reads
  // "100以内"); every other bound is named by its limits range (3 reads "10以内", 50 "50以内").
  const int shown = bound == kBoundTwenty || bound >= kBoundHundred ? std::min(bound, kBoundHundred)
                                                                    : std::max(LimitsRange(bound), kBoundTen);
  return std::to_string(shown) + "以内";
}

bool TakesBound(const Section& s) {
  if (!FormRowOf(s.form).bounds) return false;
  // Beyond the form's row, an Arithmetic section also needs its kind to have range options on
  // worksheets, which is signalled by a within-twenty range.
  return s.form != Form::Arithmetic || drill::KindRow(s.kind).sheet.ranges.within20 != nullptr;
}

bool TakesCarry(const Section& s) {
  if (!FormRowOf(s.form).carry) return false;
  // Applies the same kind test as TakesBound, to the carry filter instead.
  return s.form != Form::Arithmetic || drill::KindRow(s.kind).sheet.ranges.within20 != nullptr;
}

Section SectionOfType(const drill::DrillType& type, int count) {
  Section s;
  s.form = Form::Arithmetic;
  s.kind = type.kind;
  // A type's range of 100 becomes the hundred bound; every other range becomes twenty.
  s.bound = type.range == 100 ? kBoundHundred : kBoundTwenty;
  s.carry = drill::TypeLimits(type).carry;
  s.count = count;
  return s;
}

std::string SectionName(const Section& s) {
  std::string name = s.form == Form::Arithmetic ? drill::KindName(s.kind) : FormRowOf(s.form).name;
  // Only a section that takes a bound has it in front of its name, and the carry suffix follows:
  // "20以内" + name + "(进位)".
  if (TakesBound(s)) name = BoundName(s.bound) + name;
  return name + CarryName(s);
}

Item MakeItem(const Section& s, common::Random& random, const Sources& sources) {
  // Checked before the switch, so an Arithmetic section of a kind no rule draws gives an empty
  // item instead of reaching the draw.
  if (s.form == Form::Arithmetic && !drill::IsDrawnKind(s.kind)) return {};  // no rule draws it
  switch (s.form) {
    case Form::Arithmetic: return Arithmetic(s, random);
    case Form::MissingAddend: return MissingAddend(s, random);
    case Form::MissingMinuend: return MissingMinuend(s, random);
    case Form::MissingFactor: return MissingFactor(s, random);
    case Form::Comparison: return Comparison(s, random);
    case Form::VerticalAddition:
    case Form::VerticalSubtraction: return Vertical(s, random);
    case Form::Division:
    case Form::DivisionWithRemainder: return Division(s, random);
    case Form::OperatorFill: return OperatorFill(random, sources);
    case Form::LifePuzzle: return LifePuzzle(random, sources);
    // Given sections are drawn as a whole from the sources, never one item at a time here.
    case Form::Given: return {};
  }
  return {};
}

}  // namespace sheets
