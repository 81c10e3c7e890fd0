// SPDX-License-Identifier: GPL-3.0-or-later
// mathdrill, the main practice program of 小树苗数学.
#include <QApplication>
#include <QFile>
#include <QStandardPaths>

#include "common/qt/app.h"
#include "common/qt/data_folder.h"
#include "common/qt/print_page.h"
#include "common/qt/qt_settings.h"
#include "common/random.h"
#include "common/settings.h"
#include "history/record_notices.h"
#include "history/store.h"
#include "mathdrill/program_windows.h"
#include "mathdrill/services.h"
#include "mathdrill/splash/splash.h"
#include "pupils/pupil_book.h"
#include "pupils/pupil_settings.h"
#include "pupils/session.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  common::qt::PrepareApplication();
  common::qt::QtSettingsStore settingsFile;
  common::ClockRandom random;
  // The pupils of the account (the list in the data folder, read when there is one) and the
  // one practising, whose own settings the windows see through `store`.
  pupils::PupilBook book(common::qt::UserDataLocation());
  pupils::PupilSettingsStore store(settingsFile);
  pupils::PupilSession session(book, &store);
  // The data folder is made, and the history file of the pupil practising opened, at the
  // history's first use (the end of the first exercise or the 记录 menu), never on the way to
  // the splash.
  const auto historyFile = [&session] { return session.HistoryFile(common::qt::UserDataFolder()); };
  history::HistoryStore history(historyFile);
  session.OnChange([&history, historyFile](int) { history.SwitchTo(historyFile); });
  mathdrill::Services services{store, random, &history, &session};
  // `mathdrill 作业.xsmzy` (a file manager opening a homework file): the assignment opens once
  // the start windows are done. The toolkit has taken its own options out of argv already.
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] != '-') {
      services.assignmentAtStart = argv[i];
      break;
    }
  }
  services.documentsFolder =
      QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).toStdString();
  common::WindowRegistry registry;
  mathdrill::RegisterProgramWindows(registry, services);
  common::qt::EnablePrinting();
  return common::qt::RunProgram(registry, common::kProgramTitle, splash::kSplashWindow,
                                [&history](common::View& view) { history::CloseHistory(view, history); });
}
