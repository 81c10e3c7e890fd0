// SPDX-License-Identifier: GPL-3.0-or-later
// The chart module (history_chart.so in the program folder): the chart controls, drawn with
// Qt Charts. The binding loads it when it makes the first chart control (data_controls.h),
// that is when the history window first opens: linked into a program, Qt Charts would load
// Qt OpenGL and the GL libraries at every start, before the first window.
#pragma once

class QWidget;

namespace common {
struct ControlDesign;
}

namespace common::qt {

inline constexpr const char* kChartModuleFileName = "history_chart.so";

// What the module exports, by this C name: a new chart control of the design, a widget that
// is also a ChartTarget.
inline constexpr const char* kMakeChartControlSymbol = "suite_make_chart_control";
using MakeChartControl = QWidget* (*)(const ControlDesign& design, QWidget* parent);

}  // namespace common::qt
