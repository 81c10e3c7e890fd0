// SPDX-License-Identifier: GPL-3.0-or-later
// Every window of mathdrill in one registry: the program registers them so, and so does the
// fuzz harness that drives the whole program.
#pragma once

#include "common/form_design.h"
#include "mathdrill/services.h"

namespace mathdrill {

// The drills' main window, the splash, the life puzzles, the tips and About, the custom
// operator-fill dialog, the worksheet dialog and, when `services` has a history, the
// 练习记录 window, and when it has pupils the windows 谁来练习？ and 学生管理; all of them on `services`, which must
// outlive the registry's windows.
void RegisterProgramWindows(common::WindowRegistry& registry, Services& services);

}  // namespace mathdrill
