// SPDX-License-Identifier: GPL-3.0-or-later
// The composition of a sheet into in-memory sinks: labels, layout with columns and the
// growing width, blank lines, titles, and each arithmetic type's rule over many real draws.
#include "mathdrill/worksheet/composer.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "common/testing/scripted_random.h"
#include "common/utf8.h"
#include "mathdrill/worksheet/tests/test_support.h"

namespace worksheet {
namespace {

using common::testing::ScriptedRandom;
using worksheet::testing::SeededRandom;

// An in-memory sink that records every line. A failAfter of 0 or more makes every write fail once
// that many lines are stored, which stands in for a file that stops accepting writes.
class VectorSink : public LineSink {
 public:
  bool WriteLine(const std::string& text) override {
    // With failAfter = 3, writes one to three succeed, and the fourth returns false without
    // storing, so lines.size() stays 3.
    if (failAfter >= 0 && static_cast<int>(lines.size()) >= failAfter) return false;
    lines.push_back(text);
    return true;
  }
  std::vector<std::string> lines;
  int failAfter = -1;
};

// Builds settings with range fixed at 19, the within-twenty range. The answers flag sets
// answersText to the answer-sheet suffix, which the tests below expect to turn answers on.
WorksheetSettings Sheet(const std::string& type, int count, int columns, int width, int blankLines,
                        bool answers = false) {
  WorksheetSettings s;
  s.typeName = type;
  s.questionCount = count;
  s.columns = columns;
  s.columnWidth = width;
  s.blankLines = blankLines;
  s.answersText = answers ? "及答案" : "";
  s.range = 19;
  return s;
}

// Draws for one question of 单项加法 within 20: a (unused), b, c.
void AddSingleAddition(ScriptedRandom& random, int b, int c) {
  // The generator draws a, b and c in this order, so the leading 0.0 is consumed by a before b and
  // c are taken.
  random.Add({0.0, ScriptedRandom::ForWhole(b, 9), ScriptedRandom::ForWhole(c, 9)});
}

// Labels are padded to four characters; a three-digit number and its dot fill them exactly, so 100
// gives "100." with no space.
TEST(ItemLabelTest, IsAlwaysFourCharacters) {
  const std::pair<int, const char*> cases[] = {{1, "1.  "},  {9, "9.  "},   {10, "10. "},
                                               {99, "99. "}, {100, "100."}, {300, "300."}};
  for (auto [i, label] : cases) EXPECT_EQ(ItemLabel(i), label) << i;
}

// The insertion point is always four characters from the end, whatever they are: ".doc" works as
// expected, "a.text" gets the suffix after its dot, and "ab", shorter than four, gets it in front.
TEST(AnswerFileNameTest, InsertsBeforeTheLastFourCharacters) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\x\\sheet.doc", "C:\\x\\sheet及答案.doc"},
      {"C:\\x\\a.text", "C:\\x\\a.及答案text"},
      {"D:\\abc.txt", "D:\\abc及答案.txt"},
      {"/home/pupil/小树苗数学《单项加法》试题.doc", "/home/pupil/小树苗数学《单项加法》试题及答案.doc"},
      {"ab", "及答案ab"},
  };
  for (auto [question, answer] : cases) EXPECT_EQ(AnswerFileName(question), answer) << question;
}

TEST(SheetTitleTest, NamesProgramProductAndType) {
  EXPECT_EQ(SheetTitle("单项加法"), "晨晖系列学习软件-小树苗数学《单项加法》试题");
}

