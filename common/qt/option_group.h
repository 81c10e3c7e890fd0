// SPDX-License-Identifier: GPL-3.0-or-later
// Option buttons of one group as one stop of the focus chain, as on Windows: Tab comes to
// the chosen button (the first while none is chosen) and goes on from there to the control
// after the group; the arrow keys choose among the buttons of the group (Qt's own keys).
// Qt keeps only the chosen button in the chain too, but not before one of the group has
// had the focus: until then Tab stopped at every button.
#pragma once

class QAbstractButton;
class QButtonGroup;
class QWidget;

namespace common::qt {

// A new exclusive group of option buttons of `window`.
QButtonGroup* NewOptionGroup(QWidget* window);
// Adds a button to a group made by NewOptionGroup.
void AddOption(QButtonGroup* group, QAbstractButton* button);

}  // namespace common::qt
