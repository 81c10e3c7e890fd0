// `cmake --install` of the built suite into temporary prefixes: the program folder as the
// build lays it out, the launchers of the menu and the desktop; then the removal takes the
// installed suite away again, launchers included.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "remover/removal.h"

namespace fs = std::filesystem;
using namespace remover;

namespace {

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool Executable(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && (st.st_mode & S_IXUSR);
}

class InstallTest : public ::testing::Test {
 protected:
  InstallTest() {
    std::string pattern = (fs::path(::testing::TempDir()) / "install-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    home_ = root_ / "home";
    fs::create_directories(home_ / "Desktop");
  }
  ~InstallTest() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // Runs the install as the user whose home is home_; true on success.
  bool Install(const fs::path& prefix) {
    const fs::path log = root_ / "install.log";
    std::string cmd = "env HOME='" + home_.string() + "' XDG_CONFIG_HOME= DESTDIR= '" CMAKE_COMMAND_PATH
                      "' --install '" SUITE_BUILD_DIR "' --prefix '" + prefix.string() + "' > '" + log.string() +
                      "' 2>&1";
    const bool ok = std::system(cmd.c_str()) == 0;
    if (!ok) ADD_FAILURE() << ReadFile(log);
    return ok;
  }

  // Every file of the build's program folder is in the installed one.
  void ExpectProgramFolder(const fs::path& program) {
    for (const auto& e : fs::recursive_directory_iterator(SUITE_PROGRAM_DIR)) {
      if (e.is_directory() || e.path().filename() == "chuoti.dat") continue;
      const fs::path installed = program / fs::relative(e.path(), SUITE_PROGRAM_DIR);
      EXPECT_TRUE(fs::is_regular_file(installed)) << installed;
      if (fs::is_regular_file(installed)) {
        EXPECT_EQ(fs::file_size(installed), fs::file_size(e.path())) << installed;
      }
    }
    EXPECT_TRUE(Executable(program / "remover" / "remover"));
  }

  fs::path root_, home_;
};

TEST_F(InstallTest, APerUserInstallAndItsRemoval) {
  const fs::path prefix = home_ / ".local";
  ASSERT_TRUE(Install(prefix));
  const fs::path program = prefix / InstallProgramDir();
  ExpectProgramFolder(program);

  const fs::path entries = prefix / "share" / "applications" / "晨晖系列学习软件";
  const std::string main = ReadFile(entries / "小树苗数学.desktop");
  const std::string undo = ReadFile(entries / "卸载  小树苗数学.desktop");
  const std::string p = program.string();
  for (const std::string& line : std::vector<std::string>{"[Desktop Entry]\n", "\nType=Application\n", "\nName=小树苗数学\n",
                                  "\nExec=" + p + "/mathdrill\n", "\nPath=" + p + "\n",
                                  "\nIcon=" + p + "/xiaoshumiao.png\n"})
    EXPECT_NE(main.find(line), std::string::npos) << line << "\n" << main;
  for (const std::string& line : std::vector<std::string>{"\nName=卸载  小树苗数学\n", "\nExec=" + p + "/remover/remover\n",
                                  "\nPath=" + p + "/remover\n"})
    EXPECT_NE(undo.find(line), std::string::npos) << line << "\n" << undo;
  const fs::path directory = prefix / "share" / "desktop-directories" / "晨晖系列学习软件.directory";
  EXPECT_NE(ReadFile(directory).find("\nName=晨晖系列学习软件\n"), std::string::npos);
  const fs::path menu = home_ / ".config" / "menus" / "applications-merged" / "晨晖系列学习软件.menu";
  EXPECT_NE(ReadFile(menu).find("<Directory>晨晖系列学习软件.directory</Directory>"), std::string::npos);
  const fs::path desktop = home_ / "Desktop" / "小树苗数学.desktop";
  EXPECT_EQ(ReadFile(desktop), main);
  EXPECT_TRUE(Executable(desktop));

  // A build without the main program yet still installs; a stand-in lets the removal
  // recognise the program folder.
  if (!fs::exists(program / "mathdrill")) std::ofstream(program / "mathdrill") << "x";
  const RemovalReport report = RemoveSuite("", "", Machine{(program / "remover").string(), home_.string(), ""},
                                           DeleteFromDisk);
  EXPECT_EQ(CompletionMessage(report), kDoneMessage);
  for (const fs::path& gone : {entries / "小树苗数学.desktop", entries / "卸载  小树苗数学.desktop", desktop,
                               program / "mathdrill"})
    EXPECT_FALSE(fs::exists(gone)) << gone;
  for (const auto& e : fs::directory_iterator(program)) EXPECT_TRUE(e.is_directory()) << e.path();
  EXPECT_TRUE(fs::exists(program / "remover" / "remover"));
  // The menu folder is shared by the series and stays (empty, a menu hides it).
  EXPECT_TRUE(fs::exists(directory));
  EXPECT_TRUE(fs::exists(menu));
}

TEST_F(InstallTest, ASystemInstallQuotesItsPathsAndLeavesTheHomeFolderAlone) {
  const fs::path prefix = root_ / "opt 系统";
  ASSERT_TRUE(Install(prefix));
  const fs::path program = prefix / InstallProgramDir();
  ExpectProgramFolder(program);
  const std::string main = ReadFile(prefix / "share" / "applications" / "晨晖系列学习软件" / "小树苗数学.desktop");
  EXPECT_NE(main.find("\nExec=\"" + program.string() + "/mathdrill\"\n"), std::string::npos) << main;
  EXPECT_NE(main.find("\nPath=" + program.string() + "\n"), std::string::npos) << main;
  EXPECT_TRUE(fs::exists(prefix / "etc" / "xdg" / "menus" / "applications-merged" / "晨晖系列学习软件.menu"));
  for (const auto& e : fs::recursive_directory_iterator(home_))
    EXPECT_TRUE(e.is_directory()) << "written into the home folder: " << e.path();
}

}  // namespace