// Each cell such as "1.  7+8=(  )" is 12 characters, so the width grows from 10 to 15 (length plus
// three). Cells are padded to 15 in both files, while blank lines after each row appear in the
// question file only.
TEST(ComposeWorksheetTest, TenQuestionsInThreeColumnsWithAnswers) {
  ScriptedRandom random;
  const std::pair<int, int> operands[] = {{7, 8}, {2, 3}, {9, 9}, {1, 1}, {4, 5},
                                          {6, 2}, {3, 3}, {8, 1}, {5, 5}, {2, 9}};
  for (auto [b, c] : operands) AddSingleAddition(random, b, c);
  VectorSink questions, answers;
  LineSink* failed = ComposeWorksheet(Sheet("单项加法", 10, 3, 10, 1, true), random, {&questions, &answers, nullptr});
  EXPECT_EQ(failed, nullptr);
  const std::string title = "晨晖系列学习软件-小树苗数学《单项加法》试题";
  EXPECT_EQ(questions.lines, (std::vector<std::string>{
                                 title,
                                 "",
                                 "1.  7+8=(  )   2.  2+3=(  )   3.  9+9=(  )   ",
                                 "",
                                 "4.  1+1=(  )   5.  4+5=(  )   6.  6+2=(  )   ",
                                 "",
                                 "7.  3+3=(  )   8.  8+1=(  )   9.  5+5=(  )   ",
                                 "",
                                 "10. 2+9=(  )   ",
                                 "",
                             }));
  EXPECT_EQ(answers.lines, (std::vector<std::string>{
                               title + "及答案",
                               "",
                               "1.  7+8=(15)   2.  2+3=(5)    3.  9+9=(18)   ",
                               "4.  1+1=(2)    5.  4+5=(9)    6.  6+2=(8)    ",
                               "7.  3+3=(6)    8.  8+1=(9)    9.  5+5=(10)   ",
                               "10. 2+9=(11)   ",
                           }));
  // Each question used exactly its three scripted values and none was drawn again.
  EXPECT_EQ(random.Remaining(), 0u);
}

// With a single column nothing is padded: even at width 40 each line ends right after "=(  )".
TEST(ComposeWorksheetTest, OneColumnIgnoresTheWidth) {
  ScriptedRandom random;
  AddSingleAddition(random, 7, 8);
  AddSingleAddition(random, 2, 3);
  VectorSink questions;
  ComposeWorksheet(Sheet("单项加法", 2, 1, 40, 0), random, {&questions, nullptr, nullptr});
  EXPECT_EQ(questions.lines, (std::vector<std::string>{"晨晖系列学习软件-小树苗数学《单项加法》试题", "",
                                                       "1.  7+8=(  )", "2.  2+3=(  )"}));
}

TEST(ComposeWorksheetTest, WidthGrowsForLongerQuestionsAndNeverShrinks) {
  // 多项连加 within 20: a from 1 to 19, b and c from 1 to 9.
  ScriptedRandom random;
  auto add = [&](int a, int b, int c) {
    random.Add({ScriptedRandom::ForWhole(a, 19), ScriptedRandom::ForWhole(b, 9), ScriptedRandom::ForWhole(c, 9)});
  };
  add(1, 1, 1);   // 1.  1+1+1=(  )  14 characters: W 10 -> 17
  add(12, 3, 4);  // 2.  12+3+4=(  ) 15 characters: W -> 18
  add(1, 2, 3);   // shorter again: W stays 18
  add(2, 2, 2);
  VectorSink questions, answers;
  ComposeWorksheet(Sheet("多项连加", 4, 3, 10, 0, true), random, {&questions, &answers, nullptr});
  ASSERT_EQ(questions.lines.size(), 4u);
  // "2.  12+3+4=(  )" is 15 characters, which lifts the width to 18 from this cell on, while the
  // first cell was already padded to 17.
  EXPECT_EQ(questions.lines[2], "1.  1+1+1=(  )   2.  12+3+4=(  )   3.  1+2+3=(  )    ");
  EXPECT_EQ(questions.lines[3], "4.  2+2+2=(  )    ");
  // The answer cells use the width grown on the question cells: "1.  1+1+1=(3)" is 13 characters
  // padded to 17, and "2.  12+3+4=(19)" is 15 padded to 18.
  EXPECT_EQ(answers.lines[2], "1.  1+1+1=(3)    2.  12+3+4=(19)   3.  1+2+3=(6)     ");
  EXPECT_EQ(answers.lines[3], "4.  2+2+2=(6)     ");
}

// A starting width wider than any cell is used as it stands: each 12-character cell is padded to
// 20.
TEST(ComposeWorksheetTest, AWideStartingWidthIsKept) {
  ScriptedRandom random;
  AddSingleAddition(random, 7, 8);
  AddSingleAddition(random, 2, 3);
  VectorSink questions;
  ComposeWorksheet(Sheet("单项加法", 2, 2, 20, 0), random, {&questions, nullptr, nullptr});
  EXPECT_EQ(questions.lines.back(), "1.  7+8=(  )        2.  2+3=(  )        ");
}

