#include "remover/removal.h"

#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "common/paths.h"

#ifndef REMOVER_INSTALL_PROGRAM_DIR
#define REMOVER_INSTALL_PROGRAM_DIR "lib/xiaoshumiao"
#endif
#ifndef REMOVER_ICON_NAME
#define REMOVER_ICON_NAME "xiaoshumiao"
#endif
#ifndef REMOVER_APPSTREAM_ID
#define REMOVER_APPSTREAM_ID "cn.chenhui.xiaoshumiao"
#endif

extern char** environ;

namespace fs = std::filesystem;

namespace remover {

std::string InstallProgramDir() { return REMOVER_INSTALL_PROGRAM_DIR; }
std::string IconFileName() { return std::string(REMOVER_ICON_NAME) + ".png"; }
std::string MetainfoFileName() { return std::string(REMOVER_APPSTREAM_ID) + ".metainfo.xml"; }

namespace {

constexpr size_t kListed = 10;   // names listed in a message; the rest are counted

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string WithoutTrailingSeparator(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The path as the file system resolves it, as far as it exists.
fs::path Resolved(const fs::path& p) {
  std::error_code ec;
  fs::path r = fs::weakly_canonical(p, ec);
  return ec ? p.lexically_normal() : r;
}

bool Inside(const fs::path& path, const fs::path& folder) {
  const fs::path rel = Resolved(path).lexically_relative(Resolved(folder));
  return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

// The prefix below which `folder` is the installed program folder, or empty.
std::string InstallPrefixOf(const std::string& folder) {
  if (folder.empty()) return {};
  fs::path dir = fs::path(WithoutTrailingSeparator(folder)).lexically_normal();
  std::vector<fs::path> rel;
  for (const fs::path& part : fs::path(InstallProgramDir()).lexically_normal()) {
    if (!part.empty()) rel.push_back(part);
  }
  for (auto it = rel.rbegin(); it != rel.rend(); ++it) {
    if (dir.filename() != *it) return {};
    dir = dir.parent_path();
  }
  return dir.empty() ? std::string() : dir.string();
}

// A name and what remains of a list of names past kListed.
void AppendList(std::string& text, const std::vector<std::string>& names) {
  for (size_t i = 0; i < names.size() && i < kListed; ++i) text += "\n" + names[i];
  if (names.size() > kListed) text += "\n……另有 " + std::to_string(names.size() - kListed) + " 个";
}

std::string FindInPath(const std::string& program) {
  std::string path = Env("PATH");
  if (path.empty()) path = "/usr/bin:/bin";
  std::istringstream dirs(path);
  for (std::string dir; std::getline(dirs, dir, ':');) {
    if (dir.empty() || dir.front() != '/') continue;
    const std::string candidate = common::JoinPath(dir, program);
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

}  // namespace

Machine ThisMachine() {
  Machine m;
  m.ownFolder = common::ProgramFolder();
  m.home = Env("HOME");
  if (m.home.empty()) {
    if (const passwd* pw = ::getpwuid(::getuid())) m.home = pw->pw_dir ? pw->pw_dir : "";
  }
  std::string data = Env("XDG_DATA_HOME");
  // The XDG rules ignore a relative data folder.
  if (!data.empty() && data.front() == '/') m.dataHome = data;
  std::error_code ec;
  if (fs::is_directory("/var/lib/dpkg/info", ec)) m.dpkgInfo = "/var/lib/dpkg/info";
  m.pkexec = FindInPath("pkexec");
  return m;
}

bool DeleteFromDisk(const std::string& path) { return ::unlink(path.c_str()) == 0; }

int RunAndWait(const std::vector<std::string>& command) {
  if (command.empty()) return -1;
  std::vector<char*> argv;
  for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> ShortcutPaths(const std::string& sysRoot, const std::string& user) {
  const std::string& s = sysRoot;
  const std::string& u = user;
  const std::string main = std::string(kMainShortcut) + ".lnk";
  const std::string undo = std::string(kRemoverShortcut) + ".lnk";
  const std::string menu = kMenuFolder;
  return {
      s + "/../Documents and Settings/" + u + "/桌面/" + main,
      s + "/../Documents and Settings/" + u + "/「开始」菜单/程序/" + menu + "/" + main,
      s + "/../Documents and Settings/" + u + "/「开始」菜单/程序/" + menu + "/" + undo,
      s + "/Profiles/" + u + "/Desktop/" + main,
      s + "/Profiles/" + u + "/Start Menu/PROGRAMS/" + menu + "/" + main,
      s + "/Profiles/" + u + "/Start Menu/PROGRAMS/" + menu + "/" + undo,
      s + "/Desktop/" + main,
      s + "/Start Menu/PROGRAMS/" + menu + "/" + main,
      s + "/Start Menu/PROGRAMS/" + menu + "/" + undo,
  };
}

bool IsPlainFile(const std::string& path) {
  std::error_code ec;
  fs::file_status st = fs::status(path, ec);
  if (ec || !fs::is_regular_file(st)) return false;
  std::string name = fs::path(path).filename().string();
  return !name.empty() && name.front() != '.';
}

std::string ProgramFolderOf(const std::string& ownFolder) {
  // The parent as the file system resolves it (the own folder may be reached by a link).
  std::error_code ec;
  fs::path parent = fs::canonical(fs::path(ownFolder) / "..", ec);
  if (!ec) return parent.string();
  return common::ParentFolder(WithoutTrailingSeparator(ownFolder));
}

InstallList ParseInstallList(const std::string& text) {
  InstallList list;
  list.found = true;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const fs::path p(line);
    if (p.is_absolute()) {
      list.elsewhere.push_back(p.lexically_normal().string());
      continue;
    }
    // A relative path never leads out of the program folder.
    bool plain = true;
    for (const fs::path& part : p) plain = plain && part != "." && part != ".." && !part.empty();
    if (plain) list.inProgramFolder.push_back(line);
  }
  return list;
}

InstallList ReadInstallList(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return {};
  return ParseInstallList(ReadAll(path));
}

std::string LauncherProgram(const std::string& desktopEntry) {
  std::istringstream lines(desktopEntry);
  std::string value;
  bool inEntry = false;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '[') inEntry = line == "[Desktop Entry]";
    if (inEntry && line.rfind("Exec=", 0) == 0) {
      value = line.substr(5);
      break;
    }
  }
  // The escapes of a string value first, then the quoting of the command line.
  std::string unescaped;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) {
      const char c = value[++i];
      unescaped += c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
    } else {
      unescaped += value[i];
    }
  }
  size_t i = unescaped.find_first_not_of(' ');
  if (i == std::string::npos) return {};
  std::string word;
  if (unescaped[i] == '"') {
    for (++i; i < unescaped.size() && unescaped[i] != '"'; ++i) {
      if (unescaped[i] == '\\' && i + 1 < unescaped.size()) ++i;
      word += unescaped[i];
    }
  } else {
    word = unescaped.substr(i, unescaped.find(' ', i) - i);
  }
  std::string out;
  for (size_t k = 0; k < word.size(); ++k) {
    out += word[k];
    if (word[k] == '%' && k + 1 < word.size() && word[k + 1] == '%') ++k;
  }
  return out;
}

bool LauncherStartsFrom(const std::string& path, const std::string& programFolder) {
  if (!IsPlainFile(path) || programFolder.empty()) return false;
  const std::string program = LauncherProgram(ReadAll(path));
  return !program.empty() && program.front() == '/' && Inside(program, programFolder);
}

std::string OwningPackage(const std::string& dpkgInfo, const std::string& file) {
  if (dpkgInfo.empty() || file.empty()) return {};
  const std::string needle = "\n" + file + "\n";
  std::error_code ec;
  for (fs::directory_iterator it(dpkgInfo, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() != ".list") continue;
    if (("\n" + ReadAll(it->path().string())).find(needle) == std::string::npos) continue;
    std::string package = it->path().stem().string();
    return package.substr(0, package.find(':'));   // without the architecture
  }
  return {};
}

std::vector<std::string> LauncherPaths(const Machine& machine, const std::string& programFolder) {
  std::vector<std::string> out;
  std::vector<fs::path> seen;
  auto add = [&](const fs::path& p) {
    const fs::path key = Resolved(p);
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) return;
    seen.push_back(key);
    out.push_back(p.string());
  };
  auto menuEntries = [&](const fs::path& share) {
    for (const fs::path& folder : {share / "applications", share / "applications" / kMenuFolder}) {
      add(folder / (std::string(kMainShortcut) + ".desktop"));
      add(folder / (std::string(kRemoverShortcut) + ".desktop"));
    }
  };
  if (!machine.home.empty()) {
    // The desktop folder is "Desktop", or "桌面" on a desktop set up in Chinese.
    for (const char* desktop : {"Desktop", "桌面"})
      add(fs::path(machine.home) / desktop / (std::string(kMainShortcut) + ".desktop"));
  }
  if (!machine.dataHome.empty()) {
    menuEntries(machine.dataHome);
  } else if (!machine.home.empty()) {
    menuEntries(fs::path(machine.home) / ".local" / "share");
  }
  std::string prefix = InstallPrefixOf(programFolder);
  if (!prefix.empty()) menuEntries(fs::path(prefix) / "share");
  return out;
}

