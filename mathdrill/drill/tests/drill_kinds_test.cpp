// The drill kinds and types: their tables as the main window, the worksheet and the history
// use them, and the question generator — every rule held over many real random questions,
// and exact questions from scripted draws.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string_view>

#include "common/random.h"
#include "common/testing/scripted_random.h"
#include "mathdrill/drill/question.h"
#include "mathdrill/worksheet/composer.h"
#include "mathdrill/worksheet/worksheet_settings.h"

namespace drill {
namespace {

using common::testing::ScriptedRandom;

// Only operands of 1 and up are tested, so the remainder is the last decimal digit.
int UnitsDigit(int n) { return n % 10; }

// The state's limits come from SetRange20 or SetRange100, and the bound assertions below read them
// back as maxA, maxB and maxC.
DrillState Drill(DrillKind kind, bool range100 = false, RangeRule rule = RangeRule::None) {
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

// Each flag says whether that text slot is filled; single addition, for one, leaves textA empty
// and writes its sum in textB and textC.
void ExpectShape(const Question& q, bool a, const char* op1, bool b, const char* op2, bool c) {
  EXPECT_EQ(!q.textA.empty(), a);
  EXPECT_EQ(q.op1, op1);
  EXPECT_EQ(!q.textB.empty(), b);
  EXPECT_EQ(q.op2, op2);
  EXPECT_EQ(!q.textC.empty(), c);
}

// Each case draws 20000 questions from a clock-seeded source, so every rule below is checked
// against many real draws rather than scripted ones.
TEST(GenerateQuestion, EveryRuleHoldsOverManyRandomQuestions) {
  const RuleCase cases[] = {
      {"20以内单项加法", Drill(DrillKind::SingleAddition),
       [](const Question& q) {
         // The two addends of a 20-range single addition are single digits, so no sum passes 18.
         ExpectShape(q, false, "", true, "+", true);
         EXPECT_LE(q.operandB, 9);
         EXPECT_LE(q.operandC, 9);
       }},
      {"100以内无进位加法", Drill(DrillKind::SingleAddition, true, RangeRule::NoCarry),
       [](const Question& q) {
         // No carry: the units digits add up to at most 9, as 3+5 in 23+45.
         EXPECT_LE(UnitsDigit(q.operandB) + UnitsDigit(q.operandC), 9);
         EXPECT_LT(q.answer, 100);
       }},
      {"100以内进位加法", Drill(DrillKind::SingleAddition, true, RangeRule::Carry),
       [](const Question& q) {
         // A carry: the units digits reach 10, as 5+7 in 45+37.
         EXPECT_GE(UnitsDigit(q.operandB) + UnitsDigit(q.operandC), 10);
         EXPECT_LT(q.answer, 100);
       }},
      {"100以内单项加法", Drill(DrillKind::SingleAddition, true, RangeRule::Plain), [](const Question& q) { EXPECT_LT(q.answer, 100); }},
      {"20以内三项连加", Drill(DrillKind::ChainedAddition),
       [](const Question& q) {
         ExpectShape(q, true, "+", true, "+", true);
         EXPECT_LE(q.answer, 20);
       }},
      {"20以内单项减法", Drill(DrillKind::SingleSubtraction),
       [](const Question& q) {
         // A single subtraction fills the first two slots only, and its minuend stays in 1..19 and
         // its subtrahend in 1..9.
         ExpectShape(q, true, "-", true, "", false);
         EXPECT_LE(q.operandA, 19);
         EXPECT_LE(q.operandB, 9);
         EXPECT_GE(q.operandA, q.operandB);
       }},
      {"100以内借位减法", Drill(DrillKind::SingleSubtraction, true, RangeRule::Carry),
       [](const Question& q) {
         // A borrow: the minuend's units digit is below the subtrahend's, as 2 against 7 in 52-17.
         EXPECT_LT(UnitsDigit(q.operandA), UnitsDigit(q.operandB));
         EXPECT_GE(q.operandA, q.operandB);
       }},
      {"100以内无借位减法", Drill(DrillKind::SingleSubtraction, true, RangeRule::NoCarry),
       [](const Question& q) {
         EXPECT_GE(UnitsDigit(q.operandA), UnitsDigit(q.operandB));
         EXPECT_GE(q.operandA, q.operandB);
       }},
      {"20以内三项连减", Drill(DrillKind::ChainedSubtraction),
       [](const Question& q) {
         ExpectShape(q, true, "-", true, "-", true);
         // The first step of a chained subtraction may not go below 0, whatever the second step
         // does.
         EXPECT_GE(q.operandA - q.operandB, 0);
       }},
      {"20以内单项加减", Drill(DrillKind::AddOrSubtract),
       [](const Question& q) {
         // Passing the question's own op1 checks only the slots and that op2 is empty; the
         // branches below judge each operator.
         ExpectShape(q, true, q.op1.c_str(), true, "", false);
         if (q.op1 == "+") {
           EXPECT_LT(q.answer, 20);
         } else {
           EXPECT_GE(q.operandA, q.operandB);
         }
       }},
      {"100以内单项加减", Drill(DrillKind::AddOrSubtract, true, RangeRule::Carry),
       [](const Question& q) {
         if (q.op1 == "+") {
           EXPECT_LT(q.answer, 100);
         } else {
           EXPECT_GE(q.operandA, q.operandB);
         }
       }},
      {"20以内混合加减", Drill(DrillKind::Mixed),
       [](const Question& q) {
         // t is the value after the first operator, which must itself stay in 0..19 before the
         // second is applied.
         const int t = q.op1 == "+" ? q.operandA + q.operandB : q.operandA - q.operandB;
         EXPECT_GE(t, 0);
         EXPECT_LT(t, 20);
         EXPECT_LT(q.answer, 20);
       }},
      {"乘法口诀", Drill(DrillKind::Multiplication),
       [](const Question& q) {
         ExpectShape(q, false, "", true, "×", true);
         // A multiplication uses B and C only, and its answer is their product.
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
      // Every operand is at least 1 and within the state's own maximum, and every answer lies in
      // 0..99.
      ASSERT_GE(q.operandA, 1);
      ASSERT_LE(q.operandA, c.state.maxA);
      ASSERT_GE(q.operandB, 1);
      ASSERT_LE(q.operandB, c.state.maxB);
      ASSERT_GE(q.operandC, 1);
      ASSERT_LE(q.operandC, c.state.maxC);
      ASSERT_GE(q.answer, 0);
      ASSERT_LE(q.answer, 99);
      // The kept answer must equal what ComputeResult gives from the shown operators, since
      // RightAnswer judges drawn questions that way.
      ASSERT_EQ(ComputeResult(q.op1, q.op2, q.operandA, q.operandB, q.operandC), q.answer);
      c.check(q);
      // The return ends the whole test at the first failing case instead of reporting the same
      // fault thousands of times.
      if (HasFailure()) return;
      // The two operators are joined, so "+-" and "-+" count as different combinations.
      operators.insert(q.op1 + q.op2);
      answers.insert(q.answer);
    }
    // The kinds with a drawn operator pose every combination; subtraction may give 0.
    if (c.state.drillKind == DrillKind::AddOrSubtract) {
      // Single 加减 draws one operator, so it shows "+" and "-".
      EXPECT_EQ(operators.size(), 2u);
    }
    if (c.state.drillKind == DrillKind::Mixed) {
      // Mixed draws two operators: "++", "+-", "-+" and "--".
      EXPECT_EQ(operators.size(), 4u);
    }
    // A borrow needs different units digits, so the minuend can never equal the subtrahend and 0
    // cannot appear; every other subtraction must give 0 somewhere.
    if ((c.state.drillKind == DrillKind::SingleSubtraction || c.state.drillKind == DrillKind::ChainedSubtraction) &&
        c.state.rangeRule != RangeRule::Carry) {
      EXPECT_TRUE(answers.count(0));
    }
  }
}

TEST(GenerateQuestion, BoundsOfTheTwentyRangeAreReachedButNotPassed) {
  common::ClockRandom random;
  struct Case {
    DrillState state;
    int largest;
  } cases[] = {{Drill(DrillKind::ChainedAddition), 20}, {Drill(DrillKind::AddOrSubtract), 19}, {Drill(DrillKind::Mixed), 19}, {Drill(DrillKind::SingleAddition), 18}};
  // The largest answers follow from the checks above: a chained addition reaches 20, the kinds
  // held below 20 reach 19, and 9+9 gives 18.
  for (const Case& c : cases) {
    SCOPED_TRACE(KindName(c.state.drillKind));
    int largest = 0;
    for (int i = 0; i < 20000; ++i) largest = std::max(largest, GenerateQuestion(c.state, random).answer);
    EXPECT_EQ(largest, c.largest);
  }
}

TEST(GenerateQuestion, MultiplicationCoversTheWholeTable) {
  common::ClockRandom random;
  std::set<std::pair<int, int>> seen;
  for (int i = 0; i < 20000; ++i) {
    const Question q = GenerateQuestion(Drill(DrillKind::Multiplication), random);
    seen.insert({q.operandB, q.operandC});
  }
  // B and C each run over 1..9, which gives 9×9 = 81 pairs.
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
  const Case cases[] = {
      {"7+8", Drill(DrillKind::SingleAddition), {W(3, 19), W(7, 9), W(8, 9)}, "7+8=", 15},
      {"进位: 45+32 and 65+45 drawn again, 45+37 taken", Drill(DrillKind::SingleAddition, true, RangeRule::Carry),
       {W(1, 99), W(45, 99), W(32, 99), W(1, 99), W(65, 99), W(45, 99), W(1, 99), W(45, 99), W(37, 99)}, "45+37=", 82},
      {"无进位: 28+45 and 60+50 drawn again, 23+45 taken", Drill(DrillKind::SingleAddition, true, RangeRule::NoCarry),
       {W(1, 99), W(28, 99), W(45, 99), W(1, 99), W(60, 99), W(50, 99), W(1, 99), W(23, 99), W(45, 99)}, "23+45=", 68},
      {"单项加法 within 100: 65+45 drawn again", Drill(DrillKind::SingleAddition, true, RangeRule::Plain),
       {W(1, 99), W(65, 99), W(45, 99), W(1, 99), W(65, 99), W(34, 99)}, "65+34=", 99},
      {"借位: 57-12 and 17-52 drawn again, 52-17 taken", Drill(DrillKind::SingleSubtraction, true, RangeRule::Carry),
       {W(57, 99), W(12, 99), W(1, 99), W(17, 99), W(52, 99), W(1, 99), W(52, 99), W(17, 99), W(1, 99)}, "52-17=", 35},
      {"无借位: 52-17 drawn again, 57-12 taken", Drill(DrillKind::SingleSubtraction, true, RangeRule::NoCarry),
       {W(52, 99), W(17, 99), W(1, 99), W(57, 99), W(12, 99), W(1, 99)}, "57-12=", 45},
      {"6-6 gives 0", Drill(DrillKind::SingleSubtraction), {W(6, 19), W(6, 9), W(4, 9)}, "6-6=", 0},
      {"11+5+4 reaches 20", Drill(DrillKind::ChainedAddition), {W(11, 19), W(5, 9), W(4, 9)}, "11+5+4=", 20},
      {"连减 past 0 drawn again", Drill(DrillKind::ChainedSubtraction),
       {W(9, 19), W(5, 9), W(5, 9), W(9, 19), W(5, 9), W(4, 9)}, "9-5-4=", 0},
      {"单项加减: 12+8 drawn again, 12-8 taken", Drill(DrillKind::AddOrSubtract), {W(12, 19), W(8, 9), W(1, 9), 0.9, W(12, 19), W(8, 9), W(1, 9), 0.5},
       "12-8=", 4},
      {"单项加减 within 100 adds up to 99", Drill(DrillKind::AddOrSubtract, true, RangeRule::Carry), {W(60, 99), W(39, 99), W(1, 99), 0.7},
       "60+39=", 99},
      // The first operator is tested before the second is drawn.
      {"混合: 3-9 fails at once", Drill(DrillKind::Mixed),
       {W(3, 19), W(9, 9), W(5, 9), 0.2, W(15, 19), W(3, 9), W(5, 9), 0.7, 0.7, W(15, 19), W(3, 9), W(5, 9), 0.2, 0.9},
       "15-3+5=", 17},
      {"7×8 without its first operand", Drill(DrillKind::Multiplication), {W(13, 19), W(7, 9), W(8, 9)}, "7×8=", 56},
  };
  // Each case scripts the exact draws, including those of rejected questions, so the accepted
  // question is known in advance.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedRandom random;
    for (double d : c.draws) random.Add(d);
    DrillState s = c.state;
    ApplyQuestion(s, GenerateQuestion(s, random));
    EXPECT_EQ(s.QuestionText(), c.text);
    EXPECT_EQ(s.answerText, std::to_string(c.answer));
    // No draw may be left over: a generator that drew fewer or skipped a rejection would end with
    // draws remaining.
    EXPECT_EQ(random.Remaining(), 0u);
  }
}

TEST(GenerateQuestion, OperatorFillKindsOnlyDrawTheOperands) {
  for (DrillKind kind : {DrillKind::OperatorFill, DrillKind::CustomOperatorFill}) {
    // Three draws, one for each operand, and nothing for operators.
    ScriptedRandom random{0.1, 0.2, 0.3};
    const Question q = GenerateQuestion(Drill(kind), random);
    EXPECT_EQ(random.Remaining(), 0u);
    EXPECT_EQ(q.op1 + q.op2, "");
  }
}

// The strings are the rule column of the menu table; a type without a rule has an empty one.
std::string RuleText(RangeRule rule) {
  switch (rule) {
    case RangeRule::Plain: return "101";
    case RangeRule::Carry: return "100";
    case RangeRule::NoCarry: return "100w";
    case RangeRule::None: break;
  }
  return "";
}

// The drill types of the menu bar: item, title, kind, range, rule and the group-A button
// pressed when chosen.
TEST(DrillTypes, MenuTypesAsTheWindowOffersThem) {
  struct Case {
    const char* item;
    const char* title;
    const char* kind;
    int range;
    const char* rule;
    const char* button;
  } cases[] = {
      {"jfdj", "20以内单项加法", "单项加法", 20, "", "dj"},
      {"jflj", "20以内三项连加", "连加", 20, "", "lj"},
      {"bjjfdj", "100以内无进位单项加法", "单项加法", 100, "100w", "dj"},
      {"bjfdj", "100以内进位单项加法", "单项加法", 100, "100", "dj"},
      {"bjjdjf", "100以内单项加法", "单项加法", 100, "101", "dj"},
      {"jjdj", "20以内单项减法", "单项减法", 20, "", "djj"},
      {"jjlj", "20以内三项连减", "连减", 20, "", "ljj"},
      {"btjjdj", "100以内无借位单项减法", "单项减法", 100, "100w", "djj"},
      {"bjjdj", "100以内借位单项减法", "单项减法", 100, "100", "djj"},
      {"bjjdjjf", "100以内单项减法", "单项减法", 100, "101", "djj"},
      {"jjffdx", "20以内单项加减", "单项加减", 20, "", "jj"},
      {"jjhhhj", "20以内混合加减", "混合加减法", 20, "", "fhjj"},
      {"bjjffdx", "100以内单项加减", "单项加减", 100, "100", "jj"},
      {"cfkj", "乘法口诀", "乘法", 20, "", "cf"},
  };
  // Only the drawn kinds are counted, so a new drawn type added without a row here makes the count
  // differ.
  int menuTypes = 0;
  for (const DrillType& t : kDrillTypes) menuTypes += IsDrawnKind(t.kind);
  EXPECT_EQ(menuTypes, static_cast<int>(std::size(cases)));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // The menu item finds its type, and each field of it is compared with the row.
    const DrillType* t = TypeOfItem(c.item);
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->title, c.title);
    EXPECT_STREQ(KindName(t->kind), c.kind);
    EXPECT_EQ(t->range, c.range);
    EXPECT_EQ(RuleText(t->rule), c.rule);
    // The button is that of the kind's row, so the same button serves all of a kind's ranges and
    // rules.
    EXPECT_STREQ(KindRow(t->kind).buttonKey, c.button);
  }
}

// Toolbar group A: key, tooltip, and the title a button gives; the types the buttons choose.
TEST(DrillTypes, ToolbarKindsInTheirOrder) {
  struct Case {
    const char* key;
    const char* kind;
    const char* tip;
    const char* title;
    const char* type;
  } cases[] = {
      {"dj", "单项加法", "20以内单项加法", "20以内单项加法", "jfdj"},
      {"djj", "单项减法", "20以内单项减法", "20以内单项减法", "jjdj"},
      {"lj", "连加", "20以内连加", "20以内连加", "jflj"},
      {"ljj", "连减", "20以内连减", "20以内连减", "jjlj"},
      {"jj", "单项加减", "20以内单项加减", "20以内单项加减", "jjffdx"},
      {"fhjj", "混合加减法", "20以内混合加减法", "20以内混合加减法", "jjhhhj"},
      {"cf", "乘法", "乘法口诀训练", "乘法口诀", "cfkj"},
  };
  // The rows are checked in the order of kDrillKinds, so the count must match before indexing
  // cases[i].
  ASSERT_EQ(ButtonKindCount(), static_cast<int>(std::size(cases)));
  int i = 0;
  // Rows without a button are skipped and i counts only those with one, so cases[i] and
  // ButtonIndex both follow the buttons' order.
  for (const DrillKindRow& k : kDrillKinds) {
    if (!k.buttonKey) continue;
    const Case& c = cases[i];
    SCOPED_TRACE(c.key);
    EXPECT_STREQ(k.buttonKey, c.key);
    EXPECT_STREQ(k.name, c.kind);
    EXPECT_STREQ(k.buttonTip, c.tip);
    EXPECT_STREQ(k.buttonTitle, c.title);
    // The button's type must be the very table entry the menu item gives, compared by address.
    EXPECT_EQ(&ButtonType(k.kind), TypeOfItem(c.type));
    EXPECT_EQ(ButtonIndex(k.kind), i);
    ++i;
  }
}

// The four operator-fill types of the menu and the custom one: title, kind, the settings they
// give and their level offset.
TEST(DrillTypes, OperatorFillTypes) {
  struct Case {
    const char* item;
    const char* menu;
    const char* title;
    const char* preset;   // sj|dx|hb|sjs, "-" where the type leaves one as it is
    int offset;
  } cases[] = {
      {"tjjjy", "tjjj", "巧填符号（序列数字允许组合）", "0|0|1|-", 1},
      {"tjjjb", "tjjj", "巧填符号（序列数字禁止组合）", "0|1|0|-", 2},
      {"tjjsb", "tjjsj", "巧填符号（随机数字禁止组合）", "1|-|0|9", 1},
      {"tjjsy", "tjjsj", "巧填符号（随机数字允许组合）", "1|-|1|9", 0},
  };
  // A null field is written "-", matching the preset column's mark for a setting the type leaves
  // as it is.
  auto text = [](const char* s) { return std::string(s ? s : "-"); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    const DrillType* t = TypeOfItem(c.item);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->kind, DrillKind::OperatorFill);
    EXPECT_STREQ(t->menu, c.menu);
    EXPECT_STREQ(t->title, c.title);
    const OperatorFillPreset& p = t->preset;
    EXPECT_EQ(text(p.sj) + "|" + text(p.dx) + "|" + text(p.hb) + "|" + text(p.sjs), c.preset);
    EXPECT_EQ(t->levelOffset, c.offset);
  }
  EXPECT_STREQ(KindName(DrillKind::OperatorFill), "巧填符号");
  EXPECT_STREQ(KindName(DrillKind::CustomOperatorFill), "自定义方式");
  EXPECT_EQ(CustomType().kind, DrillKind::CustomOperatorFill);
  EXPECT_STREQ(CustomType().title, "巧填符号(自定义方式）");
  EXPECT_EQ(CustomType().levelOffset, 0);
  // The custom type has no menu item, so TypeOfItem can never return it.
  EXPECT_EQ(CustomType().item, nullptr);
}

