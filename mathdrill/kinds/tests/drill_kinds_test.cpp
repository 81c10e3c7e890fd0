// SPDX-License-Identifier: GPL-3.0-or-later
// The drill kinds and types: every row of their tables pinned as the main window, the
// worksheet and the history use it, and the rules of the kinds — every rule held over many
// real random questions within the limits of every type, the judge agreeing with it, and
// exact questions from scripted draws. A new kind's rows are pinned here too.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string_view>

#include "common/random.h"
#include "common/testing/scripted_random.h"
#include "mathdrill/kinds/arithmetic.h"

namespace drill {
namespace {

using common::testing::ScriptedRandom;

int UnitsDigit(int n) { return n % 10; }

// The drill type of a kind with a range rule (20 range without one).
const DrillType& Drill(DrillKind kind, RangeRule rule = RangeRule::None) {
  for (const DrillType& t : kDrillTypes) {
    if (t.kind == kind && t.rule == rule) return t;
  }
  ADD_FAILURE() << "no type of " << KindName(kind);
  return DefaultType();
}

// A question of a type, as the drill poses it.
Question Generate(const DrillType& type, common::Random& random) {
  return DrawQuestion(type.kind, TypeLimits(type), random);
}

void ExpectShape(const Question& q, bool a, const char* op1, bool b, const char* op2, bool c) {
  EXPECT_EQ(!q.textA.empty(), a);
  EXPECT_EQ(q.op1, op1);
  EXPECT_EQ(!q.textB.empty(), b);
  EXPECT_EQ(q.op2, op2);
  EXPECT_EQ(!q.textC.empty(), c);
}

// The rule of every drawn type: one case per type (a new kind's types get theirs here), each
// checking one accepted question of the type; the questions are real random ones.
struct RuleCase {
  const char* id;
  std::function<void(const Question&)> check;
};

const std::vector<RuleCase>& RuleCases() {
  static const std::vector<RuleCase> cases = {
      {"add20",
       [](const Question& q) {
         ExpectShape(q, false, "", true, "+", true);
         EXPECT_LE(q.operandB, 9);
         EXPECT_LE(q.operandC, 9);
       }},
      {"add100nocarry",
       [](const Question& q) {
         EXPECT_LE(UnitsDigit(q.operandB) + UnitsDigit(q.operandC), 9);
         EXPECT_LT(q.answer, 100);
       }},
      {"add100carry",
       [](const Question& q) {
         EXPECT_GE(UnitsDigit(q.operandB) + UnitsDigit(q.operandC), 10);
         EXPECT_LT(q.answer, 100);
       }},
      {"add100", [](const Question& q) { EXPECT_LT(q.answer, 100); }},
      {"addchain20",
       [](const Question& q) {
         ExpectShape(q, true, "+", true, "+", true);
         EXPECT_LE(q.answer, 20);
       }},
      {"sub20",
       [](const Question& q) {
         ExpectShape(q, true, "-", true, "", false);
         EXPECT_LE(q.operandA, 19);
         EXPECT_LE(q.operandB, 9);
         EXPECT_GE(q.operandA, q.operandB);
       }},
      {"sub100borrow",
       [](const Question& q) {
         EXPECT_LT(UnitsDigit(q.operandA), UnitsDigit(q.operandB));
         EXPECT_GE(q.operandA, q.operandB);
       }},
      {"sub100noborrow",
       [](const Question& q) {
         EXPECT_GE(UnitsDigit(q.operandA), UnitsDigit(q.operandB));
         EXPECT_GE(q.operandA, q.operandB);
       }},
      {"sub100", [](const Question& q) { EXPECT_GE(q.operandA, q.operandB); }},
      {"subchain20",
       [](const Question& q) {
         ExpectShape(q, true, "-", true, "-", true);
         EXPECT_GE(q.operandA - q.operandB, 0);
       }},
      {"addsub20",
       [](const Question& q) {
         ExpectShape(q, true, q.op1.c_str(), true, "", false);
         if (q.op1 == "+") {
           EXPECT_LT(q.answer, 20);
         } else {
           EXPECT_GE(q.operandA, q.operandB);
         }
       }},
      {"addsub100",
       [](const Question& q) {
         if (q.op1 == "+") {
           EXPECT_LT(q.answer, 100);
         } else {
           EXPECT_GE(q.operandA, q.operandB);
         }
       }},
      {"mixed20",
       [](const Question& q) {
         const int t = q.op1 == "+" ? q.operandA + q.operandB : q.operandA - q.operandB;
         EXPECT_GE(t, 0);
         EXPECT_LT(t, 20);
         EXPECT_LT(q.answer, 20);
       }},
      {"times",
       [](const Question& q) {
         ExpectShape(q, false, "", true, "×", true);
         EXPECT_EQ(q.answer, q.operandB * q.operandC);
       }},
  };
  return cases;
}

// Every drawn type over many real random questions: its operands within its limits, its
// answer between 0 and 99 (it fits the answer box), the judge computing that very answer
// from what the pupil reads, and the type's own rule.
TEST(GenerateQuestion, EveryRuleHoldsOverManyRandomQuestions) {
  std::set<std::string_view> drawn, covered;
  for (const DrillType& t : kDrillTypes) {
    if (IsDrawnKind(t.kind)) drawn.insert(t.id);
  }
  for (const RuleCase& c : RuleCases()) covered.insert(c.id);
  EXPECT_EQ(covered, drawn) << "every drawn type has its rule case";
  common::ClockRandom random;
  for (const RuleCase& c : RuleCases()) {
    SCOPED_TRACE(c.id);
    const DrillType* type = TypeOfId(c.id);
    ASSERT_NE(type, nullptr);
    const Limits limits = TypeLimits(*type);
    std::set<std::string> operators;
    std::set<int> answers;
    for (int i = 0; i < 20000; ++i) {
      const Question q = Generate(*type, random);
      ASSERT_GE(q.operandA, limits.minA);
      ASSERT_LE(q.operandA, limits.maxA);
      ASSERT_GE(q.operandB, limits.minB);
      ASSERT_LE(q.operandB, limits.maxB);
      ASSERT_GE(q.operandC, limits.minC);
      ASSERT_LE(q.operandC, limits.maxC);
      ASSERT_GE(q.answer, 0);
      ASSERT_LE(q.answer, 99);
      ASSERT_EQ(ComputeResult(q), q.answer) << q.Expression();
      c.check(q);
      if (HasFailure()) return;
      operators.insert(q.op1 + q.op2);
      answers.insert(q.answer);
    }
    // The kinds with a drawn operator pose every combination; subtraction may give 0.
    if (type->kind == DrillKind::AddOrSubtract) {
      EXPECT_EQ(operators.size(), 2u);
    }
    if (type->kind == DrillKind::Mixed) {
      EXPECT_EQ(operators.size(), 4u);
    }
    if ((type->kind == DrillKind::SingleSubtraction || type->kind == DrillKind::ChainedSubtraction) &&
        type->rule != RangeRule::Carry) {
      EXPECT_TRUE(answers.count(0));
    }
  }
}

// The judge of every kind that draws its questions, within every limits the kind is given: its
// drill types', and on worksheets every range and carry rule its range options offer, or the
// one range of its sheets. The result computed from the shown operands and operators is the
// generator's answer; a kind whose rule brought an operator the judge does not know fails here.
TEST(ComputeResult, AgreesWithTheGeneratorOfEveryKindAndRange) {
  common::ClockRandom random;
  for (const DrillKindRow& k : kDrillKinds) {
    if (!IsDrawnKind(k.kind)) continue;
    std::vector<std::pair<std::string, Limits>> given;
    for (const DrillType& t : kDrillTypes) {
      if (t.kind == k.kind) given.emplace_back(t.id, TypeLimits(t));
    }
    if (k.sheet.name && k.sheet.ranges.within20) {
      for (int range : {kWithinTwenty, 21, 50, kWithinHundred}) {
        for (CarryRule carry : {CarryRule::Any, CarryRule::Every, CarryRule::None}) {
          given.emplace_back("sheet " + std::to_string(range) + " carry " + std::to_string(static_cast<int>(carry)),
                             KindLimits(k, range, carry));
        }
      }
    } else if (k.sheet.name) {
      given.emplace_back("sheet", KindLimits(k, k.sheet.range));
    }
    for (const auto& [name, limits] : given) {
      SCOPED_TRACE(std::string(k.name) + ": " + name);
      for (int i = 0; i < 500; ++i) {
        const Question q = DrawQuestion(k.kind, limits, random);
        ASSERT_EQ(ComputeResult(q), q.answer) << q.Expression();
      }
    }
  }
}

TEST(GenerateQuestion, BoundsOfTheTwentyRangeAreReachedButNotPassed) {
  common::ClockRandom random;
  struct Case {
    const DrillType& type;
    int largest;
  } cases[] = {{Drill(DrillKind::ChainedAddition), 20},
               {Drill(DrillKind::AddOrSubtract), 19},
               {Drill(DrillKind::Mixed), 19},
               {Drill(DrillKind::SingleAddition), 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type.id);
    int largest = 0;
    for (int i = 0; i < 20000; ++i) largest = std::max(largest, Generate(c.type, random).answer);
    EXPECT_EQ(largest, c.largest);
  }
}

TEST(GenerateQuestion, MultiplicationCoversTheWholeTable) {
  common::ClockRandom random;
  std::set<std::pair<int, int>> seen;
  for (int i = 0; i < 20000; ++i) {
    const Question q = Generate(Drill(DrillKind::Multiplication), random);
    seen.insert({q.operandB, q.operandC});
  }
  EXPECT_EQ(seen.size(), 81u);
}

// The draw that gives w from 1..k.
double W(int w, int k) { return ScriptedRandom::ForWhole(w, k); }

TEST(GenerateQuestion, ExactQuestionsFromScriptedDraws) {
  struct Case {
    const char* name;
    const DrillType& type;
    std::vector<double> draws;
    std::string text;
    int answer;
  };
  const Case cases[] = {
      {"7+8", Drill(DrillKind::SingleAddition), {W(3, 19), W(7, 9), W(8, 9)}, "7+8=", 15},
      {"进位: 45+32 and 65+45 drawn again, 45+37 taken",
       Drill(DrillKind::SingleAddition, RangeRule::Carry),
       {W(1, 99), W(45, 99), W(32, 99), W(1, 99), W(65, 99), W(45, 99), W(1, 99), W(45, 99), W(37, 99)},
       "45+37=",
       82},
      {"无进位: 28+45 and 60+50 drawn again, 23+45 taken",
       Drill(DrillKind::SingleAddition, RangeRule::NoCarry),
       {W(1, 99), W(28, 99), W(45, 99), W(1, 99), W(60, 99), W(50, 99), W(1, 99), W(23, 99), W(45, 99)},
       "23+45=",
       68},
      {"单项加法 within 100: 65+45 drawn again",
       Drill(DrillKind::SingleAddition, RangeRule::Plain),
       {W(1, 99), W(65, 99), W(45, 99), W(1, 99), W(65, 99), W(34, 99)},
       "65+34=",
       99},
      {"借位: 57-12 and 17-52 drawn again, 52-17 taken",
       Drill(DrillKind::SingleSubtraction, RangeRule::Carry),
       {W(57, 99), W(12, 99), W(1, 99), W(17, 99), W(52, 99), W(1, 99), W(52, 99), W(17, 99), W(1, 99)},
       "52-17=",
       35},
      {"无借位: 52-17 drawn again, 57-12 taken",
       Drill(DrillKind::SingleSubtraction, RangeRule::NoCarry),
       {W(52, 99), W(17, 99), W(1, 99), W(57, 99), W(12, 99), W(1, 99)},
       "57-12=",
       45},
      {"6-6 gives 0", Drill(DrillKind::SingleSubtraction), {W(6, 19), W(6, 9), W(4, 9)}, "6-6=", 0},
      {"11+5+4 reaches 20", Drill(DrillKind::ChainedAddition), {W(11, 19), W(5, 9), W(4, 9)}, "11+5+4=", 20},
      {"连减 past 0 drawn again",
       Drill(DrillKind::ChainedSubtraction),
       {W(9, 19), W(5, 9), W(5, 9), W(9, 19), W(5, 9), W(4, 9)},
       "9-5-4=",
       0},
      {"单项加减: 12+8 drawn again, 12-8 taken",
       Drill(DrillKind::AddOrSubtract),
       {W(12, 19), W(8, 9), W(1, 9), 0.9, W(12, 19), W(8, 9), W(1, 9), 0.5},
       "12-8=",
       4},
      {"单项加减 within 100 adds up to 99",
       Drill(DrillKind::AddOrSubtract, RangeRule::Carry),
       {W(60, 99), W(39, 99), W(1, 99), 0.7},
       "60+39=",
       99},
      // The first operator is tested before the second is drawn.
      {"混合: 3-9 fails at once",
       Drill(DrillKind::Mixed),
       {W(3, 19), W(9, 9), W(5, 9), 0.2, W(15, 19), W(3, 9), W(5, 9), 0.7, 0.7, W(15, 19), W(3, 9), W(5, 9), 0.2, 0.9},
       "15-3+5=",
       17},
      {"7×8 without its first operand", Drill(DrillKind::Multiplication), {W(13, 19), W(7, 9), W(8, 9)}, "7×8=", 56},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedRandom random;
    for (double d : c.draws) random.Add(d);
    const Question q = Generate(c.type, random);
    EXPECT_EQ(q.Expression() + "=", c.text);
    EXPECT_EQ(q.answer, c.answer);
    EXPECT_EQ(random.Remaining(), 0u);
  }
}

TEST(GenerateQuestion, OperatorFillKindsOnlyDrawTheOperands) {
  for (DrillKind kind : {DrillKind::OperatorFill, DrillKind::CustomOperatorFill}) {
    ScriptedRandom random{0.1, 0.2, 0.3};
    const Question q = Generate(Drill(kind), random);
    EXPECT_EQ(random.Remaining(), 0u);
    EXPECT_EQ(q.op1 + q.op2, "");
  }
}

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
  int menuTypes = 0;
  for (const DrillType& t : kDrillTypes) menuTypes += IsDrawnKind(t.kind);
  EXPECT_EQ(menuTypes, static_cast<int>(std::size(cases)));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    const DrillType* t = TypeOfItem(c.item);
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->title, c.title);
    EXPECT_STREQ(KindName(t->kind), c.kind);
    EXPECT_EQ(t->range, c.range);
    EXPECT_EQ(RuleText(t->rule), c.rule);
    EXPECT_STREQ(KindRow(t->kind).button.key, c.button);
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
  ASSERT_EQ(ButtonKindCount(), static_cast<int>(std::size(cases)));
  int i = 0;
  for (const DrillKindRow& k : kDrillKinds) {
    if (!k.button.key) continue;
    const Case& c = cases[i];
    SCOPED_TRACE(c.key);
    EXPECT_STREQ(k.button.key, c.key);
    EXPECT_STREQ(k.name, c.kind);
    EXPECT_STREQ(k.button.tip, c.tip);
    EXPECT_STREQ(k.button.title, c.title);
    EXPECT_EQ(ButtonType(k), TypeOfItem(c.type));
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
    const char* preset;  // sj|dx|hb|sjs, "-" where the type leaves one as it is
    int offset;
  } cases[] = {
      {"tjjjy", "tjjj", "巧填符号（序列数字允许组合）", "0|0|1|-", 1},
      {"tjjjb", "tjjj", "巧填符号（序列数字禁止组合）", "0|1|0|-", 2},
      {"tjjsb", "tjjsj", "巧填符号（随机数字禁止组合）", "1|-|0|9", 1},
      {"tjjsy", "tjjsj", "巧填符号（随机数字允许组合）", "1|-|1|9", 0},
  };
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
  EXPECT_EQ(CustomType().item, nullptr);
}

