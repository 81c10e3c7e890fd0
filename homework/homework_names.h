// SPDX-License-Identifier: GPL-3.0-or-later
// The names of the teacher's windows, which the main window's menu opens.
#pragma once

namespace homework {

inline constexpr const char* kAssignWindow = "frmAssign";  // 布置作业
inline constexpr const char* kClassWindow = "frmClass";    // 班级汇总

}  // namespace homework
