// The main window Form1, declared once: controls, menus, toolbar, status bar and timers.
#pragma once

#include "common/form_design.h"

namespace drill {

inline constexpr const char* kForm1 = "Form1";
inline constexpr const char* kToolbar = "Toolbar1";
inline constexpr const char* kStatusBar = "ztl";

// Toolbar positions (separators count).
namespace tb {
inline constexpr int kClose = 1;        // "xx"
inline constexpr int kStart = 2;        // "ks"
inline constexpr int kGiveUp = 3;       // "rs"
inline constexpr int kAdd = 5;          // "dj"  group A 5..11
inline constexpr int kSubtract = 6;     // "djj"
inline constexpr int kChainAdd = 7;     // "lj"
inline constexpr int kChainSub = 8;     // "ljj"
inline constexpr int kAddSub = 9;       // "jj"
inline constexpr int kMixed = 10;       // "fhjj"
inline constexpr int kMultiply = 11;    // "cf"
inline constexpr int kFixedTime = 13;   // "ds"  group B
inline constexpr int kFixedCount = 14;  // "dt"
inline constexpr int kLevels = 16;      // "cg"
inline constexpr int kLifePuzzles = 17; // "qxworks"
inline constexpr int kHelp = 19;        // "help"
}  // namespace tb

// Status panels.
namespace panel {
inline constexpr int kKind = 1;    // "ysff"
inline constexpr int kLevel = 2;   // "cgs"
inline constexpr int kReward = 3;  // "jgn"
inline constexpr int kClock = 4;   // "js"
}  // namespace panel

inline constexpr int kOperatorBoxes = 8;   // tjjtx(0) .. tjjtx(7)

// Picture files of the program folder (drawn at build time).
inline constexpr const char* kProgramIcon = "xiaoshumiao.png";
inline constexpr const char* kBackgroundPicture = "drill_background.png";
inline constexpr const char* kShowAnswerPicture = "drill_daa.png";
inline constexpr const char* kNextQuestionPicture = "drill_ctt.png";
inline constexpr const char* kNextReviewPicture = "drill_nextc.png";

common::FormDesign Form1Design();

}  // namespace drill
