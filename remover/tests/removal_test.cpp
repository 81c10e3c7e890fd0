// SPDX-License-Identifier: GPL-3.0-or-later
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
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/testing/fake_view.h"
#include "common/testing/memory_settings.h"
#include "remover/remover_form.h"
#include "remover/sha256.h"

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
  // mkdtemp replaces the trailing XXXXXX of the pattern in place, so it needs the writable buffer
  // of a local string. The folder it creates becomes the root of the whole tree.
  TempTree() {
    std::string pattern = (fs::path(::testing::TempDir()) / "remover-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
  }
  // Before removal, the owner gets full rights on every directory, so remove_all can enter and
  // empty folders that a test made read-only. Only the error_code overloads are used, so the
  // destructor never throws, and the walk stops at the first error.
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

// Creates any missing parent folders, then writes `content` in binary mode, replacing what was
// there. Tests call it again to put listed files back to their recorded content.
void Touch(const fs::path& p, const std::string& content = "x") {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << content;
}

// Returns the bytes of the file unchanged; a file that cannot be opened gives an empty string.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A launcher that starts `program`, written as the install writes it.
void Launcher(const fs::path& p, const fs::path& program) {
  // The Exec value is the program's path, unquoted and unescaped. The removal program reads that
  // value to decide whether the launcher belongs to this program folder.
  Touch(p, "[Desktop Entry]\nType=Application\nName=小树苗数学\nExec=" + program.string() + "\n");
}

// The list the install writes for `program`: the files named, relative to it or absolute,
// with their size and digest as they are on disk now.
std::string ListText(const fs::path& program, const std::vector<std::string>& files) {
  // A header line, a folder line with the absolute program folder, and one tab-separated `file`
  // line per entry with size, digest and the name as given. Relative names are measured below
  // `program`. Size and digest come from the disk now, so the list matches the files only until a
  // test changes them. An unreadable file gets an empty digest; a missing one makes file_size
  // throw.
  std::string text = std::string(kInstallListHeader) + "\nfolder\t" + program.string() + "\n";
  for (const std::string& f : files) {
    const fs::path p = fs::path(f).is_absolute() ? fs::path(f) : program / f;
    text +=
        "file\t" + std::to_string(fs::file_size(p)) + "\t" + FileSha256Hex(p.string()).value_or("") + "\t" + f + "\n";
  }
  return text;
}

// Stored as the user name in the settings; it becomes the user part of shortcut rows one to six.
const std::string kUser = "小明";
// Tests that check the order of deletion sort these names first, so their order here does not
// matter.
const std::vector<std::string> kProgramFiles = {"mathdrill",    "24",     "siwei.dat",      "daan.dat",
                                                "晨晖提示.txt", "24.jpg", "xiaoshumiao.png"};

class RemoverTest : public ::testing::Test {
 protected:
  // The program folder lies at prefix/InstallProgramDir(), so the removal program can treat
  // root/prefix as the install prefix and look at its share folders. The settings hold the Windows
  // folder and the user name that the form reads. The removal program stands at remover/remover
  // below the program folder, next to a list that records every program file as it is on disk now.
  RemoverTest() : view_(&registry_, kRemoverTitle) {
    sysRoot_ = root() / "disk" / "WINDOWS";
    program_ = root() / "prefix" / InstallProgramDir();
    home_ = root() / "home";
    fs::create_directories(sysRoot_);
    for (const std::string& f : kProgramFiles) Touch(program_ / f, "content of " + f);
    Touch(program_ / "remover" / "remover");  // the removal program itself: stays
    WriteList(kProgramFiles);
    fs::create_directories(home_ / "Desktop");
    // The first field is the removal program's own folder and the second is the home folder. The
    // three empty strings leave the other fields unset; tests set dataHome, dpkgQuery and pkexec
    // by name before loading the form.
    machine_ = {(program_ / "remover").string(), home_.string(), "", "", ""};
    store_.SetSuite("sys_root", sysRoot_.string());
    store_.SetSuite("userln", kUser);
    // Each time a view loads Form1, a fresh form is built from the fixture's current fields.
    // Changes to machine_, refuse_ or the fakes' replies therefore take effect only if they are
    // made before Start or before LoadWindow.
    registry_.Add("Form1", {RemoverDesign, [this](common::View& v) {
                              return std::make_unique<RemoverForm>(
                                  v, store_, machine_,
                                  [this](const std::string& p) {
                                    // Records every path handed to the delete function, in order,
                                    // including refused ones. A file name listed in refuse_ is
                                    // reported as a failed deletion and is left on disk; anything
                                    // else is really deleted by DeleteFromDisk.
                                    attempts_.push_back(p);
                                    if (refuse_.count(fs::path(p).filename().string())) return false;
                                    return DeleteFromDisk(p);
                                  },
                                  [this](const std::vector<std::string>& command, const AskFunction& ask) {
                                    // Records the command. If a question is set, it is passed to
                                    // the form's ask callback, and a refusal ends the command with
                                    // exit code 1 before the configured exit code is used.
                                    commands_.push_back(command);
                                    if (!aptSays_.empty() && !ask(aptSays_)) return 1;
                                    return exitCode_;
                                  },
                                  [this](const std::vector<std::string>& command) -> std::optional<std::string> {
                                    // Records the query and returns the configured output; an
                                    // empty optional makes the query fail.
                                    queries_.push_back(command);
                                    return dpkgSays_;
                                  });
                            }});
  }

  // The list of installed files beside the removal program: `files` and the removal program.
  void WriteList(std::vector<std::string> files) {
    // `files` is taken by value, so appending the removal program does not change the caller's
    // vector. The removal program is listed the way the install lists it, yet every test expects
    // it to stay.
    files.push_back("remover/remover");
    Touch(program_ / "remover" / kInstallList, ListText(program_, files));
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
  // Loads Form1 into the fixture's own view. Tests that need a second form, or one per case, build
  // a separate FakeView on the same registry.
  void Start() { view_.LoadWindow("Form1"); }
  // Presses 卸载 and answers the completion message; returns it.
  common::testing::ShownBox RemoveByClick() {
    // Queues an Ok answer for the one box expected after the click. If no box is shown, an empty
    // ShownBox is returned so callers never index an empty vector.
    view_.ExpectBox(Answer::Ok);
    EXPECT_TRUE(view_.Click(Ctl("Form1", "Command1")));
    EXPECT_EQ(view_.Boxes().size(), 1u);
    return view_.Boxes().empty() ? common::testing::ShownBox{} : view_.Boxes().back();
  }

  // Declared first so the tree exists before the constructor body calls root(). registry_ is
  // declared before view_ because view_ is initialised with its address.
  TempTree tree_;
  fs::path sysRoot_, program_, home_;
  Machine machine_;
  MemorySettings store_;
  common::WindowRegistry registry_;
  FakeView view_;
  // Every path the form asked to delete, in the order asked.
  std::vector<std::string> attempts_;
  // File names whose deletion the fake reports as failed.
  std::set<std::string> refuse_;
  // Every command the form ran, in order.
  std::vector<std::vector<std::string>> commands_;
  // The exit code the fake command runner reports when the question is absent or answered yes.
  int exitCode_ = 0;
  std::string aptSays_;  // the question apt-get asks; empty: none
  std::vector<std::vector<std::string>> queries_;
  std::optional<std::string> dpkgSays_;  // what dpkg-query prints; nothing: it fails
};

// Three layouts of the Windows folder, each with the desktop shortcut, the Start-menu shortcut and
// the uninstall shortcut. The first layout steps up with "..". Only rows seven to nine are free of
// the user name. Removal attempts follow this order exactly.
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

// No shortcut or launcher exists, so only the listed program files can go. The write count is
// taken after loading, so any settings write made by the removal itself would change it.
TEST_F(RemoverTest, WithoutShortcutsOnlyTheInstalledFilesOfTheProgramFolderGoThenTheMessage) {
  Start();
  const int writes = store_.Writes();
  view_.ExpectBox(Answer::Ok);
  EXPECT_TRUE(view_.PressEnter("Form1"));  // Enter presses 卸载

  ASSERT_EQ(view_.Boxes().size(), 1u);
  EXPECT_EQ(view_.Boxes()[0].text, "“小树苗数学”卸载完成！");
  EXPECT_EQ(view_.Boxes()[0].title, "小树苗数学卸载");
  EXPECT_EQ(view_.Boxes()[0].icon, Icon::None);
  EXPECT_EQ(view_.Boxes()[0].buttons, common::Buttons::Ok);
  EXPECT_TRUE(view_.Ended());
  // The user-name label stays hidden but holds the stored name.
  EXPECT_FALSE(view_.Visible(Ctl("Form1", "userlnl")));
  EXPECT_EQ(view_.Text(Ctl("Form1", "userlnl")), kUser);

  // Every listed program file is gone. Only the removal program and its list stay; folders do not
  // appear in Files().
  const std::set<std::string> left = {Rel(program_ / "remover" / "remover"), Rel(program_ / "remover" / kInstallList)};
  EXPECT_EQ(Files(), left);
  EXPECT_EQ(store_.Writes(), writes);  // the settings stay
  EXPECT_EQ(store_.Suite("sys_root"), sysRoot_.string());
}

// A shortcut of another name in a row's folder must survive. The expected order is the nine rows,
// then the program files in byte order of their paths, then the launcher. For example, "24" comes
// before "24.jpg" and "mathdrill" before "siwei.dat". Launcher places where no file exists do not
// appear among the attempts, and neither does the removal program.
TEST_F(RemoverTest, TheNineShortcutsGoInTheirOrderThenTheProgramFolderThenTheLaunchers) {
  const std::vector<std::string> rows = ShortcutPaths(sysRoot_.string(), kUser);
  for (const std::string& p : rows) Touch(p);
  Touch(sysRoot_ / "Desktop" / "其他.lnk");  // somebody else's shortcut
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

// The shortcuts are made under the real user name, but the form reads an empty one. Its rows one
// to six then point elsewhere and these six stay (indexes 0 to 5), while rows seven to nine do not
// depend on the user and go.
TEST_F(RemoverTest, AnEmptyUserNameLeavesTheUserRowsEmptyHandedButRowsSevenToNineApply) {
  const std::vector<std::string> rows = ShortcutPaths(sysRoot_.string(), kUser);
  for (const std::string& p : rows) Touch(p);
  store_.SetSuite("userln", "");
  Start();
  EXPECT_EQ(RemoveByClick().text, kDoneMessage);
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(fs::exists(rows[i]), i < 6) << "row " << i + 1;
}

// sys_root is a link to real/WINDOWS, so "link/.." must lead to real, as the operating system
// resolves it. A lexical cleanup would give disk and delete the shortcut placed beside the link
// instead.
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

// Each case gets its own view and form on the same tree. attempts_ is shared and never cleared, so
// a deletion in any case would also fail every later case. Closing by the frame is the one gesture
// that does not report the program as ended.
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

// The removal program's folder is redirected before Start, so the form looks for its list in
// own/remover and finds none. Without a list, no file of the folder above may go, even one named
// like a program file. The shortcuts do not depend on the list.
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
  EXPECT_FALSE(fs::exists(sysRoot_ / "Desktop" / "小树苗数学.lnk"));  // the shortcuts still go
  // The message must name the folder in quotes and the expected list path below it.
  EXPECT_EQ(box.text.rfind("“小树苗数学”卸载没有全部完成。", 0), 0u) << box.text;
  EXPECT_NE(box.text.find("“" + own.string() + "”"), std::string::npos) << box.text;
  EXPECT_NE(box.text.find("remover/install_manifest.txt"), std::string::npos) << box.text;
  EXPECT_NE(box.text.find("没有删除"), std::string::npos) << box.text;
  EXPECT_EQ(box.icon, Icon::Exclamation);
  EXPECT_EQ(box.title, kRemoverTitle);
}

// The files the user added must be named as kept, each on its own line, and the folder "pictures"
// as a whole. chuoti.dat goes even though the list does not name it. The remover folder must not
// be named, because it belongs to the suite. Everything of the install went, so the icon is
// Information.
TEST_F(RemoverTest, OnlyTheInstalledFilesAndWhatTheProgramsMadeGoEverythingElseIsNamedAsKept) {
  // A program folder shared with the user's own files: notes, a worksheet saved there, a
  // hidden file and a folder of pictures.
  const std::vector<std::string> own = {"notes.txt", "thesis.doc", "试题.txt", ".directory", "pictures"};
  for (const char* f : {"notes.txt", "thesis.doc", "试题.txt", ".directory"}) Touch(program_ / f);
  Touch(program_ / "pictures" / "tree.png");
  Touch(program_ / "chuoti.dat");  // made by the main program, never installed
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
  EXPECT_EQ(box.text.find("\nremover"), std::string::npos) << box.text;  // the removal program's folder is the suite's
  EXPECT_EQ(box.icon, Icon::Information);
}

// A list edited by hand: a path leading out of the program folder, or a line that does not
// read, makes the whole list unusable; a listed file whose content differs from what the
// list records stays and is named.
TEST_F(RemoverTest, ATamperedListDeletesNothingItDoesNotMatch) {
  Touch(root() / "prefix" / "lib" / "notes.txt");
  Touch(program_ / "thesis.doc", "my thesis");
  const std::string genuine = ListText(program_, {"mathdrill", "24"});
  // Lists thesis.doc with a size and digest that differ from its content, "my thesis".
  const std::string fake = "file\t9\t" + std::string(64, '0') + "\tthesis.doc\n";
  struct Case {
    const char* name;
    std::string list;
    bool whole;
  } cases[] = {
      {"a path out of the folder", genuine + "file\t1\t" + std::string(64, '0') + "\t../notes.txt\n", false},
      {"a dot step", genuine + "file\t1\t" + std::string(64, '0') + "\t./24\n", false},
      {"a line of the old kind", genuine + "thesis.doc\n", false},
      {"no header", genuine.substr(genuine.find('\n') + 1), false},
      {"no folder", std::string(kInstallListHeader) + "\n" + genuine.substr(genuine.find("file")), false},
      {"a wrong digest", genuine + fake, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& f : kProgramFiles) Touch(program_ / f, "content of " + f);
    Touch(program_ / "remover" / kInstallList, c.list);
    // A fresh form per case, because each case writes a different list before loading.
    FakeView view(&registry_, kRemoverTitle);
    view.LoadWindow("Form1");
    view.ExpectBox(Answer::Ok);
    view.Click(Ctl("Form1", "Command1"));
    ASSERT_EQ(view.Boxes().size(), 1u);
    const std::string text = view.Boxes()[0].text;
    EXPECT_TRUE(fs::exists(root() / "prefix" / "lib" / "notes.txt"));
    EXPECT_EQ(ReadAll(program_ / "thesis.doc"), "my thesis");
    EXPECT_EQ(fs::exists(program_ / "mathdrill"), !c.whole);
    if (c.whole) {
      EXPECT_NE(text.find("和安装时不一样，没有删除：\nthesis.doc"), std::string::npos) << text;
    } else {
      EXPECT_NE(text.find("不完整或不是这个版本写的"), std::string::npos) << text;
      EXPECT_EQ(view.Boxes()[0].icon, Icon::Exclamation);
    }
  }
}

// A file changed since the install is not the install's any more: it stays, and so does a
// link put in place of a listed file.
TEST_F(RemoverTest, ListedFilesChangedSinceTheInstallStay) {
  Touch(program_ / "siwei.dat", "puzzles a teacher changed");
  Touch(root() / "essay.txt", "my essay");
  fs::remove(program_ / "24.jpg");
  fs::create_symlink(root() / "essay.txt", program_ / "24.jpg");
  Start();
  auto box = RemoveByClick();
  EXPECT_TRUE(fs::exists(program_ / "siwei.dat"));
  EXPECT_TRUE(fs::is_symlink(program_ / "24.jpg"));
  EXPECT_EQ(ReadAll(root() / "essay.txt"), "my essay");
  EXPECT_FALSE(fs::exists(program_ / "daan.dat"));
  EXPECT_EQ(box.text.rfind(kDoneMessage, 0), 0u) << box.text;
  EXPECT_NE(box.text.find("没有删除：\n24.jpg\nsiwei.dat"), std::string::npos) << box.text;
  EXPECT_EQ(box.icon, Icon::Information);
}

// The removal program's folder copied into a home folder that holds files of the same names
// as the suite's (and the user's own launcher of the real install): the list names another
// folder, so nothing there goes, and the message says why.
TEST_F(RemoverTest, ACopiedRemovalProgramDeletesNothingOfTheFolderItWasCopiedTo) {
  // The folder copied to stands above the real installation, as a home folder above
  // ~/.local/lib/xiaoshumiao: the launchers of the real one start programs below it.
  const fs::path folder = root();
  const std::vector<std::string> own = {"about.png", "splash.png", "晨晖提示.txt", "chuoti.dat", "mathdrill"};
  for (const std::string& f : own) Touch(folder / f, "the user's " + f);
  fs::copy(program_ / "remover", folder / "remover");
  machine_.ownFolder = (folder / "remover").string();
  const fs::path launcher = home_ / "Desktop" / "小树苗数学.desktop";
  Launcher(launcher, program_ / "mathdrill");
  Start();
  auto box = RemoveByClick();
  for (const std::string& f : own) EXPECT_EQ(ReadAll(folder / f), "the user's " + f) << f;
  EXPECT_TRUE(fs::exists(launcher));
  for (const std::string& f : kProgramFiles) EXPECT_TRUE(fs::exists(program_ / f)) << f;
  EXPECT_EQ(box.text.rfind("“小树苗数学”卸载没有全部完成。", 0), 0u) << box.text;
  EXPECT_NE(box.text.find("是为文件夹“" + program_.string() + "”写的，不是为“" + folder.string() + "”写的"),
            std::string::npos)
      << box.text;
  EXPECT_EQ(box.text.find(kDoneMessage), std::string::npos) << box.text;
  EXPECT_EQ(box.icon, Icon::Exclamation);
}

// What the programs make in the program folder goes with a list written for it, the tips a
// teacher added included; a link of that name stays, and so does its target.
TEST_F(RemoverTest, TheFilesTheProgramsMakeGoUnlessTheyAreLinks) {
  Touch(program_ / "晨晖提示.txt", "tips a teacher added");
  Touch(program_ / "chuoti.dat", "\"7+8=14\"\r\n");
  Start();
  auto box = RemoveByClick();
  EXPECT_EQ(box.text, kDoneMessage);
  EXPECT_FALSE(fs::exists(program_ / "晨晖提示.txt"));
  EXPECT_FALSE(fs::exists(program_ / "chuoti.dat"));

  for (const std::string& f : kProgramFiles) Touch(program_ / f, "content of " + f);
  Touch(root() / "essay.txt", "my essay");
  fs::create_symlink(root() / "essay.txt", program_ / "chuoti.dat");
  FakeView view(&registry_, kRemoverTitle);
  view.LoadWindow("Form1");
  view.ExpectBox(Answer::Ok);
  view.Click(Ctl("Form1", "Command1"));
  EXPECT_TRUE(fs::is_symlink(program_ / "chuoti.dat"));
  EXPECT_EQ(ReadAll(root() / "essay.txt"), "my essay");
  ASSERT_EQ(view.Boxes().size(), 1u);
  EXPECT_NE(view.Boxes()[0].text.find("没有删除：\nchuoti.dat"), std::string::npos) << view.Boxes()[0].text;
}

// Indexes 6 and 7 are rows seven and eight, the Windows desktop and Start-menu shortcuts. Both
// share the refused file name, as does siwei.dat. The refused paths appear in full in the message,
// each after a newline. daan.dat was deleted and must not be mentioned.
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

// Without write permission on the program folder, unlinking mathdrill fails. The superuser would
// still succeed, so the test is skipped under it. The permission is restored before the checks,
// and TempTree's cleanup adds it back in any case.
TEST_F(RemoverTest, AFileInAFolderWithoutWritePermissionIsReported) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop the superuser";
  ::chmod(program_.c_str(), 0555);
  Start();
  auto box = RemoveByClick();
  ::chmod(program_.c_str(), 0755);
  EXPECT_TRUE(fs::exists(program_ / "mathdrill"));
  EXPECT_NE(box.text.find((program_ / "mathdrill").string()), std::string::npos) << box.text;
}

// Twelve paths: f1 to f10 are listed and the rest are counted, 12 − 10 = 2. An empty report gives
// exactly the completion message, with nothing appended.
TEST(CompletionMessage, ListsAtMostTenFilesAndCountsTheRest) {
  RemovalReport r;
  for (int i = 1; i <= 12; ++i) r.notRemoved.push_back("/p/f" + std::to_string(i));
  const std::string text = CompletionMessage(r);
  EXPECT_NE(text.find("\n/p/f10"), std::string::npos);
  EXPECT_EQ(text.find("\n/p/f11"), std::string::npos);
  EXPECT_NE(text.find("另有 2 个"), std::string::npos) << text;
  EXPECT_EQ(CompletionMessage(RemovalReport{}), kDoneMessage);
}

// A folder with a shortcut's name is refused whether it is empty or full, and its contents
// survive. A path through "sub/.." reaches the file, and a second call on a file already gone
// returns false.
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
  EXPECT_FALSE(DeleteFromDisk((tree.root() / "sub" / "c.lnk").string()));  // already gone
}

