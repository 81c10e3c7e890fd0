// SPDX-License-Identifier: GPL-3.0-or-later
// The names of the window Form1 of the program 24 (form1_design.cpp declares them): its
// controls, the positions in its button array and its timers. The window's logic addresses
// them by these constants; a name the window lacks fails loudly, on FakeView in every test
// and on the Qt binding in debug builds.
#pragma once

namespace game24 {

inline constexpr const char* kForm1 = "Form1";

// Controls.
namespace ctl {
inline constexpr const char* kPhaseButton = "Command";  // 开始游戏, 翻牌, 告诉我答案!, 洗牌
inline constexpr const char* kResultLine = "Label1";    // the result line of the current deal
inline constexpr const char* kText = "Text1";           // instructions, the entry, solutions, verdict
inline constexpr const char* kTally = "Label2";         // "二十四点游戏", then the running tally
inline constexpr const char* kButtons = "cardc";        // cardc(0) .. cardc(10), positions in button::
inline constexpr const char* kClock = "Label3";         // the time left
inline constexpr const char* kClockCaption = "Label4";  // "剩余时间:"
// Ours: the name plate of the pupil the games are recorded for, on an account with two or
// more pupils.
inline constexpr const char* kPupilName = "lblPupil";
}  // namespace ctl

// Positions in the button array cardc: the four cards, then one row of the four operators,
// "无解", "＝" and "重做".
namespace button {
inline constexpr int kFirstCard = 0;
inline constexpr int kLastCard = 3;
inline constexpr int kFirstOperator = 4;  // "+", "-", "×", "÷" at 4 to 7
inline constexpr int kNoSolution = 8;
inline constexpr int kEquals = 9;
inline constexpr int kRedo = 10;
inline constexpr int kLast = kRedo;
}  // namespace button

// Timers.
namespace timer {
inline constexpr const char* kClock = "Timer1";    // the game clock, every second
inline constexpr const char* kFlip = "Timer2";     // one shot: the deal after the shuffle display
inline constexpr const char* kRelease = "Timer3";  // one shot: releases the phase button after a deal
}  // namespace timer

}  // namespace game24
