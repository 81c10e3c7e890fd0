// SPDX-License-Identifier: GPL-3.0-or-later
// The main window Form1, declared once: controls, menus, toolbar, status bar and timers.
#pragma once

#include <string>

#include "common/form_design.h"
#include "mathdrill/drill/form1_names.h"
#include "mathdrill/kinds/drill_kinds.h"

namespace drill {

// Toolbar positions (separators count). Group A holds one button per drill kind that has
// one, in the order of kDrillKinds; the positions after it follow from their number.
namespace tb {
inline constexpr int kClose = 1;      // "xx"
inline constexpr int kStart = 2;      // "ks"
inline constexpr int kGiveUp = 3;     // "rs"
inline constexpr int kFirstKind = 5;  // group A: "dj", "djj", "lj", "ljj", "jj", "fhjj", "cf"
inline constexpr int kFixedTime = kFirstKind + ButtonKindCount() + 1;  // "ds"  group B
inline constexpr int kFixedCount = kFixedTime + 1;                     // "dt"
inline constexpr int kLevels = kFixedCount + 2;                        // "cg"
inline constexpr int kLifePuzzles = kLevels + 1;                       // "qxworks"
inline constexpr int kHelp = kLifePuzzles + 2;                         // "help"
// The button of a drill kind, 0 for a kind without one.
constexpr int KindButton(DrillKind kind) { return ButtonIndex(kind) < 0 ? 0 : kFirstKind + ButtonIndex(kind); }
}  // namespace tb

// Status panels.
namespace panel {
inline constexpr int kKind = 1;    // "ysff"
inline constexpr int kLevel = 2;   // "cgs"
inline constexpr int kReward = 3;  // "jgn"
inline constexpr int kClock = 4;   // "js"
}  // namespace panel

// The main window's caption; while an assignment is open, its title follows (HomeworkCaption).
inline constexpr const char* kMainCaption = "晨晖系列学习软件-小树苗数学";
inline std::string HomeworkCaption(const std::string& title) { return std::string(kMainCaption) + " - 作业：" + title; }

inline constexpr int kOperatorBoxes = 8;  // tjjtx(0) .. tjjtx(7)

// Picture files of the program folder (drawn at build time).
inline constexpr const char* kProgramIcon = "xiaoshumiao.png";
inline constexpr const char* kBackgroundPicture = "drill_background.png";
inline constexpr const char* kShowAnswerPicture = "drill_daa.png";
inline constexpr const char* kNextQuestionPicture = "drill_ctt.png";
inline constexpr const char* kNextReviewPicture = "drill_nextc.png";

common::FormDesign Form1Design();

}  // namespace drill