// 巩固练习: one item at the end of each operation's menu and one in 记录, each with the
// operation it practises (none: the one the pupil knows least); no button, no worksheet.
TEST(DrillTypes, PracticeTypes) {
  struct Case {
    const char* item;
    const char* menu;
    const char* id;
    const char* title;
    const char* caption;
    std::optional<Operator> operation;
    int offset;
  } cases[] = {
      {"jfgg", "jf", "practice-add", "巩固练习（加法）", "巩固练习", Operator::Plus, 4},
      {"jjgg", "jj", "practice-sub", "巩固练习（减法）", "巩固练习", Operator::Minus, 4},
      {"cfgg", "cf", "practice-times", "巩固练习（乘法）", "巩固练习", Operator::Times, 5},
      {"jlgg", kRecordsMenu, "practice-weakest", "巩固练习（最需要练的）", "巩固练习：最需要练的", std::nullopt, 4},
  };
  std::vector<std::string_view> items;
  for (const DrillType& t : kDrillTypes) {
    if (IsPracticeKind(t.kind)) items.push_back(t.item);
  }
  ASSERT_EQ(items.size(), std::size(cases));
  for (size_t i = 0; i < items.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.item);
    EXPECT_EQ(items[i], c.item);
    const DrillType* t = TypeOfItem(c.item);
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->menu, c.menu);
    EXPECT_STREQ(t->id, c.id);
    EXPECT_STREQ(t->label, c.title);
    EXPECT_STREQ(t->title, c.title);
    EXPECT_STREQ(t->caption, c.caption);
    EXPECT_EQ(t->operation, c.operation);
    EXPECT_EQ(t->levelOffset, c.offset);
    EXPECT_EQ(t->range, 20);
  }
  EXPECT_EQ(&WeakestPracticeType(), TypeOfItem("jlgg"));
  const DrillKindRow& k = KindRow(DrillKind::Practice);
  EXPECT_STREQ(k.name, "巩固练习");
  EXPECT_EQ(k.rule, Rule::Practice);
  EXPECT_EQ(k.button.key, nullptr);
  EXPECT_EQ(k.sheet.name, nullptr);
  EXPECT_FALSE(IsDrawnKind(DrillKind::Practice));
  EXPECT_FALSE(IsNotebookKind(DrillKind::Practice));
  EXPECT_FALSE(IsOperatorFillKind(DrillKind::Practice));
  // Never drawn: a question of its kind draws nothing.
  ScriptedRandom random;
  Question q;
  EXPECT_TRUE(AttemptQuestion(DrillKind::Practice, TypeLimits(*TypeOfItem("jfgg")), random, q));
  EXPECT_EQ(random.Draws(), 0);
}

