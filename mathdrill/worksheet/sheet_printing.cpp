// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/worksheet/sheet_printing.h"

#include <algorithm>

namespace worksheet {
namespace {

// Only trailing spaces are removed, which is the padding the fixed-width question texts carry.
std::string TrimmedRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// 7+8=(15): the expression with its "=" and a box holding the answer. The answer text is
// built for every arithmetic item, so the box is as wide as the answer on both sheets.
std::vector<common::SheetPart> ArithmeticParts(const WorksheetItem& item) {
  // The parts come from the answer text. For "7+8=(15)" the last "=(" is at 3, so the expression
  // is substr(0, 4) = "7+8=" and the box is substr(5, 8-3-3) = "15".
  const std::string& text = item.answer;
  const size_t open = text.rfind("=(");
  // A text without a closing "=(...)" box prints as its trimmed question alone, with no box.
  if (open == std::string::npos || text.back() != ')') return {{TrimmedRight(item.question), false}};
  return {{text.substr(0, open + 1), false}, {text.substr(open + 2, text.size() - open - 3), true}};
}

// 5( ) 4( ) 3( ) 2( ) 1=27 with 5(+)4(-)3(+)2( )1=27: the digits with a box in every gap,
// holding the operator (empty where two digits join).
std::vector<common::SheetPart> OperatorFillParts(const WorksheetItem& item) {
  static const std::string kGap = "( ) ";
  std::vector<std::string> operators;
  // This collects the text between each "(" of the answer and the next ")", trimmed, so a gap
  // written "( )" yields an empty operator.
  for (size_t open = item.answer.find('('); open != std::string::npos; open = item.answer.find('(', open + 1)) {
    const size_t close = item.answer.find(')', open);
    if (close == std::string::npos) break;
    operators.push_back(TrimmedRight(item.answer.substr(open + 1, close - open - 1)));
  }
  std::vector<common::SheetPart> parts;
  size_t start = 0;
  // Each "( ) " gap of the question adds the digit text before it and then a box, so k =
  // parts.size()/2 counts the gaps so far. For "5( ) 4( ) 3( ) 2( ) 1=27" this gives
  // 5,[+],4,[-],3,[+],2,[ ] and then the tail.
  for (size_t gap = item.question.find(kGap); gap != std::string::npos; gap = item.question.find(kGap, start)) {
    const size_t k = parts.size() / 2;
    parts.push_back({item.question.substr(start, gap - start), false});
    // If the question has more gaps than the answer has operators, the remaining boxes stay empty.
    parts.push_back({k < operators.size() ? operators[k] : std::string(), true});
    start = gap + kGap.size();
  }
  // The tail after the last gap, such as "1=27", loses any trailing blank.
  parts.push_back({TrimmedRight(item.question.substr(start)), false});
  return parts;
}

}  // namespace

common::PrintedSheet NewPrintedSheet(const WorksheetSettings& settings) {
  common::PrintedSheet sheet;
  // answersText is appended verbatim, and PrintJobOf clears it to build the title of the question
  // sheet.
  sheet.title = SheetTitle(settings.typeName) + settings.answersText;
  sheet.answersShown = settings.AnswersWanted();
  if (!sheet.answersShown) sheet.nameLine = kNameLine;
  const SheetType* type = settings.Type();
  const bool puzzles = type && type->source == SheetType::Source::LifePuzzle;
  sheet.flow = puzzles ? common::SheetFlow::Prose : common::SheetFlow::Grid;
  // Life puzzles always print as prose in one column. For other types, a stored column count below
  // 1 becomes 1 and a negative blank-line count becomes 0.
  sheet.columns = puzzles ? 1 : std::max(1, settings.columns);
  sheet.blankLines = std::max(0, settings.blankLines);
  return sheet;
}

common::SheetItem PrintedItem(SheetType::Source source, int number, const WorksheetItem& item,
                              const std::string& solution) {
  common::SheetItem printed;
  // A trailing dot follows the number, as in "7.", with no padding, unlike the four-character file
  // labels.
  printed.number = std::to_string(number) + ".";
  switch (source) {
    case SheetType::Source::OperatorFill: printed.parts = OperatorFillParts(item); break;
    // Only life puzzles carry a solution line; the arithmetic and operator-fill answers live in
    // their boxes.
    case SheetType::Source::LifePuzzle:
      printed.parts = {{item.question, false}};
      printed.solution = solution;
      break;
    case SheetType::Source::Arithmetic: printed.parts = ArithmeticParts(item); break;
  }
  return printed;
}

common::PrintJob PrintJobOf(const WorksheetSettings& settings, common::PrintedSheet composed) {
  // Without answers, the composed sheet is already the question sheet and is printed on its own.
  if (!composed.answersShown) return {std::move(composed)};
  WorksheetSettings withoutAnswers = settings;
  withoutAnswers.answersText.clear();
  common::PrintedSheet questions = NewPrintedSheet(withoutAnswers);
  // Only the solutions are cleared. The box texts stay, so each box keeps the width it has on the
  // answer sheet.
  questions.items = composed.items;
  for (common::SheetItem& item : questions.items) item.solution.clear();
  // The question sheet comes first and the answer sheet with the same items second.
  return {std::move(questions), std::move(composed)};
}

}  // namespace worksheet
