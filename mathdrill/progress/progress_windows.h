// SPDX-License-Identifier: GPL-3.0-or-later
// The windows of a pupil's progress (掌握情况, 错题本, 奖状), registered with the program on
// the sources it hands them.
#pragma once

#include "common/form_design.h"
#include "mathdrill/progress/certificate_window.h"
#include "mathdrill/progress/sources.h"

namespace progress {

void RegisterProgressWindows(common::WindowRegistry& registry, const Sources& sources);

}  // namespace progress
