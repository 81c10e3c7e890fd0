// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/operatorfill/windows.h"

#include "mathdrill/operatorfill/dialog.h"

namespace operatorfill {

// The factory lambda captures `services` by reference, so `services` must outlive every dialog it
// creates. Each call builds a fresh OperatorFillDialog on the given view and `services.store`.
void RegisterOperatorFillWindows(common::WindowRegistry& registry, mathdrill::Services& services) {
  registry.Add(kDialogWindow, {DialogDesign, [&services](common::View& view) -> std::unique_ptr<common::FormLogic> {
                                 return std::make_unique<OperatorFillDialog>(view, services.store);
                               }});
}

}  // namespace operatorfill
