// The removal program on a temporary tree standing for a machine: a Windows folder with its
// profile folders, the program folder with the removal program below it, and a home folder
// with the launchers of the desktop and the application menu.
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

void Touch(const fs::path& p) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << "x";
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
    Touch(program_ / ".directory-settings");          // hidden: stays
    Touch(program_ / "pictures" / "tree.png");         // a sub-folder and its file: stay
    Touch(program_ / "remover" / "remover");           // the removal program itself: stays
    fs::create_directories(home_ / "Desktop");
    machine_ = {(program_ / "remover").string(), home_.string(), ""};
    store_.SetSuite("sys_root", sysRoot_.string());
    store_.SetSuite("userln", kUser);
    registry_.Add("Form1", {RemoverDesign, [this](common::View& v) {
                              return std::make_unique<RemoverForm>(v, store_, machine_, [this](const std::string& p) {
                                attempts_.push_back(p);
                                if (refuse_.count(fs::path(p).filename().string())) return false;
                                return DeleteFromDisk(p);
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

TEST_F(RemoverTest, WithoutShortcutsOnlyThePlainFilesOfTheProgramFolderGoThenTheMessage) {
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

  const std::set<std::string> left = {Rel(program_ / ".directory-settings"), Rel(program_ / "pictures" / "tree.png"),
                                      Rel(program_ / "remover" / "remover")};
  EXPECT_EQ(Files(), left);
  EXPECT_TRUE(fs::is_directory(program_ / "pictures"));
  EXPECT_EQ(store_.Writes(), writes);   // the settings stay
  EXPECT_EQ(store_.Suite("sys_root"), sysRoot_.string());
}

TEST_F(RemoverTest, TheNineShortcutsGoInTheirOrderThenTheProgramFolderThenTheLaunchers) {
  const std::vector<std::string> rows = ShortcutPaths(sysRoot_.string(), kUser);
  for (const std::string& p : rows) Touch(p);
  Touch(sysRoot_ / "Desktop" / "其他.lnk");                     // somebody else's shortcut
  const fs::path launcher = home_ / "Desktop" / "小树苗数学.desktop";
  Touch(launcher);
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

TEST_F(RemoverTest, AFolderWithoutTheMainProgramIsNotEmptied) {
  // The removal program was copied into a sub-folder of somebody's own folder.
  const fs::path own = root() / "作业";
  for (const char* f : {"口算.txt", "照片.jpg"}) Touch(own / f);
  Touch(own / "remover" / "remover");
  machine_.ownFolder = (own / "remover").string();
  Touch(sysRoot_ / "Desktop" / "小树苗数学.lnk");
  Start();
  auto box = RemoveByClick();

  EXPECT_TRUE(fs::exists(own / "口算.txt"));
  EXPECT_TRUE(fs::exists(own / "照片.jpg"));
  EXPECT_FALSE(fs::exists(sysRoot_ / "Desktop" / "小树苗数学.lnk"));   // the shortcuts still go
  EXPECT_NE(box.text, kDoneMessage);
  EXPECT_NE(box.text.find("“" + own.string() + "”"), std::string::npos) << box.text;
  EXPECT_NE(box.text.find("没有删除"), std::string::npos) << box.text;
  EXPECT_EQ(box.icon, Icon::Exclamation);
  EXPECT_EQ(box.title, kRemoverTitle);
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
  EXPECT_NE(text.find("另有 2 个文件"), std::string::npos) << text;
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

TEST_F(RemoverTest, TheLaunchersOfTheUserAndOfTheInstallPrefixGoTheMenuFolderStays) {
  struct Case {
    const char* name;
    std::string dataHome;   // empty: the default below the home folder
    fs::path userShare;
  } cases[] = {
      {"default data folder", "", home_ / ".local" / "share"},
      {"XDG_DATA_HOME", (root() / "data").string(), root() / "data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& f : kProgramFiles) Touch(program_ / f);
    machine_.dataHome = c.dataHome;
    const fs::path prefixShare = root() / "prefix" / "share";
    std::vector<fs::path> launchers = {home_ / "Desktop" / "小树苗数学.desktop", home_ / "桌面" / "小树苗数学.desktop"};
    for (const fs::path& share : {c.userShare, prefixShare}) {
      launchers.push_back(share / "applications" / "晨晖系列学习软件" / "小树苗数学.desktop");
      launchers.push_back(share / "applications" / "晨晖系列学习软件" / "卸载  小树苗数学.desktop");
    }
    for (const fs::path& l : launchers) Touch(l);
    const std::vector<fs::path> others = {prefixShare / "applications" / "晨晖系列学习软件" / "其他.desktop",
                                          prefixShare / "desktop-directories" / "晨晖系列学习软件.directory"};
    for (const fs::path& o : others) Touch(o);

    FakeView view(&registry_, kRemoverTitle);
    view.LoadWindow("Form1");
    view.ExpectBox(Answer::Ok);
    view.Click(Ctl("Form1", "Command1"));
    ASSERT_EQ(view.Boxes().size(), 1u);
    EXPECT_EQ(view.Boxes()[0].text, kDoneMessage);
    for (const fs::path& l : launchers) EXPECT_FALSE(fs::exists(l)) << l;
    for (const fs::path& o : others) EXPECT_TRUE(fs::exists(o)) << o;
  }
}

TEST(LauncherPaths, APerUserInstallIsLookedAtOnce) {
  const Machine m{"/h/.local/" + InstallProgramDir() + "/remover", "/h", ""};
  const std::vector<std::string> paths = LauncherPaths(m, "/h/.local/" + InstallProgramDir());
  const std::set<std::string> unique(paths.begin(), paths.end());
  EXPECT_EQ(unique.size(), paths.size());
  EXPECT_EQ(paths.size(), 4u);   // two desktop launchers, two menu entries
  // A program folder that is not at the install place names no prefix.
  EXPECT_EQ(LauncherPaths(Machine{"/x/remover", "", ""}, "/x").size(), 0u);
}

}  // namespace
