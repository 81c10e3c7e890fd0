// SPDX-License-Identifier: GPL-3.0-or-later
// The composition of an exercise sheet: numbered questions of one type laid out in
// fixed-width columns, written line by line to the question file and the answer file, or
// handed to the printer as a sheet of items that the printer lays out on its page.
#pragma once

#include <memory>
#include <string>

#include "common/printed_sheet.h"
#include "common/random.h"
#include "mathdrill/kinds/arithmetic.h"
#include "mathdrill/worksheet/puzzle_files.h"
#include "mathdrill/worksheet/worksheet_settings.h"

namespace worksheet {

// Where the lines of a sheet go: a question or answer file. WriteLine is false on failure.
class LineSink {
 public:
  virtual ~LineSink() = default;
  virtual bool WriteLine(const std::string& text) = 0;
};

// File mode: `questions` and, when answers are wanted, `answers`. Print mode: `sheet` alone,
// which receives the title, the items with their answers and the layout settings.
struct WorksheetTargets {
  LineSink* questions = nullptr;
  LineSink* answers = nullptr;
  common::PrintedSheet* sheet = nullptr;
};

// One question of the sheet: its question text Q, its answer text R (both without label)
// and, for a life puzzle, the record it came from.
struct WorksheetItem {
  std::string question;
  std::string answer;
  int puzzleRecord = 0;
};

// Which carry or borrow every single-item question must (or must not) have: as the carry
// boxes were stored, for a type that offers them (one with range options); none for another,
// whose boxes were disabled with whatever they held.
using CarryRule = drill::CarryRule;
CarryRule CarryRuleOf(const WorksheetSettings& settings);

// One accepted question of an arithmetic type: the rule of its drill kind within the limits
// its row gives for the stored range and the carry rule (arithmetic.h: KindLimits, the same as
// the drill's), drawn again until accepted.
WorksheetItem MakeArithmeticItem(drill::DrillKind kind, int range, CarryRule carry, common::Random& random);

// One "巧填符号" item: a puzzle of the operator-fill generator with the given settings,
// written as Q (5( ) 4( ) 3( ) 2( ) 1=27 and a blank) and, when answers are wanted, as R
// (5(+)4(-)3(+)2( )1=27).
WorksheetItem MakeOperatorFillItem(bool answersWanted, const operatorfill::OperatorFillSettings& settings,
                                   common::Random& random);

// One "生活趣题" item: a puzzle drawn from siwei.dat; the question and the answer text
// are both the puzzle (its answer follows on its own line).
WorksheetItem MakeLifePuzzleItem(const PuzzleFiles& puzzles, common::Random& random);

// The label of question i: i, ". " and a blank, cut to four characters.
std::string ItemLabel(int i);

// The title line of the sheet: 晨晖系列学习软件-小树苗数学《type》试题.
std::string SheetTitle(const std::string& typeName);

// The answer file beside the question file: "及答案" before the last four characters.
std::string AnswerFileName(const std::string& questionFile);

// Writes the whole sheet. Returns null when every line was written, else the sink whose
// write failed (the composition stops there). `puzzles` is needed for "生活趣题" only.
LineSink* ComposeWorksheet(const WorksheetSettings& settings, common::Random& random, const WorksheetTargets& targets,
                           const PuzzleFiles* puzzles = nullptr);

}  // namespace worksheet
