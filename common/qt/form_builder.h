// Builds the widgets of a window from its FormDesign.
#pragma once

#include "common/form_design.h"
#include "common/qt/qt_view.h"

namespace common::qt {

// The objectName of a control: its name, or name_index for a control array.
std::string ObjectName(const std::string& name, int index);

// Makes the window (not yet shown) with every control named as declared.
BuiltWindow BuildWindow(const FormDesign& design);

}  // namespace common::qt