// 300 questions in nine columns make 33 full rows and a last row holding 298, 299 and 300, which
// gives 34 rows. In the question file each row is followed by two empty lines.
TEST(ComposeWorksheetTest, ThreeHundredQuestionsInNineColumns) {
  SeededRandom random;
  VectorSink questions, answers;
  ComposeWorksheet(Sheet("混合加减", 300, 9, 10, 2, true), random, {&questions, &answers, nullptr});
  // Title, empty line, then 34 rows each followed by two empty lines.
  ASSERT_EQ(questions.lines.size(), 2u + 34 * 3);
  ASSERT_EQ(answers.lines.size(), 2u + 34);
  for (int row = 0; row < 34; ++row) {
    const std::string& line = questions.lines[2 + 3 * row];
    // Row r starts with question 9r+1, so the prefix match on the label checks that no row carries
    // more or fewer than nine items.
    EXPECT_EQ(line.rfind(ItemLabel(9 * row + 1), 0), 0u) << line;
    EXPECT_EQ(questions.lines[3 + 3 * row], "");
    EXPECT_EQ(questions.lines[4 + 3 * row], "");
    EXPECT_EQ(answers.lines[2 + row].rfind(ItemLabel(9 * row + 1), 0), 0u);
  }
  const std::string& last = questions.lines[2 + 3 * 33];
  EXPECT_NE(last.find("300."), std::string::npos);
  // The last row starts at 9*33+1 = 298, so 297 closes the row before it and 298 does not appear
  // on that row.
  EXPECT_NE(last.find("298."), std::string::npos);
  EXPECT_EQ(last.find("297."), std::string::npos);
  EXPECT_EQ(questions.lines[2 + 3 * 32].find("298."), std::string::npos);
}

// An arithmetic item as printed: its number, its expression and a box holding the answer.
common::SheetItem ArithmeticItem(const std::string& number, const std::string& expression, const std::string& answer) {
  // The expected printed form of an arithmetic item, with no solution, as PrintedItem's arithmetic
  // branch builds it.
  return {number, {{expression, false}, {answer, true}}, ""};
}

TEST(ComposeWorksheetTest, PrintModeWithAnswersHandsThePrinterTheAnswerSheet) {
  ScriptedRandom random;
  AddSingleAddition(random, 7, 8);
  AddSingleAddition(random, 2, 3);
  AddSingleAddition(random, 4, 4);
  WorksheetSettings s = Sheet("单项加法", 3, 2, 10, 1, true);
  s.print = true;
  common::PrintedSheet sheet;
  // In print mode only the sheet target is filled, and ComposeWorksheet reports no failing sink.
  EXPECT_EQ(ComposeWorksheet(s, random, {nullptr, nullptr, &sheet}), nullptr);
  EXPECT_EQ(sheet.title, "晨晖系列学习软件-小树苗数学《单项加法》试题及答案");
  // With answers the composed sheet is the answer sheet, so the name line stays empty and the
  // question sheet is left for PrintJobOf to add.
  EXPECT_EQ(sheet.nameLine, "") << "no name line on the answer sheet";
  EXPECT_TRUE(sheet.answersShown);
  EXPECT_EQ(sheet.flow, common::SheetFlow::Grid);
  EXPECT_EQ(sheet.columns, 2);
  EXPECT_EQ(sheet.blankLines, 1);
  EXPECT_EQ(sheet.items,
            (std::vector<common::SheetItem>{ArithmeticItem("1.", "7+8=", "15"), ArithmeticItem("2.", "2+3=", "5"),
                                            ArithmeticItem("3.", "4+4=", "8")}));
}

TEST(ComposeWorksheetTest, PrintModeWithoutAnswersHandsThePrinterTheQuestionSheet) {
  ScriptedRandom random;
  AddSingleAddition(random, 7, 8);
  WorksheetSettings s = Sheet("单项加法", 1, 1, 10, 0, false);
  s.print = true;
  common::PrintedSheet sheet;
  ComposeWorksheet(s, random, {nullptr, nullptr, &sheet});
  EXPECT_EQ(sheet.title, "晨晖系列学习软件-小树苗数学《单项加法》试题");
  EXPECT_EQ(sheet.nameLine, "姓名＿＿＿＿　班级＿＿＿＿　日期＿＿＿＿　得分＿＿＿＿");
  EXPECT_FALSE(sheet.answersShown);
  // The answer stays with the item, so that the box is as wide as on the answer sheet.
  EXPECT_EQ(sheet.items, (std::vector<common::SheetItem>{ArithmeticItem("1.", "7+8=", "15")}));
}

