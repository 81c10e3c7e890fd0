// SPDX-License-Identifier: GPL-3.0-or-later
// The names of the main window Form1 (form1_design.cpp declares them): its controls, menu
// items, timers, toolbar keys and status panel keys. The main window's logic addresses them
// by these constants, and so do the windows that reach into it: the operator-fill board
// shows its puzzles there, the dialogs hand over to its timers. A name the window lacks
// fails loudly: on FakeView in every test, on the Qt binding in debug builds.
#pragma once

#include "mathdrill/kinds/drill_kinds.h"
#include "mathdrill/operatorfill/board_names.h"
#include "mathdrill/windows.h"

namespace drill {

inline constexpr const char* kForm1 = mathdrill::windows::kMain;
inline constexpr const char* kToolbar = "Toolbar1";
inline constexpr const char* kStatusBar = "ztl";

// Controls.
namespace ctl {
inline constexpr const char* kBackground = "Image1";  // double-click starts, right button: pop-up
inline constexpr const char* kQuestion = "bds";
inline constexpr const char* kAnswer = "Text2";
inline constexpr const char* kShowAnswer = "xsdan";     // click area
inline constexpr const char* kNextQuestion = "nextct";  // click area
inline constexpr const char* kShowAnswerCover = "daa";  // pictures over the click areas
inline constexpr const char* kNextQuestionCover = "ctt";
inline constexpr const char* kTally = "zws";
inline constexpr const char* kAccuracy = "zql";
inline constexpr const char* kTargetLabel = "Label9";  // "题量" or "时间"
inline constexpr const char* kTarget = "Text1";
inline constexpr const char* kGauge = "jdb";
inline constexpr const char* kGaugeScale = "jdbtext";
inline constexpr const char* kReview = "ct";
inline constexpr const char* kNextReview = "nextc";
inline constexpr const char* kEquation = operatorfill::ctl::kEquation;  // the operator-fill puzzle
inline constexpr const char* kInstruction = operatorfill::ctl::kInstruction;
inline constexpr const char* kOperatorBox = operatorfill::ctl::kOperatorBox;  // tjjtx(0) .. tjjtx(7)
// Ours: the name plate of the pupil practising, shown when the account has two or more pupils.
inline constexpr const char* kPupilPicture = "xstx";
inline constexpr const char* kPupilName = "xsmp";
}  // namespace ctl

// Timers.
namespace timer {
inline constexpr const char* kClock = "Timer2";
inline constexpr const char* kCustomHandOver = mathdrill::handover::kCustomOperatorFillTimer;
inline constexpr const char* kWorksheetHandOver = mathdrill::handover::kWorksheetTimer;
inline constexpr const char* kPupilHandOver = mathdrill::handover::kPupilTimer;
// Ours: opens the homework file given on the command line once the start windows are done.
inline constexpr const char* kHomeworkAtStart = "zytime";
inline constexpr int kHomeworkWaitMs = 250;  // how often it looks whether they are
}  // namespace timer

// Menus and menu items (the drill types' items are in kinds/drill_kinds.h), the pop-up menu.
namespace menu {
inline constexpr const char* kRest = "xx";
inline constexpr const char* kGiveUp = "rs";
inline constexpr const char* kExit = "tc";
inline constexpr const char* kLevels = "cg";
inline constexpr const char* kLevelItems[] = {"cgzd", "cg2", "cg3", "cg4", "cg5"};  // 第一关 … 第五关
inline constexpr const char* kChooseLevel = "cgxg";
inline constexpr const char* kThinking = "swxl";
inline constexpr const char* kOperatorFill = "tjj";
inline constexpr const char* kSequence = "tjjj";
inline constexpr const char* kRandom = "tjjsj";
inline constexpr const char* kCustomOperatorFill = "tjjzdy";
inline constexpr const char* kLifePuzzles = "yyxx";
inline constexpr const char* kWorksheets = "scst";
inline constexpr const char* kSheetToFile = "scwj";
inline constexpr const char* kSheetToPrinter = "scdy";
inline constexpr const char* kPracticeSheets = "sclxj";  // 练习卷…: ours
inline constexpr const char* kGames = "yx";
inline constexpr const char* kGame24 = "d24";
// 记录: the progress history (the notebook drill's item, jlct, is its row in kinds/drill_kinds.h).
inline constexpr const char* kRecords = kRecordsMenu;
inline constexpr const char* kHistory = "jllx";        // 练习记录…
inline constexpr const char* kExportRecords = "jldc";  // 导出记录…
inline constexpr const char* kClearRecords = "jlqc";   // 清除记录…
inline constexpr const char* kMastery = "jlzw";        // 掌握情况…
inline constexpr const char* kNotebook = "jlctb";      // 错题本…
// 学生: who practises (ours, like 记录).
inline constexpr const char* kPupils = "xs";
inline constexpr const char* kSwitchPupil = "xshr";     // 换一位学生…
inline constexpr const char* kManagePupils = "xsgl";    // 学生管理…
inline constexpr const char* kOpenHomework = "xsdk";    // 打开作业…: the pupil's
inline constexpr const char* kAssignHomework = "xsbz";  // 布置作业…: the teacher's
inline constexpr const char* kClassSummary = "xsbj";    // 班级汇总…: the teacher's
inline constexpr const char* kHelp = "bz";
inline constexpr const char* kTips = "zzts";
inline constexpr const char* kAbout = "gy";
inline constexpr const char* kPopup = "ckkj";
inline constexpr const char* kPopupStart = "ckkjks";
inline constexpr const char* kPopupGiveUp = "ckkjrs";
inline constexpr const char* kPopupRest = "ckkjxx";
}  // namespace menu

// Toolbar keys (group A's are in kinds/drill_kinds.h).
namespace button {
inline constexpr const char* kClose = "xx";
inline constexpr const char* kStart = "ks";
inline constexpr const char* kGiveUp = "rs";
inline constexpr const char* kFixedTime = "ds";
inline constexpr const char* kFixedCount = "dt";
inline constexpr const char* kLevels = "cg";
inline constexpr const char* kLifePuzzles = "qxworks";
inline constexpr const char* kLifePuzzlesEnd = "qxwork";  // the separator after it
inline constexpr const char* kHelp = "help";
}  // namespace button

// Status panel keys.
namespace panelkey {
inline constexpr const char* kKind = "ysff";
inline constexpr const char* kLevel = "cgs";
inline constexpr const char* kReward = "jgn";
inline constexpr const char* kClock = "js";
}  // namespace panelkey

}  // namespace drill
