// SPDX-License-Identifier: GPL-3.0-or-later
// "巧填符号" items and sheets: the written puzzle and its solution, the settings they come
// from (with the digit order when the custom dialog was never confirmed), and the puzzle
// rules over many real draws.
#include <gtest/gtest.h>

#include <regex>

#include "common/testing/fake_view.h"
#include "common/testing/scripted_random.h"
#include "common/textfile.h"
#include "mathdrill/worksheet/composer.h"
#include "mathdrill/worksheet/composition.h"
#include "mathdrill/worksheet/tests/test_support.h"

namespace worksheet {
namespace {

using common::testing::ScriptedRandom;
using worksheet::testing::SeededRandom;

// Designated initializers must follow the field order of OperatorFillSettings, which this order
// keeps.
operatorfill::OperatorFillSettings Fill(const std::string& sj, const std::string& dx, const std::string& hb,
                                        const std::string& sjs, const std::string& jgs, const std::string& xms) {
  return {.sj = sj, .dx = dx, .hb = hb, .sjs = sjs, .jgs = jgs, .xms = xms};
}

// One operator step each: "+" at 0.1, joined digits at 0.5, "-" at 0.9.
constexpr double kPlus = 0.1, kJoin = 0.5, kMinus = 0.9;

TEST(OperatorFillItemTest, WritesThePuzzleAndItsSolution) {
  struct Case {
    std::string name;
    operatorfill::OperatorFillSettings settings;
    std::vector<double> draws;
    std::string question, answer;
  };
  // Each case lists exactly the draws the item consumes, since Remaining() must end at 0. In the
  // first case 5+4-3 then 2 joined to 1 gives 5 + 4 - 3 + 21 = 27.
  const Case cases[] = {
      {"sequence down, joined digits",
       Fill("0", "1", "1", "9", "100", "5"),
       {kPlus, kMinus, kPlus, kJoin},
       "5( ) 4( ) 3( ) 2( ) 1=27 ",
       "5(+)4(-)3(+)2( )1=27"},
      {"sequence up, no joining",
       Fill("0", "0", "0", "9", "100", "3"),
       {kPlus, kMinus},
       "1( ) 2( ) 3=0 ",
       "1(+)2(-)3=0"},
      // Digits 1 4 3 2 drawn up to 4; 14, then 14-3 = 11, then 11+2 = 13.
      {"random digits",
       Fill("1", "1", "1", "4", "300", "4"),
       {0.0, 0.99, 0.5, 0.3, kJoin, kMinus, kPlus},
       "1( ) 4( ) 3( ) 2=13 ",
       "1( )4(-)3(+)2=13"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedRandom random;
    for (double d : c.draws) random.Add(d);
    // The question separates digits with "( ) " and ends in "=result ". The answer fills each gap
    // with its operator, or "( )" for a join, without spaces.
    WorksheetItem item = MakeOperatorFillItem(true, c.settings, random);
    EXPECT_EQ(item.question, c.question);
    EXPECT_EQ(item.answer, c.answer);
    EXPECT_EQ(random.Remaining(), 0u);
  }
}

TEST(OperatorFillItemTest, WithoutAnswersOnlyTheQuestionIsWritten) {
  // Two draws for three digits: 3 + 2 + 1 = 6.
  ScriptedRandom random{kPlus, kPlus};
  WorksheetItem item = MakeOperatorFillItem(false, Fill("0", "1", "0", "9", "100", "3"), random);
  EXPECT_EQ(item.question, "3( ) 2( ) 1=6 ");
  EXPECT_EQ(item.answer, "");
}

// One solution taken apart. An empty operator string stands for joined digits.
struct Solution {
  std::vector<int> digits;
  std::vector<std::string> operators;
  int result = 0;
};

// 5(+)4(-)3(+)2( )1=27 back into digits, operators and result.
Solution ParseSolution(const std::string& r) {
  Solution s;
  // Matches one digit followed by a bracketed "+", "-" or space. Parsing handles single digits
  // only.
  static const std::regex kStep(R"((\d)\(([+\- ])\))");
  auto eq = r.find('=');
  std::string left = r.substr(0, eq);
  s.result = std::stoi(r.substr(eq + 1));
  std::smatch m;
  // regex_search may find a match further on, so the position check keeps the loop anchored at the
  // front. For "5(+)4(-)3(+)2( )1" it takes 5, 4, 3 and 2 with "+", "-", "+" and "", leaving "1".
  while (std::regex_search(left, m, kStep) && m.position(0) == 0) {
    s.digits.push_back(m[1].str()[0] - '0');
    s.operators.push_back(m[2].str() == " " ? "" : m[2].str());
    left = m.suffix();
  }
  // What is left must be exactly the last digit.
  EXPECT_EQ(left.size(), 1u) << r;
  if (!left.empty()) s.digits.push_back(left[0] - '0');
  return s;
}

TEST(OperatorFillItemTest, EveryPuzzleKeepsTheRules) {
  struct Case {
    std::string name;
    operatorfill::OperatorFillSettings settings;
  };
  const Case cases[] = {
      {"sequence down, no joining", Fill("0", "1", "0", "9", "50", "5")},
      {"sequence up, joining", Fill("0", "0", "1", "9", "100", "9")},
      {"random, small digits", Fill("1", "1", "1", "4", "30", "6")},
      {"random, bound 10, three digits", Fill("1", "0", "0", "9", "10", "3")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Seeded draws give many different puzzles, 500 per case.
    SeededRandom random;
    const int terms = std::stoi(c.settings.xms);
    for (int n = 0; n < 500; ++n) {
      WorksheetItem item = MakeOperatorFillItem(true, c.settings, random);
      Solution s = ParseSolution(item.answer);
      ASSERT_EQ(static_cast<int>(s.digits.size()), terms) << item.answer;
      // The question shows the same digits with empty gaps and the same result.
      std::string question;
      for (int k = 0; k + 1 < terms; ++k) question += std::to_string(s.digits[static_cast<size_t>(k)]) + "( ) ";
      question += std::to_string(s.digits.back()) + "=" + std::to_string(s.result) + " ";
      EXPECT_EQ(item.question, question);
      // Evaluated left to right with joined digits, never below 0, ending on the result.
      int value = 0, sign = 1, number = s.digits[0];
      for (size_t k = 0; k < s.operators.size(); ++k) {
        if (s.operators[k].empty()) {
          // Joins may appear only where hb is "1", and never two in a row.
          EXPECT_EQ(c.settings.hb, "1") << item.answer;
          if (k > 0) {
            EXPECT_FALSE(s.operators[k - 1].empty()) << "two neighbouring joins: " << item.answer;
          }
          number = number * 10 + s.digits[k + 1];
          continue;
        }
        value += sign * number;
        EXPECT_GE(value, 0) << item.answer;
        sign = s.operators[k] == "+" ? 1 : -1;
        number = s.digits[k + 1];
      }
      value += sign * number;
      EXPECT_EQ(value, s.result) << item.answer;
      EXPECT_GE(s.result, 0);
      EXPECT_LE(s.result, std::stoi(c.settings.jgs)) << item.answer;
      for (size_t k = 0; k < s.digits.size(); ++k) {
        // Where sj is "0" the digits are the fixed run, terms..1 when dx is "1" and 1..terms
        // otherwise. Any other sj draws digits in 1..sjs.
        if (c.settings.sj == "0") {
          const int expected = c.settings.dx == "1" ? terms - static_cast<int>(k) : static_cast<int>(k) + 1;
          EXPECT_EQ(s.digits[k], expected);
        } else {
          EXPECT_GE(s.digits[k], 1);
          EXPECT_LE(s.digits[k], std::stoi(c.settings.sjs));
        }
      }
      // Stops after the first bad puzzle instead of reporting hundreds of failures.
      if (HasFailure()) return;
    }
  }
}

TEST(OperatorFillSheetTest, ColumnsWidenToThePuzzles) {
  ScriptedRandom random;
  // No digit draws are needed for a fixed descending run. Four plus signs give 5 + 4 + 3 + 2 + 1 =
  // 15.
  for (int i = 0; i < 3; ++i) random.Add({kPlus, kPlus, kPlus, kPlus});
  WorksheetSettings s;
  s.typeName = "巧填符号";
  s.questionCount = 3;
  s.columns = 2;
  s.columnWidth = 10;
  s.answersText = "及答案";
  s.operatorFill = Fill("0", "1", "0", "9", "100", "5");
  // Keeps every line in memory and always reports success.
  struct Sink : LineSink {
    bool WriteLine(const std::string& text) override {
      lines.push_back(text);
      return true;
    }
    std::vector<std::string> lines;
  } questions, answers;
  // The two sinks receive the question lines and the answer lines.
  ComposeWorksheet(s, random, {&questions, &answers, nullptr});
  // "1.  5( ) 4( ) 3( ) 2( ) 1=15 " has 29 characters, so W becomes 32.
  EXPECT_EQ(questions.lines[2], "1.  5( ) 4( ) 3( ) 2( ) 1=15    2.  5( ) 4( ) 3( ) 2( ) 1=15    ");
  // The answer cell, 24 characters, is padded to the same 32 as the question cell (29 + 3 spaces),
  // so both sheets line up.
  EXPECT_EQ(answers.lines[2], "1.  5(+)4(+)3(+)2(+)1=15        2.  5(+)4(+)3(+)2(+)1=15        ");
  EXPECT_EQ(questions.lines[3], "3.  5( ) 4( ) 3( ) 2( ) 1=15    ");
}

TEST(OperatorFillSheetTest, SettingsComeFromTheStoreAndDescendWithoutAnOrder) {
  struct Case {
    std::string name;
    std::optional<std::string> dx;
    std::optional<std::string> lastDrillOrder;
    std::string digits;
  };
  // When dx is stored it decides, even over tjjdx. When dx is absent, tjjdx decides. With neither,
  // or with an unreadable dx, the digits descend.
  const Case cases[] = {
      {"order never chosen", std::nullopt, std::nullopt, "4( ) 3( ) 2( ) 1="},
      {"ascending", "0", std::nullopt, "1( ) 2( ) 3( ) 4="},
      {"descending", "1", "0", "4( ) 3( ) 2( ) 1="},
      {"unreadable order", "x", std::nullopt, "4( ) 3( ) 2( ) 1="},
      {"never chosen, last drill ascending", std::nullopt, "0", "1( ) 2( ) 3( ) 4="},
      {"never chosen, last drill descending", std::nullopt, "1", "4( ) 3( ) 2( ) 1="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    worksheet::testing::TempFolder folder;
    common::testing::MemorySettings store;
    ScriptedRandom random;
    // Four digits take three operator draws per item, for ten items.
    for (int i = 0; i < 10; ++i) random.Add({kPlus, kPlus, kPlus});
    mathdrill::Services services{store, random};
    // clang-format off
    for (auto [key, value] : std::initializer_list<std::pair<const char*, const char*>>{
             {"stwjdy", ""}, {"stwjts", "10"}, {"stwjrx", "巧填符号"}, {"stwjda", ""}, {"stwjhs", "0"},
             {"stwjls", "1"}, {"stwjlk", "10"}, {"stwjdxz", "19"}, {"stwjdxtj", "0"}, {"stwjdxtjw", "0"},
             {"hb", "0"}, {"sj", "0"}, {"sjs", "9"}, {"jgs", "100"}, {"xms", "4"}}) {
      store.SetSuite(key, value);
    }
    // clang-format on
    if (c.dx) store.SetSuite("dx", *c.dx);
    if (c.lastDrillOrder) store.SetSuite("tjjdx", *c.lastDrillOrder);
    store.SetSuite("stwjname", folder.File("fill.txt"));
    common::testing::FakeView view;
    view.ExpectBox(common::Answer::Ok);
    RunWorksheetComposition(view, services);
    auto lines = common::ReadTextLines(folder.File("fill.txt")).value_or(std::vector<std::string>{});
    // 12 lines: title, empty line and ten items.
    ASSERT_EQ(lines.size(), 12u);
    // Only the prefix is compared, up to the "=", since the result differs between orders.
    EXPECT_EQ(lines[2].substr(0, 4 + c.digits.size()), "1.  " + c.digits);
  }
}

}  // namespace
}  // namespace worksheet
