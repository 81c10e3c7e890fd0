// The removal program on a temporary tree standing for a machine: a Windows folder with its
// profile folders, the program folder with the removal program and the list of installed
// files below it, and a home folder with the launchers of the desktop and the application
// menu.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/testing/fake_view.h"
#include "common/testing/memory_settings.h"
#include "remover/remover_form.h"

namespace fs = std::filesystem;
using common::Answer;
using common::Ctl;
using common::Icon;
using common::testing::FakeView;
using common::testing::MemorySettings;
using namespace remover;

namespace {

// A fresh folder under the test's temporary folder, gone again at the end.
class TempTree {
 public:
  TempTree() {
    std::string pattern = (fs::path(::testing::TempDir()) / "remover-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
  }
  ~TempTree() {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
      if (it->is_directory()) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
  }
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

void Touch(const fs::path& p, const std::string& content = "x") {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << content;
}

// A launcher that starts `program`, written as the install writes it.
void Launcher(const fs::path& p, const fs::path& program) {
  Touch(p, "[Desktop Entry]\nType=Application\nName=小树苗数学\nExec=" + program.string() + "\n");
}

const std::string kUser = "小明";
const std::vector<std::string> kProgramFiles = {"mathdrill", "24", "siwei.dat", "daan.dat", "晨晖提示.txt",
                                                "24.jpg", "xiaoshumiao.png"};

class RemoverTest : public ::testing::Test {
 protected:
  RemoverTest() : view_(&registry_, kRemoverTitle) {
    sysRoot_ = root() / "disk" / "WINDOWS";
    program_ = root() / "prefix" / InstallProgramDir();
    home_ = root() / "home";
    fs::create_directories(sysRoot_);
    for (const std::string& f : kProgramFiles) Touch(program_ / f);
    Touch(program_ / "remover" / "remover");           // the removal program itself: stays
    std::string list;
    for (const std::string& f : kProgramFiles) list += f + "\n";
    Touch(program_ / "remover" / kInstallList, list + "remover/remover\n");
    fs::create_directories(home_ / "Desktop");
    machine_ = {(program_ / "remover").string(), home_.string(), "", "", ""};
    store_.SetSuite("sys_root", sysRoot_.string());
    store_.SetSuite("userln", kUser);
    registry_.Add("Form1", {RemoverDesign, [this](common::View& v) {
                              return std::make_unique<RemoverForm>(
                                  v, store_, machine_,
                                  [this](const std::string& p) {
                                    attempts_.push_back(p);
                                    if (refuse_.count(fs::path(p).filename().string())) return false;
                                    return DeleteFromDisk(p);
                                  },
                                  [this](const std::vector<std::string>& command) {
                                    commands_.push_back(command);
                                    return exitCode_;
                                  });
                            }});
  }

  const fs::path& root() const { return tree_.root(); }
  // Every file of the tree, relative to its root.
  std::set<std::string> Files() const {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root()))
      if (!e.is_directory()) out.insert(fs::relative(e.path(), root()).string());
    return out;
  }
  std::string Rel(const fs::path& p) const { return fs::relative(p, root()).string(); }
  void Start() { view_.LoadWindow("Form1"); }
  // Presses 卸载 and answers the completion message; returns it.
  common::testing::ShownBox RemoveByClick() {
    view_.ExpectBox(Answer::Ok);
    EXPECT_TRUE(view_.Click(Ctl("Form1", "Command1")));
    EXPECT_EQ(view_.Boxes().size(), 1u);
    return view_.Boxes().empty() ? common::testing::ShownBox{} : view_.Boxes().back();
  }

