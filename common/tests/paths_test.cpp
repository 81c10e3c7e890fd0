// SPDX-License-Identifier: GPL-3.0-or-later
// Where the files the programs change live: the program folder when the user can write
// there, otherwise the user's data folder for the suite.
#include "common/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/testing/temp_folder.h"
#include "common/textfile.h"

namespace common {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

const std::string kTips = "晨晖提示.txt";

// An unreadable file becomes "<missing>", so a comparison with expected contents fails visibly
// rather than matching an empty string.
std::string Bytes(const std::string& path) { return ReadFileBytes(path).value_or("<missing>"); }

// Binary mode writes the bytes unchanged, so the "\r\n" line ends in the tests stay as given.
void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TEST(ChangedFilePath, ProgramFolderUnlessItCannotBeWritten) {
  // The fields are the program folder's writability, the user folder ("" when none is known),
  // whether the user's copy has taken over, the use, and the expected path. packaged defaults to
  // false, so only the rows that name it set it.
  struct Case {
    const char* name;
    bool writable;
    const char* userFolder;
    bool takenOver;
    FileUse use;
    const char* expected;
    bool packaged = false;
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
      // A packaged program folder is never written, also where it could be (the superuser).
      {"packaged, writable, the shipped file is read", true, "/u", false, FileUse::Read, "/p/f", true},
      {"packaged, writable, a change goes to the user's copy", true, "/u", false, FileUse::Change, "/u/f", true},
      {"packaged, writable, after the take-over the copy is read", true, "/u", true, FileUse::Read, "/u/f", true},
      {"packaged, read-only, a change goes to the user's copy", false, "/u", false, FileUse::Change, "/u/f", true},
      {"packaged, no user folder known, read", true, "", false, FileUse::Read, "/p/f", true},
      {"packaged, no user folder known, no change anywhere", true, "", false, FileUse::Change, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // FilePlaces takes, in order: program folder, user folder, writable, taken over, packaged. The
    // name "f" is joined to the chosen folder, so "/u" gives "/u/f".
    const FilePlaces places{"/p", c.userFolder, c.writable, c.takenOver, c.packaged};
    EXPECT_EQ(ChangedFilePath(places, "f", c.use), c.expected);
  }
}

TEST(IsPackagedProgramFolder, BelowUsrButNotBelowUsrLocal) {
  const struct {
    const char* folder;
    bool packaged;
  } cases[] = {
      {"/usr/lib/xiaoshumiao", true},        {"/usr/share/xiaoshumiao", true},
      {"/usr/lib/xiaoshumiao/", true},       {"/usr/lib/../lib/xiaoshumiao", true},
      {"/usr/local/lib/xiaoshumiao", false}, {"/usr/local", false},
      {"/usr/locale/xiaoshumiao", true},     {"/usrx/lib/xiaoshumiao", false},
      {"/opt/xiaoshumiao", false},           {"/home/u/.local/lib/xiaoshumiao", false},
      {"/tmp/usr/lib/xiaoshumiao", false},   {"", false},
  };
  // The cases show the check goes by whole path parts after resolving "..". "/usr/locale" counts
  // while "/usr/local" and "/usrx" do not, a trailing slash is accepted, and an empty folder is
  // not packaged.
  for (const auto& c : cases) EXPECT_EQ(IsPackagedProgramFolder(c.folder), c.packaged) << c.folder;
  // Taken where links lead: a link below /tmp to /usr/lib is packaged, and the reverse is not.
  TempFolder links("suite_links");
  // The link sits in a temporary folder yet resolves to /usr/lib, so the check follows it.
  fs::create_directory_symlink("/usr/lib", links.path() / "lib");
  EXPECT_TRUE(IsPackagedProgramFolder((links.path() / "lib").string()));
}

// A program folder the user cannot write (the places say so, which holds for the
// superuser too) and the user's data folder, not made yet.
class ReadOnlyProgramFolder : public ::testing::Test {
 protected:
  // The places are always read-only and leave packaged at its default. takenOver is worked out
  // anew on each call, so it sees what FileToChange has done since.
  FilePlaces Places(const std::string& name) const {
    return FilePlaces{program_.Path(), user_.string(), false, TakenOver(user_.string(), name)};
  }
  std::string Read(const std::string& name) const { return ChangedFilePath(Places(name), name, FileUse::Read); }

  // home_ is declared before user_ because members are initialized in declaration order, and
  // user_'s initializer reads home_.path(). The fixture never makes user_ itself.
  TempFolder program_{"suite_program"};
  TempFolder home_{"suite_home"};
  fs::path user_ = home_.path() / "晨晖工作室" / "小树苗数学";
};

TEST_F(ReadOnlyProgramFolder, TheTipsFileIsCopiedAtTheFirstChangeAndReadFromTheCopyAfterwards) {
  Write(program_.File(kTips), "甲\r\n乙\r\n");
  EXPECT_EQ(Read(kTips), program_.File(kTips));
  EXPECT_FALSE(fs::exists(user_));  // reading makes nothing

  // The first change makes the user folder and copies the shipped bytes into it unchanged.
  const std::string copy = FileToChange(Places(kTips), kTips);
  EXPECT_EQ(copy, (user_ / kTips).string());
  EXPECT_EQ(Bytes(copy), "甲\r\n乙\r\n");
  Write(copy, "甲\r\n乙\r\n丙\r\n");
  // Once the copy exists, reading goes to it.
  EXPECT_EQ(Read(kTips), copy);

  // A second change keeps the user's copy as it is.
  EXPECT_EQ(FileToChange(Places(kTips), kTips), copy);
  EXPECT_EQ(Bytes(copy), "甲\r\n乙\r\n丙\r\n");
  // The shipped file keeps its original two lines.
  EXPECT_EQ(Bytes(program_.File(kTips)), "甲\r\n乙\r\n");
}

TEST_F(ReadOnlyProgramFolder, DeletedTipsStayDeletedTheShippedFileDoesNotComeBack) {
  Write(program_.File(kTips), "甲\r\n");
  const std::string copy = FileToChange(Places(kTips), kTips);
  ASSERT_TRUE(fs::remove(copy));
  // The take-over outlives the copy: reading still points at the removed file rather than back at
  // the shipped one.
  EXPECT_EQ(Read(kTips), copy);
  EXPECT_FALSE(fs::exists(Read(kTips)));
  // The change goes to the same place and does not copy the shipped file again.
  EXPECT_EQ(FileToChange(Places(kTips), kTips), copy);
  EXPECT_FALSE(fs::exists(copy));  // not copied again
}

// Without a shipped file the user folder is still made, but no file is created in it, and reading
// points at the path that is not there yet.
TEST_F(ReadOnlyProgramFolder, WithoutAShippedFileTheFirstChangeStartsAnEmptyUserFile) {
  const std::string copy = FileToChange(Places(kTips), kTips);
  EXPECT_EQ(copy, (user_ / kTips).string());
  EXPECT_TRUE(fs::is_directory(user_));
  EXPECT_FALSE(fs::exists(copy));
  EXPECT_EQ(Read(kTips), copy);
}

TEST_F(ReadOnlyProgramFolder, AUserFolderThatCannotBeMadeLeavesTheChangeToTheShippedFile) {
  Write(program_.File(kTips), "甲\r\n");
  // A plain file where the user folder's parent should be keeps the folder from being made.
  Write(home_.File("晨晖工作室"), "a file where the folder should be");
  // Here the change falls back to the shipped file, unlike the packaged case below.
  EXPECT_EQ(FileToChange(Places(kTips), kTips), program_.File(kTips));
  EXPECT_EQ(Read(kTips), program_.File(kTips));
}

TEST_F(ReadOnlyProgramFolder, APackagedFileIsCopiedEvenWhereTheProgramFolderCouldBeWritten) {
  // The superuser starting the programs of a package: the shipped file is a link into the
  // package's shared data, and stays as it is.
  TempFolder shared("suite_shared");
  Write(shared.File(kTips), "甲\r\n");
  // The shipped file is a link into another folder, as a package would have it.
  fs::create_symlink(shared.File(kTips), program_.File(kTips));
  FilePlaces places = Places(kTips);
  // These two fields override what the fixture's Places set, making the folder writable and
  // packaged.
  places.programFolderWritable = true;
  places.packaged = true;
  const std::string copy = FileToChange(places, kTips);
  EXPECT_EQ(copy, (user_ / kTips).string());
  // The copy is a plain file, so writing it leaves the shared file behind the link as it was.
  EXPECT_FALSE(fs::is_symlink(copy));
  Write(copy, "甲\r\n乙\r\n");
  EXPECT_EQ(Bytes(shared.File(kTips)), "甲\r\n");
  EXPECT_TRUE(fs::is_symlink(program_.File(kTips)));
  // takenOver was computed before the copy existed, so it is worked out again here.
  places.takenOver = TakenOver(user_.string(), kTips);
  EXPECT_EQ(ChangedFilePath(places, kTips, FileUse::Read), copy);
  // Without a place of its own the change fails rather than reach the package's file.
  fs::remove_all(user_.parent_path());
  Write(home_.File("晨晖工作室"), "a file where the folder should be");
  places.takenOver = false;
  // For a packaged folder with no user folder to be had, the change gets an empty path instead of
  // the shipped file.
  EXPECT_EQ(FileToChange(places, kTips), "");
}

TEST(FilesTheProgramsChange, AWritableProgramFolderKeepsThemThereAndMakesNoUserFolder) {
  // The one-argument functions below resolve names against program's folder, as the expectations
  // show.
  testing::TempProgramFolder program;
  TempFolder home("suite_home");
  const std::string user = (home.path() / "data").string();
  // The user data folder is a process-wide setting, so each test resets it to "" at its end.
  SetUserDataFolder(user);
  Write(program.File(kTips), "甲\r\n");
  // A writable program folder holds even a file that does not exist yet.
  EXPECT_EQ(WritableFile("chuoti.dat"), program.File("chuoti.dat"));
  EXPECT_EQ(FileToRead(kTips), program.File(kTips));
  EXPECT_EQ(FileToChange(kTips), program.File(kTips));
  // Nothing below touched the user folder, so it was never made.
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
  // The check reads the folder's real permissions, which chmod has just taken away.
  EXPECT_FALSE(FolderWritable(program.Path()));
  // A file to write now goes to the user folder, and asking for it makes that folder.
  EXPECT_EQ(WritableFile("chuoti.dat"), user + "/chuoti.dat");
  EXPECT_TRUE(fs::is_directory(user));
  EXPECT_EQ(FileToRead(kTips), program.File(kTips));
  // Before the change, reading used the shipped file. After it, reading follows the user's copy.
  EXPECT_EQ(FileToChange(kTips), user + "/" + kTips);
  EXPECT_EQ(FileToRead(kTips), user + "/" + kTips);
  ::chmod(program.Path().c_str(), 0755);
  SetUserDataFolder("");
}

}  // namespace
}  // namespace common