namespace {

// The listed files outside the program folder that are the suite's beyond its launchers:
// the icons of the prefix's icon theme and the description for software centres.
bool IsSuiteShareFile(const fs::path& path, const std::string& programFolder) {
  const std::string prefix = InstallPrefixOf(programFolder);
  if (prefix.empty()) return false;
  const fs::path share = fs::path(prefix) / "share";
  const fs::path name = path.filename();
  if (path.parent_path() == share / "metainfo") return name == MetainfoFileName();
  const fs::path rel = path.lexically_relative(share / "icons");
  return name == IconFileName() && !rel.empty() && *rel.begin() != ".." &&
         path.parent_path().filename() == "apps";
}

}  // namespace

RemovalReport RemoveSuite(const std::string& sysRoot, const std::string& user, const Machine& machine,
                          const DeleteFunction& deleteFile) {
  RemovalReport report;
  auto remove = [&](const std::string& path) {
    if (!IsPlainFile(path)) return;
    if (deleteFile(path)) {
      report.removed.push_back(path);
    } else {
      report.notRemoved.push_back(path);
    }
  };

  for (const std::string& path : ShortcutPaths(sysRoot, user)) remove(path);

  // Only the suite's files directly in the program folder go; its sub-folders (the removal
  // program's own among them) and their files stay, and so does everything that is not the
  // suite's. Without the list nothing there is known to be the suite's.
  report.programFolder = ProgramFolderOf(machine.ownFolder);
  const InstallList list = ReadInstallList(common::JoinPath(machine.ownFolder, kInstallList));
  report.listMissing = !list.found;
  auto contains = [](const auto& names, const std::string& name) {
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
  };
  // The sub-folders the install made: the first step of every longer listed path, and
  // the removal program's own folder.
  std::vector<std::string> suiteFolders = {fs::path(WithoutTrailingSeparator(machine.ownFolder)).filename().string()};
  for (const std::string& rel : list.inProgramFolder) {
    if (fs::path(rel).has_parent_path()) suiteFolders.push_back(fs::path(rel).begin()->string());
  }
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(report.programFolder, ec), end; !ec && it != end; it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (list.found && (contains(list.inProgramFolder, name) || contains(kMadeByThePrograms, name))) {
      remove(common::JoinPath(report.programFolder, name));
    } else if (!contains(suiteFolders, name)) {
      report.kept.push_back(name);
    }
  }

  // A launcher goes only when it starts a program of this program folder: another
  // installation's launchers of the same name stay.
  std::vector<std::string> launchers = LauncherPaths(machine, report.programFolder);
  for (const std::string& listed : list.elsewhere) {
    if (fs::path(listed).extension() == ".desktop" &&
        std::find(launchers.begin(), launchers.end(), listed) == launchers.end())
      launchers.push_back(listed);
  }
  for (const std::string& path : launchers) {
    if (LauncherStartsFrom(path, report.programFolder)) remove(path);
  }
  for (const std::string& listed : list.elsewhere) {
    if (IsSuiteShareFile(listed, report.programFolder)) remove(listed);
  }
  return report;
}

