// SPDX-License-Identifier: GPL-3.0-or-later
// A month of generated history, for looking at the 练习记录 window (and taking screenshots)
// without practising for a month first. A developer's tool: built beside the tests, never
// part of the program folder.
//
//   history_demo [count]               the window over the history in a temporary folder
//   history_demo --write FILE [count]  the history written to FILE (a history.sqlite to put
//                                      in a data folder for the real program), then ends
//
// The `count` drills (150 by default) lie on the days up to yesterday, and a few more this
// morning or in the hours before now; beside them there are two timed games of 24 most
// days, with far fewer right answers than the drills: a kind whose chart has poor days.
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/paths.h"
#include "common/qt/app.h"
#include "common/qt/qt_view.h"
#include "common/qt/support.h"
#include "history/history_form.h"
#include "history/tests/history_fixture.h"

namespace {

constexpr int kDays = 30;

// Nothing in the future of the clock: today's exercises end before now.
history::LocalTime Yesterday(const history::LocalTime& now) {
  history::LocalTime t = history::FromDayNumber(history::DayNumber(now.year, now.month, now.day) - 1);
  t.hour = 20;
  return t;
}

void GenerateToday(history::HistoryStore& store, const history::LocalTime& now) {
  const char* kinds[] = {"add20", "sub20", "mixed20", "add20"};
  for (int i = 0; i < 4; ++i) {
    const int minutesAgo = 25 + 20 * (3 - i);
    const history::LocalTime t = history::AddSeconds(now, -60 * minutesAgo);
    store.RecordExercise(history::testing::Exercise(history::FormatTime(t), kinds[i], 20, 20 - i % 2, 150 - 5 * i));
  }
}

void GenerateGames(history::HistoryStore& store, const history::LocalTime& now) {
  const long long lastDay = history::DayNumber(now.year, now.month, now.day) - 1;
  for (int d = 0; d < kDays; ++d) {
    if (d % 5 == 3) continue;  // a day without the game
    for (int g = 0; g < 2; ++g) {
      history::LocalTime t = history::FromDayNumber(lastDay - kDays + 1 + d);
      t.hour = 17 + g;
      t.minute = (d * 7 + g * 23) % 60;
      const int right = 2 + (d * 3 + g) % 5 + d / 10;
      const int wrong = 2 + (d + g * 2) % 4;
      store.RecordGame24({history::FormatTime(t), right, wrong, 1 + (d + g) % 2, 300});
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  common::qt::PrepareApplication();
  QApplication::setQuitOnLastWindowClosed(true);
  // The chart module and the pictures of the build's program folder.
  common::SetProgramFolderForTesting(SUITE_PROGRAM_DIR);
  const bool write = argc > 2 && std::strcmp(argv[1], "--write") == 0;
  const char* countText = write ? (argc > 3 ? argv[3] : nullptr) : (argc > 1 ? argv[1] : nullptr);
  const int count = countText ? std::atoi(countText) : 150;
  QTemporaryDir folder;
  const history::LocalTime now = history::LocalNow();
  const std::string path = write ? argv[2] : common::qt::S(folder.filePath("history.sqlite"));
  history::HistoryStore store(path, history::testing::At(now));
  history::testing::Generate(store, Yesterday(now), kDays, count);
  GenerateToday(store, now);
  GenerateGames(store, now);
  if (write) {
    if (store.Where() != history::HistoryStore::Location::File) {
      std::fprintf(stderr, "history_demo: cannot write %s\n", path.c_str());
      return 1;
    }
    return 0;
  }
  common::WindowRegistry registry;
  history::RegisterHistoryWindows(registry, store);
  return common::qt::RunProgram(registry, "晨晖系列学习软件", history::kHistoryWindow);
}
