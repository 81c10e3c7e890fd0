// SPDX-License-Identifier: GPL-3.0-or-later
// The windows of mathdrill by name, and the names by which one window hands over to another.
// Each window's header names its own window from this list (kForm1, kTipWindow, …), and a
// window that opens, enables or hands over to another uses the other's names from here,
// whichever way the libraries depend on each other.
#pragma once

#include "history/history_design.h"
#include "homework/homework_names.h"

namespace mathdrill::windows {

inline constexpr const char* kMain = "Form1";                            // the drills (drill/)
inline constexpr const char* kSplash = "frmSplash";                      // the start (drill/splash.h)
inline constexpr const char* kTips = "frmTip";                           // tips/
inline constexpr const char* kAbout = "frmAbout";                        // tips/
inline constexpr const char* kLifePuzzles = "swxlform";                  // lifepuzzles/
inline constexpr const char* kOperatorFillDialog = "Dialog";             // operatorfill/
inline constexpr const char* kWorksheetDialog = "scstdwj";               // worksheet/
inline constexpr const char* kSheetDesigner = "lxjform";                 // sheets/: 练习卷
inline constexpr const char* kHistory = history::kHistoryWindow;         // history/: 练习记录
inline constexpr const char* kPupilChooser = "frmPupils";                // pupils/: 谁来练习？
inline constexpr const char* kPupilManager = "frmPupilAdmin";            // pupils/: 学生管理
inline constexpr const char* kAssignHomework = homework::kAssignWindow;  // homework/: 布置作业
inline constexpr const char* kClassSummary = homework::kClassWindow;     // homework/: 班级汇总
inline constexpr const char* kMastery = "frmMastery";                    // progress/: 掌握情况
inline constexpr const char* kNotebook = "frmNotebook";                  // progress/: 错题本
inline constexpr const char* kCertificate = "frmCertificate";            // progress/: 奖状

}  // namespace mathdrill::windows

// What a dialog hands over to the main window when it closes: it stores its choices and
// starts one of these timers of the main window, whose tick takes over from there.
namespace mathdrill::handover {

inline constexpr const char* kCustomOperatorFillTimer = "zdytime";  // operatorfill/ Dialog: run
inline constexpr const char* kWorksheetTimer = "stwjtime";          // worksheet/ scstdwj
inline constexpr const char* kPupilTimer = "xstime";                // pupils/ 谁来练习？, 学生管理

}  // namespace mathdrill::handover