// Runs once with the default data folder below home and once with an explicit data folder. The
// form's eight launchers are two desktop files plus both names in three menu folders; names
// beginning with 卸载 start the removal program. The program files are restored at the start of each
// case, because the first case deletes them.
TEST_F(RemoverTest, LaunchersGoOnlyWhenTheyStartAProgramOfThisProgramFolder) {
  struct Case {
    const char* name;
    std::string dataHome;  // empty: the default below the home folder
    fs::path userShare;
  } cases[] = {
      {"default data folder", "", home_ / ".local" / "share"},
      {"XDG_DATA_HOME", (root() / "data").string(), root() / "data"},
  };
  const fs::path other = root() / "other" / "lib" / "xiaoshumiao";  // another installation
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& f : kProgramFiles) Touch(program_ / f, "content of " + f);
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
    Launcher(theirs[1], program_ / "mathdrill");  // not a name of the suite's launchers
    // A launcher of the uninstall name without any Exec line must stay as well.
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

// Listed absolute paths go only when they are the menu launcher, an icon of the expected name in a
// hicolor apps folder, or the metainfo file. Other listed files stay without comment: other names,
// the same icon name elsewhere, or a file such as etc/passwd. The menu launcher is overwritten
// with launcher text before the list is written, so its recorded digest matches.
TEST_F(RemoverTest, TheListedLaunchersIconsAndDescriptionGoOtherListedFilesStay) {
  const fs::path share = root() / "prefix" / "share";
  const fs::path menu = root() / "menus" / "applications" / "小树苗数学.desktop";  // a menu folder elsewhere
  const std::vector<fs::path> ours = {menu, share / "icons" / "hicolor" / "16x16" / "apps" / IconFileName(),
                                      share / "icons" / "hicolor" / "256x256" / "apps" / IconFileName(),
                                      share / "metainfo" / MetainfoFileName()};
  const std::vector<fs::path> notOurs = {share / "icons" / "hicolor" / "16x16" / "apps" / "other.png",
                                         share / "metainfo" / "other.metainfo.xml", root() / "etc" / "passwd",
                                         root() / "elsewhere" / "apps" / IconFileName()};
  std::vector<std::string> listed = kProgramFiles;
  for (const auto* group : {&ours, &notOurs}) {
    for (const fs::path& p : *group) {
      Touch(p, "content of " + p.string());
      listed.push_back(p.string());
    }
  }
  Launcher(menu, program_ / "mathdrill");
  listed.push_back(menu.string());
  // An icon changed since the install stays and is named.
  const fs::path changed = share / "icons" / "hicolor" / "32x32" / "apps" / IconFileName();
  Touch(changed, "the install's icon");
  listed.push_back(changed.string());
  WriteList(listed);
  Touch(changed, "an icon drawn since");
  Start();
  const std::string text = RemoveByClick().text;
  EXPECT_EQ(text, std::string(kDoneMessage) +
                      "\n\n下列文件在安装以后被改动过或换成了链接，和安装时不一样，没有删除：\n" + changed.string());
  for (const fs::path& p : ours) EXPECT_FALSE(fs::exists(p)) << p;
  for (const fs::path& p : notOurs) EXPECT_TRUE(fs::exists(p)) << p;
  EXPECT_TRUE(fs::exists(changed));
}

