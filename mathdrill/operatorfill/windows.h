// SPDX-License-Identifier: GPL-3.0-or-later
// The windows of the operator-fill subsystem in mathdrill.
#pragma once

#include "common/form_design.h"
#include "mathdrill/services.h"

namespace operatorfill {

// Registers "Dialog", the custom operator-fill dialog.
void RegisterOperatorFillWindows(common::WindowRegistry& registry, mathdrill::Services& services);

}  // namespace operatorfill
