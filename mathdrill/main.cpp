// mathdrill, the main practice program of 小树苗数学.
#include <QApplication>

#include "common/qt/app.h"
#include "common/qt/qt_settings.h"
#include "common/random.h"
#include "common/settings.h"
#include "mathdrill/drill/drill_windows.h"
#include "mathdrill/drill/splash.h"
#include "mathdrill/lifepuzzles/life_puzzle_window.h"
#include "mathdrill/operatorfill/windows.h"
#include "mathdrill/tips/tips_windows.h"
#include "mathdrill/worksheet/worksheet_dialog.h"
#include "mathdrill/services.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  common::qt::PrepareApplication();
  common::qt::QtSettingsStore store;
  common::ClockRandom random;
  mathdrill::Services services{store, random};
  common::WindowRegistry registry;
  drill::RegisterDrillWindows(registry, services);
  splash::RegisterSplashWindow(registry, services);
  lifepuzzles::RegisterLifePuzzleWindows(registry, services);
  tips::RegisterTipsWindows(registry, services);
  operatorfill::RegisterOperatorFillWindows(registry, services);
  worksheet::RegisterWorksheetWindows(registry, services);
  return common::qt::RunProgram(registry, common::kProgramTitle, splash::kSplashWindow);
}