// The worksheet's question types made by drill kinds: name and place in the dialog.
TEST(DrillTypes, WorksheetTypesOfTheKinds) {
  // The dialog's options djop(0) to djop(8), and their places from the top.
  const std::pair<const char*, int> types[] = {
      {"单项加法", 0}, {"单项减法", 1}, {"多项连加", 3}, {"多项连减", 4}, {"单项加减", 2},
      {"混合加减", 5}, {"简单乘法", 6}, {"巧填符号", 8}, {"生活趣题", 7},
  };
  // The worksheet's types are listed with their place in the dialog; list order and position
  // differ, as 单项加减 comes fifth but stands third.
  const auto& sheetTypes = worksheet::SheetTypes();
  ASSERT_EQ(sheetTypes.size(), std::size(types));
  for (size_t i = 0; i < sheetTypes.size(); ++i) {
    EXPECT_EQ(sheetTypes[i].name, types[i].first) << i;
    EXPECT_EQ(sheetTypes[i].position, types[i].second) << i;
  }
  const std::pair<DrillKind, const char*> names[] = {
      {DrillKind::SingleAddition, "单项加法"}, {DrillKind::SingleSubtraction, "单项减法"},
      {DrillKind::ChainedAddition, "多项连加"}, {DrillKind::ChainedSubtraction, "多项连减"},
      {DrillKind::AddOrSubtract, "单项加减"},   {DrillKind::Mixed, "混合加减"},
      {DrillKind::Multiplication, "简单乘法"},  {DrillKind::OperatorFill, "巧填符号"},
  };
  for (const auto& [kind, name] : names) {
    // Each drawn kind names its worksheet type, and that name must find a type of the same kind.
    EXPECT_STREQ(KindRow(kind).sheetType, name) << name;
    const worksheet::SheetType* t = worksheet::FindSheetType(name);
    ASSERT_NE(t, nullptr) << name;
    EXPECT_EQ(t->kind, kind) << name;
  }
  // The custom operator-fill kind has no worksheet type, and "乘法" is no worksheet name, since the
  // worksheet calls it 简单乘法.
  EXPECT_EQ(KindRow(DrillKind::CustomOperatorFill).sheetType, nullptr);
  EXPECT_EQ(worksheet::FindSheetType("生活趣题")->source, worksheet::SheetType::Source::LifePuzzle);
  EXPECT_EQ(worksheet::FindSheetType("巧填符号")->source, worksheet::SheetType::Source::OperatorFill);
  EXPECT_EQ(worksheet::FindSheetType("乘法"), nullptr);
}

