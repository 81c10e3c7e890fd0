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

// A vertical form (竖式): `top` over `op` and `bottom`, right-aligned digit under digit, a
// rule under them with room for a carry digit above it, and `result` (the answer, shown on an
// answer sheet) under the rule.
struct SheetVertical {
  std::string top, op, bottom, result;
  bool operator==(const SheetVertical&) const = default;
};

struct SheetItem {
  std::string number;  // "1.", set right-aligned in front of the item
  std::vector<SheetPart> parts;
  std::string solution;    // a text kept under the item ("解答:..."); may be empty
  SheetVertical vertical;  // what a vertical section draws of the item
  bool operator==(const SheetItem&) const = default;
};

// Grid: short items in columns, every column starting at the same place in every row.
// Prose: one item per row, its text wrapped within the margins, its solution under it.
// Vertical: vertical forms in columns.
enum class SheetFlow { Grid, Prose, Vertical };

// A part of a sheet under a heading of its own ("一、口算"), its items laid out in its flow.
struct SheetSection {
  std::string heading;
  SheetFlow flow = SheetFlow::Grid;
  int columns = 1;
  std::vector<SheetItem> items;
};

// The paper a sheet asks for, upright, in millimetres; none (0) takes the paper chosen in the
// print dialog.
struct SheetPaper {
  double widthMm = 0, heightMm = 0;
  bool landscape = false;
};

struct PrintedSheet {
  std::string title;
  std::string nameLine;       // under the title; empty when there is none
  bool answersShown = false;  // the boxes show their answers
  SheetFlow flow = SheetFlow::Grid;
  int columns = 1;     // items per row of the grid
  int blankLines = 0;  // empty lines after every row
  std::vector<SheetItem> items;
  // The practice sheets add: a line under the title, the name line at the top of every page,
  // sections after the items, and the paper.
  std::string subtitle;
  bool nameLineOnEveryPage = false;
  std::vector<SheetSection> sections;
  SheetPaper paper;
  // A double frame around every page along the margins, the text kept well inside it: a
  // certificate.
  bool border = false;
};

// What one print job prints: its sheets one after another, each from a new page and with
// page numbers of its own.
using PrintJob = std::vector<PrintedSheet>;

}  // namespace common
