// SPDX-License-Identifier: GPL-3.0-or-later
// `cmake --install` of the built suite into temporary prefixes: the program folder as the
// build lays it out, the icons, the description, the launchers of the menu and the desktop
// and the list of installed files; then the removal takes the installed suite away again.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "remover/removal.h"

namespace fs = std::filesystem;
using namespace remover;

namespace {

const std::vector<std::string> kIconSizes = {"16x16", "22x22", "24x24",   "32x32",
                                             "48x48", "64x64", "128x128", "256x256"};

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The launchers of the menu, by their desktop-file IDs.
const std::string kMainLauncher = "cn.chenhui.xiaoshumiao.desktop";
const std::string kRemoverLauncher = "cn.chenhui.xiaoshumiao.remover.desktop";

bool Executable(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && (st.st_mode & S_IXUSR);
}

// Every file below `folder`, relative to it.
std::set<std::string> FilesBelow(const fs::path& folder) {
  std::set<std::string> out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (!it->is_directory()) out.insert(fs::relative(it->path(), folder).string());
  return out;
}

void ExpectLines(const std::string& text, const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    EXPECT_NE(text.find("\n" + line + "\n"), std::string::npos) << line << "\n" << text;
}

class InstallTest : public ::testing::Test {
 protected:
  InstallTest() {
    std::string pattern = (fs::path(::testing::TempDir()) / "install-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    home_ = root_ / "home";
    systemData_ = root_ / "system data";
    fs::create_directories(home_ / "Desktop");
  }
  ~InstallTest() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // Runs the install as the user whose home is home_, with the menus reading systemData_;
  // true on success.
  bool Install(const fs::path& prefix, const std::string& home = "") {
    const fs::path log = root_ / "install.log";
    std::string cmd = "env HOME='" + (home.empty() ? home_.string() : home) +
                      "' XDG_CONFIG_HOME= XDG_DATA_HOME= DESTDIR= XDG_DATA_DIRS='" + systemData_.string() +
                      ":/usr/share' '" CMAKE_COMMAND_PATH "' --install '" SUITE_BUILD_DIR "' --prefix '" +
                      prefix.string() + "' > '" + log.string() + "' 2>&1";
    const bool ok = std::system(cmd.c_str()) == 0;
    log_ = ReadFile(log);
    return ok;
  }

  // Every file of the build's program folder is in the installed one, and the list of
  // installed files names each.
  void ExpectProgramFolder(const fs::path& program) {
    const std::string list = "\n" + ReadFile(program / "remover" / kInstallList);
    for (const std::string& rel : FilesBelow(SUITE_PROGRAM_DIR)) {
      if (fs::path(rel).filename() == "chuoti.dat") continue;
      const fs::path installed = program / rel;
      EXPECT_TRUE(fs::is_regular_file(installed)) << installed;
      if (fs::is_regular_file(installed)) {
        EXPECT_EQ(fs::file_size(installed), fs::file_size(fs::path(SUITE_PROGRAM_DIR) / rel)) << installed;
      }
      EXPECT_NE(list.find("\t" + rel + "\n"), std::string::npos) << rel;
    }
    // The list was written for this folder, with each file's size and digest.
    const InstallList parsed = ReadInstallList((program / "remover" / kInstallList).string());
    EXPECT_TRUE(parsed.whole);
    EXPECT_EQ(parsed.folder, program.string());
    for (const ListedFile& f : parsed.inProgramFolder)
      EXPECT_TRUE(AsInstalled((program / f.path).string(), f)) << f.path;
    EXPECT_TRUE(Executable(program / "remover" / "remover"));
  }

  RemovalReport Remove(const fs::path& program) {
    return RemoveSuite("", "", Machine{(program / "remover").string(), home_.string(), "", "", ""}, DeleteFromDisk);
  }

  fs::path root_, home_, systemData_;
  std::string log_;
};

TEST_F(InstallTest, APerUserInstallAndItsRemoval) {
  const fs::path prefix = home_ / ".local";
  ASSERT_TRUE(Install(prefix)) << log_;
  const fs::path program = prefix / InstallProgramDir();
  ExpectProgramFolder(program);

  const fs::path entries = prefix / "share" / "applications";
  const std::string main = ReadFile(entries / kMainLauncher);
  const std::string undo = ReadFile(entries / kRemoverLauncher);
  const std::string p = program.string();
  EXPECT_EQ(main.rfind("[Desktop Entry]\n", 0), 0u) << main;
  ExpectLines(
      main, {"Type=Application", "Name=小树苗数学", "Exec=" + p + "/mathdrill %f", "Path=" + p, "Icon=xiaoshumiao",
             "Categories=Education;Math;", "StartupWMClass=mathdrill", "MimeType=application/x-xiaoshumiao-homework;"});
  ExpectLines(undo, {"Name=卸载  小树苗数学", "Exec=" + p + "/remover/remover", "Path=" + p + "/remover",
                     "Icon=xiaoshumiao", "Categories=Education;Math;", "StartupWMClass=remover"});
  const fs::path desktop = home_ / "Desktop" / "小树苗数学.desktop";
  EXPECT_EQ(ReadFile(desktop), main);
  EXPECT_TRUE(Executable(desktop));
  for (const std::string& size : kIconSizes)
    EXPECT_TRUE(fs::is_regular_file(prefix / "share" / "icons" / "hicolor" / size / "apps" / IconFileName())) << size;
  EXPECT_TRUE(fs::is_regular_file(prefix / "share" / "metainfo" / MetainfoFileName()));
  // The type of the homework files, in the user's MIME database at once.
  EXPECT_NE(ReadFile(prefix / "share" / "mime" / "globs2").find(":application/x-xiaoshumiao-homework:*.xsmzy\n"),
            std::string::npos);
  // One entry per program in the menu: no menu folder of its own beside the categories.
  EXPECT_FALSE(fs::exists(home_ / ".config" / "menus"));
  EXPECT_FALSE(fs::exists(prefix / "share" / "desktop-directories"));
  const std::string list = "\n" + ReadFile(program / "remover" / kInstallList);
  const fs::path mimeType = prefix / "share" / "mime" / "packages" /
                            (MetainfoFileName().substr(0, MetainfoFileName().find(".metainfo.xml")) + ".xml");
  for (const fs::path& outside : {entries / kMainLauncher, entries / kRemoverLauncher, desktop,
                                  prefix / "share" / "metainfo" / MetainfoFileName(), mimeType})
    EXPECT_NE(list.find("\t" + outside.string() + "\n"), std::string::npos) << outside;

  const RemovalReport report = Remove(program);
  EXPECT_EQ(CompletionMessage(report), kDoneMessage);
  // What stays: the removal program's folder, as the removal always leaves it.
  for (const std::string& left : FilesBelow(prefix))
    EXPECT_EQ(left.rfind(InstallProgramDir() + "/remover/", 0), 0u) << left;
  EXPECT_FALSE(fs::exists(desktop));
}

TEST_F(InstallTest, APrefixTheMenusDoNotReadPutsItsLaunchersWhereTheyDo) {
  const fs::path prefix = root_ / "opt 系统";
  ASSERT_TRUE(Install(prefix)) << log_;
  const fs::path program = prefix / InstallProgramDir();
  ExpectProgramFolder(program);
  const std::string main = ReadFile(systemData_ / "applications" / kMainLauncher);
  ExpectLines(main, {"Exec=\"" + program.string() + "/mathdrill\" %f", "Path=" + program.string(),
                     "Icon=" + program.string() + "/xiaoshumiao.png"});
  EXPECT_TRUE(fs::exists(systemData_ / "applications" / kRemoverLauncher));
  EXPECT_FALSE(fs::exists(prefix / "share" / "applications"));
  EXPECT_TRUE(FilesBelow(home_).empty()) << "written into the home folder: " << *FilesBelow(home_).begin();

  EXPECT_EQ(CompletionMessage(Remove(program)), kDoneMessage);
  EXPECT_TRUE(FilesBelow(systemData_).empty());
}

TEST_F(InstallTest, APrefixTheMenusReadKeepsItsLaunchersAndUsesTheThemeIcon) {
  const fs::path prefix = root_ / "usr";
  systemData_ = prefix / "share";
  ASSERT_TRUE(Install(prefix)) << log_;
  const std::string main = ReadFile(prefix / "share" / "applications" / kMainLauncher);
  ExpectLines(main, {"Exec=" + (prefix / InstallProgramDir() / "mathdrill").string() + " %f", "Icon=xiaoshumiao"});
}

TEST_F(InstallTest, TheRemovalOfASecondInstallationLeavesTheFirstAlone) {
  const fs::path first = home_ / ".local";
  const fs::path second = root_ / "opt";
  ASSERT_TRUE(Install(first)) << log_;
  ASSERT_TRUE(Install(second)) << log_;
  const std::set<std::string> firstFiles = FilesBelow(first);
  const std::set<std::string> desktop = FilesBelow(home_ / "Desktop");

  EXPECT_EQ(CompletionMessage(Remove(second / InstallProgramDir())), kDoneMessage);
  EXPECT_EQ(FilesBelow(first), firstFiles);
  EXPECT_EQ(FilesBelow(home_ / "Desktop"), desktop);
  EXPECT_FALSE(fs::exists(systemData_ / "applications" / kMainLauncher));
  EXPECT_FALSE(fs::exists(second / InstallProgramDir() / "mathdrill"));
}

// The launchers of an earlier install under their earlier names, in the menu folder or in a
// menu folder of their own, would show the programs twice: those that start this program
// folder go, another installation's stay.
TEST_F(InstallTest, LaunchersOfTheEarlierNamesForThisProgramFolderAreReplaced) {
  const fs::path prefix = home_ / ".local";
  const fs::path entries = prefix / "share" / "applications";
  const fs::path program = prefix / InstallProgramDir();
  const fs::path ownMain = entries / "小树苗数学.desktop";
  const fs::path ownRemover = entries / "晨晖系列学习软件" / "卸载  小树苗数学.desktop";
  const fs::path other = entries / "晨晖系列学习软件" / "小树苗数学.desktop";
  fs::create_directories(entries / "晨晖系列学习软件");
  std::ofstream(ownMain) << "[Desktop Entry]\nName=小树苗数学\nExec=" << (program / "mathdrill").string() << "\n";
  std::ofstream(ownRemover) << "[Desktop Entry]\nExec=" << (program / "remover" / "remover").string() << "\n";
  std::ofstream(other) << "[Desktop Entry]\nName=小树苗数学\nExec=/opt/xiaoshumiao/mathdrill\n";
  ASSERT_TRUE(Install(prefix)) << log_;
  EXPECT_FALSE(fs::exists(ownMain));
  EXPECT_FALSE(fs::exists(ownRemover));
  EXPECT_TRUE(fs::exists(other));
  EXPECT_TRUE(fs::exists(entries / kMainLauncher));
}

TEST_F(InstallTest, AnInstallWhoseProgramFolderWouldBeTheHomeFolderIsRefused) {
  // With --prefix chosen so that <prefix>/lib/xiaoshumiao is the home folder.
  const fs::path home = root_ / "p" / InstallProgramDir();
  fs::create_directories(home);
  std::ofstream(home / "thesis.doc") << "x";
  EXPECT_FALSE(Install(root_ / "p", home.string()));
  EXPECT_NE(log_.find("is the home folder"), std::string::npos) << log_;
  EXPECT_EQ(FilesBelow(root_ / "p"), (std::set<std::string>{InstallProgramDir() + "/thesis.doc"}));
}

// Configuring with a program folder that is the prefix, the home folder or / stops.
TEST(ConfigureProgramFolder, IsRefusedWhereTheRemovalWouldReachOtherFiles) {
  const fs::path temp = fs::path(::testing::TempDir());
  struct Case {
    const char* dir;
    const char* prefix;
    const char* reason;
  } cases[] = {
      {".", "/tmp/p", "is the install prefix itself"},
      {"", "/tmp/p", "is the install prefix itself"},
      {"lib/..", "/tmp/p", "is the install prefix itself"},
      {"..", "/tmp/p", "lies outside the install prefix"},
      {"/", "/tmp/p", "must be relative to the install prefix"},
      {"u", "/home-of-test", "is the home folder"},
      {"lib/xiaoshumiao", "/tmp/p", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir);
    const fs::path build = temp / "configure-check";
    fs::remove_all(build);
    const fs::path log = temp / "configure-check.log";
    // Only the check runs: the places are configured from a script standing for the project.
    const std::string script = (temp / "configure-check.cmake").string();
    std::ofstream(script) << "set(CMAKE_BINARY_DIR \"" << build.string() << "\")\n"
                          << "set(CMAKE_INSTALL_PREFIX \"" << c.prefix << "\")\n"
                          << "set(SUITE_INSTALL_PROGRAM_DIR \"" << c.dir << "\" CACHE STRING \"\")\n"
                          << "include(\"" SUITE_SOURCE_DIR "/cmake/install_places.cmake\")\n";
    const std::string cmd =
        "env HOME=/home-of-test/u '" CMAKE_COMMAND_PATH "' -P '" + script + "' > '" + log.string() + "' 2>&1";
    const bool ok = std::system(cmd.c_str()) == 0;
    // CMake wraps its messages: the words are compared with single blanks between them.
    std::string out;
    std::istringstream words(ReadFile(log));
    for (std::string word; words >> word;) out += word + " ";
    EXPECT_EQ(ok, *c.reason == 0) << out;
    if (*c.reason) {
      EXPECT_NE(out.find(c.reason), std::string::npos) << out;
    }
  }
}

}  // namespace
