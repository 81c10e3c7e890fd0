// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupils/pupil_book.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "common/testing/temp_folder.h"
#include "common/textfile.h"
#include "pupils/session.h"

namespace pupils {
namespace {

namespace fs = std::filesystem;
using common::testing::TempFolder;

// Returns "<missing>" when the file does not exist, so absent and present files compare as
// strings.
std::string Contents(const std::string& path) { return common::ReadFileBytes(path).value_or("<missing>"); }

// The temporary stream closes at the end of the statement, so the bytes are on disk before the
// next line reads them.
void Put(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The names of the files in a folder that start with `prefix`.
std::set<std::string> FilesStarting(const std::string& folder, const std::string& prefix) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    // rfind from position 0 matches only at the start, so this is a prefix test. An empty prefix
    // matches every file.
    if (name.rfind(prefix, 0) == 0) out.insert(name);
  }
  return out;
}

// With no list file there is one pupil. Choosing that pupil returns no error, and the history is
// the plain history.sqlite. The folder ends with no files at all.
TEST(PupilBook, AnAccountWithoutAListHasItsFirstPupilAndWritesNothing) {
  TempFolder folder("pupils_book");
  PupilBook book(folder.Path());
  PupilSession session(book);
  ASSERT_EQ(book.List().pupils.size(), 1u);
  EXPECT_EQ(session.Current(), kFirstPupil);
  EXPECT_FALSE(session.Several());
  EXPECT_EQ(session.Choose(kFirstPupil), "");
  EXPECT_EQ(session.HistoryFile(folder.Path()), folder.File("history.sqlite"));
  EXPECT_TRUE(FilesStarting(folder.Path(), "").empty());
}

TEST(PupilBook, ARefusedPupilLeavesTheFileAsItWas) {
  TempFolder folder("pupils_book");
  PupilBook book(folder.Path());
  std::string error;
  // The first pupil added after the first gets id 2.
  ASSERT_EQ(book.Add("小明", "", "panda", &error), 2) << error;
  const std::string before = Contents(book.FilePath());
  // Each refused name must return 0, set an error, and leave the file's bytes exactly as the
  // snapshot. A class with a leading space is refused the same way.
  for (const std::string& bad :
       std::vector<std::string>{"", " 小刚", "小\t刚", "小刚😀", std::string(200, 'a'), "小明"}) {
    EXPECT_EQ(book.Add(bad, "", "panda", &error), 0) << bad;
    EXPECT_NE(error, "") << bad;
    EXPECT_EQ(Contents(book.FilePath()), before) << bad;
  }
  EXPECT_EQ(book.Add("小刚", " 二班", "panda", &error), 0);
  EXPECT_EQ(Contents(book.FilePath()), before);
  EXPECT_EQ(book.List().pupils.size(), 2u);
}

TEST(PupilBook, TwoProgramsAddingAtOnceKeepBothPupils) {
  TempFolder folder("pupils_book");
  PupilBook first(folder.Path());
  PupilBook second(folder.Path());
  // Both books read the list while it holds only the first pupil.
  ASSERT_EQ(first.List().pupils.size(), 1u);  // read before the other program adds
  ASSERT_EQ(second.List().pupils.size(), 1u);
  std::string error;
  EXPECT_EQ(second.Add("小明", "", "panda", &error), 2);
  // `first` still holds its one-pupil reading, yet it gets id 3, not 2, so Add works from the file
  // as it now is.
  EXPECT_EQ(first.Add("小红", "", "fish", &error), 3);
  PupilBook reader(folder.Path());
  ASSERT_EQ(reader.List().pupils.size(), 3u);
  EXPECT_EQ(reader.List().pupils[1].name, "小明");
  EXPECT_EQ(reader.List().pupils[2].name, "小红");
  // The same name added by both: the second is refused, not written twice.
  EXPECT_EQ(first.Add("小刚", "", "fish", &error), 4);
  // `second` last saw two pupils but still finds the 小刚 that `first` added.
  EXPECT_EQ(second.Add("小刚", "", "fish", &error), 0);
  EXPECT_NE(error.find("已经有"), std::string::npos);
}

// Two forked children each add 12 pupils at once. Each exits with _exit, which skips the atexit
// handlers and stdio flushing the parent's process image would otherwise run twice.
TEST(PupilBook, ProcessesAddingAtTheSameMomentLoseNoPupil) {
  TempFolder folder("pupils_book");
  constexpr int kEach = 12;
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = ::fork();
    ASSERT_GE(children[c], 0);
    if (children[c] == 0) {
      PupilBook book(folder.Path());
      bool ok = true;
      for (int i = 0; i < kEach; ++i) {
        std::string error;
        // Add is called before `&& ok`, so every add still runs after a failure, and ok records
        // whether any failed.
        ok = book.Add("学生" + std::to_string(c) + "-" + std::to_string(i), "", "panda", &error) != 0 && ok;
      }
      ::_exit(ok ? 0 : 1);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  PupilBook book(folder.Path());
  // The first pupil plus 2 × 12 added makes 25, and the distinct-id count must match, so no id was
  // handed out twice.
  EXPECT_EQ(book.List().pupils.size(), 1u + 2 * kEach);
  std::set<int> ids;
  for (const Pupil& p : book.List().pupils) ids.insert(p.id);
  EXPECT_EQ(ids.size(), 1u + 2 * kEach);
}

// A list that does not parse gives back a first-pupil-only list. The notice says so once; a second
// TakeNotice is empty. The file is renamed aside with its bytes kept, and the history files are
// untouched.
TEST(PupilBook, ADamagedListIsSetAsideAndTheHistoriesStay) {
  TempFolder folder("pupils_book");
  Put(folder.File("pupils.txt"), "this is not a pupil list\r\n");
  Put(folder.File("history.sqlite"), "first pupil's history");
  Put(folder.File("history-2.sqlite"), "second pupil's history");
  PupilBook book(folder.Path());
  ASSERT_EQ(book.List().pupils.size(), 1u);
  const std::string notice = book.TakeNotice();
  EXPECT_NE(notice.find("已损坏"), std::string::npos) << notice;
  EXPECT_NE(notice.find("练习记录都没有改动"), std::string::npos) << notice;
  EXPECT_EQ(book.TakeNotice(), "");
  EXPECT_FALSE(common::FileExists(folder.File("pupils.txt")));
  const auto aside = FilesStarting(folder.Path(), "pupils.txt.damaged-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(Contents(folder.File(*aside.begin())), "this is not a pupil list\r\n");
  EXPECT_EQ(Contents(folder.File("history.sqlite")), "first pupil's history");
  EXPECT_EQ(Contents(folder.File("history-2.sqlite")), "second pupil's history");
  // A pupil added afresh never takes a history that is still there.
  std::string error;
  // history-2.sqlite is still there, so the next pupil gets id 3 rather than inherit that history.
  EXPECT_EQ(book.Add("小明", "", "panda", &error), 3) << error;
}

TEST(PupilBook, ATooBigListIsSetAsideToo) {
  TempFolder folder("pupils_book");
  // One byte over kMaxPupilFileBytes is enough to treat the list as damaged.
  Put(folder.File("pupils.txt"), std::string(kMaxPupilFileBytes + 1, 'x'));
  PupilBook book(folder.Path());
  EXPECT_EQ(book.List().pupils.size(), 1u);
  EXPECT_NE(book.TakeNotice(), "");
  EXPECT_EQ(FilesStarting(folder.Path(), "pupils.txt.damaged-").size(), 1u);
}

TEST(PupilBook, DeletingSetsTheHistoryAsideWithItsJournal) {
  TempFolder folder("pupils_book");
  PupilBook book(folder.Path());
  std::string error;
  const int id = book.Add("小明", "", "panda", &error);
  ASSERT_EQ(id, 2);
  Put(book.HistoryPath(id), "history");
  Put(book.HistoryPath(id) + "-wal", "journal");
  // Deleting the first pupil is refused with a message, and deleting pupil 2 succeeds with an
  // empty result.
  EXPECT_NE(book.Delete(kFirstPupil), "");
  EXPECT_EQ(book.Delete(id), "");
  EXPECT_EQ(book.List().pupils.size(), 1u);
  EXPECT_FALSE(common::FileExists(book.HistoryPath(id)));
  const auto aside = FilesStarting(folder.Path(), "history-2.sqlite.deleted-");
  ASSERT_EQ(aside.size(), 2u);
  // The set orders names lexically, and the history's name is a prefix of its "-wal" file's, so
  // the first entry is the history itself.
  const std::string main = *aside.begin();
  EXPECT_EQ(Contents(folder.File(main)), "history");
  EXPECT_EQ(Contents(folder.File(main + "-wal")), "journal");
  // The id is not given again.
  EXPECT_EQ(book.Add("小红", "", "fish", &error), 3);
}

// The two pupils added get ids 2 and 3. Choosing 3 tells the listener and switches the history
// file to history-3.sqlite.
TEST(PupilSession, AChoiceIsNotedForTheNextStartAndFor24) {
  TempFolder folder("pupils_book");
  PupilBook book(folder.Path());
  std::string error;
  book.Add("小明", "", "panda", &error);
  book.Add("小红", "", "fish", &error);
  PupilSession session(book);
  int told = 0;
  session.OnChange([&](int id) { told = id; });
  EXPECT_EQ(session.Choose(3), "");
  EXPECT_EQ(told, 3);
  EXPECT_EQ(session.HistoryFile(folder.Path()), folder.File("history-3.sqlite"));
  PupilBook later(folder.Path());
  PupilSession game(later);
  // A fresh book and session on the same folder start with pupil 3, so the choice was written as
  // the last one.
  EXPECT_EQ(game.Current(), 3);
  EXPECT_EQ(game.CurrentPupil().name, "小红");
}

}  // namespace
}  // namespace pupils