TEST(ComposeWorksheetTest, StopsAtTheFirstFailedLine) {
  SeededRandom random;
  VectorSink questions, answers;
  // The fourth answer line fails. With one column and no blank lines, that is the write after the
  // title, the empty line and item 1.
  answers.failAfter = 3;
  LineSink* failed = ComposeWorksheet(Sheet("简单乘法", 50, 1, 10, 0, true), random, {&questions, &answers, nullptr});
  EXPECT_EQ(failed, &answers);
  EXPECT_EQ(answers.lines.size(), 3u);
  // The question file holds at most its title, its empty line and two items, because composition
  // stops at the failed answer line.
  EXPECT_LE(questions.lines.size(), 4u);
}

// ---- the type rules, checked on the texts of many real questions ----

struct Parsed {
  std::vector<int> operands;
  std::vector<std::string> operators;
  int answer = 0;
};

// Parse checks that the question ends in "=(  )" and that the answer repeats its expression, then
// splits operands from operators. Because "×" takes several bytes in UTF-8, it is matched as a
// whole string before the single-byte signs.
Parsed Parse(const WorksheetItem& item) {
  Parsed p;
  const std::string suffix = "=(  )";
  EXPECT_EQ(item.question.substr(item.question.size() - suffix.size()), suffix) << item.question;
  const std::string expression = item.question.substr(0, item.question.size() - suffix.size());
  EXPECT_EQ(item.answer.rfind(expression + "=(", 0), 0u) << item.answer;
  EXPECT_EQ(item.answer.back(), ')');
  // The answer number starts two characters past the expression, after "=(", and stoi stops at the
  // closing ")".
  p.answer = std::stoi(item.answer.substr(expression.size() + 2));
  size_t i = 0;
  while (i < expression.size()) {
    size_t start = i;
    while (i < expression.size() && std::isdigit(static_cast<unsigned char>(expression[i]))) ++i;
    EXPECT_GT(i, start) << expression;
    // A missing operand both fails the test and ends the loop; without the break, i would not
    // advance and the loop would never end.
    if (i == start) break;
    p.operands.push_back(std::stoi(expression.substr(start, i - start)));
    if (i == expression.size()) break;
    const std::string times = "×";
    if (expression.compare(i, times.size(), times) == 0) {
      p.operators.push_back(times);
      i += times.size();
    } else {
      p.operators.push_back(expression.substr(i, 1));
      ++i;
    }
  }
  return p;
}

// The expression is evaluated left to right with no precedence, which is enough here because "×"
// only ever appears alone.
int Evaluate(const Parsed& p) {
  int value = p.operands[0];
  for (size_t k = 0; k < p.operators.size(); ++k) {
    int x = p.operands[k + 1];
    if (p.operators[k] == "+") value += x;
    if (p.operators[k] == "-") value -= x;
    if (p.operators[k] == "×") value *= x;
  }
  return value;
}

// Carries and borrows are read from units digits: an addition carries when the units sum to 10 or
// more, and a subtraction borrows when the first operand's units are smaller.
int Units(int x) { return x % 10; }

using drill::DrillKind;

struct RuleCase {
  DrillKind type;
  int range;
  CarryRule carry;
};

// The trace label combines the type's sheet name, the range and the carry rule as a number.
std::string Name(const RuleCase& c) {
  return std::string(drill::KindRow(c.type).sheet.name) + " N=" + std::to_string(c.range) +
         " carry=" + std::to_string(static_cast<int>(c.carry));
}

