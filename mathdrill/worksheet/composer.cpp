// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/worksheet/composer.h"

#include <algorithm>

#include "common/settings.h"
#include "common/utf8.h"
#include "mathdrill/worksheet/sheet_printing.h"

namespace worksheet {
namespace {

// The question leaves blank parentheses and the answer fills them: "3+4" with 7 gives "3+4=(  )"
// and "3+4=(7)".
WorksheetItem ArithmeticTexts(const std::string& expression, int answer) {
  return {expression + "=(  )", expression + "=(" + std::to_string(answer) + ")", 0};
}

}  // namespace

// Carry choices count only for types whose ranges are within 20; for an unknown or other type the
// rule is Any, and carryNone wins over carryEvery when both are set.
CarryRule CarryRuleOf(const WorksheetSettings& settings) {
  const SheetType* type = settings.Type();
  if (!type || !type->ranges.within20) return CarryRule::Any;
  if (settings.carryNone) return CarryRule::None;
  if (settings.carryEvery) return CarryRule::Every;
  return CarryRule::Any;
}

// Draws one question of the kind within the kind's limits for the given range and carry rule.
WorksheetItem MakeArithmeticItem(drill::DrillKind kind, int range, CarryRule carry, common::Random& random) {
  const drill::Question q = drill::DrawQuestion(kind, drill::KindLimits(drill::KindRow(kind), range, carry), random);
  return ArithmeticTexts(q.Expression(), q.answer);
}

// There are n operators and n+1 terms; each of the first n terms is followed by blank parentheses,
// then the last term, "=" and the result.
WorksheetItem MakeOperatorFillItem(bool answersWanted, const operatorfill::OperatorFillSettings& settings,
                                   common::Random& random) {
  operatorfill::OperatorFillPuzzle puzzle;
  operatorfill::GenerateOperatorFillPuzzle(puzzle, settings, operatorfill::SlotCountForTerms(settings.xms), random);
  const size_t n = puzzle.operators.size();
  WorksheetItem item;
  for (size_t k = 0; k < n; ++k) item.question += std::to_string(puzzle.terms[k]) + "( ) ";
  item.question += std::to_string(puzzle.terms[n]) + "=" + std::to_string(puzzle.result) + " ";
  if (answersWanted) {
    // With terms 1, 2, 3, operators "+" and "+" and result 6 this gives "1(+)2(+)3=6"; an empty
    // operator shows as a blank inside its parentheses.
    for (size_t k = 0; k < n; ++k) {
      const std::string& op = puzzle.operators[k];
      item.answer += std::to_string(puzzle.terms[k]) + "(" + (op.empty() ? " " : op) + ")";
    }
    item.answer += std::to_string(puzzle.terms[n]) + "=" + std::to_string(puzzle.result);
  }
  return item;
}

WorksheetItem MakeLifePuzzleItem(const PuzzleFiles& puzzles, common::Random& random) {
  WorksheetItem item;
  item.puzzleRecord = puzzles.Draw(random);
  item.question = puzzles.Puzzle(item.puzzleRecord);
  // The answer repeats the puzzle text; ComposeWorksheet writes the solution line separately.
  item.answer = item.question;
  return item;
}

// The number plus ".  " cut to four characters: 7 gives "7.  ", 12 gives "12. ", 123 gives "123.",
// 1000 gives "1000".
std::string ItemLabel(int i) { return common::Utf8Left(std::to_string(i) + ".  ", 4); }

std::string SheetTitle(const std::string& typeName) {
  return std::string(common::kProgramTitle) + "-" + common::kProductName + "《" + typeName + "》试题";
}

std::string AnswerFileName(const std::string& questionFile) {
  const int length = common::Utf8Length(questionFile);
  const int cut = std::max(0, length - 4);
  // Splits the name four characters from its end and puts kAnswersWanted between the two parts; a
  // name shorter than four characters gets it in front.
  return common::Utf8Left(questionFile, cut) + kAnswersWanted + common::Utf8Mid(questionFile, cut, 4);
}

// Returns the first sink whose write failed, or nullptr; nullptr also comes back for an unknown
// type or missing puzzle files, so the caller tells these apart itself.
LineSink* ComposeWorksheet(const WorksheetSettings& settings, common::Random& random, const WorksheetTargets& targets,
                           const PuzzleFiles* puzzles) {
  const SheetType* type = settings.Type();
  if (!type) return nullptr;  // the caller reports a type it does not know
  const bool lifePuzzle = type->source == SheetType::Source::LifePuzzle;
  const bool answers = settings.AnswersWanted();
  const CarryRule carry = CarryRuleOf(settings);
  const std::string title = SheetTitle(settings.typeName);

  LineSink* failed = nullptr;
  auto put = [&failed](LineSink* sink, const std::string& text) {
    if (failed || !sink) return;
    // After the first failure nothing more is written to any sink, and the loop below stops.
    if (!sink->WriteLine(text)) failed = sink;
  };

  // When printing, only the printed sheet is filled; no title or item lines go to the text sinks.
  if (settings.print) {
    if (targets.sheet) *targets.sheet = NewPrintedSheet(settings);
  } else {
    put(targets.questions, title);
    put(targets.questions, "");
    if (answers) {
      put(targets.answers, title + kAnswersWanted);
      put(targets.answers, "");
    }
  }

  // Life puzzles always take a whole row each.
  const int columns = lifePuzzle ? 1 : std::max(1, settings.columns);
  int width = settings.columnWidth;
  // k counts the items already placed in the current row.
  int k = 1;
  std::string questionRow, answerRow;
  for (int i = 1; i <= settings.questionCount && !failed; ++i) {
    WorksheetItem item;
    switch (type->source) {
      case SheetType::Source::OperatorFill: item = MakeOperatorFillItem(answers, settings.operatorFill, random); break;
      case SheetType::Source::LifePuzzle:
        // Returns before any item is drawn, though the title lines may already have been written.
        if (!puzzles) return nullptr;  // the caller opens the puzzle files for this type
        item = MakeLifePuzzleItem(*puzzles, random);
        break;
      case SheetType::Source::Arithmetic: item = MakeArithmeticItem(type->kind, settings.range, carry, random); break;
    }
    if (settings.print) {
      // The printer lays out rows and columns itself.
      const bool solution = lifePuzzle && answers;
      if (targets.sheet) {
        targets.sheet->items.push_back(PrintedItem(
            type->source, i, item, solution ? "解答:" + puzzles->Answer(item.puzzleRecord) : std::string()));
      }
      continue;
    }
    const std::string label = ItemLabel(i);
    const std::string labelledQuestion = label + item.question;
    const std::string labelledAnswer = label + item.answer;
    if (columns == 1) {
      questionRow = labelledQuestion;
      answerRow = labelledAnswer;
    } else {
      // The width grows to fit the longest question met so far and never shrinks.
      const int needed = common::Utf8Length(labelledQuestion) + 3;
      if (width <= needed) width = needed;
      questionRow += common::Utf8PadRight(labelledQuestion, width);
      answerRow += common::Utf8PadRight(labelledAnswer, width);
    }
    // A row is written when it holds `columns` items or at the last question: 300 in 9 columns
    // gives 33 full rows and a last row of 3.
    if (i < settings.questionCount && k < columns) {
      ++k;
      continue;
    }
    put(targets.questions, questionRow);
    if (answers) put(targets.answers, answerRow);
    // Blank lines go to the questions file only.
    for (int n = 0; n < settings.blankLines; ++n) put(targets.questions, "");
    if (lifePuzzle && answers) {
      // With one item per row for life puzzles, `item` is that row's puzzle, so its solution
      // follows the answer row.
      put(targets.answers, "解答:" + puzzles->Answer(item.puzzleRecord));
    }
    questionRow.clear();
    answerRow.clear();
    // The rows are cleared and k reset so the next item starts a new row.
    k = 1;
  }
  return failed;
}

}  // namespace worksheet