// The worksheet's question types made by drill kinds, in the order of the dialog's options
// (生活趣题, the worksheet's own, comes between 简单乘法 and 巧填符号): name, place in the dialog
// from the top, range options and the range of a type without them.
TEST(DrillTypes, WorksheetTypesOfTheKinds) {
  struct Case {
    DrillKind kind;
    const char* name;
    int position;
    const char* ranges;  // the captions of dxop(0), dxop(1), jtch, jtchw and qtlab; "" none
    int range;
  } cases[] = {
      {DrillKind::SingleAddition, "单项加法", 0, "20以内加法|100以内加法|进位加法|无进位加法|以内加法", 19},
      {DrillKind::SingleSubtraction, "单项减法", 1, "20以内减法|100以内减法|借位减法|无借位减法|以内减法", 19},
      {DrillKind::ChainedAddition, "多项连加", 3, "", 19},
      {DrillKind::ChainedSubtraction, "多项连减", 4, "", 19},
      {DrillKind::AddOrSubtract, "单项加减", 2, "20以内加减|100以内加减|进位加或借位减|无进位或借位|以内加减", 19},
      {DrillKind::Mixed, "混合加减", 5, "", 19},
      {DrillKind::Multiplication, "简单乘法", 6, "", 19},
      {DrillKind::OperatorFill, "巧填符号", 8, "", 19},
  };
  auto captions = [](const SheetRanges& r) {
    if (!r.within20) return std::string();
    return std::string(r.within20) + "|" + r.within100 + "|" + r.carry + "|" + r.noCarry + "|" + r.customLabel;
  };
  std::vector<const DrillKindRow*> offered;
  for (const DrillKindRow& k : kDrillKinds) {
    if (k.sheet.name) offered.push_back(&k);
  }
  ASSERT_EQ(offered.size(), std::size(cases));
  for (size_t i = 0; i < offered.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const DrillKindRow& k = *offered[i];
    EXPECT_EQ(k.kind, c.kind);
    EXPECT_STREQ(k.sheet.name, c.name);
    EXPECT_EQ(k.sheet.position, c.position);
    EXPECT_EQ(captions(k.sheet.ranges), c.ranges);
    EXPECT_EQ(k.sheet.range, c.range);
  }
  EXPECT_EQ(KindRow(DrillKind::CustomOperatorFill).sheet.name, nullptr);
  EXPECT_EQ(KindRow(DrillKind::Notebook).sheet.name, nullptr);
}

