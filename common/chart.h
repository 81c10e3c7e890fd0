// SPDX-License-Identifier: GPL-3.0-or-later
// What a chart control shows: panes stacked one above the other over one horizontal axis
// with labelled ticks, each pane with a vertical axis of its own and lines of points, and a
// note for each place along the axis that pointing at it shows. The window logic computes a
// Chart; the binding draws it, so the numbers can be tested without a display.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace common {

using Colour = std::uint32_t;

// x, y.
using ChartPoints = std::vector<std::pair<double, double>>;

struct ChartSeries {
  std::string name;               // its entry in the legend of its pane
  std::vector<ChartPoints> runs;  // the points of each run are joined by a line; runs are not
  Colour colour = 0xFF0000;       // &HBBGGRR
  bool dashed = false;            // a reference line rather than measurements
  bool markers = true;            // a dot on every point
  bool operator==(const ChartSeries&) const = default;
};

struct ChartAxis {
  std::string title;
  double minimum = 0, maximum = 1;
  double tickInterval = 0;  // labelled every so much from 0; 0: the binding chooses
  bool operator==(const ChartAxis&) const = default;
};

// One plot of the stack: its vertical axis (labelled without its title: the legend names
// what the lines measure) and its lines.
struct ChartPane {
  ChartAxis y;
  std::vector<ChartSeries> series;
  bool operator==(const ChartPane&) const = default;
};

struct ChartTick {
  double x = 0;
  std::string label;
  bool operator==(const ChartTick&) const = default;
};

// What pointing at the place `x` shows (in every pane): its figures, in words.
struct ChartNote {
  double x = 0;
  std::string text;
  bool operator==(const ChartNote&) const = default;
};

struct Chart {
  std::string title;
  ChartAxis x;
  std::vector<ChartTick> xTicks;  // the labelled places of the x axis, under the last pane
  std::vector<ChartPane> panes;   // top to bottom
  std::vector<ChartNote> notes;
  std::string emptyText;  // shown instead of the plot without panes
  bool operator==(const Chart&) const = default;
};

}  // namespace common
