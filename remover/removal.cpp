#include "remover/removal.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "common/paths.h"

#ifndef REMOVER_INSTALL_PROGRAM_DIR
#define REMOVER_INSTALL_PROGRAM_DIR "lib/xiaoshumiao"
#endif

namespace fs = std::filesystem;

namespace remover {

std::string InstallProgramDir() { return REMOVER_INSTALL_PROGRAM_DIR; }

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string WithoutTrailingSeparator(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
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
  return m;
}

bool DeleteFromDisk(const std::string& path) { return ::unlink(path.c_str()) == 0; }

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

bool IsSuiteProgramFolder(const std::string& folder) {
  std::error_code ec;
  return fs::is_regular_file(fs::path(folder) / kMainProgram, ec);
}

std::vector<std::string> LauncherPaths(const Machine& machine, const std::string& programFolder) {
  std::vector<std::string> out;
  std::vector<fs::path> seen;
  auto add = [&](const fs::path& p) {
    std::error_code ec;
    fs::path key = fs::weakly_canonical(p, ec);
    if (ec) key = p.lexically_normal();
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) return;
    seen.push_back(key);
    out.push_back(p.string());
  };
  auto menuEntries = [&](const fs::path& share) {
    fs::path folder = share / "applications" / kMenuFolder;
    add(folder / (std::string(kMainShortcut) + ".desktop"));
    add(folder / (std::string(kRemoverShortcut) + ".desktop"));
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

  // Only the files directly in the program folder go; its sub-folders (the removal
  // program's own among them) and their files stay. A folder without the main program is
  // not the suite's: deleting there could wipe somebody else's files.
  report.programFolder = ProgramFolderOf(machine.ownFolder);
  if (IsSuiteProgramFolder(report.programFolder)) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(report.programFolder, ec), end; !ec && it != end; it.increment(ec)) {
      names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) remove(common::JoinPath(report.programFolder, name));
  } else {
    report.programFolderKept = true;
  }

  for (const std::string& path : LauncherPaths(machine, report.programFolderKept ? "" : report.programFolder))
    remove(path);
  return report;
}

std::string CompletionMessage(const RemovalReport& report) {
  if (!report.programFolderKept && report.notRemoved.empty()) return kDoneMessage;
  std::string text = "“小树苗数学”卸载没有全部完成。";
  if (report.programFolderKept) {
    text += "\n\n文件夹“" + report.programFolder + "”中没有“小树苗数学”的主程序 " + kMainProgram +
            "，不是它的程序文件夹，其中的文件都没有删除。";
  }
  if (!report.notRemoved.empty()) {
    constexpr size_t kListed = 10;
    text += "\n\n下列文件无法删除（可能正在使用，或没有删除的权限），请稍后手动删除：";
    for (size_t i = 0; i < report.notRemoved.size() && i < kListed; ++i) text += "\n" + report.notRemoved[i];
    if (report.notRemoved.size() > kListed)
      text += "\n……另有 " + std::to_string(report.notRemoved.size() - kListed) + " 个文件";
  }
  return text;
}

}  // namespace remover
