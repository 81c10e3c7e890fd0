// SPDX-License-Identifier: GPL-3.0-or-later
// The printed form of a worksheet: the sheet the printer lays out on the page. Each item
// keeps its number, its text and its answer boxes apart, taken from the question and answer
// texts that the files carry; the files themselves do not change.
#pragma once

#include <string>

#include "common/printed_sheet.h"
#include "mathdrill/worksheet/composer.h"

namespace worksheet {

// Under the title of a question sheet, for the pupil to fill in.
inline constexpr const char* kNameLine = "姓名＿＿＿＿　班级＿＿＿＿　日期＿＿＿＿　得分＿＿＿＿";

// The sheet without items: the answer sheet (title ending in 及答案, answers in the boxes)
// when answers are wanted, else the question sheet with the name line; life puzzles as
// running text, the other types on a grid of the chosen columns.
common::PrintedSheet NewPrintedSheet(const WorksheetSettings& settings);

// Question `number` as printed: an arithmetic item is its expression and a box for the
// answer, an operator-fill item its digits with a box in every gap, a life puzzle its text
// with `solution` under it.
common::SheetItem PrintedItem(SheetType::Source source, int number, const WorksheetItem& item,
                              const std::string& solution);

// What print mode prints of the sheet composed: the sheet itself; when it is the answer
// sheet, first the question sheet of the same items (with the name line, empty boxes and no
// solutions), so that the key a teacher keeps answers the questions handed out.
common::PrintJob PrintJobOf(const WorksheetSettings& settings, common::PrintedSheet composed);

}  // namespace worksheet
