// SPDX-License-Identifier: GPL-3.0-or-later
// The window Form1 of the program 24, declared once as data.
#pragma once

#include "common/form_design.h"
#include "game24/form1_names.h"

namespace game24 {

inline constexpr const char* kWindowTitle = "晨晖系列学习软件-二十四点游戏";
// The card back, looked for in the program folder and in the current directory.
inline constexpr const char* kCardBack = "24.jpg";
// The window icon, drawn beside the card back.
inline constexpr const char* kWindowIcon = "24icon.png";

common::FormDesign Form1Design();
// The window with a name plate below the bottom row, for the pupil `pupilName` practising;
// the window as Form1Design() when the name is empty (an account with one pupil).
common::FormDesign Form1Design(const std::string& pupilName);
inline constexpr int kPupilPlateHeight = 30;

}  // namespace game24
