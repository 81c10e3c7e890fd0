// Runs one program of the suite: the Qt application, fonts, and its first window.
#pragma once

#include <functional>
#include <string>

#include "common/form_design.h"
#include "common/qt/qt_view.h"

namespace common::qt {

// Prepares the application object (style, fonts, palette); call first in main().
void PrepareApplication();

// Loads and shows `firstWindow` through a QtView over `registry`, then runs the event loop.
int RunProgram(const WindowRegistry& registry, const std::string& programTitle, const std::string& firstWindow);

}  // namespace common::qt
