// SPDX-License-Identifier: GPL-3.0-or-later
// Runs one program of the suite: the Qt application, fonts, and its first window.
#pragma once

#include <functional>
#include <string>

#include "common/form_design.h"
#include "common/qt/qt_view.h"

namespace common::qt {

// Prepares the application object (style, fonts, palette); call first in main().
void PrepareApplication();

// Shows `window` and waits until it is on screen and painted, running no timer meanwhile:
// what its load started by timer (the windows behind a splash, say) comes after the pupil
// sees it. Gives up waiting after a second (a display that never shows the window). A
// first window that stays on top keeps the keys when a window comes up behind it.
void ShowFirstWindow(QtView& view, const std::string& window);

// Loads and shows `firstWindow` through a QtView over `registry` (ShowFirstWindow), then
// runs the event loop; the process ends as soon as the loop does, without the toolkit's
// teardown. `atEnd` runs first, with the windows off the screen: what must be closed
// before the process goes (a file), and the last word to the user.
int RunProgram(const WindowRegistry& registry, const std::string& programTitle, const std::string& firstWindow,
               const std::function<void(View&)>& atEnd = {});

}  // namespace common::qt