// What the windows, the worksheet and the history rely on, for every row: one kind row per
// kind in the order of DrillKind, unique ids and items, a label for every type; a button
// with its picture and a type of its own kind to choose; range options with all their
// captions or none, and a worksheet that can pose every type of its kind.
TEST(DrillTypes, RowsAreComplete) {
  int i = 0;
  for (const DrillKindRow& k : kDrillKinds) EXPECT_EQ(static_cast<int>(k.kind), i++) << k.name;
  std::set<std::string_view> ids, items;
  for (const DrillType& t : kDrillTypes) {
    SCOPED_TRACE(t.id);
    EXPECT_TRUE(ids.insert(t.id).second);
    EXPECT_TRUE(!t.item || items.insert(t.item).second);
    EXPECT_NE(std::string_view(t.label), "");
    EXPECT_EQ(TypeOfId(t.id), &t);
    EXPECT_TRUE(t.range == 20 || t.range == 100);
    EXPECT_EQ(t.range == 100, t.rule != RangeRule::None);
  }
  EXPECT_EQ(TypeOfId("no such type"), nullptr);
  EXPECT_EQ(TypeOfItem("jf"), nullptr);
  EXPECT_EQ(&DefaultType(), TypeOfItem("jfdj"));
  std::set<std::string_view> keys;
  for (const DrillKindRow& k : kDrillKinds) {
    SCOPED_TRACE(k.name);
    EXPECT_NE(std::string_view(k.name), "");
    if (k.button.key) {
      EXPECT_TRUE(keys.insert(k.button.key).second);
      EXPECT_TRUE(k.button.tip && k.button.title && k.button.glyph.text && k.button.glyph.pixels > 0);
      const DrillType* type = ButtonType(k);
      ASSERT_NE(type, nullptr) << "the button chooses no type of its kind";
      EXPECT_EQ(type->kind, k.kind);
    }
    if (!k.sheet.name) continue;
    const SheetRanges& r = k.sheet.ranges;
    const bool ranges = r.within20 != nullptr;
    EXPECT_TRUE(ranges ? r.within100 && r.carry && r.noCarry && r.customLabel
                       : !r.within100 && !r.carry && !r.noCarry && !r.customLabel);
    EXPECT_TRUE(k.sheet.range == kWithinTwenty || k.sheet.range == kWithinHundred);
    for (const DrillType& t : kDrillTypes) {
      if (t.kind == k.kind && !ranges) {
        EXPECT_EQ(RangeOf(t), k.sheet.range) << t.id << " is not on worksheets";
      }
    }
  }
}

