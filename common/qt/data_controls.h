// SPDX-License-Identifier: GPL-3.0-or-later
// The list, table and chart controls of the Qt binding: how form_builder makes them and how
// QtView reaches them. Chart controls come from the chart module (charts/chart_module.h),
// loaded when the first one is made; where it cannot be loaded, a chart control is a line
// saying so and the rest of its window works as ever.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "common/chart.h"
#include "common/form_design.h"

namespace common::qt {

// What QtView's chart operations talk to.
class ChartTarget {
 public:
  virtual ~ChartTarget() = default;
  virtual void ShowChart(const Chart& chart) = 0;
  virtual const Chart& ShownChart() const = 0;
};

// What a chart control says in place of the chart when the chart module cannot be loaded.
inline constexpr const char* kNoChartModuleText = "图表组件无法载入，这里显示不了图表。";
// The chart module's file; empty (the default): history_chart.so in the program folder.
// Setting it forgets a module already loaded (it stays in memory); for tests and tools.
void SetChartModule(const std::string& path);

// The widget of a DropDownList, Table or Chart control; null for any other kind.
QWidget* BuildDataControl(const ControlDesign& design, QWidget* parent);

// Connects a drop-down list's choice by the user to `chosen`; false for other objects.
bool ConnectDataControl(QObject* object, const std::function<void()>& chosen);

}  // namespace common::qt
