// The 练习记录 window frmHistory, declared once.
#pragma once

#include "common/form_design.h"
#include "mathdrill/windows.h"

namespace history {

inline constexpr const char* kHistoryWindow = mathdrill::windows::kHistory;
inline constexpr int kPeriodOptions = 4;   // optPeriod(0..3): 今天, 本周, 本月, 全部

common::FormDesign HistoryDesign();

}  // namespace history