// What the history and the lookups rely on: one row per kind in the order of DrillKind,
// unique ids and items, a label for every type, a 20-range type for every button.
TEST(DrillTypes, RowsAreComplete) {
  int i = 0;
  // Each row's kind must equal its position, so a row out of order or missing breaks the count.
  for (const DrillKindRow& k : kDrillKinds) EXPECT_EQ(static_cast<int>(k.kind), i++) << k.name;
  std::set<std::string_view> ids, items;
  for (const DrillType& t : kDrillTypes) {
    SCOPED_TRACE(t.id);
    // insert reports false for a value already in the set, which catches a duplicate id.
    EXPECT_TRUE(ids.insert(t.id).second);
    // A type may have no menu item; only the items that are present must be unique.
    EXPECT_TRUE(!t.item || items.insert(t.item).second);
    EXPECT_NE(std::string_view(t.label), "");
    // Looking up a type's own id must give back that same table entry, not just an equal one.
    EXPECT_EQ(TypeOfId(t.id), &t);
    EXPECT_TRUE(t.range == 20 || t.range == 100);
    // A range of 100 goes with a rule and a range of 20 without one, in both directions.
    EXPECT_EQ(t.range == 100, t.rule != RangeRule::None);
  }
  EXPECT_EQ(TypeOfId("no such type"), nullptr);
  EXPECT_EQ(TypeOfItem("jf"), nullptr);
  EXPECT_EQ(&DefaultType(), TypeOfItem("jfdj"));
  for (const DrillKindRow& k : kDrillKinds) {
    if (k.buttonKey) {
      EXPECT_EQ(ButtonType(k.kind).kind, k.kind) << k.name;
    }
  }
}

