// Where the files the programs change live: the program folder when the user can write
// there, otherwise the user's data folder for the suite.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/paths.h"
#include "common/textfile.h"
#include "common/testing/temp_folder.h"

namespace common {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

const std::string kTips = "晨晖提示.txt";

std::string Bytes(const std::string& path) { return ReadFileBytes(path).value_or("<missing>"); }

void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TEST(ChangedFilePath, ProgramFolderUnlessItCannotBeWritten) {
  struct Case {
    const char* name;
    bool writable;
    const char* userFolder;
    bool takenOver;
    FileUse use;
    const char* expected;
  } cases[] = {
      {"writable, read", true, "/u", false, FileUse::Read, "/p/f"},
      {"writable, change", true, "/u", false, FileUse::Change, "/p/f"},
      {"writable, an old copy of the user's is not read", true, "/u", true, FileUse::Read, "/p/f"},
      {"read-only, no user folder known, read", false, "", false, FileUse::Read, "/p/f"},
      {"read-only, no user folder known, change", false, "", false, FileUse::Change, "/p/f"},
      {"read-only, before the first change the shipped file is read", false, "/u", false, FileUse::Read, "/p/f"},
      {"read-only, after the take-over the user's copy is read", false, "/u", true, FileUse::Read, "/u/f"},
      {"read-only, a change goes to the user's copy", false, "/u", false, FileUse::Change, "/u/f"},
      {"read-only, and so do later changes", false, "/u", true, FileUse::Change, "/u/f"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FilePlaces places{"/p", c.userFolder, c.writable, c.takenOver};
    EXPECT_EQ(ChangedFilePath(places, "f", c.use), c.expected);
  }
}

// A program folder the user cannot write (the places say so, which holds for the
// superuser too) and the user's data folder, not made yet.
class ReadOnlyProgramFolder : public ::testing::Test {
 protected:
  FilePlaces Places(const std::string& name) const {
    return FilePlaces{program_.Path(), user_.string(), false, TakenOver(user_.string(), name)};
  }
  std::string Read(const std::string& name) const { return ChangedFilePath(Places(name), name, FileUse::Read); }

  TempFolder program_{"suite_program"};
  TempFolder home_{"suite_home"};
  fs::path user_ = home_.path() / "晨晖工作室" / "小树苗数学";
};

TEST_F(ReadOnlyProgramFolder, TheTipsFileIsCopiedAtTheFirstChangeAndReadFromTheCopyAfterwards) {
  Write(program_.File(kTips), "甲\r\n乙\r\n");
  EXPECT_EQ(Read(kTips), program_.File(kTips));
  EXPECT_FALSE(fs::exists(user_));   // reading makes nothing

  const std::string copy = FileToChange(Places(kTips), kTips);
  EXPECT_EQ(copy, (user_ / kTips).string());
  EXPECT_EQ(Bytes(copy), "甲\r\n乙\r\n");
  Write(copy, "甲\r\n乙\r\n丙\r\n");
  EXPECT_EQ(Read(kTips), copy);

  // A second change keeps the user's copy as it is.
  EXPECT_EQ(FileToChange(Places(kTips), kTips), copy);
  EXPECT_EQ(Bytes(copy), "甲\r\n乙\r\n丙\r\n");
  EXPECT_EQ(Bytes(program_.File(kTips)), "甲\r\n乙\r\n");
}

TEST_F(ReadOnlyProgramFolder, DeletedTipsStayDeletedTheShippedFileDoesNotComeBack) {
  Write(program_.File(kTips), "甲\r\n");
  const std::string copy = FileToChange(Places(kTips), kTips);
  ASSERT_TRUE(fs::remove(copy));
  EXPECT_EQ(Read(kTips), copy);
  EXPECT_FALSE(fs::exists(Read(kTips)));
  EXPECT_EQ(FileToChange(Places(kTips), kTips), copy);
  EXPECT_FALSE(fs::exists(copy));   // not copied again
}

TEST_F(ReadOnlyProgramFolder, WithoutAShippedFileTheFirstChangeStartsAnEmptyUserFile) {
  const std::string copy = FileToChange(Places(kTips), kTips);
  EXPECT_EQ(copy, (user_ / kTips).string());
  EXPECT_TRUE(fs::is_directory(user_));
  EXPECT_FALSE(fs::exists(copy));
  EXPECT_EQ(Read(kTips), copy);
}

TEST_F(ReadOnlyProgramFolder, AUserFolderThatCannotBeMadeLeavesTheChangeToTheShippedFile) {
  Write(program_.File(kTips), "甲\r\n");
  Write(home_.File("晨晖工作室"), "a file where the folder should be");
  EXPECT_EQ(FileToChange(Places(kTips), kTips), program_.File(kTips));
  EXPECT_EQ(Read(kTips), program_.File(kTips));
}

TEST(FilesTheProgramsChange, AWritableProgramFolderKeepsThemThereAndMakesNoUserFolder) {
  testing::TempProgramFolder program;
  TempFolder home("suite_home");
  const std::string user = (home.path() / "data").string();
  SetUserDataFolder(user);
  Write(program.File(kTips), "甲\r\n");
  EXPECT_EQ(WritableFile("chuoti.dat"), program.File("chuoti.dat"));
  EXPECT_EQ(FileToRead(kTips), program.File(kTips));
  EXPECT_EQ(FileToChange(kTips), program.File(kTips));
  EXPECT_FALSE(fs::exists(user));
  SetUserDataFolder("");
}

TEST(FilesTheProgramsChange, AProgramFolderWithoutWritePermissionSendsThemToTheUserFolder) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop the superuser";
  testing::TempProgramFolder program;
  TempFolder home("suite_home");
  const std::string user = (home.path() / "data").string();
  SetUserDataFolder(user);
  Write(program.File(kTips), "甲\r\n");
  ::chmod(program.Path().c_str(), 0555);
  EXPECT_FALSE(FolderWritable(program.Path()));
  EXPECT_EQ(WritableFile("chuoti.dat"), user + "/chuoti.dat");
  EXPECT_TRUE(fs::is_directory(user));
  EXPECT_EQ(FileToRead(kTips), program.File(kTips));
  EXPECT_EQ(FileToChange(kTips), user + "/" + kTips);
  EXPECT_EQ(FileToRead(kTips), user + "/" + kTips);
  ::chmod(program.Path().c_str(), 0755);
  SetUserDataFolder("");
}

}  // namespace
}  // namespace common