  TempTree tree_;
  fs::path sysRoot_, program_, home_;
  Machine machine_;
  MemorySettings store_;
  common::WindowRegistry registry_;
  FakeView view_;
  std::vector<std::string> attempts_;
  std::set<std::string> refuse_;
  std::vector<std::vector<std::string>> commands_;
  int exitCode_ = 0;
};

TEST(ShortcutPaths, FollowTheTableInOrder) {
  const std::vector<std::string> expected = {
      "/w/../Documents and Settings/u/桌面/小树苗数学.lnk",
      "/w/../Documents and Settings/u/「开始」菜单/程序/晨晖系列学习软件/小树苗数学.lnk",
      "/w/../Documents and Settings/u/「开始」菜单/程序/晨晖系列学习软件/卸载  小树苗数学.lnk",
      "/w/Profiles/u/Desktop/小树苗数学.lnk",
      "/w/Profiles/u/Start Menu/PROGRAMS/晨晖系列学习软件/小树苗数学.lnk",
      "/w/Profiles/u/Start Menu/PROGRAMS/晨晖系列学习软件/卸载  小树苗数学.lnk",
      "/w/Desktop/小树苗数学.lnk",
      "/w/Start Menu/PROGRAMS/晨晖系列学习软件/小树苗数学.lnk",
      "/w/Start Menu/PROGRAMS/晨晖系列学习软件/卸载  小树苗数学.lnk",
  };
  EXPECT_EQ(ShortcutPaths("/w", "u"), expected);
}

TEST_F(RemoverTest, WithoutShortcutsOnlyTheInstalledFilesOfTheProgramFolderGoThenTheMessage) {
  Start();
  const int writes = store_.Writes();
  view_.ExpectBox(Answer::Ok);
  EXPECT_TRUE(view_.PressEnter("Form1"));   // Enter presses 卸载

  ASSERT_EQ(view_.Boxes().size(), 1u);
  EXPECT_EQ(view_.Boxes()[0].text, "“小树苗数学”卸载完成！");
  EXPECT_EQ(view_.Boxes()[0].title, "小树苗数学卸载");
  EXPECT_EQ(view_.Boxes()[0].icon, Icon::None);
  EXPECT_EQ(view_.Boxes()[0].buttons, common::Buttons::Ok);
  EXPECT_TRUE(view_.Ended());
  EXPECT_FALSE(view_.Visible(Ctl("Form1", "userlnl")));
  EXPECT_EQ(view_.Text(Ctl("Form1", "userlnl")), kUser);

  const std::set<std::string> left = {Rel(program_ / "remover" / "remover"), Rel(program_ / "remover" / kInstallList)};
  EXPECT_EQ(Files(), left);
  EXPECT_EQ(store_.Writes(), writes);   // the settings stay
  EXPECT_EQ(store_.Suite("sys_root"), sysRoot_.string());
}

TEST_F(RemoverTest, TheNineShortcutsGoInTheirOrderThenTheProgramFolderThenTheLaunchers) {
  const std::vector<std::string> rows = ShortcutPaths(sysRoot_.string(), kUser);
  for (const std::string& p : rows) Touch(p);
  Touch(sysRoot_ / "Desktop" / "其他.lnk");                     // somebody else's shortcut
  const fs::path launcher = home_ / "Desktop" / "小树苗数学.desktop";
  Launcher(launcher, program_ / "mathdrill");
  Start();
  auto box = RemoveByClick();
  EXPECT_EQ(box.text, kDoneMessage);

  std::vector<std::string> expected = rows;
  std::vector<std::string> sorted = kProgramFiles;
  std::sort(sorted.begin(), sorted.end());
  for (const std::string& f : sorted) expected.push_back((program_ / f).string());
  expected.push_back(launcher.string());
  EXPECT_EQ(attempts_, expected);
  for (const std::string& p : rows) EXPECT_FALSE(fs::exists(p)) << p;
  EXPECT_TRUE(fs::exists(sysRoot_ / "Desktop" / "其他.lnk"));
  // The Start-menu folder itself stays.
  EXPECT_TRUE(fs::is_directory(sysRoot_ / "Start Menu" / "PROGRAMS" / "晨晖系列学习软件"));
}

TEST_F(RemoverTest, AnEmptyUserNameLeavesTheUserRowsEmptyHandedButRowsSevenToNineApply) {
  const std::vector<std::string> rows = ShortcutPaths(sysRoot_.string(), kUser);
  for (const std::string& p : rows) Touch(p);
  store_.SetSuite("userln", "");
  Start();
  EXPECT_EQ(RemoveByClick().text, kDoneMessage);
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(fs::exists(rows[i]), i < 6) << "row " << i + 1;
}

TEST_F(RemoverTest, DotDotStepsResolveAsTheFileSystemDoes) {
  // The recorded Windows folder is a link; ".." leads to the parent of its target.
  const fs::path real = root() / "real" / "WINDOWS";
  fs::create_directories(real);
  const fs::path link = root() / "disk" / "link";
  fs::create_directory_symlink(real, link);
  const fs::path reached = root() / "real" / "Documents and Settings" / kUser / "桌面" / "小树苗数学.lnk";
  const fs::path beside = root() / "disk" / "Documents and Settings" / kUser / "桌面" / "小树苗数学.lnk";
  Touch(reached);
  Touch(beside);
  store_.SetSuite("sys_root", link.string());
  Start();
  RemoveByClick();
  EXPECT_FALSE(fs::exists(reached));
  EXPECT_TRUE(fs::exists(beside));
}

TEST_F(RemoverTest, CancelEscAndClosingDeleteNothingAndSayNothing) {
  const std::vector<std::string> rows = ShortcutPaths(sysRoot_.string(), kUser);
  for (const std::string& p : rows) Touch(p);
  const std::set<std::string> before = Files();
  struct Case {
    const char* name;
    std::function<bool(FakeView&)> gesture;
    bool ends;
  } cases[] = {
      {"取消", [](FakeView& v) { return v.Click(Ctl("Form1", "Command2")); }, true},
      {"Esc", [](FakeView& v) { return v.PressEscape("Form1"); }, true},
      {"close box", [](FakeView& v) { return v.CloseByFrame("Form1"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeView view(&registry_, kRemoverTitle);
    view.LoadWindow("Form1");
    EXPECT_TRUE(c.gesture(view));
    EXPECT_EQ(view.Ended(), c.ends);
    EXPECT_TRUE(view.Boxes().empty());
    EXPECT_TRUE(attempts_.empty());
    EXPECT_EQ(Files(), before);
  }
}

TEST_F(RemoverTest, WithoutTheListOfInstalledFilesNothingInTheProgramFolderGoes) {
  // The removal program was copied into a sub-folder of somebody's own folder.
  const fs::path own = root() / "作业";
  for (const char* f : {"口算.txt", "照片.jpg", "mathdrill"}) Touch(own / f);
  Touch(own / "remover" / "remover");
  machine_.ownFolder = (own / "remover").string();
  Touch(sysRoot_ / "Desktop" / "小树苗数学.lnk");
  Start();
  auto box = RemoveByClick();

  for (const char* f : {"口算.txt", "照片.jpg", "mathdrill"}) EXPECT_TRUE(fs::exists(own / f)) << f;
  EXPECT_FALSE(fs::exists(sysRoot_ / "Desktop" / "小树苗数学.lnk"));   // the shortcuts still go
  EXPECT_EQ(box.text.rfind("“小树苗数学”卸载没有全部完成。", 0), 0u) << box.text;
  EXPECT_NE(box.text.find("“" + own.string() + "”"), std::string::npos) << box.text;
  EXPECT_NE(box.text.find("remover/install_manifest.txt"), std::string::npos) << box.text;
  EXPECT_NE(box.text.find("没有删除"), std::string::npos) << box.text;
  EXPECT_EQ(box.icon, Icon::Exclamation);
  EXPECT_EQ(box.title, kRemoverTitle);
}

TEST_F(RemoverTest, OnlyTheInstalledFilesAndWhatTheProgramsMadeGoEverythingElseIsNamedAsKept) {
  // A program folder shared with the user's own files: notes, a worksheet saved there, a
  // hidden file and a folder of pictures.
  const std::vector<std::string> own = {"notes.txt", "thesis.doc", "试题.txt", ".directory", "pictures"};
  for (const char* f : {"notes.txt", "thesis.doc", "试题.txt", ".directory"}) Touch(program_ / f);
  Touch(program_ / "pictures" / "tree.png");
  Touch(program_ / "chuoti.dat");   // made by the main program, never installed
  Start();
  auto box = RemoveByClick();

  for (const std::string& f : own) EXPECT_TRUE(fs::exists(program_ / f)) << f;
  EXPECT_TRUE(fs::exists(program_ / "pictures" / "tree.png"));
  for (const std::string& f : kProgramFiles) EXPECT_FALSE(fs::exists(program_ / f)) << f;
  EXPECT_FALSE(fs::exists(program_ / "chuoti.dat"));
  EXPECT_TRUE(fs::exists(program_ / "remover" / "remover"));

  EXPECT_EQ(box.text.rfind(kDoneMessage, 0), 0u) << box.text;
  EXPECT_NE(box.text.find("不是安装“小树苗数学”时放进去的，没有删除："), std::string::npos) << box.text;
  for (const std::string& f : own) EXPECT_NE(box.text.find("\n" + f), std::string::npos) << f << "\n" << box.text;
  EXPECT_EQ(box.text.find("\nremover"), std::string::npos) << box.text;   // the removal program's folder is the suite's
  EXPECT_EQ(box.icon, Icon::Information);
}

TEST_F(RemoverTest, AListedPathNeverLeadsOutOfTheProgramFolder) {
  Touch(root() / "prefix" / "lib" / "notes.txt");
  Touch(program_ / "remover" / kInstallList, "mathdrill\n../notes.txt\n./24\nsub/../siwei.dat\n");
  Start();
  RemoveByClick();
  EXPECT_TRUE(fs::exists(root() / "prefix" / "lib" / "notes.txt"));
  EXPECT_FALSE(fs::exists(program_ / "mathdrill"));
  EXPECT_TRUE(fs::exists(program_ / "24"));
  EXPECT_TRUE(fs::exists(program_ / "siwei.dat"));
}

TEST_F(RemoverTest, FilesThatCannotBeDeletedAreListedAndTheRestGoes) {
  const std::vector<std::string> rows = ShortcutPaths(sysRoot_.string(), kUser);
  Touch(rows[6]);
  Touch(rows[7]);
  refuse_ = {"小树苗数学.lnk", "siwei.dat"};
  Start();
  auto box = RemoveByClick();

  EXPECT_TRUE(fs::exists(rows[6]));
  EXPECT_TRUE(fs::exists(program_ / "siwei.dat"));
  EXPECT_FALSE(fs::exists(program_ / "daan.dat"));
  EXPECT_FALSE(fs::exists(program_ / "mathdrill"));
  EXPECT_EQ(box.text.rfind("“小树苗数学”卸载没有全部完成。", 0), 0u) << box.text;
  EXPECT_NE(box.text.find("\n" + rows[6]), std::string::npos) << box.text;
  EXPECT_NE(box.text.find("\n" + (program_ / "siwei.dat").string()), std::string::npos) << box.text;
  EXPECT_EQ(box.text.find("daan.dat"), std::string::npos) << box.text;
  EXPECT_EQ(box.icon, Icon::Exclamation);
}

TEST_F(RemoverTest, AFileInAFolderWithoutWritePermissionIsReported) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop the superuser";
  ::chmod(program_.c_str(), 0555);
  Start();
  auto box = RemoveByClick();
  ::chmod(program_.c_str(), 0755);
  EXPECT_TRUE(fs::exists(program_ / "mathdrill"));
  EXPECT_NE(box.text.find((program_ / "mathdrill").string()), std::string::npos) << box.text;
}

TEST(CompletionMessage, ListsAtMostTenFilesAndCountsTheRest) {
  RemovalReport r;
  for (int i = 1; i <= 12; ++i) r.notRemoved.push_back("/p/f" + std::to_string(i));
  const std::string text = CompletionMessage(r);
  EXPECT_NE(text.find("\n/p/f10"), std::string::npos);
  EXPECT_EQ(text.find("\n/p/f11"), std::string::npos);
  EXPECT_NE(text.find("另有 2 个"), std::string::npos) << text;
  EXPECT_EQ(CompletionMessage(RemovalReport{}), kDoneMessage);
}

TEST(DeleteFromDisk, NeverRemovesAFolderAndSaysSo) {
  TempTree tree;
  const fs::path empty = tree.root() / "a.lnk";
  const fs::path full = tree.root() / "b.lnk";
  fs::create_directories(empty);
  Touch(full / "inside");
  Touch(tree.root() / "sub" / "c.lnk");
  EXPECT_FALSE(DeleteFromDisk(empty.string()));
  EXPECT_FALSE(DeleteFromDisk(full.string()));
  EXPECT_TRUE(fs::is_directory(empty));
  EXPECT_TRUE(fs::exists(full / "inside"));
  EXPECT_TRUE(DeleteFromDisk((tree.root() / "sub" / ".." / "sub" / "c.lnk").string()));
  EXPECT_FALSE(fs::exists(tree.root() / "sub" / "c.lnk"));
  EXPECT_FALSE(DeleteFromDisk((tree.root() / "sub" / "c.lnk").string()));   // already gone
}

TEST_F(RemoverTest, LaunchersGoOnlyWhenTheyStartAProgramOfThisProgramFolder) {
  struct Case {
    const char* name;
    std::string dataHome;   // empty: the default below the home folder
    fs::path userShare;
  } cases[] = {
      {"default data folder", "", home_ / ".local" / "share"},
      {"XDG_DATA_HOME", (root() / "data").string(), root() / "data"},
  };
  const fs::path other = root() / "other" / "lib" / "xiaoshumiao";   // another installation
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& f : kProgramFiles) Touch(program_ / f);
    machine_.dataHome = c.dataHome;
    const fs::path prefixShare = root() / "prefix" / "share";
    std::vector<fs::path> ours = {home_ / "Desktop" / "小树苗数学.desktop", home_ / "桌面" / "小树苗数学.desktop"};
    for (const fs::path& apps : {c.userShare / "applications", prefixShare / "applications",
                                 prefixShare / "applications" / "晨晖系列学习软件"}) {
      ours.push_back(apps / "小树苗数学.desktop");
      ours.push_back(apps / "卸载  小树苗数学.desktop");
    }
    for (const fs::path& l : ours) {
      const bool remover = l.filename().string().rfind("卸载", 0) == 0;
      Launcher(l, remover ? program_ / "remover" / "remover" : program_ / "mathdrill");
    }
    // Launchers of the same names that start another installation, or nothing, stay.
    const std::vector<fs::path> theirs = {c.userShare / "applications" / "晨晖系列学习软件" / "小树苗数学.desktop",
                                          prefixShare / "applications" / "晨晖系列学习软件" / "其他.desktop"};
    Launcher(theirs[0], other / "mathdrill");
    Launcher(theirs[1], program_ / "mathdrill");   // not a name of the suite's launchers
    const fs::path noExec = c.userShare / "applications" / "晨晖系列学习软件" / "卸载  小树苗数学.desktop";
    Touch(noExec, "[Desktop Entry]\nName=卸载  小树苗数学\n");

    FakeView view(&registry_, kRemoverTitle);
    view.LoadWindow("Form1");
    view.ExpectBox(Answer::Ok);
    view.Click(Ctl("Form1", "Command1"));
    ASSERT_EQ(view.Boxes().size(), 1u);
    EXPECT_EQ(view.Boxes()[0].text, kDoneMessage);
    for (const fs::path& l : ours) EXPECT_FALSE(fs::exists(l)) << l;
    for (const fs::path& l : theirs) EXPECT_TRUE(fs::exists(l)) << l;
    EXPECT_TRUE(fs::exists(noExec));
  }
}

TEST_F(RemoverTest, TheListedLaunchersIconsAndDescriptionGoOtherListedFilesStay) {
  const fs::path share = root() / "prefix" / "share";
  const fs::path menu = root() / "menus" / "applications" / "小树苗数学.desktop";   // a menu folder elsewhere
  const std::vector<fs::path> ours = {menu, share / "icons" / "hicolor" / "16x16" / "apps" / IconFileName(),
                                      share / "icons" / "hicolor" / "256x256" / "apps" / IconFileName(),
                                      share / "metainfo" / MetainfoFileName()};
  const std::vector<fs::path> notOurs = {share / "icons" / "hicolor" / "16x16" / "apps" / "other.png",
                                         share / "metainfo" / "other.metainfo.xml", root() / "etc" / "passwd",
                                         root() / "elsewhere" / "apps" / IconFileName()};
  std::string list;
  for (const std::string& f : kProgramFiles) list += f + "\n";
  for (const auto* group : {&ours, &notOurs}) {
    for (const fs::path& p : *group) {
      Touch(p);
      list += p.string() + "\n";
    }
  }
  Launcher(menu, program_ / "mathdrill");
  Touch(program_ / "remover" / kInstallList, list);
  Start();
  EXPECT_EQ(RemoveByClick().text, kDoneMessage);
  for (const fs::path& p : ours) EXPECT_FALSE(fs::exists(p)) << p;
  for (const fs::path& p : notOurs) EXPECT_TRUE(fs::exists(p)) << p;
}

TEST(LauncherPaths, APerUserInstallIsLookedAtOnce) {
  const Machine m{"/h/.local/" + InstallProgramDir() + "/remover", "/h", "", "", ""};
  const std::vector<std::string> paths = LauncherPaths(m, "/h/.local/" + InstallProgramDir());
  const std::set<std::string> unique(paths.begin(), paths.end());
  EXPECT_EQ(unique.size(), paths.size());
  EXPECT_EQ(paths.size(), 6u);   // two desktop launchers, two menu entries in two layouts
  // A program folder that is not at the install place names no prefix.
  EXPECT_EQ(LauncherPaths(Machine{"/x/remover", "", "", "", ""}, "/x").size(), 0u);
}

TEST(LauncherProgram, TheFirstWordOfExecUnquotedAndUnescaped) {
  struct Case {
    const char* entry;
    const char* program;
  } cases[] = {
      {"[Desktop Entry]\nExec=/p/mathdrill\n", "/p/mathdrill"},
      {"[Desktop Entry]\nExec=/p/mathdrill %f\n", "/p/mathdrill"},
      {"[Desktop Entry]\r\nName=x\r\nExec=/p/mathdrill\r\n", "/p/mathdrill"},
      {"[Desktop Entry]\nExec=\"/opt 系统/lib/mathdrill\"\n", "/opt 系统/lib/mathdrill"},
      // as the install writes a path with a quote, a dollar, a backslash and a percent sign
      {"[Desktop Entry]\nExec=\"/a\\\\\"b\\\\$c\\\\\\\\d/e%%f\"\n", "/a\"b$c\\d/e%f"},
      {"[Desktop Entry]\nExec=\"/a\\sb\"\n", "/a b"},   // \s is a blank in any value
      {"[Desktop Entry]\nExec=/a\\sb\n", "/a"},           // and unquoted it parts the words
      {"[Desktop Entry]\nName=x\n", ""},
      {"[Desktop Action new]\nExec=/q/other\n[Desktop Entry]\nExec=/p/mathdrill\n", "/p/mathdrill"},
      {"[Desktop Entry]\nExec=/p/mathdrill\n[Desktop Action new]\nExec=/q/other\n", "/p/mathdrill"},
  };
  for (const Case& c : cases) EXPECT_EQ(LauncherProgram(c.entry), c.program) << c.entry;
}

TEST(InstallList, RelativePathsStayInTheProgramFolderAbsoluteOnesAreKeptApart) {
  const InstallList list = ParseInstallList("mathdrill\r\nremover/remover\n\n../notes.txt\nsub/../x\n./24\n/usr/share/a.desktop\n");
  EXPECT_TRUE(list.found);
  EXPECT_EQ(list.inProgramFolder, (std::vector<std::string>{"mathdrill", "remover/remover"}));
  EXPECT_EQ(list.elsewhere, (std::vector<std::string>{"/usr/share/a.desktop"}));
  EXPECT_FALSE(ReadInstallList("/nonexistent/install_manifest.txt").found);
}

TEST(OwningPackage, FromThePackageManagersLists) {
  TempTree tree;
  const fs::path info = tree.root() / "info";
  Touch(info / "hello.list", "/.\n/usr\n/usr/bin/hello\n");
  Touch(info / "xiaoshumiao:amd64.list", "/usr/lib/xiaoshumiao\n/usr/lib/xiaoshumiao/remover/remover\n");
  Touch(info / "xiaoshumiao.md5sums", "/usr/lib/xiaoshumiao/mathdrill\n");
  EXPECT_EQ(OwningPackage(info.string(), "/usr/lib/xiaoshumiao/remover/remover"), "xiaoshumiao");
  EXPECT_EQ(OwningPackage(info.string(), "/usr/bin/hello"), "hello");
  EXPECT_EQ(OwningPackage(info.string(), "/usr/lib/xiaoshumiao/mathdrill"), "");
  EXPECT_EQ(OwningPackage(info.string(), "/usr/lib/xiaoshumiao/remover"), "");   // a prefix is no match
  EXPECT_EQ(OwningPackage("", "/usr/bin/hello"), "");
}

// A suite that a package installed: the removal program deletes nothing, it names the
// package manager's command and runs it through pkexec when the user wants.
class PackagedRemoverTest : public RemoverTest {
 protected:
  PackagedRemoverTest() {
    Touch(root() / "dpkg" / "xiaoshumiao.list", program_.string() + "\n" + (program_ / "remover" / "remover").string() + "\n");
    machine_.dpkgInfo = (root() / "dpkg").string();
    Launcher(home_ / "Desktop" / "小树苗数学.desktop", program_ / "mathdrill");
    Touch(sysRoot_ / "Desktop" / "小树苗数学.lnk");
  }
  void ExpectNothingDeleted() {
    EXPECT_TRUE(attempts_.empty());
    for (const std::string& f : kProgramFiles) EXPECT_TRUE(fs::exists(program_ / f)) << f;
    EXPECT_TRUE(fs::exists(home_ / "Desktop" / "小树苗数学.desktop"));
    EXPECT_TRUE(fs::exists(sysRoot_ / "Desktop" / "小树苗数学.lnk"));
  }
};

TEST_F(PackagedRemoverTest, WithoutPkexecItNamesTheCommandAndEnds) {
  Start();
  auto box = RemoveByClick();
  EXPECT_NE(box.text.find("软件包 xiaoshumiao 安装的"), std::string::npos) << box.text;
  EXPECT_NE(box.text.find("\n\nsudo apt-get remove xiaoshumiao"), std::string::npos) << box.text;
  EXPECT_EQ(box.buttons, common::Buttons::Ok);
  EXPECT_EQ(box.icon, Icon::Information);
  EXPECT_TRUE(view_.Ended());
  EXPECT_TRUE(commands_.empty());
  ExpectNothingDeleted();
}

TEST_F(PackagedRemoverTest, WithPkexecItOffersToRunThePackageManager) {
  machine_.pkexec = "/usr/bin/pkexec";
  struct Case {
    const char* name;
    Answer answer;
    int exitCode;
    const char* result;   // empty: no second message
  } cases[] = {
      {"No", Answer::No, 0, ""},
      {"Yes, removed", Answer::Yes, 0, "“小树苗数学”卸载完成！"},
      {"Yes, password refused", Answer::Yes, 126, "“小树苗数学”没有卸载：没有得到管理员的授权。"},
      {"Yes, apt-get failed", Answer::Yes, 100, "“小树苗数学”没有卸载：软件包管理器没有完成卸载（退出码 100）。"},
      {"Yes, pkexec missing", Answer::Yes, -1, "“小树苗数学”没有卸载：卸载命令没能启动。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    commands_.clear();
    exitCode_ = c.exitCode;
    FakeView view(&registry_, kRemoverTitle);
    view.LoadWindow("Form1");
    view.ExpectBox(c.answer);
    if (*c.result) view.ExpectBox(Answer::Ok);
    view.Click(Ctl("Form1", "Command1"));
    ASSERT_EQ(view.Boxes().size(), *c.result ? 2u : 1u);
    EXPECT_EQ(view.Boxes()[0].buttons, common::Buttons::YesNo);
    EXPECT_EQ(view.Boxes()[0].icon, Icon::Question);
    EXPECT_NE(view.Boxes()[0].text.find("现在就卸载吗？"), std::string::npos);
    if (*c.result) {
      EXPECT_EQ(view.Boxes()[1].text.rfind(c.result, 0), 0u) << view.Boxes()[1].text;
      EXPECT_EQ(view.Boxes()[1].icon, c.exitCode == 0 ? Icon::None : Icon::Exclamation);
      EXPECT_EQ(commands_, (std::vector<std::vector<std::string>>{
                               {"/usr/bin/pkexec", "apt-get", "remove", "--yes", "xiaoshumiao"}}));
    } else {
      EXPECT_TRUE(commands_.empty());
    }
    EXPECT_TRUE(view.Ended());
    ExpectNothingDeleted();
  }
}

}  // namespace
