// SPDX-License-Identifier: GPL-3.0-or-later
// An exercise sheet as the printer receives it: the title, the numbered items with their
// answers, and how the items stand on the page; a print job of sheets. The binding lays it out on the paper the
// user chose (common/sheet_layout.h); the text files of a sheet are written line by line
// elsewhere and never pass through here.
#pragma once

#include <string>
#include <vector>

namespace common {

// One piece of an item: plain text, or an answer box; a box's text is its answer, shown in
// the box on an answer sheet and left out on a question sheet.
struct SheetPart {
  std::string text;
  bool box = false;
  bool operator==(const SheetPart&) const = default;
};

struct SheetItem {
  std::string number;               // "1.", set right-aligned in front of the item
  std::vector<SheetPart> parts;
  std::string solution;             // a text kept under the item ("解答:..."); may be empty
  bool operator==(const SheetItem&) const = default;
};

// Grid: short items in columns, every column starting at the same place in every row.
// Prose: one item per row, its text wrapped within the margins, its solution under it.
enum class SheetFlow { Grid, Prose };

struct PrintedSheet {
  std::string title;
  std::string nameLine;             // under the title; empty when there is none
  bool answersShown = false;        // the boxes show their answers
  SheetFlow flow = SheetFlow::Grid;
  int columns = 1;                  // items per row of the grid
  int blankLines = 0;               // empty lines after every row
  std::vector<SheetItem> items;
};

// What one print job prints: its sheets one after another, each from a new page and with
// page numbers of its own.
using PrintJob = std::vector<PrintedSheet>;

}  // namespace common