// The limits a kind's row gives for a range, which the drill and the worksheet share.
TEST(KindLimits, TheRangeGivesTheOperands) {
  const DrillKindRow& addition = KindRow(DrillKind::SingleAddition);
  EXPECT_EQ(KindLimits(addition, 19).maxA, 19);
  EXPECT_EQ(KindLimits(addition, 19).maxB, 9);
  EXPECT_EQ(KindLimits(addition, 19).maxC, 9);
  EXPECT_EQ(KindLimits(addition, 99).maxB, 99);
  EXPECT_EQ(KindLimits(addition, 45).maxC, 45);
  EXPECT_EQ(KindLimits(addition, 45).largestSum, 45);
  EXPECT_EQ(KindLimits(addition, 0).maxA, 10) << "a broken store cannot make the loop endless";
  EXPECT_EQ(KindLimits(addition, 99, CarryRule::Every).carry, CarryRule::Every);
  // The drill types: the carry rule of "100" and "100w" where the kind takes it.
  EXPECT_EQ(TypeLimits(Drill(DrillKind::SingleSubtraction, RangeRule::Carry)).carry, CarryRule::Every);
  EXPECT_EQ(TypeLimits(Drill(DrillKind::SingleAddition, RangeRule::NoCarry)).carry, CarryRule::None);
  EXPECT_EQ(TypeLimits(Drill(DrillKind::AddOrSubtract, RangeRule::Carry)).carry, CarryRule::Any);
  EXPECT_EQ(TypeLimits(Drill(DrillKind::AddOrSubtract, RangeRule::Carry)).largestSum, 99);
  EXPECT_EQ(TypeLimits(Drill(DrillKind::AddOrSubtract)).largestSum, 19);
  // Bounds of the row's own: a two-digit first term and a one-digit second, say.
  DrillKindRow tensAndUnits = addition;
  tensAndUnits.operands = {{1, 10, 1}, {0, 0, 9}};
  const Limits l = KindLimits(tensAndUnits, 99);
  EXPECT_EQ(std::vector<int>({l.minB, l.maxB, l.minC, l.maxC}), std::vector<int>({10, 99, 1, 9}));
  ScriptedRandom random{W(1, 99), W(1, 90), W(9, 9), W(1, 99), W(90, 90), W(1, 9), W(1, 99), W(89, 90), W(1, 9)};
  EXPECT_EQ(DrawQuestion(DrillKind::SingleAddition, l, random).Expression(), "10+9");
  EXPECT_EQ(DrawQuestion(DrillKind::SingleAddition, l, random).Expression(), "98+1") << "99+1 is 100: drawn again";
  EXPECT_EQ(random.Remaining(), 0u);
}

