// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of the host window that the operator-fill board shows its puzzles in; the
// main window's design declares them under these names.
#pragma once

namespace operatorfill::ctl {

inline constexpr const char* kEquation = "tjjlb";
inline constexpr const char* kInstruction = "tjjlat";
inline constexpr const char* kOperatorBox = "tjjtx";  // tjjtx(0) .. tjjtx(7)

}  // namespace operatorfill::ctl
