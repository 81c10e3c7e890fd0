// Chart controls drawn with Qt Charts. A program with a chart in one of its windows calls
// EnableCharts() once before it loads that window.
#pragma once

namespace common::qt {

void EnableCharts();

}  // namespace common::qt
