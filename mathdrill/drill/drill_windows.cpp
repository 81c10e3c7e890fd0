// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/drill/drill_windows.h"

#include "history/kinds.h"
#include "mathdrill/drill/form1_design.h"
#include "mathdrill/drill/main_form.h"

namespace drill {

void RegisterDrillWindows(common::WindowRegistry& registry, mathdrill::Services& services) {
  history::SetKinds(HistoryKinds());  // the kinds the main window records, and the game's
  registry.Add(kForm1, {Form1Design, [&services](common::View& view) -> std::unique_ptr<common::FormLogic> {
                          return std::make_unique<MainForm>(view, services);
                        }});
}

}  // namespace drill