// The offset of an arithmetic type is set with the first question; an operator-fill type's
// comes with the command that chose it, so the first question leaves it.
TEST(LevelOffset, DependsOnKindAndRule) {
  struct Case {
    DrillKind kind;
    RangeRule rule;
    std::optional<int> offset;
  } cases[] = {
      {DrillKind::SingleAddition, RangeRule::None, 4},
      {DrillKind::SingleAddition, RangeRule::Plain, 4},
      {DrillKind::SingleAddition, RangeRule::Carry, 0},
      {DrillKind::SingleAddition, RangeRule::NoCarry, 1},
      {DrillKind::SingleSubtraction, RangeRule::None, 4},
      {DrillKind::SingleSubtraction, RangeRule::Plain, 4},
      {DrillKind::SingleSubtraction, RangeRule::Carry, 0},
      {DrillKind::SingleSubtraction, RangeRule::NoCarry, 1},
      {DrillKind::ChainedAddition, RangeRule::None, 3},
      {DrillKind::ChainedSubtraction, RangeRule::None, 3},
      {DrillKind::AddOrSubtract, RangeRule::None, 3},
      {DrillKind::AddOrSubtract, RangeRule::Carry, 0},
      {DrillKind::Mixed, RangeRule::None, 2},
      {DrillKind::Multiplication, RangeRule::None, 5},
      {DrillKind::OperatorFill, RangeRule::None, std::nullopt},
      {DrillKind::CustomOperatorFill, RangeRule::None, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(KindName(c.kind) + std::string(" ") + std::to_string(static_cast<int>(c.rule)));
    const DrillType* type = nullptr;
    for (const DrillType& t : kDrillTypes) {
      if (t.kind == c.kind && t.rule == c.rule) type = &t;
    }
    ASSERT_NE(type, nullptr);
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
      {"-", "", 9 - 4},      {"", "+", 4 + 2},      {"", "-", 4 - 2}, {"", "×", 4 * 2},      {"", "", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ComputeResult(c.op1, c.op2, 9, 4, 2), c.result) << c.op1 << c.op2;
}

TEST(Operators, ASignShowsOneOperator) {
  EXPECT_EQ(OperatorOfSign("+"), Operator::Plus);
  EXPECT_EQ(OperatorOfSign("-"), Operator::Minus);
  EXPECT_EQ(OperatorOfSign("×"), Operator::Times);
  for (const char* other : {"", "*", "x", "÷", "+-", "\u2212"}) EXPECT_FALSE(OperatorOfSign(other)) << other;
  for (const OperatorRow& row : kOperators) EXPECT_EQ(&OperatorRowOf(row.op), &row) << row.sign;
}

}  // namespace
}  // namespace drill
