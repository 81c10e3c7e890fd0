// SPDX-License-Identifier: GPL-3.0-or-later
// Files written whole: a failed write leaves the old file as it was, and nothing behind.
#include "common/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <barrier>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "common/testing/temp_folder.h"
#include "common/textfile.h"

namespace common {
namespace {

namespace fs = std::filesystem;

using testing::FullDisk;
using testing::TempFolder;

std::string Bytes(const std::string& path) { return ReadFileBytes(path).value_or("<missing>"); }

size_t FilesIn(const TempFolder& dir) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()));
}

TEST(AtomicFile, ReplacesTheFileWholeAndKeepsItsPermissions) {
  TempFolder dir;
  const std::string path = dir.File("记录.csv");
  std::string error;
  ASSERT_TRUE(WriteFileWhole(path, "first", &error)) << error;
  EXPECT_EQ(Bytes(path), "first");
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(WriteFileWhole(path, "second, longer", &error)) << error;
  EXPECT_EQ(Bytes(path), "second, longer");
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(FilesIn(dir), 1u);
}

TEST(AtomicFile, AWriteThatDoesNotFitLeavesTheOldFileAsItWas) {
  TempFolder dir;
  const std::string path = dir.File("记录.csv");
  std::ofstream(path, std::ios::binary) << "the earlier export";
  std::string error;
  {
    FullDisk disk(10);
    EXPECT_FALSE(WriteFileWhole(path, std::string(4000, 'x'), &error));
  }
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Bytes(path), "the earlier export");
  EXPECT_EQ(FilesIn(dir), 1u) << "the temporary file is left behind";
}

TEST(AtomicFile, NothingIsReplacedUntilCommitted) {
  TempFolder dir;
  const std::string a = dir.File("a.csv"), b = dir.File("b.csv");
  std::ofstream(a, std::ios::binary) << "old a";
  std::ofstream(b, std::ios::binary) << "old b";
  {
    FileReplacement first, second;
    ASSERT_TRUE(first.Write(a, "new a"));
    {
      FullDisk disk(10);
      ASSERT_FALSE(second.Write(b, std::string(4000, 'y')));
    }
    EXPECT_EQ(Bytes(a), "old a");
  }
  EXPECT_EQ(Bytes(a), "old a");
  EXPECT_EQ(Bytes(b), "old b");
  EXPECT_EQ(FilesIn(dir), 2u);
}

TEST(AtomicFile, AReadOnlyFileAndAMissingFolderAreRefused) {
  TempFolder dir;
  const std::string path = dir.File("只读.csv");
  std::ofstream(path, std::ios::binary) << "kept";
  fs::permissions(path, fs::perms::owner_read);
  std::string error;
  if (::geteuid() != 0) {  // root may write anything
    EXPECT_FALSE(WriteFileWhole(path, "new", &error));
    EXPECT_EQ(error, "没有权限");
    EXPECT_EQ(Bytes(path), "kept");
  }
  EXPECT_FALSE(WriteFileWhole(dir.File("没有/记录.csv"), "new", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(FilesIn(dir), 1u);
}

// A link at the name is refused, as for every file the programs write: the file it leads to
// is never overwritten through it.
TEST(AtomicFile, ALinkAtTheNameIsRefusedAndItsTargetLeftAlone) {
  TempFolder dir;
  const std::string real = dir.File("real.csv"), link = dir.File("link.csv");
  std::ofstream(real, std::ios::binary) << "old";
  fs::create_symlink(real, link);
  std::string error;
  EXPECT_FALSE(WriteFileWhole(link, "new", &error));
  EXPECT_EQ(error, ErrorText(kLinkRefused));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Bytes(real), "old");
  EXPECT_EQ(FilesIn(dir), 2u);
}

// A new file takes a free name whole and never a taken one, whichever way it takes it: a file
// or a link there is left as it was, and no temporary file stays behind.
TEST(CreateFileWhole, TakesAFreeNameAndRefusesATakenOne) {
  for (NoReplace way : {NoReplace::Link, NoReplace::Rename, NoReplace::Reserve}) {
    SCOPED_TRACE(static_cast<int>(way));
    TempFolder dir;
    const std::string path = dir.File("口算-小明.xsmjg");
    EXPECT_EQ(CreateFileWhole(path, "first", way), 0);
    EXPECT_EQ(Bytes(path), "first");
    EXPECT_EQ(CreateFileWhole(path, "second", way), EEXIST);
    EXPECT_EQ(Bytes(path), "first");
    const std::string dangling = dir.File("link.xsmjg");
    fs::create_symlink(dir.File("nowhere"), dangling);
    EXPECT_EQ(CreateFileWhole(dangling, "third", way), EEXIST);
    EXPECT_FALSE(fs::exists(dir.File("nowhere")));
    EXPECT_NE(CreateFileWhole(dir.File("missing/x.xsmjg"), "fourth", way), 0);
    EXPECT_EQ(FilesIn(dir), 2u) << "a temporary file is left behind";
  }
}

// Writers that reach for the same name at the same moment: one of them has it, whole; every
// other is told it is taken.
TEST(CreateFileWhole, OfWritersAtOnceOneTakesTheName) {
  constexpr int kWriters = 6;
  constexpr int kRounds = 30;
  for (NoReplace way : {NoReplace::Link, NoReplace::Rename, NoReplace::Reserve}) {
    SCOPED_TRACE(static_cast<int>(way));
    TempFolder dir;
    std::vector<int> wins(kRounds, 0);
    std::vector<std::vector<int>> results(kWriters, std::vector<int>(kRounds, -1));
    std::barrier start(kWriters);
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
      writers.emplace_back([&, w] {
        for (int r = 0; r < kRounds; ++r) {
          start.arrive_and_wait();
          const std::string content = "writer " + std::to_string(w) + std::string(20000, 'x');
          results[w][r] = CreateFileWhole(dir.File("name" + std::to_string(r)), content, way);
        }
      });
    }
    for (std::thread& t : writers) t.join();
    for (int r = 0; r < kRounds; ++r) {
      int taken = 0;
      for (int w = 0; w < kWriters; ++w) {
        EXPECT_TRUE(results[w][r] == 0 || results[w][r] == EEXIST) << results[w][r];
        taken += results[w][r] == 0;
      }
      EXPECT_EQ(taken, 1) << "round " << r;
      EXPECT_EQ(Bytes(dir.File("name" + std::to_string(r))).size(), std::string("writer 0").size() + 20000);
    }
    EXPECT_EQ(FilesIn(dir), static_cast<size_t>(kRounds));
  }
}

}  // namespace
}  // namespace common
