// SPDX-License-Identifier: GPL-3.0-or-later
// An account as the suite left it before there were pupils: its settings file and its
// history are the first pupil's, as they are, without a step by the user.
#include <gtest/gtest.h>

#include <string>

#include "common/settings.h"
#include "common/settings_file.h"
#include "common/testing/memory_settings.h"
#include "common/testing/temp_folder.h"
#include "common/textfile.h"
#include "history/kinds.h"
#include "history/store.h"
#include "pupils/pupil_book.h"
#include "pupils/pupil_settings.h"
#include "pupils/session.h"

namespace pupils {
namespace {

using common::testing::MemorySettings;

// The settings file of an account that has used the suite, as the programs write it.
constexpr const char* kSettingsFileBefore =
    "[%E6%99%A8%E6%99%96%E5%B7%A5%E4%BD%9C%E5%AE%A4]\n"
    "[小树苗数学]\n"
    "userln=张三\n"
    "sys_root=C:\\\\WINDOWS\n"
    "在启动时显示提示=0\n"
    "sj=0\n"
    "dx=1\n"
    "hb=1\n"
    "sjs=9\n"
    "jgs=100\n"
    "xms=6\n"
    "tjjdx=1\n"
    "stwjname=/home/zhang/试题.txt\n"
    "stwjrx=巧填符号\n";

// The store over the entries of a settings file.
void Load(MemorySettings& store, const std::string& text) {
  for (const auto& [where, value] : common::ParseSettingsText(text)) {
    store.Put(common::kCompany, where.first, where.second, value);
  }
}

TEST(FirstPupil, TheSettingsOfBeforeAreTheFirstPupilsAndStayWhereTheyWere) {
  MemorySettings file;
  Load(file, kSettingsFileBefore);
  const auto before = *file.backing();
  common::testing::TempFolder folder("pupils_migration");
  PupilBook book(folder.Path());
  PupilSettingsStore store(file);
  PupilSession session(book, &store);
  common::Settings settings(store);
  for (const char* key :
       {"userln", "在启动时显示提示", "sj", "dx", "hb", "sjs", "jgs", "xms", "tjjdx", "stwjname", "stwjrx"}) {
    EXPECT_EQ(settings.Read(key, "?"), file.Suite(key).value_or("missing")) << key;
  }
  EXPECT_EQ(settings.Read("sjs"), "9");

  // A second pupil's choices go elsewhere; the first pupil's keys do not move.
  std::string error;
  const int id = book.Add("小明", "", "panda", &error);
  ASSERT_NE(id, 0) << error;
  session.Choose(id);
  EXPECT_EQ(settings.Read("sjs", "default"), "default");
  EXPECT_EQ(settings.Read("在启动时显示提示"), "0");
  settings.Write("sjs", "7");
  settings.Write("xms", "4");
  for (const auto& [where, value] : before) EXPECT_EQ(file.backing()->at(where), value) << std::get<2>(where);
  session.Choose(kFirstPupil);
  EXPECT_EQ(settings.Read("sjs"), "9");
  EXPECT_EQ(settings.Read("xms"), "6");
}

TEST(FirstPupil, TheHistoryOfBeforeIsTheFirstPupils) {
  common::testing::TempFolder folder("pupils_migration");
  const std::string historyBefore = folder.File("history.sqlite");
  history::SetKinds({{"add20", "20以内单项加法", true}});
  {
    // The history as the programs kept it: history.sqlite in the data folder.
    history::HistoryStore store(historyBefore);
    history::FinishedExercise e;
    e.kind = history::Kinds().front().id;
    e.answered = 10;
    e.right = 9;
    e.elapsedSeconds = 60;
    e.answers.push_back({"7+8=", "16", "15", false});
    store.RecordExercise(e);
    ASSERT_EQ(store.Close(), "");
  }
  PupilBook book(folder.Path());
  PupilSession session(book);
  ASSERT_EQ(session.HistoryFile(folder.Path()), historyBefore);
  history::HistoryStore first(session.HistoryFile(folder.Path()));
  ASSERT_EQ(first.Exercises({}).size(), 1u);
  EXPECT_EQ(first.Notebook().size(), 1u);
  first.Close();

  // Another pupil starts with a history of their own, and the first keeps theirs.
  std::string error;
  session.Choose(book.Add("小明", "", "panda", &error));
  history::HistoryStore second(session.HistoryFile(folder.Path()));
  EXPECT_TRUE(second.Exercises({}).empty());
  EXPECT_TRUE(second.Notebook().empty());
  second.Close();
  EXPECT_EQ(history::HistoryStore(historyBefore).Exercises({}).size(), 1u);
}

}  // namespace
}  // namespace pupils