// Here the prefix is /h/.local, so its share folder is the same as the default user data folder
// /h/.local/share. Each path must still appear only once. The second call uses a program folder
// not at the install place and an empty home, and gets no launcher paths at all.
TEST(LauncherPaths, APerUserInstallIsLookedAtOnce) {
  const Machine m{"/h/.local/" + InstallProgramDir() + "/remover", "/h", "", "", ""};
  const std::vector<std::string> paths = LauncherPaths(m, "/h/.local/" + InstallProgramDir());
  const std::set<std::string> unique(paths.begin(), paths.end());
  EXPECT_EQ(unique.size(), paths.size());
  EXPECT_EQ(paths.size(), 6u);  // two desktop launchers, two menu entries in two layouts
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
      {"[Desktop Entry]\nExec=\"/a\\sb\"\n", "/a b"},  // \s is a blank in any value
      {"[Desktop Entry]\nExec=/a\\sb\n", "/a"},        // and unquoted it parts the words
      {"[Desktop Entry]\nName=x\n", ""},
      {"[Desktop Action new]\nExec=/q/other\n[Desktop Entry]\nExec=/p/mathdrill\n", "/p/mathdrill"},
      {"[Desktop Entry]\nExec=/p/mathdrill\n[Desktop Action new]\nExec=/q/other\n", "/p/mathdrill"},
  };
  for (const Case& c : cases) EXPECT_EQ(LauncherProgram(c.entry), c.program) << c.entry;
}

