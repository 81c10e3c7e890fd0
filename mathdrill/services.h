// SPDX-License-Identifier: GPL-3.0-or-later
// What the windows of mathdrill share inside one running program: the settings store, the
// one random source seeded from the clock, and the pupil's exercise history.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "common/random.h"
#include "common/settings.h"

namespace history {
class HistoryStore;
}
namespace pupils {
class PupilSession;
}

namespace mathdrill {

// Milliseconds of a clock that only goes forward, from no particular moment.
inline long long SteadyMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

struct Services {
  common::SettingsStore& store;
  common::Random& random;
  // The history the main window records into and the 记录 menu shows; none: nothing is
  // recorded and the menu's commands have nothing to show.
  history::HistoryStore* history = nullptr;
  // The pupils of the account and the one practising; none: the account's one pupil, as
  // before there were pupils (no chooser, no 学生 windows).
  pupils::PupilSession* pupils = nullptr;
  // How long the pupil took over a question is measured on this clock (tests set it).
  std::function<long long()> steadyMillis = SteadyMillis;
  // A homework file given on the command line: the main window opens it once the start
  // windows are done, and empties this.
  std::string assignmentAtStart;
  // The pupil's documents folder, where results go that the teacher's folder cannot take;
  // empty: the home folder.
  std::string documentsFolder;
  // Whether this process may write into a folder; none: common::FolderWritable. Tests put a
  // folder that goes away here.
  std::function<bool(const std::string&)> folderWritable;
};

}  // namespace mathdrill
