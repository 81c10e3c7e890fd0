// The windows of mathdrill by name. Each window's header names its own window from this list
// (kForm1, kTipWindow, …), and a window that opens, enables or hands over to another uses
// the other's name from here, whichever way the libraries depend on each other.
#pragma once

namespace mathdrill::windows {

inline constexpr const char* kMain = "Form1";                  // the drills (drill/)
inline constexpr const char* kSplash = "frmSplash";            // the start (drill/splash.h)
inline constexpr const char* kTips = "frmTip";                 // tips/
inline constexpr const char* kAbout = "frmAbout";              // tips/
inline constexpr const char* kLifePuzzles = "swxlform";        // lifepuzzles/
inline constexpr const char* kOperatorFillDialog = "Dialog";   // operatorfill/
inline constexpr const char* kWorksheetDialog = "scstdwj";     // worksheet/
inline constexpr const char* kHistory = "frmHistory";          // history/: 练习记录

}  // namespace mathdrill::windows
