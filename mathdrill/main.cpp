// SPDX-License-Identifier: GPL-3.0-or-later
// mathdrill, the main practice program of 小树苗数学.
#include <QApplication>

#include "common/qt/app.h"
#include "common/qt/data_folder.h"
#include "common/qt/print_page.h"
#include "common/qt/qt_settings.h"
#include "common/random.h"
#include "common/settings.h"
#include "mathdrill/splash/splash.h"
#include "history/record_notices.h"
#include "history/store.h"
#include "mathdrill/program_windows.h"
#include "mathdrill/services.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  common::qt::PrepareApplication();
  common::qt::QtSettingsStore store;
  common::ClockRandom random;
  // The data folder is found and made, and the history file opened, at the history's first
  // use (the end of the first exercise or the 记录 menu), never on the way to the splash.
  history::HistoryStore history([] { return history::HistoryFile(common::qt::UserDataFolder()); });
  mathdrill::Services services{store, random, &history};
  common::WindowRegistry registry;
  mathdrill::RegisterProgramWindows(registry, services);
  common::qt::EnablePrinting();
  return common::qt::RunProgram(registry, common::kProgramTitle, splash::kSplashWindow,
                                [&history](common::View& view) { history::CloseHistory(view, history); });
}
