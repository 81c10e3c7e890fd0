// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/program_windows.h"

#include "history/calendar.h"
#include "history/history_form.h"
#include "homework/assign_dialog.h"
#include "homework/class_window.h"
#include "mathdrill/drill/drill_windows.h"
#include "mathdrill/lifepuzzles/life_puzzle_window.h"
#include "mathdrill/operatorfill/windows.h"
#include "mathdrill/sheets/designer.h"
#include "mathdrill/splash/splash.h"
#include "mathdrill/tips/tips_windows.h"
#include "mathdrill/worksheet/worksheet_dialog.h"
#include "pupils/chooser.h"
#include "pupils/manager.h"

namespace mathdrill {

void RegisterProgramWindows(common::WindowRegistry& registry, Services& services) {
  drill::RegisterDrillWindows(registry, services);
  splash::RegisterSplashWindow(registry, services);
  lifepuzzles::RegisterLifePuzzleWindows(registry, services);
  tips::RegisterTipsWindows(registry, services);
  operatorfill::RegisterOperatorFillWindows(registry, services);
  worksheet::RegisterWorksheetWindows(registry, services);
  sheets::RegisterDesignerWindow(registry, services);
  if (services.history) history::RegisterHistoryWindows(registry, *services.history);
  homework::RegisterHomeworkWindows(registry, {[] { return history::FormatDay(history::LocalNow()); },
                                               [] { return history::FormatTime(history::LocalNow()); }});
  homework::RegisterClassWindow(registry);
  if (services.pupils) {
    registry.Add(windows::kPupilChooser,
                 pupils::ChooserWindowFactory(*services.pupils,
                                              {windows::kPupilChooser, windows::kMain, handover::kPupilTimer}));
    registry.Add(windows::kPupilManager,
                 pupils::ManagerWindowFactory(*services.pupils,
                                              {windows::kPupilManager, windows::kMain, handover::kPupilTimer}));
  }
}

}  // namespace mathdrill
