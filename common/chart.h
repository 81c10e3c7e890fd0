// What a chart control shows: lines of points over a horizontal axis with labelled ticks,
// against a left and an optional right vertical axis. The window logic computes a Chart; the
// binding draws it, so the numbers can be tested without a display.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace common {

using Colour = std::uint32_t;

struct ChartSeries {
  std::string name;                                  // its entry in the legend
  std::vector<std::pair<double, double>> points;     // x, y in the order they are joined
  Colour colour = 0xFF0000;                          // &HBBGGRR
  bool dashed = false;                               // a reference line rather than measurements
  bool markers = true;                               // a dot on every point
  bool rightAxis = false;                            // measured against the right axis
  bool operator==(const ChartSeries&) const = default;
};

struct ChartAxis {
  std::string title;                                 // empty: the axis is not drawn (right axis)
  double minimum = 0, maximum = 1;
  double tickInterval = 0;                           // labelled every so much from 0; 0: the binding chooses
  bool operator==(const ChartAxis&) const = default;
};

struct ChartTick {
  double x = 0;
  std::string label;
  bool operator==(const ChartTick&) const = default;
};

struct Chart {
  std::string title;
  ChartAxis x, left, right;
  std::vector<ChartTick> xTicks;                     // the labelled places of the x axis
  std::vector<ChartSeries> series;
  std::string emptyText;                             // shown instead of the plot without series
  bool operator==(const Chart&) const = default;
};

}  // namespace common
