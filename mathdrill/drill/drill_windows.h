// SPDX-License-Identifier: GPL-3.0-or-later
// Registers the windows of the drill subsystem (the main window Form1) with a program, and
// hands the history the kinds of its drills.
#pragma once

#include "common/form_design.h"
#include "mathdrill/services.h"

namespace drill {

void RegisterDrillWindows(common::WindowRegistry& registry, mathdrill::Services& services);

}  // namespace drill
