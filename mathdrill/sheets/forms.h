// SPDX-License-Identifier: GPL-3.0-or-later
// The question forms of a practice sheet (练习卷) and their answers, as data: the drill kinds'
// arithmetic, the fill-in-the-blank forms, comparisons, vertical forms (竖式), division within
// the multiplication table and with a remainder, and the worksheet's operator-fill and life
// puzzles. Every drawn form takes its numbers from a drill kind's rule within the limits its
// row gives (mathdrill/kinds/arithmetic.h), so a sheet poses what the drills pose; the forms
// only choose which number is left blank and how the item is printed.
#pragma once

#include <string>
#include <vector>

#include "common/printed_sheet.h"
#include "common/random.h"
#include "mathdrill/kinds/arithmetic.h"
#include "mathdrill/operatorfill/operator_fill.h"
#include "mathdrill/worksheet/puzzle_files.h"

namespace sheets {

enum class Form {
  Arithmetic,             // a drawn drill kind's question: 7+8=(  )
  MissingAddend,          // 7+(  )=15
  MissingMinuend,         // (  )-6=8
  MissingFactor,          // 3×(  )=21
  Comparison,             // 8+5○12, filled with >, < or =
  VerticalAddition,       // 竖式: two-digit numbers added
  VerticalSubtraction,    // 竖式: a two-digit number taken from another
  Division,               // 56÷8=(  ), within the multiplication table
  DivisionWithRemainder,  // 58÷8=(  )……(  )
  OperatorFill,           // the worksheet's 巧填符号
  LifePuzzle,             // the worksheet's 生活趣题
  Given,                  // questions handed over with the sheet (Sources::given): 7+8=(  )
};

// One row per form: the name it keeps in saved designs (never changed once saved), its
// Chinese name, the drill kind whose rule draws its numbers (for Arithmetic, the section's
// own kind), and which of the section's options apply to it.
struct FormRow {
  Form form;
  const char* id;
  const char* name;
  drill::DrillKind kind;
  bool bounds;  // 10以内, 20以内, 100以内 or a custom bound
  bool carry;   // the carrying (borrowing) filter
};

inline constexpr FormRow kForms[] = {
    {Form::Arithmetic, "arithmetic", "口算", drill::DrillKind::SingleAddition, true, true},
    {Form::MissingAddend, "missing-addend", "填空: 求加数", drill::DrillKind::SingleAddition, true, true},
    {Form::MissingMinuend, "missing-minuend", "填空: 求被减数", drill::DrillKind::SingleSubtraction, true, true},
    {Form::MissingFactor, "missing-factor", "填空: 求因数", drill::DrillKind::Multiplication, false, false},
    {Form::Comparison, "comparison", "比大小", drill::DrillKind::AddOrSubtract, true, true},
    {Form::VerticalAddition, "vertical-addition", "竖式加法", drill::DrillKind::SingleAddition, false, true},
    {Form::VerticalSubtraction, "vertical-subtraction", "竖式减法", drill::DrillKind::SingleSubtraction, false, true},
    {Form::Division, "division", "表内除法", drill::DrillKind::Multiplication, false, false},
    {Form::DivisionWithRemainder, "division-remainder", "有余数的除法", drill::DrillKind::Multiplication, false, false},
    {Form::OperatorFill, "operator-fill", "巧填符号", drill::DrillKind::OperatorFill, false, false},
    {Form::LifePuzzle, "life-puzzle", "生活趣题", drill::DrillKind::OperatorFill, false, false},
    {Form::Given, "given", "指定的题", drill::DrillKind::SingleAddition, false, false},
};

const FormRow& FormRowOf(Form form);
// The form of a saved id; null for an id no form has.
const FormRow* FormOfId(const std::string& id);

// The bounds a teacher chooses from; a custom bound lies between them (kLeastCustomBound to
// kMostCustomBound). A bound is "within": 10以内 draws results up to 10.
inline constexpr int kBoundTen = 10;
inline constexpr int kBoundTwenty = 20;
inline constexpr int kBoundHundred = 100;
inline constexpr int kLeastCustomBound = 11;
inline constexpr int kMostCustomBound = 99;

// A comparison's number lies this far at most from the expression's value, so that the
// pupil has to work the value out, and is equal to it about once in five.
inline constexpr int kComparisonSpread = 2;

// A bound as the drill's limits take it (arithmetic.h: KindLimits): 20以内 and 100以内 are the
// drill's own ranges, 10以内 and a custom bound the bound itself. Out of range: the nearest.
int LimitsRange(int bound);
// "10以内", "20以内", "100以内", "50以内".
std::string BoundName(int bound);

// What a section of a sheet asks for. `kind` is the drawn drill kind of an Arithmetic
// section; `bound` and `carry` count only where the form (and, for Arithmetic, the kind: one
// with range options on worksheets) takes them.
struct Section {
  Form form = Form::Arithmetic;
  drill::DrillKind kind = drill::DrillKind::SingleAddition;
  int bound = kBoundTwenty;
  drill::CarryRule carry = drill::CarryRule::Any;
  int count = 20;
  bool operator==(const Section&) const = default;
};

// Whether the section's bound and carry filter apply to what it draws.
bool TakesBound(const Section& section);
bool TakesCarry(const Section& section);

// The section of one of the drill types the menus offer (a drawn kind's type): its kind, its
// range and the carry rule of its range rule, as the drill limits it.
Section SectionOfType(const drill::DrillType& type, int count);

// The section's name, as the sheet's heading and default title show it: "20以内单项加法",
// "竖式加法(进位)", "表内除法".
std::string SectionName(const Section& section);

// A vertical form (竖式): `top` over `op` and `bottom`, a rule, `result` under it; `carries`
// when the units carry (addition) or borrow (subtraction).
struct VerticalForm {
  int top = 0, bottom = 0;
  std::string op;
  int result = 0;
  bool carries = false;
  bool operator==(const VerticalForm&) const = default;
};

// One item of a sheet with its answer.
struct Item {
  Form form = Form::Arithmetic;
  // The question as one line, with its blanks: "7+(  )=15", "8+5○12". Two items of a sheet
  // are the same question when their texts are.
  std::string text;
  // The answer key: "8", ">", "7……2", the operators of a puzzle, a puzzle's solution.
  std::string answer;
  // As printed: texts and boxes, each box holding its answer.
  std::vector<common::SheetPart> parts;
  VerticalForm vertical;  // vertical forms only
  std::string solution;   // life puzzles: "解答:..." under the puzzle on the key
};

// A question handed over with a sheet, as the pupil saw it ("7+8=", "12+35") and its right
// answer ("15").
struct GivenQuestion {
  std::string question;
  std::string answer;
  bool operator==(const GivenQuestion&) const = default;
};

// The item of a given question: the question (with "=" where it has none) and a box.
Item GivenItem(const GivenQuestion& given);

// Where the forms not drawn by a drill rule come from: the operator-fill settings the
// worksheet uses, the open puzzle files (needed for life puzzles only), and the questions a
// Given section draws from (a sheet made of a pupil's wrong questions or a class's weakest).
struct Sources {
  operatorfill::OperatorFillSettings operatorFill;
  const worksheet::PuzzleFiles* puzzles = nullptr;
  std::vector<GivenQuestion> given;
};

// One item of the section's form. A life puzzle without puzzle files, an Arithmetic section
// of a kind no rule draws, and a Given section (whose items a version draws as a whole:
// design.h) give an empty item.
Item MakeItem(const Section& section, common::Random& random, const Sources& sources);

}  // namespace sheets