// For each case, 3000 seeded items are generated and checked against the limits KindLimits gives.
// Afterwards the extremes that each rule allows must actually have appeared.
TEST(ArithmeticRulesTest, EveryQuestionKeepsItsTypeRule) {
  const RuleCase cases[] = {
      {DrillKind::SingleAddition, 19, CarryRule::Any},      {DrillKind::SingleAddition, 99, CarryRule::Any},
      {DrillKind::SingleAddition, 99, CarryRule::Every},    {DrillKind::SingleAddition, 99, CarryRule::None},
      {DrillKind::SingleAddition, 45, CarryRule::Every},    {DrillKind::SingleSubtraction, 19, CarryRule::Any},
      {DrillKind::SingleSubtraction, 99, CarryRule::Every}, {DrillKind::SingleSubtraction, 99, CarryRule::None},
      {DrillKind::SingleSubtraction, 30, CarryRule::Any},   {DrillKind::ChainedAddition, 19, CarryRule::Any},
      {DrillKind::ChainedSubtraction, 19, CarryRule::Any},  {DrillKind::AddOrSubtract, 19, CarryRule::Any},
      {DrillKind::AddOrSubtract, 99, CarryRule::Every},     {DrillKind::AddOrSubtract, 99, CarryRule::None},
      {DrillKind::AddOrSubtract, 60, CarryRule::Any},       {DrillKind::Mixed, 19, CarryRule::Any},
      {DrillKind::Multiplication, 19, CarryRule::Any},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(Name(c));
    SeededRandom random;
    // These are the same limits the generator works from, so the checks follow the kind's table
    // instead of restating its numbers.
    const drill::Limits ranges = drill::KindLimits(drill::KindRow(c.type), c.range, c.carry);
    std::set<std::string> operatorsSeen;
    std::set<std::pair<int, int>> pairs;
    int largestFirst = 0, smallestAnswer = 1000, largestAnswer = -1;
    for (int n = 0; n < 3000; ++n) {
      const WorksheetItem item = MakeArithmeticItem(c.type, c.range, c.carry, random);
      const Parsed p = Parse(item);
      // Parse reports through EXPECT. After the first failure the whole test returns, instead of
      // piling up thousands of messages.
      if (::testing::Test::HasFailure()) return;
      ASSERT_FALSE(p.operands.empty());
      EXPECT_EQ(p.answer, Evaluate(p)) << item.answer;
      for (int x : p.operands) EXPECT_GE(x, 1) << item.question;
      largestFirst = std::max(largestFirst, p.operands[0]);
      smallestAnswer = std::min(smallestAnswer, p.answer);
      largestAnswer = std::max(largestAnswer, p.answer);
      for (const auto& op : p.operators) operatorsSeen.insert(op);
      const int x = p.operands[0];
      const int y = p.operands.size() > 1 ? p.operands[1] : 0;
      switch (c.type) {
        case DrillKind::SingleAddition:
        case DrillKind::SingleSubtraction:
        case DrillKind::AddOrSubtract: {
          ASSERT_EQ(p.operands.size(), 2u) << item.question;
          const bool addition = p.operators[0] == "+";
          // Single addition bounds its operands by maxB and maxC, while the other two types use
          // maxA and maxB for theirs. maxA also bounds every sum.
          if (c.type == DrillKind::SingleAddition) {
            EXPECT_TRUE(addition);
            EXPECT_LE(x, ranges.maxB);
            EXPECT_LE(y, ranges.maxC);
          } else {
            EXPECT_LE(x, ranges.maxA);
            EXPECT_LE(y, ranges.maxB);
          }
          if (c.type == DrillKind::SingleSubtraction) {
            EXPECT_FALSE(addition);
          }
          if (addition) {
            EXPECT_LE(x + y, ranges.maxA) << item.question;
            // With Every, 7+8 passes because 7+8 = 15 reaches 10. With None, 12+7 passes because
            // 2+7 = 9.
            if (c.carry == CarryRule::Every) {
              EXPECT_GE(Units(x) + Units(y), 10) << item.question;
            }
            if (c.carry == CarryRule::None) {
              EXPECT_LE(Units(x) + Units(y), 9) << item.question;
            }
          } else {
            EXPECT_GE(x, y) << item.question;
            // With Every, 32-15 passes because 2 < 5. With None, 35-12 passes because 5 >= 2.
            if (c.carry == CarryRule::Every) {
              EXPECT_LT(Units(x), Units(y)) << item.question;
            }
            if (c.carry == CarryRule::None) {
              EXPECT_GE(Units(x), Units(y)) << item.question;
            }
          }
          break;
        }
        // The fixed 20, 19 and 9 match range 19, the only range this type is tested with.
        case DrillKind::ChainedAddition:
          ASSERT_EQ(p.operators, (std::vector<std::string>{"+", "+"}));
          EXPECT_LE(p.answer, 20);
          EXPECT_LE(x, 19);
          EXPECT_LE(y, 9);
          EXPECT_LE(p.operands[2], 9);
          break;
        case DrillKind::ChainedSubtraction:
          ASSERT_EQ(p.operators, (std::vector<std::string>{"-", "-"}));
          EXPECT_GE(x - y, 0);
          EXPECT_GE(p.answer, 0);
          break;
        // Both the partial result after the first sign and the final answer must lie in 0..19.
        case DrillKind::Mixed: {
          ASSERT_EQ(p.operands.size(), 3u);
          const int t = p.operators[0] == "+" ? x + y : x - y;
          EXPECT_GE(t, 0) << item.question;
          EXPECT_LT(t, 20) << item.question;
          EXPECT_GE(p.answer, 0) << item.question;
          EXPECT_LT(p.answer, 20) << item.question;
          break;
        }
        case DrillKind::Multiplication:
          ASSERT_EQ(p.operators, (std::vector<std::string>{"×"}));
          EXPECT_LE(x, 9);
          EXPECT_LE(y, 9);
          pairs.insert({x, y});
          break;
        default: break;
      }
    }
    // What the rules allow does come up.
    switch (c.type) {
      case DrillKind::SingleSubtraction:
      case DrillKind::ChainedSubtraction:
        // Under Every, x >= y together with a borrow forces x > y, so a difference of 0 can never
        // come.
        if (c.carry != CarryRule::Every) {
          EXPECT_EQ(smallestAnswer, 0) << "a difference of 0 comes";
        }
        break;
      case DrillKind::ChainedAddition: EXPECT_EQ(largestAnswer, 20) << "a chained sum of 20 comes"; break;
      case DrillKind::AddOrSubtract:
        EXPECT_EQ(operatorsSeen.size(), 2u);
        // Within twenty the first operand may go beyond 9, and the draws must show that it does.
        if (c.range == 19) {
          EXPECT_GT(largestFirst, 9) << "the first operand goes up to 19";
        }
        break;
      case DrillKind::Mixed:
        EXPECT_EQ(operatorsSeen.size(), 2u);
        // The answers stay below 20, so 19 is the largest allowed and it must appear.
        EXPECT_EQ(largestAnswer, 19);
        break;
      // Both operands are 1 to 9, checked above, so 81 = 9 × 9 ordered pairs make up the whole
      // table.
      case DrillKind::Multiplication: EXPECT_EQ(pairs.size(), 81u) << "the whole multiplication table"; break;
      default: break;
    }
  }
}

