// SPDX-License-Identifier: GPL-3.0-or-later
// Where a result is written and under which name: never outside its folder whatever the
// title or name holds, never over another result, read back whole.
#include "homework/hand_in.h"

#include <gtest/gtest.h>

#include <barrier>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "common/testing/temp_folder.h"

namespace homework {
namespace {

// Only ids, names and times are set. endedAt 18:05:09, not startedAt, gives every expected name
// its 20261214-180509.
HandIn Result(const std::string& title, const std::string& name, const std::string& pupilClass = "") {
  HandIn h;
  h.resultId = "fedcba9876543210fedcba9876543210";
  h.assignmentId = "0123456789abcdef0123456789abcdef";
  h.assignmentTitle = title;
  h.pupilName = name;
  h.pupilClass = pupilClass;
  h.startedAt = "2026-12-14 18:00:00";
  h.endedAt = "2026-12-14 18:05:09";
  h.programVersion = "6.0.1";
  return h;
}

// Sorted, so the expectations do not depend on the directory's order.
std::vector<std::string> Files(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(HandInFileName, KeepsTheNameOfAFileInItsFolder) {
  // A class sits between title and name. Slashes, backslashes, control and other such characters
  // become underscores, and leading dots are dropped. An empty title becomes _ and an empty name
  // 学生 plus resultId's first six characters. A 30-character title is cut to 20, and the
  // 14-character name to 12.
  const struct {
    HandIn result;
    std::string name;
  } cases[] = {
      {Result("第3周口算作业", "小明"), "第3周口算作业-小明-20261214-180509.xsmjg"},
      {Result("第3周口算作业", "小明", "一年级二班"), "第3周口算作业-一年级二班-小明-20261214-180509.xsmjg"},
      {Result("../../etc/passwd", "a/b\\c"), "_.._etc_passwd-a_b_c-20261214-180509.xsmjg"},
      {Result("..hidden", " \x01x:y*?"), "hidden-_x_y__-20261214-180509.xsmjg"},
      {Result("", ""), "_-学生fedcba-20261214-180509.xsmjg"},
      {Result(std::string(30, 'x'), "小明小明小明小明小明小明小明"),
       std::string(20, 'x') + "-小明小明小明小明小明小明-20261214-180509.xsmjg"},
  };
  for (const auto& c : cases) EXPECT_EQ(HandInFileName(c.result), c.name) << c.result.assignmentTitle;
}

TEST(MakeHandIn, CountsTheResultAndDecidesWhetherItPassed) {
  Assignment a;
  a.id = std::string(32, 'a');
  a.title = "口算";
  a.target = 3;
  a.minimumSpeed = 6;
  FinishedHomework done;
  done.pupilName = "小明";
  done.elapsedSeconds = 30;
  done.items = {{"1+1=", "2", "2", true, 900}, {"2+2=", "4", "4", true, 800}, {"3+3=", "6", "6", true, 700}};
  // With target 3 and minimum speed 6: 3 answers in 30 s is 3*60/30 = 6, just enough. 31 s is
  // about 5.8, too slow. One wrong answer, or target 4 with 3 answered, also fails.
  const struct {
    std::string why;
    long long seconds;
    bool lastRight;
    int target;
    bool passed;
  } cases[] = {
      {"all right, 6 a minute", 30, true, 3, true},
      {"too slow", 31, true, 3, false},
      {"one wrong", 30, false, 3, false},
      {"fewer than asked", 30, true, 4, false},
  };
  // Each case sets all three varied fields on the shared a and done, so no case depends on the one
  // before.
  for (const auto& c : cases) {
    done.elapsedSeconds = c.seconds;
    done.items[2].right = c.lastRight;
    a.target = c.target;
    const HandIn h = MakeHandIn(a, done, std::string(32, 'b'));
    EXPECT_EQ(h.passed, c.passed) << c.why;
    EXPECT_EQ(h.answered, 3);
    EXPECT_EQ(h.right, c.lastRight ? 3 : 2);
    EXPECT_EQ(h.assignmentTitle, "口算");
  }
  // The last case's values remain: 30 s, all right, target 4. Speed depends only on answers and
  // time. With no id passed, MakeHandIn makes a 32-character one.
  EXPECT_DOUBLE_EQ(MakeHandIn(a, done).speed, 3 * 60.0 / 30);
  EXPECT_EQ(MakeHandIn(a, done).resultId.size(), 32u);
}

TEST(HandInFolder, TheResultFolderWhenWritableOtherwiseTheDocuments) {
  Assignment a;
  a.resultFolder = "/srv/共享/作业";
  // Builds a check that gives the same answer for any folder, so the choice rests on resultFolder
  // and that answer alone.
  const auto writable = [](bool yes) { return [yes](const std::string&) { return yes; }; };
  EXPECT_EQ(ChooseHandInFolder(a, "/home/小明/文档", writable(true)).folder, "/srv/共享/作业");
  const HandInPlace fallback = ChooseHandInFolder(a, "/home/小明/文档", writable(false));
  EXPECT_EQ(fallback.folder, "/home/小明/文档/小树苗作业");
  // The fallback reports resultFolder false.
  EXPECT_FALSE(fallback.resultFolder);
  a.resultFolder.clear();
  // Without a result folder, the documents subfolder is chosen even though every folder is
  // writable.
  EXPECT_EQ(ChooseHandInFolder(a, "/home/小明/文档", writable(true)).folder, "/home/小明/文档/小树苗作业");
}

TEST(SaveHandIn, WritesWholeFilesAndNeverOverAnother) {
  common::testing::TempFolder temp("hand_in");
  const std::string folder = temp.File("小树苗作业");  // made when missing
  std::string error;
  const HandIn first = Result("口算", "小明");
  const std::string path = SaveHandIn(first, folder, &error);
  ASSERT_FALSE(path.empty()) << error;
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const ReadResult<HandIn> back = ReadHandIn(bytes.str());
  ASSERT_TRUE(back.value) << back.error;
  EXPECT_EQ(*back.value, first);
  // The same pupil again in the same second: a second file, the first one kept.
  EXPECT_FALSE(SaveHandIn(first, folder, &error).empty()) << error;
  // '-' sorts before '.', so the -2 file is first in the sorted list.
  EXPECT_EQ(Files(folder),
            (std::vector<std::string>{"口算-小明-20261214-180509-2.xsmjg", "口算-小明-20261214-180509.xsmjg"}));
}

TEST(SaveHandIn, AFolderThatCannotBeMadeIsSaid) {
  common::testing::TempFolder temp("hand_in");
  // A plain file stands where the parent folder would be, so the folder cannot be made. The save
  // returns an empty path and sets error.
  std::ofstream(temp.File("file")) << "x";
  std::string error;
  EXPECT_TRUE(SaveHandIn(Result("口算", "小明"), temp.File("file") + "/under", &error).empty());
  EXPECT_FALSE(error.empty());
}

// Pupils' programs handing in into one folder at the same moment, each the same pupil's
// result in the same second (one name for all): every result is a file of its own, whole.
TEST(SaveHandIn, ResultsSavedAtOnceNeverWriteOverEachOther) {
  common::testing::TempFolder temp("hand_in");
  constexpr int kPupils = 6;
  constexpr int kRounds = 10;
  // Each round, the barrier holds all six threads until every one arrives, so their saves start
  // together and race for one file name.
  std::barrier start(kPupils);
  // Each thread pushes only to its own vector, so no container is shared between threads.
  std::vector<std::vector<std::string>> paths(kPupils);
  std::vector<std::thread> pupils;
  for (int p = 0; p < kPupils; ++p) {
    pupils.emplace_back([&, p] {
      HandIn h = Result("口算", "小明");
      h.verdict = "第" + std::to_string(p) + "位";
      for (int r = 0; r < kRounds; ++r) {
        // millis set to the round and verdict set to the thread let the check below tell which
        // thread and round each file came from.
        h.items.assign(200, {"7+8=", "15", "15", true, r});
        start.arrive_and_wait();
        std::string error;
        paths[p].push_back(SaveHandIn(h, temp.Path(), &error));
        EXPECT_FALSE(paths[p].back().empty()) << error;
      }
    });
  }
  for (std::thread& t : pupils) t.join();
  std::set<std::string> distinct;
  for (int p = 0; p < kPupils; ++p) {
    for (int r = 0; r < kRounds; ++r) {
      distinct.insert(paths[p][r]);
      std::ifstream in(paths[p][r], std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      const ReadResult<HandIn> back = ReadHandIn(bytes.str());
      ASSERT_TRUE(back.value) << paths[p][r] << ": " << back.error;
      EXPECT_EQ(back.value->verdict, "第" + std::to_string(p) + "位") << paths[p][r] << " is another pupil's";
      EXPECT_EQ(back.value->items.back().millis, r);
    }
  }
  // 6*10 = 60 saves must give 60 distinct paths and 60 files.
  EXPECT_EQ(distinct.size(), static_cast<size_t>(kPupils * kRounds));
  EXPECT_EQ(Files(temp.Path()).size(), static_cast<size_t>(kPupils * kRounds));
}

TEST(SaveHandIn, AFolderThatWentIsNotMadeAgainWhenAskedNotTo) {
  common::testing::TempFolder temp("hand_in");
  std::string error;
  // The fourth argument false forbids making the folder. The save fails with the not-found text,
  // and nothing is created.
  EXPECT_TRUE(SaveHandIn(Result("口算", "小明"), temp.File("共享"), &error, false).empty());
  EXPECT_EQ(error, "文件或文件夹不存在");
  EXPECT_FALSE(std::filesystem::exists(temp.File("共享")));
}

}  // namespace
}  // namespace homework
