// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet the printer receives: which sheet (question or answer), the name line, the flow,
// and every item taken apart into its number, its text and its answer boxes, checked on
// many real items of every type against the texts the files carry.
#include "mathdrill/worksheet/sheet_printing.h"

#include <gtest/gtest.h>

#include "mathdrill/worksheet/composer.h"
#include "mathdrill/worksheet/tests/test_support.h"

namespace worksheet {
namespace {

using worksheet::testing::SeededRandom;

// Builds print settings for one sheet type: `answers` becomes the answers suffix that the cases
// below expect at the end of the title, and every other field keeps its default.
WorksheetSettings Settings(const std::string& type, bool answers, int columns, int blankLines) {
  WorksheetSettings s;
  s.print = true;
  s.typeName = type;
  s.answersText = answers ? "及答案" : "";
  s.columns = columns;
  s.blankLines = blankLines;
  return s;
}

TEST(NewPrintedSheetTest, TheQuestionSheetHasTheNameLineTheAnswerSheetItsAnswers) {
  struct Case {
    std::string type;
    bool answers;
    int columns;
    std::string title, nameLine;
    common::SheetFlow flow;
    int printedColumns;
  };
  // Stored and printed columns differ in two rows: a stored 0 prints as one column, and a prose
  // sheet prints one column whatever is stored, here 3.
  const Case cases[] = {
      {"单项加法", false, 4, "晨晖系列学习软件-小树苗数学《单项加法》试题", kNameLine, common::SheetFlow::Grid, 4},
      {"单项加法", true, 4, "晨晖系列学习软件-小树苗数学《单项加法》试题及答案", "", common::SheetFlow::Grid, 4},
      {"巧填符号", false, 0, "晨晖系列学习软件-小树苗数学《巧填符号》试题", kNameLine, common::SheetFlow::Grid, 1},
      // Life puzzles take a whole row each, whatever is stored.
      {"生活趣题", true, 3, "晨晖系列学习软件-小树苗数学《生活趣题》试题及答案", "", common::SheetFlow::Prose, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // Every case asks for two blank lines and expects them back unchanged, and a fresh sheet holds
    // no items yet.
    const common::PrintedSheet sheet = NewPrintedSheet(Settings(c.type, c.answers, c.columns, 2));
    EXPECT_EQ(sheet.title, c.title);
    EXPECT_EQ(sheet.nameLine, c.nameLine);
    EXPECT_EQ(sheet.answersShown, c.answers);
    EXPECT_EQ(sheet.flow, c.flow);
    EXPECT_EQ(sheet.columns, c.printedColumns);
    EXPECT_EQ(sheet.blankLines, 2);
    EXPECT_TRUE(sheet.items.empty());
  }
  // Pins the name line itself, so the cases that expect kNameLine compare against known text and
  // not only against the constant.
  EXPECT_STREQ(kNameLine, "姓名＿＿＿＿　班级＿＿＿＿　日期＿＿＿＿　得分＿＿＿＿");
}

// The texts of the files, put together again from the printed parts.
std::string QuestionText(const common::SheetItem& item, const std::string& emptyBox) {
  // Rebuilds the file's question text by writing `emptyBox` for every box; callers pass the
  // spelling each source uses, "(  )" for arithmetic and "( ) " for operator fill.
  std::string text;
  for (const common::SheetPart& part : item.parts) text += part.box ? emptyBox : part.text;
  return text;
}
std::string AnswerText(const common::SheetItem& item) {
  std::string text;
  for (const common::SheetPart& part : item.parts) {
    // A box shows its text in parentheses and an empty box shows "( )" with one space, as in the
    // answer "2( )1=27", where a gap was left without an operator.
    text += part.box ? "(" + (part.text.empty() ? std::string(" ") : part.text) + ")" : part.text;
  }
  return text;
}

TEST(PrintedItemTest, ArithmeticItemsAreTheExpressionAndOneBoxWithTheAnswer) {
  SeededRandom random;
  for (const SheetType& type : SheetTypes()) {
    if (type.source != SheetType::Source::Arithmetic) continue;
    SCOPED_TRACE(type.name);
    // Each of 200 seeded draws per arithmetic type must split into the expression and one box,
    // numbered "i."; for i = 7 the number is "7.".
    for (int i = 1; i <= 200; ++i) {
      const WorksheetItem item = MakeArithmeticItem(type.kind, drill::kWithinHundred, CarryRule::Any, random);
      const common::SheetItem printed = PrintedItem(type.source, i, item, "");
      EXPECT_EQ(printed.number, std::to_string(i) + ".");
      ASSERT_EQ(printed.parts.size(), 2u) << item.question;
      EXPECT_FALSE(printed.parts[0].box);
      EXPECT_TRUE(printed.parts[1].box);
      // Both rebuilds must give back the file texts, so the box covers exactly the bracketed part:
      // "6×7=(  )" and "6×7=(42)" split into "6×7=" and a box holding "42", as the last check
      // shows.
      EXPECT_EQ(QuestionText(printed, "(  )"), item.question);
      EXPECT_EQ(AnswerText(printed), item.answer);
      EXPECT_TRUE(printed.solution.empty());
    }
  }
  const common::SheetItem printed = PrintedItem(SheetType::Source::Arithmetic, 7, {"6×7=(  )", "6×7=(42)", 0}, "");
  EXPECT_EQ(printed, (common::SheetItem{"7.", {{"6×7=", false}, {"42", true}}, ""}));
}

TEST(PrintedItemTest, OperatorFillItemsHaveABoxInEveryGap) {
  SeededRandom random;
  const operatorfill::OperatorFillSettings settings{
      .sj = "1", .dx = "1", .hb = "1", .sjs = "9", .jgs = "100", .xms = "7"};
  for (bool answers : {true, false}) {
    for (int i = 1; i <= 200; ++i) {
      const WorksheetItem item = MakeOperatorFillItem(answers, settings, random);
      const common::SheetItem printed = PrintedItem(SheetType::Source::OperatorFill, i, item, "");
      // With seven terms the item alternates seven text parts and six boxes, with text at even
      // indices and boxes at odd ones, 13 parts in all.
      ASSERT_EQ(printed.parts.size(), 13u) << item.question;  // 7 digits, 6 boxes
      for (size_t k = 0; k < printed.parts.size(); ++k) EXPECT_EQ(printed.parts[k].box, k % 2 == 1);
      // The question ends in a blank in the file; on paper it ends with the result.
      EXPECT_EQ(QuestionText(printed, "( ) ") + " ", item.question);
      // On an answer sheet each box holds its operator and the rebuilt answer matches the file; on
      // a question sheet every box has empty text, yet the rebuilt question still matches.
      if (answers) {
        EXPECT_EQ(AnswerText(printed), item.answer);
      } else {
        for (size_t k = 1; k < printed.parts.size(); k += 2) EXPECT_EQ(printed.parts[k].text, "");
      }
    }
  }
  // Worked case with five terms: the answer's "( )" between 2 and 1 becomes a box with empty text,
  // and the result "=27" stays joined to the last term, giving nine parts.
  EXPECT_EQ(
      PrintedItem(SheetType::Source::OperatorFill, 1, {"5( ) 4( ) 3( ) 2( ) 1=27 ", "5(+)4(-)3(+)2( )1=27", 0}, ""),
      (common::SheetItem{"1.",
                         {{"5", false},
                          {"+", true},
                          {"4", false},
                          {"-", true},
                          {"3", false},
                          {"+", true},
                          {"2", false},
                          {"", true},
                          {"1=27", false}},
                         ""}));
}

TEST(PrintedItemTest, ALifePuzzleIsItsTextWithItsSolutionUnderIt) {
  // A life puzzle is one plain part, its question, with the solution handed in passed through as
  // it is; an empty solution stays empty.
  const WorksheetItem item{"小明有几个苹果?", "小明有几个苹果?", 5};
  EXPECT_EQ(PrintedItem(SheetType::Source::LifePuzzle, 12, item, "解答:5个"),
            (common::SheetItem{"12.", {{"小明有几个苹果?", false}}, "解答:5个"}));
  EXPECT_EQ(PrintedItem(SheetType::Source::LifePuzzle, 1, item, "").solution, "");
}

TEST(PrintJobTest, AnAnswerSheetIsPrintedAfterTheQuestionSheetOfTheSameItems) {
  SeededRandom random;
  // One type per source (arithmetic, operator fill and life puzzles), each checked with and
  // without answers.
  for (const std::string type : {"单项加减", "巧填符号", "生活趣题"}) {
    SCOPED_TRACE(type);
    const bool puzzles = type == "生活趣题";
    for (bool answers : {true, false}) {
      WorksheetSettings settings = Settings(type, answers, 3, 1);
      settings.operatorFill = {.sj = "1", .dx = "1", .hb = "1", .sjs = "9", .jgs = "100", .xms = "5"};
      common::PrintedSheet composed;
      // Puzzle items are built by hand with PrintedItem, with a solution only when answers are
      // wanted; the other types compose 20 items into the printed sheet alone, since both line
      // sinks are null.
      if (puzzles) {
        composed = NewPrintedSheet(settings);
        for (int i = 1; i <= 3; ++i) {
          const WorksheetItem item{"题" + std::to_string(i), "题" + std::to_string(i), i + 2};
          composed.items.push_back(PrintedItem(SheetType::Source::LifePuzzle, i, item, answers ? "解答:" : ""));
        }
      } else {
        settings.questionCount = 20;
        ComposeWorksheet(settings, random, {nullptr, nullptr, &composed});
      }
      // Without answers the job is just the composed sheet; with answers it holds two sheets, the
      // question sheet first and the composed answer sheet second.
      const common::PrintJob job = PrintJobOf(settings, composed);
      if (!answers) {
        ASSERT_EQ(job.size(), 1u);
        EXPECT_EQ(job[0].items, composed.items);
        EXPECT_EQ(job[0].title, composed.title);
        continue;
      }
      ASSERT_EQ(job.size(), 2u);
      // The answer sheet as composed, the question sheet as one composed without answers
      // would be, holding the same items: the same boxes (left empty), no solutions.
      EXPECT_EQ(job[1].title, composed.title);
      EXPECT_EQ(job[1].items, composed.items);
      // The expected question sheet comes from a copy with the answers suffix cleared, so its
      // title, flow, columns and blank lines are what a sheet composed without answers would get.
      WorksheetSettings withoutAnswers = settings;
      withoutAnswers.answersText.clear();
      const common::PrintedSheet expected = NewPrintedSheet(withoutAnswers);
      EXPECT_EQ(job[0].title, expected.title);
      EXPECT_EQ(job[0].nameLine, kNameLine);
      EXPECT_FALSE(job[0].answersShown);
      EXPECT_EQ(job[0].flow, expected.flow);
      EXPECT_EQ(job[0].columns, expected.columns);
      EXPECT_EQ(job[0].blankLines, expected.blankLines);
      ASSERT_EQ(job[0].items.size(), composed.items.size());
      // Parts are compared whole, box texts included; only the solutions are dropped from the
      // question sheet.
      for (size_t i = 0; i < composed.items.size(); ++i) {
        EXPECT_EQ(job[0].items[i].number, composed.items[i].number);
        EXPECT_EQ(job[0].items[i].parts, composed.items[i].parts);
        EXPECT_EQ(job[0].items[i].solution, "");
      }
      // The last composed item has a solution only for puzzles, so the empty-solution check above
      // has something to remove there.
      EXPECT_EQ(composed.items.back().solution.empty(), !puzzles);
    }
  }
}

}  // namespace
}  // namespace worksheet
