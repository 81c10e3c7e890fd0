// SPDX-License-Identifier: GPL-3.0-or-later
// The 练习记录 window frmHistory, declared once, and its names.
#pragma once

#include "common/form_design.h"

namespace history {

inline constexpr const char* kHistoryWindow = "frmHistory";
inline constexpr int kPeriodOptions = 4;  // optPeriod(0..3): 今天, 本周, 本月, 全部

// The names of its controls and timers, which the logic addresses.
namespace ctl {
inline constexpr const char* kKindLabel = "lblKind";
inline constexpr const char* kKinds = "cboKind";  // 全部类别 and every kind with exercises
inline constexpr const char* kPeriodLabel = "lblPeriod";
inline constexpr const char* kPeriods = "optPeriod";  // optPeriod(0) .. optPeriod(3)
inline constexpr const char* kClose = "cmdClose";
inline constexpr const char* kExercises = "grdExercises";  // the table, newest first
inline constexpr const char* kEmpty = "lblEmpty";          // over the table while it is empty
inline constexpr const char* kThisWeek = "lblThisWeek";
inline constexpr const char* kLastWeek = "lblLastWeek";
inline constexpr const char* kChart = "chtDaily";
}  // namespace ctl
namespace timer {
inline constexpr const char* kRefresh = "tmrRefresh";  // shows what was recorded meanwhile
inline constexpr const char* kNotice = "tmrNotice";    // tells a fault once the window is on screen
}  // namespace timer

common::FormDesign HistoryDesign();

}  // namespace history
