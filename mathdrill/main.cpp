// mathdrill, the main practice program of 小树苗数学.
#include <QApplication>

#include "common/qt/app.h"
#include "common/qt/qt_settings.h"
#include "common/random.h"
#include "common/settings.h"
#include "mathdrill/drill/drill_windows.h"
#include "mathdrill/services.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  common::qt::PrepareApplication();
  common::qt::QtSettingsStore store;
  common::ClockRandom random;
  mathdrill::Services services{store, random};
  common::WindowRegistry registry;
  drill::RegisterDrillWindows(registry, services);
  return common::qt::RunProgram(registry, common::kProgramTitle, "Form1");
}
