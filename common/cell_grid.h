// SPDX-License-Identifier: GPL-3.0-or-later
// What a cell grid control shows: rows and columns of coloured cells under column headings
// and beside row headings, each cell with a short text and a tooltip that pointing at it
// shows. A fact table, a month calendar: the window logic computes the cells, the binding
// paints them. The pupil selects a cell with the mouse or the arrow keys; the view reads and
// sets the selection as the control's list index (View::ListIndex), and the pupil selecting
// a cell raises Click on the control.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace common {

using Colour = std::uint32_t;

struct GridCellLook {
  std::string text;
  Colour back = 0xFFFFFF;  // &HBBGGRR
  Colour fore = 0x000000;
  std::string toolTip;
  bool selectable = true;  // an empty place (a day outside the month) cannot be selected
  bool operator==(const GridCellLook&) const = default;
};

struct CellGrid {
  std::vector<std::string> columnHeadings;  // over the columns; none: no heading row
  std::vector<std::string> rowHeadings;     // left of the rows; none: no heading column
  std::string corner;                       // where the two heading lines meet
  int columns = 0;
  std::vector<GridCellLook> cells;  // row after row; the last row may be short
  int Rows() const { return columns > 0 ? static_cast<int>((cells.size() + columns - 1) / columns) : 0; }
  bool operator==(const CellGrid&) const = default;
};

}  // namespace common