// Blank lines are skipped, a CR before the LF is dropped, and tab separation keeps the blank in "a
// b.desktop". Link lines count as program-folder entries with their target, and absolute paths go
// to `elsewhere`.
TEST(InstallList, RecordsTheFolderAndEachFilesSizeAndDigest) {
  const std::string digest(64, 'a');
  const InstallList list = ParseInstallList(
      std::string(kInstallListHeader) + "\nfolder\t/p/lib/xiaoshumiao\n" + "file\t12\t" + digest + "\tmathdrill\n\n" +
      "file\t0\t" + digest + "\tremover/remover\r\n" + "link\tdata.dat\t/usr/share/xiaoshumiao/data.dat\n" +
      "file\t3\t" + digest + "\t/usr/share/a b.desktop\n");
  EXPECT_TRUE(list.found);
  EXPECT_TRUE(list.whole);
  EXPECT_EQ(list.folder, "/p/lib/xiaoshumiao");
  ASSERT_EQ(list.inProgramFolder.size(), 3u);
  EXPECT_EQ(list.inProgramFolder[0].path, "mathdrill");
  EXPECT_EQ(list.inProgramFolder[0].size, 12);
  EXPECT_EQ(list.inProgramFolder[0].sha256, digest);
  EXPECT_EQ(list.inProgramFolder[1].path, "remover/remover");  // a CR LF line end is one
  EXPECT_TRUE(list.inProgramFolder[2].link);
  EXPECT_EQ(list.inProgramFolder[2].target, "/usr/share/xiaoshumiao/data.dat");
  ASSERT_EQ(list.elsewhere.size(), 1u);
  EXPECT_EQ(list.elsewhere[0].path, "/usr/share/a b.desktop");

  const std::string head = std::string(kInstallListHeader) + "\nfolder\t/p\n";
  // Each bad line appended to a good header makes the whole list unusable and empties both lists,
  // while `found` stays true. The bad lines are an untagged name, a ".." path, a negative size, a
  // malformed digest, an empty path, a second folder line and a link without a target.
  for (const std::string& bad :
       std::vector<std::string>{"mathdrill\n", "file\t12\t" + digest + "\t../x\n", "file\t-1\t" + digest + "\tx\n",
                                "file\t1\tABC\tx\n", "file\t1\t" + digest + "\t\n", "folder\t/q\n", "link\tx\n"}) {
    const InstallList l = ParseInstallList(head + bad);
    EXPECT_TRUE(l.found);
    EXPECT_FALSE(l.whole) << bad;
    EXPECT_TRUE(l.inProgramFolder.empty() && l.elsewhere.empty()) << bad;
  }
  EXPECT_FALSE(ParseInstallList("file\t1\t" + digest + "\tx\n").whole);  // no header
  EXPECT_FALSE(ReadInstallList("/nonexistent/install_manifest.txt").found);
}

