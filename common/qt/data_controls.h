// The list, table and chart controls of the Qt binding: how form_builder makes them and how
// QtView reaches them. Charts need Qt Charts, which only the programs that draw one link:
// such a program calls EnableCharts() (common/qt/charts) before its first window; without
// it a chart control shows its empty text.
#pragma once

#include <functional>

#include <QWidget>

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

using ChartFactory = QWidget* (*)(const ControlDesign& design, QWidget* parent);
void SetChartFactory(ChartFactory factory);

// The widget of a DropDownList, Table or Chart control; null for any other kind.
QWidget* BuildDataControl(const ControlDesign& design, QWidget* parent);

// Connects a drop-down list's choice by the user to `chosen`; false for other objects.
bool ConnectDataControl(QObject* object, const std::function<void()>& chosen);

}  // namespace common::qt
