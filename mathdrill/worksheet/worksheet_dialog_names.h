// SPDX-License-Identifier: GPL-3.0-or-later
// The names of the worksheet dialog scstdwj (WorksheetDialogDesign declares them): its
// controls and the indices of its control arrays. The dialog's logic and the checks of its
// numbers (worksheet_settings.h) address them by these constants.
#pragma once

namespace worksheet::ctl {

inline constexpr const char* kTypeFrame = "txkj";      // 题型
inline constexpr const char* kType = "djop";           // djop(0), djop(1), …: the question types
inline constexpr const char* kRangeFrame = "dxcsfr";   // 单项参数
inline constexpr const char* kRange = "dxop";          // the range options, indexed below
inline constexpr const char* kCustomRange = "qttext";  // after 其他
inline constexpr const char* kCustomRangeLabel = "qtlab";
inline constexpr const char* kCarry = "jtch";       // every question carries or borrows
inline constexpr const char* kNoCarry = "jtchw";    // no question does
inline constexpr const char* kFillFrame = "tjjfr";  // 巧填符号
inline constexpr const char* kJoining = "tjjop";    // tjjop(0) 允许组合, tjjop(1) 禁止组合
inline constexpr const char* kTermsLabel = "xmla";
inline constexpr const char* kTerms = "xms";
inline constexpr const char* kRandomDigits = "tjjch";
inline constexpr const char* kRandomFrame = "sjfr";  // 随机参数
inline constexpr const char* kRandomMaximumLabel = "sjzla";
inline constexpr const char* kRandomMaximum = "sjs";
inline constexpr const char* kResultMaximumLabel = "zdzla";
inline constexpr const char* kResultMaximum = "jgs";
inline constexpr const char* kOutputFrame = "tlkj";  // 输出参数
inline constexpr const char* kOutputLabel = "tlla";  // the labels of the four boxes below, indexed below
inline constexpr const char* kCount = "stgs";
inline constexpr const char* kBlankLines = "stwjhs";
inline constexpr const char* kColumns = "stwjls";
inline constexpr const char* kColumnWidth = "stwjlk";
inline constexpr const char* kAnswers = "stwjdach";
inline constexpr const char* kConfirm = "savest";
inline constexpr const char* kCancel = "CancelButton";

// dxop(i)
inline constexpr int kTwentyOption = 0;
inline constexpr int kHundredOption = 1;
inline constexpr int kCustomOption = 2;
inline constexpr int kRangeOptionCount = 3;
// tjjop(i)
inline constexpr int kJoinOption = 0;
inline constexpr int kNoJoinOption = 1;
// tlla(i)
inline constexpr int kCountLabel = 0;
inline constexpr int kBlankLinesLabel = 1;
inline constexpr int kColumnsLabel = 2;
inline constexpr int kColumnWidthLabel = 3;

}  // namespace worksheet::ctl
