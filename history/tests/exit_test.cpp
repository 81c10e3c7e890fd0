// SPDX-License-Identifier: GPL-3.0-or-later
// A program's end on the Qt binding, in a process of its own (history_exit_probe): the
// history file is closed before the process goes, so no journal file is left beside it, and
// records that could not be written are told before the program ends.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/testing/temp_folder.h"
#include "history/store.h"

namespace history {
namespace {

namespace fs = std::filesystem;

struct ProbeRun {
  int exitCode = -1;
  std::string output;
};

ProbeRun RunProbe(const std::string& file, const std::string& how, int busyTimeoutMs = 1500) {
  ProbeRun run;
  const std::string command =
      std::string(HISTORY_EXIT_PROBE) + " '" + file + "' " + how + " " + std::to_string(busyTimeoutMs);
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::vector<std::string> Files(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

int Count(sqlite3* db) {
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM exercises", -1, &s, nullptr);
  const int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
  sqlite3_finalize(s);
  return n;
}

TEST(ProgramEnd, TheHistoryFileIsClosedBeforeTheProcessGoes) {
  for (const char* how : {"end", "close"}) {
    SCOPED_TRACE(how);
    common::testing::TempFolder folder("history_exit");
    const std::string file = folder.File(kHistoryFileName);
    const ProbeRun run = RunProbe(file, how);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(Files(folder.path()), (std::vector<std::string>{kHistoryFileName}));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(Count(db), 1);
    sqlite3_close(db);
  }
}

// Another program holds the write lock until after the end: the record is lost, and the
// pupil is told before the program ends.
TEST(ProgramEnd, RecordsThatCannotBeWrittenAreToldBeforeTheProgramEnds) {
  common::testing::TempFolder folder("history_exit");
  const std::string file = folder.File(kHistoryFileName);
  HistoryStore(file).RecordExercise({});
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; DELETE FROM notices", nullptr, nullptr, nullptr), SQLITE_OK);
  const ProbeRun run = RunProbe(file, "close", 100);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.output.find("有1次练习没能写进练习记录文件（文件正被别的程序占用"), std::string::npos) << run.output;
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  EXPECT_EQ(Count(other), 1);
  sqlite3_close(other);
}

}  // namespace
}  // namespace history
