// SPDX-License-Identifier: GPL-3.0-or-later
// The program 24: the 24-point card game in one window.
#include <QApplication>

#include "common/qt/app.h"
#include "common/qt/data_folder.h"
#include "common/random.h"
#include "game24/form1_design.h"
#include "game24/game24_form.h"
#include "history/kinds.h"
#include "history/record_notices.h"
#include "history/store.h"
#include "pupils/session.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  common::qt::PrepareApplication();
  common::ClockRandom random;
  // The games are the pupil's chosen last in mathdrill: their history, shared with mathdrill;
  // its folder is found and the file opened when the first game ends. An account with two or
  // more pupils shows whose they are.
  history::SetKinds({history::kGameKind});
  pupils::PupilBook book(common::qt::UserDataLocation());
  pupils::PupilSession session(book);
  history::HistoryStore history([&session] { return session.HistoryFile(common::qt::UserDataFolder()); });
  const std::string pupilName = session.Several() ? pupils::ShownName(session.CurrentPupil()) : "";
  common::WindowRegistry registry;
  registry.Add(game24::kForm1, game24::Form1Factory(random, &history, pupilName));
  return common::qt::RunProgram(registry, game24::kWindowTitle, game24::kForm1,
                                [&history](common::View& view) { history::CloseHistory(view, history); });
}