// A uniform source that keeps its draws, so that another generator can be given the same.
class RecordingRandom : public common::Random {
 public:
  // emplace_back returns the new element, so each draw is handed out and kept in one step.
  double Next() override { return draws.emplace_back(clock.Next()); }
  common::ClockRandom clock;
  std::vector<double> draws;
};

// Where the rules coincide the worksheet poses the drill's questions: a type of the 20 range
// is the worksheet's range 19; "101", "100" and "100w" are the range 99 with no carry
// setting, with carrying in every question and with none (单项加减's "100" only the range).
TEST(GenerateQuestion, TheWorksheetPosesTheDrillsQuestionsFromTheSameDraws) {
  for (const DrillType& t : kDrillTypes) {
    if (!IsDrawnKind(t.kind)) continue;
    SCOPED_TRACE(t.id);
    DrillState s;
    s.Choose(t);
    worksheet::CarryRule carry = worksheet::CarryRule::Any;
    // 单项加减's "100" only sets the range, so it stays with any carry; "100" of the other kinds asks
    // for a carry in every question.
    if (t.kind != DrillKind::AddOrSubtract && t.rule == RangeRule::Carry) carry = worksheet::CarryRule::Every;
    if (t.rule == RangeRule::NoCarry) carry = worksheet::CarryRule::None;
    // The drill's 20 range is the worksheet's 19, and its 100 range the worksheet's 99.
    const worksheet::OperandRanges ranges = worksheet::RangesFor(t.range == 100 ? 99 : 19);
    for (int i = 0; i < 500; ++i) {
      RecordingRandom recorded;
      const Question q = GenerateQuestion(s, recorded);
      ScriptedRandom replay;
      for (double d : recorded.draws) replay.Add(d);
      // The worksheet is given exactly the draws the drill used, replayed in order.
      const worksheet::WorksheetItem item = worksheet::MakeArithmeticItem(t.kind, ranges, carry, replay);
      // The worksheet writes the answer after the expression in brackets, as "7+8=(15)", so the
      // same expression and answer must appear.
      ASSERT_EQ(item.answer, q.Expression() + "=(" + std::to_string(q.answer) + ")");
      // Both generators must use the same number of draws, or the question that follows would come
      // from different values.
      ASSERT_EQ(replay.Remaining(), 0u);
    }
  }
}