// The carry boxes count only for the types that offer them: another type's were disabled
// with whatever they held (a kind of its own bounds might find no question at all).
TEST(ArithmeticRulesTest, TheCarryBoxesCountOnlyForTypesWithRangeOptions) {
  struct Case {
    const char* type;
    bool every, none;
    CarryRule carry;
  } cases[] = {
      {"单项加法", true, false, CarryRule::Every}, {"单项减法", false, true, CarryRule::None},
      {"单项加减", false, false, CarryRule::Any},  {"多项连加", true, false, CarryRule::Any},
      {"简单乘法", false, true, CarryRule::Any},   {"生活趣题", true, false, CarryRule::Any},
  };
  // 单项加法 and 单项减法 keep their stored boxes, and 单项加减 with both boxes clear gets Any. The types
  // without range options get Any whatever their boxes hold.
  for (const Case& c : cases) {
    WorksheetSettings s = Sheet(c.type, 10, 1, 10, 0);
    s.carryEvery = c.every;
    s.carryNone = c.none;
    EXPECT_EQ(CarryRuleOf(s), c.carry) << c.type;
  }
}

TEST(ArithmeticRulesTest, RejectedDrawsAreDrawnAgainWithNewOperands) {
  // 单项减法 within 20: 3-5 is rejected, then 9-4 is accepted.
  ScriptedRandom random{ScriptedRandom::ForWhole(3, 19), ScriptedRandom::ForWhole(5, 9), 0.0,
                        ScriptedRandom::ForWhole(9, 19), ScriptedRandom::ForWhole(4, 9), 0.0};
  // The first attempt, 3-5, would go below zero and is rejected. The second attempt consumes a
  // fresh triple and gives 9-4.
  WorksheetItem item = MakeArithmeticItem(DrillKind::SingleSubtraction, drill::kWithinTwenty, CarryRule::Any, random);
  EXPECT_EQ(item.question, "9-4=(  )");
  EXPECT_EQ(item.answer, "9-4=(5)");
}

TEST(ArithmeticRulesTest, MixedSignsAreDrawnAfterTheOperands) {
  // a=15 b=3 c=4; first sign "+" (0.7): 18 < 20; second sign "-" (0.2): 14.
  ScriptedRandom random{ScriptedRandom::ForWhole(15, 19), ScriptedRandom::ForWhole(3, 9),
                        ScriptedRandom::ForWhole(4, 9), 0.7, 0.2};
  WorksheetItem item = MakeArithmeticItem(DrillKind::Mixed, drill::kWithinTwenty, CarryRule::Any, random);
  EXPECT_EQ(item.question, "15+3-4=(  )");
  EXPECT_EQ(item.answer, "15+3-4=(14)");
  // No scripted value is left over, so the signs were drawn only after all three operands and
  // exactly once each.
  EXPECT_EQ(random.Remaining(), 0u);
}

}  // namespace
}  // namespace worksheet
