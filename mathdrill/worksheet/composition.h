// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet run started by the main window's stwjtime timer: reads the stored worksheet
// settings, writes the question file (and the answer file) or prints the sheet, and ends
// with a message box. A second call while a run or its closing message is on screen does
// nothing.
#pragma once

#include "common/view.h"
#include "mathdrill/services.h"

namespace worksheet {

void RunWorksheetComposition(common::View& view, mathdrill::Services& services);

}  // namespace worksheet