// The offset of an arithmetic type is set with the first question; an operator-fill type's
// comes with the command that chose it, so the first question leaves it.
TEST(LevelOffset, DependsOnKindAndRule) {
  struct Case {
    DrillKind kind;
    RangeRule rule;
    std::optional<int> offset;
  } cases[] = {
      {DrillKind::SingleAddition, RangeRule::None, 4},        {DrillKind::SingleAddition, RangeRule::Plain, 4},
      {DrillKind::SingleAddition, RangeRule::Carry, 0},       {DrillKind::SingleAddition, RangeRule::NoCarry, 1},
      {DrillKind::SingleSubtraction, RangeRule::None, 4},     {DrillKind::SingleSubtraction, RangeRule::Plain, 4},
      {DrillKind::SingleSubtraction, RangeRule::Carry, 0},    {DrillKind::SingleSubtraction, RangeRule::NoCarry, 1},
      {DrillKind::ChainedAddition, RangeRule::None, 3},       {DrillKind::ChainedSubtraction, RangeRule::None, 3},
      {DrillKind::AddOrSubtract, RangeRule::None, 3},         {DrillKind::AddOrSubtract, RangeRule::Carry, 0},
      {DrillKind::Mixed, RangeRule::None, 2},                 {DrillKind::Multiplication, RangeRule::None, 5},
      {DrillKind::OperatorFill, RangeRule::None, std::nullopt}, {DrillKind::CustomOperatorFill, RangeRule::None, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(KindName(c.kind) + std::string(" ") + std::to_string(static_cast<int>(c.rule)));
    const DrillType* type = nullptr;
    for (const DrillType& t : kDrillTypes) {
      // The last matching type is kept; each case only needs one type of that kind and rule to
      // exist.
      if (t.kind == c.kind && t.rule == c.rule) type = &t;
    }
    ASSERT_NE(type, nullptr);
    // Only the operator-fill kinds leave the offset out here; their offsets are held by
    // OperatorFillTypes.
    EXPECT_EQ(IsOperatorFillKind(c.kind), !c.offset.has_value());
    if (c.offset) {
      EXPECT_EQ(type->levelOffset, *c.offset);
    }
  }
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
  // With operands 9, 4 and 2, an empty op1 leaves A out, so "", "+" gives 4+2; with both empty
  // there is no result.
  for (const Case& c : cases) EXPECT_EQ(ComputeResult(c.op1, c.op2, 9, 4, 2), c.result) << c.op1 << c.op2;
}

// The notebook drill poses the kept questions in turn, round again after the last, with the
// kept answers, and draws nothing.
TEST(GenerateQuestion, TheNotebookDrillPosesItsQuestionsInTurnAndDrawsNothing) {
  DrillState s;
  s.Choose(NotebookType());
  s.notebook = {{"9+4=", "13"}, {"3×7=", "21"}};
  ScriptedRandom none;
  // The third question wraps round to the first, since position 2 in a notebook of two is place 0.
  const std::pair<const char*, int> expected[] = {{"9+4", 13}, {"3×7", 21}, {"9+4", 13}};
  for (size_t i = 0; i < std::size(expected); ++i) {
    // The place is set directly so that each expected question can be checked on its own.
    s.notebookNext = i;
    const Question q = GenerateQuestion(s, none);
    EXPECT_EQ(q.Expression(), expected[i].first) << i;
    EXPECT_EQ(q.answer, expected[i].second) << i;
    ApplyQuestion(s, q);
    // The question's expression loses the "=" kept with it, and QuestionText shows one again.
    EXPECT_EQ(s.QuestionText(), std::string(expected[i].first) + "=");
    // A notebook question has no operators, so ComputeResult gives nothing and RightAnswer's
    // kept-answer branch is what judges it.
    EXPECT_EQ(ComputeResult(s.op1, s.op2, s.operandA, s.operandB, s.operandC), std::nullopt);
  }
  // Posing notebook questions uses no random draw at all.
  EXPECT_EQ(none.Draws(), 0);
  s.notebook.clear();
  // An empty notebook gives an empty question rather than failing.
  EXPECT_EQ(GenerateQuestion(s, none).Expression(), "");
  EXPECT_FALSE(IsDrawnKind(DrillKind::Notebook));
  EXPECT_EQ(KindRow(DrillKind::Notebook).sheetType, nullptr);
}

}  // namespace
}  // namespace drill
