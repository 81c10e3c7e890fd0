// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the widgets of a window from its FormDesign.
#pragma once

#include "common/form_design.h"
#include "common/qt/qt_view.h"

namespace common::qt {

// The objectName of a control: its name, or name_index for a control array.
std::string ObjectName(const std::string& name, int index);

// Sizes an auto-sized label to its text, its left edge at `left` (where it is declared). A
// text wider than the declared place (a substituted font runs wider than the one the window
// was laid out for) grows to the left where it would otherwise run past its container's
// right edge.
void FitAutoSized(QWidget* label, int left);

// Makes the window (not yet shown) with every control named as declared.
BuiltWindow BuildWindow(const FormDesign& design);

}  // namespace common::qt