// Fixed digests for the empty string, "abc", a 56-byte text and a million a's. Adding 1000 pieces
// of 1000 bytes, none of them a multiple of the 64-byte block, must give the same digest as one
// large call.
TEST(Sha256, KnownDigests) {
  EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  EXPECT_EQ(Sha256Hex(std::string(1000000, 'a')), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
  Sha256 pieces;  // the same digest whatever the pieces
  for (int i = 0; i < 1000; ++i) pieces.Add(std::string(1000, 'a'));
  EXPECT_EQ(pieces.HexDigest(), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

// The owner is the first package before ": " with any architecture suffix removed. Diversion lines
// are skipped, and the path must equal the file exactly: a longer name or a parent folder gives no
// package.
TEST(OwningPackage, AsDpkgQueryTellsIt) {
  const std::string f = "/usr/lib/xiaoshumiao/remover/remover";
  const struct {
    const char* output;
    const char* package;
  } cases[] = {
      {"xiaoshumiao: /usr/lib/xiaoshumiao/remover/remover\n", "xiaoshumiao"},
      {"xiaoshumiao:amd64: /usr/lib/xiaoshumiao/remover/remover\n", "xiaoshumiao"},
      {"diversion by other from: /usr/lib/xiaoshumiao/remover/remover\nxiaoshumiao, other: "
       "/usr/lib/xiaoshumiao/remover/remover\n",
       "xiaoshumiao"},
      {"xiaoshumiao: /usr/lib/xiaoshumiao/remover/remover.bak\n", ""},
      {"xiaoshumiao: /usr/lib/xiaoshumiao/remover\n", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PackageOfDpkgQuery(c.output, f), c.package) << c.output;

  // dpkg-query is asked, the characters of its patterns escaped; without it no package.
  std::vector<std::string> asked;
  const QueryFunction query = [&asked](const std::vector<std::string>& command) -> std::optional<std::string> {
    asked = command;
    return std::string("xiaoshumiao: /opt/[x]*/remover\n");
  };
  Machine m;
  EXPECT_EQ(OwningPackage(m, query, "/opt/[x]*/remover"), "");
  EXPECT_TRUE(asked.empty());
  m.dpkgQuery = "/usr/bin/dpkg-query";
  EXPECT_EQ(OwningPackage(m, query, "/opt/[x]*/remover"), "xiaoshumiao");
  EXPECT_EQ(asked, (std::vector<std::string>{"/usr/bin/dpkg-query", "--search", "/opt/\\[x\\]\\*/remover"}));
}

// A question counts only when the output ends at a [Y/n] or [是/否] prompt, with a trailing space
// allowed. Any text after the prompt, such as a typed answer or a later line, or a progress line
// ending in CR, means no question is pending.
TEST(PackageRemoval, AptGetsQuestionIsRecognisedAndShown) {
  EXPECT_TRUE(AsksYesOrNo("The following packages will be REMOVED:\n  xiaoshumiao\nDo you want to continue? [Y/n] "));
  EXPECT_TRUE(AsksYesOrNo("您希望继续执行吗？ [Y/n]"));
  EXPECT_TRUE(AsksYesOrNo("继续吗？[是/否] "));
  EXPECT_FALSE(AsksYesOrNo("Do you want to continue? [Y/n] y\n"));
  EXPECT_FALSE(AsksYesOrNo("Reading package lists... 0%\r"));
  EXPECT_FALSE(AsksYesOrNo("[Y/n]\nRemoving xiaoshumiao (6.0.1) ...\n"));
  std::string output;
  for (int i = 1; i <= 30; ++i) output += "line " + std::to_string(i) + "\n";
  output += "Do you want to continue? [Y/n] ";
  const std::string shown = PackageQuestion(output);
  EXPECT_EQ(shown.rfind("软件包管理器问：\n\n……\n", 0), 0u) << shown;
  EXPECT_EQ(shown.find("line 11\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("line 12\n"), std::string::npos) << shown;
  EXPECT_EQ(shown.substr(shown.size() - 30), "Do you want to continue? [Y/n]");
}

// A suite that a package installed: the removal program deletes nothing, it names the
// software centre and the command a user without sudo can run, and runs apt-get through
// pkexec when the user wants, showing apt-get's own question.
class PackagedRemoverTest : public RemoverTest {
 protected:
  // dpkg-query reports package xiaoshumiao as the owner of the removal program. One launcher and
  // one shortcut are created so that ExpectNothingDeleted can check they survive. pkexec stays
  // unset.
  PackagedRemoverTest() {
    machine_.dpkgQuery = "/usr/bin/dpkg-query";
    dpkgSays_ = "xiaoshumiao: " + (program_ / "remover" / "remover").string() + "\n";
    Launcher(home_ / "Desktop" / "小树苗数学.desktop", program_ / "mathdrill");
    Touch(sysRoot_ / "Desktop" / "小树苗数学.lnk");
  }
  // An empty attempts_ means the delete function was never called.
  void ExpectNothingDeleted() {
    EXPECT_TRUE(attempts_.empty());
    for (const std::string& f : kProgramFiles) EXPECT_TRUE(fs::exists(program_ / f)) << f;
    EXPECT_TRUE(fs::exists(home_ / "Desktop" / "小树苗数学.desktop"));
    EXPECT_TRUE(fs::exists(sysRoot_ / "Desktop" / "小树苗数学.lnk"));
  }
};

// Exactly one query is made, for the removal program's own path. The message is a single Ok box
// that names the package, the software centre and an su command; no command is run and the program
// ends.
TEST_F(PackagedRemoverTest, WithoutPkexecItNamesTheSoftwareCentreAndTheCommandsAndEnds) {
  Start();
  auto box = RemoveByClick();
  EXPECT_EQ(queries_, (std::vector<std::vector<std::string>>{
                          {"/usr/bin/dpkg-query", "--search", (program_ / "remover" / "remover").string()}}));
  EXPECT_NE(box.text.find("软件包 xiaoshumiao 安装的"), std::string::npos) << box.text;
  EXPECT_NE(box.text.find("软件中心"), std::string::npos) << box.text;
  EXPECT_NE(box.text.find("\n\nsu -c 'apt-get remove xiaoshumiao'"), std::string::npos) << box.text;
  EXPECT_EQ(box.buttons, common::Buttons::Ok);
  EXPECT_EQ(box.icon, Icon::Information);
  EXPECT_TRUE(view_.Ended());
  EXPECT_TRUE(commands_.empty());
  ExpectNothingDeleted();
}

// A failed query counts as no owning package, so the ordinary list-based removal runs and deletes
// the program files.
TEST_F(PackagedRemoverTest, NoPackageOwningItMeansAnInstallOfItsOwn) {
  dpkgSays_.reset();  // dpkg-query finds no package
  Start();
  EXPECT_EQ(RemoveByClick().text, kDoneMessage);
  EXPECT_FALSE(fs::exists(program_ / "mathdrill"));
}

// Boxes come in order: the form's yes/no question, then apt-get's question, shown only when the
// answer was yes and apt-get asks, then the result box, shown only when a result is expected.
// apt-get asks only in the exit-code-0 cases. A no to apt-get makes the fake return 1, and no
// result box follows. Nothing is deleted in any case, because removal is left to the package
// manager.
TEST_F(PackagedRemoverTest, WithPkexecItOffersToRunThePackageManagerAndPassesOnItsQuestion) {
  machine_.pkexec = "/usr/bin/pkexec";
  const std::string apt = "The following packages will be REMOVED:\n  xiaoshumiao\nDo you want to continue? [Y/n] ";
  struct Case {
    const char* name;
    Answer answer;  // to the removal program's own question
    Answer toApt;   // to apt-get's question, when it is asked
    int exitCode;
    const char* result;  // empty: no last message
  } cases[] = {
      {"No", Answer::No, Answer::No, 0, ""},
      {"Yes, removed", Answer::Yes, Answer::Yes, 0, "“小树苗数学”卸载完成！"},
      {"Yes, then no to apt-get", Answer::Yes, Answer::No, 0, ""},
      {"Yes, password refused", Answer::Yes, Answer::Yes, 126, "“小树苗数学”没有卸载：没有得到管理员的授权。"},
      {"Yes, apt-get failed", Answer::Yes, Answer::Yes, 100,
       "“小树苗数学”没有卸载：软件包管理器没有完成卸载（退出码 100）。"},
      {"Yes, pkexec missing", Answer::Yes, Answer::Yes, -1, "“小树苗数学”没有卸载：卸载命令没能启动。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    commands_.clear();
    exitCode_ = c.exitCode;
    aptSays_ = c.exitCode == 0 ? apt : "";
    FakeView view(&registry_, kRemoverTitle);
    view.LoadWindow("Form1");
    view.ExpectBox(c.answer);
    const bool asksApt = c.answer == Answer::Yes && !aptSays_.empty();
    if (asksApt) view.ExpectBox(c.toApt);
    if (*c.result) view.ExpectBox(Answer::Ok);
    view.Click(Ctl("Form1", "Command1"));
    // One box for the question, plus one when apt-get asks, plus one when a result is expected.
    ASSERT_EQ(view.Boxes().size(), 1u + (asksApt ? 1 : 0) + (*c.result ? 1 : 0));
    EXPECT_EQ(view.Boxes()[0].buttons, common::Buttons::YesNo);
    EXPECT_EQ(view.Boxes()[0].icon, Icon::Question);
    EXPECT_NE(view.Boxes()[0].text.find("现在就卸载吗？"), std::string::npos);
    EXPECT_NE(view.Boxes()[0].text.find("\n\npkexec apt-get remove xiaoshumiao"), std::string::npos)
        << view.Boxes()[0].text;
    if (asksApt) {
      EXPECT_EQ(
          view.Boxes()[1].text,
          "软件包管理器问：\n\nThe following packages will be REMOVED:\n  xiaoshumiao\nDo you want to continue? [Y/n]");
      EXPECT_EQ(view.Boxes()[1].buttons, common::Buttons::YesNo);
    }
    if (*c.result) {
      EXPECT_EQ(view.Boxes().back().text.rfind(c.result, 0), 0u) << view.Boxes().back().text;
      // The icon is None on success and Exclamation for exit codes 126, 100 and −1.
      EXPECT_EQ(view.Boxes().back().icon, c.exitCode == 0 ? Icon::None : Icon::Exclamation);
    }
    if (c.answer == Answer::Yes) {
      // apt-get asks its own question: no "--yes".
      EXPECT_EQ(commands_,
                (std::vector<std::vector<std::string>>{{"/usr/bin/pkexec", "apt-get", "remove", "xiaoshumiao"}}));
    } else {
      EXPECT_TRUE(commands_.empty());
    }
    EXPECT_TRUE(view.Ended());
    ExpectNothingDeleted();
  }
}

}  // namespace