std::string CompletionMessage(const RemovalReport& report) {
  const bool complete = !report.listMissing && report.notRemoved.empty();
  std::string text = complete ? kDoneMessage : "“小树苗数学”卸载没有全部完成。";
  if (report.listMissing) {
    text += "\n\n程序文件夹“" + report.programFolder + "”里没有安装时写下的文件清单（" + kRemoverProgram + "/" +
            kInstallList + "），不能确定哪些文件是“小树苗数学”的，其中的文件都没有删除。";
  } else if (!report.kept.empty()) {
    text += "\n\n程序文件夹“" + report.programFolder + "”里的下列文件不是安装“小树苗数学”时放进去的，没有删除：";
    AppendList(text, report.kept);
  }
  if (!report.notRemoved.empty()) {
    text += "\n\n下列文件无法删除（可能正在使用，或没有删除的权限），请稍后手动删除：";
    AppendList(text, report.notRemoved);
  }
  return text;
}

std::string PackageRemovalCommand(const std::string& package) { return "sudo apt-get remove " + package; }

std::string PackageMessage(const std::string& package, bool canRunIt) {
  std::string text = "“小树苗数学”是用软件包 " + package +
                     " 安装的，要由软件包管理器来卸载。可以在终端里输入下面的命令：\n\n" +
                     PackageRemovalCommand(package);
  if (canRunIt) text += "\n\n现在就卸载吗？卸载时要输入管理员的密码。";
  return text;
}

std::vector<std::string> PackageRemoval(const std::string& pkexec, const std::string& package) {
  return {pkexec, "apt-get", "remove", "--yes", package};
}

std::string PackageRemovalResult(const std::string& package, int exitCode) {
  if (exitCode == 0) return kDoneMessage;
  std::string why;
  if (exitCode == 126 || exitCode == 127) {
    why = "没有得到管理员的授权";
  } else if (exitCode < 0) {
    why = "卸载命令没能启动";
  } else {
    why = "软件包管理器没有完成卸载（退出码 " + std::to_string(exitCode) + "）";
  }
  return "“小树苗数学”没有卸载：" + why + "。可以在终端里输入下面的命令来卸载：\n\n" + PackageRemovalCommand(package);
}

}  // namespace remover
