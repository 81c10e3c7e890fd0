// SPDX-License-Identifier: GPL-3.0-or-later
// Registers the tips window frmTip and the About window frmAbout of mathdrill.
#pragma once

#include "common/form_design.h"
#include "mathdrill/services.h"

namespace tips {

void RegisterTipsWindows(common::WindowRegistry& registry, mathdrill::Services& services);

}  // namespace tips
