// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/program_windows.h"

#include "history/calendar.h"
#include "history/history_form.h"
#include "history/store.h"
#include "homework/assign_dialog.h"
#include "homework/class_window.h"
#include "mathdrill/drill/drill_windows.h"
#include "mathdrill/drill/pupil_answers.h"
#include "mathdrill/lifepuzzles/life_puzzle_window.h"
#include "mathdrill/operatorfill/windows.h"
#include "mathdrill/progress/progress_windows.h"
#include "mathdrill/sheets/designer.h"
#include "mathdrill/sheets/given_sheets.h"
#include "mathdrill/splash/splash.h"
#include "mathdrill/tips/tips_windows.h"
#include "mathdrill/worksheet/worksheet_dialog.h"
#include "pupils/chooser.h"
#include "pupils/manager.h"
#include "pupils/session.h"
#include "pupils/threshold.h"

namespace mathdrill {

namespace {

// What the windows of a pupil's progress read of the program: the answers, threshold and
// name of the pupil practising, and the history's notebook.
progress::Sources ProgressSources(Services& services, const sheets::OpenDesigner& openDesigner) {
  // Every source except `removeFromNotebook` is a lambda that reads `services` when it is called,
  // not when it is registered, so each call sees the history and pupils present at that moment.
  progress::Sources s;
  // Without a history the attempts come back as an empty vector rather than failing.
  s.attempts = [&services] {
    return services.history ? drill::PupilAttempts(*services.history) : std::vector<mastery::Attempt>{};
  };
  s.thresholdMillis = [&services] { return pupils::CurrentThreshold(services.store); };
  // With no pupils the name is empty.
  s.pupilName = [&services] { return services.pupils ? services.pupils->CurrentPupil().name : std::string(); };
  s.notebook = [&services] {
    std::vector<progress::NotebookItem> items;
    if (!services.history) return items;
    for (const history::NotebookEntry& e : services.history->Notebook()) {
      items.push_back({e.question, e.rightAnswer, e.misses, e.lastMissed, e.rightSince});
    }
    return items;
  };
  // `removeFromNotebook` is decided once, here. It stays unset if there is no history at
  // registration, even if one appears later.
  if (services.history) {
    s.removeFromNotebook = [&services](const std::string& question) {
      return services.history->RemoveFromNotebook(question);
    };
  }
  // Only the local date is kept, so two calls on the same day give the same Day.
  s.today = [] {
    const history::LocalTime now = history::LocalNow();
    return mastery::Day{std::chrono::year{now.year} / now.month / now.day};
  };
  // The notebook's sheet designer opens through the designer window registered below, so
  // `openDesigner` must already exist.
  s.designSheet = sheets::NotebookDesigner(openDesigner);
  return s;
}

}  // namespace

// The designer window is registered before the class window and the progress windows, because both
// are handed its opener. The history windows are added only when a history exists.
void RegisterProgramWindows(common::WindowRegistry& registry, Services& services) {
  drill::RegisterDrillWindows(registry, services);
  splash::RegisterSplashWindow(registry, services);
  lifepuzzles::RegisterLifePuzzleWindows(registry, services);
  tips::RegisterTipsWindows(registry, services);
  operatorfill::RegisterOperatorFillWindows(registry, services);
  worksheet::RegisterWorksheetWindows(registry, services);
  const sheets::OpenDesigner openDesigner = sheets::RegisterDesignerWindow(registry, services);
  if (services.history) history::RegisterHistoryWindows(registry, *services.history);
  // Homework gets two callbacks that format the local day and time when they are called, not once
  // here.
  homework::RegisterHomeworkWindows(registry, {[] { return history::FormatDay(history::LocalNow()); },
                                               [] { return history::FormatTime(history::LocalNow()); }});
  homework::RegisterClassWindow(registry, sheets::WeakFactsDesigner(openDesigner));
  progress::RegisterProgressWindows(registry, ProgressSources(services, openDesigner));
  // Both pupil windows are given their own name, the main window and the pupil timer, and are
  // registered only when there are pupils.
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
