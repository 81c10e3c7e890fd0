// SPDX-License-Identifier: GPL-3.0-or-later
#include "remover/removal.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "common/paths.h"
#include "remover/sha256.h"

#ifndef REMOVER_INSTALL_PROGRAM_DIR
// Each default applies only when the build does not define the macro.
#define REMOVER_INSTALL_PROGRAM_DIR "lib/xiaoshumiao"
#endif
#ifndef REMOVER_ICON_NAME
#define REMOVER_ICON_NAME "xiaoshumiao"
#endif
#ifndef REMOVER_APPSTREAM_ID
#define REMOVER_APPSTREAM_ID "cn.chenhui.xiaoshumiao"
#endif

// Passed to posix_spawnp so that spawned programs inherit this process's environment.
extern char** environ;

namespace fs = std::filesystem;

namespace remover {

std::string InstallProgramDir() { return REMOVER_INSTALL_PROGRAM_DIR; }
std::string IconFileName() { return std::string(REMOVER_ICON_NAME) + ".png"; }
std::string MetainfoFileName() { return std::string(REMOVER_APPSTREAM_ID) + ".metainfo.xml"; }

namespace {

constexpr size_t kListed = 10;  // names listed in a message; the rest are counted

// An unset variable and an empty one both give an empty string.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string WithoutTrailingSeparator(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// A file that cannot be opened reads as empty text.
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
  // When the path cannot be resolved, it is only normalised by its text.
  return ec ? p.lexically_normal() : r;
}

bool Inside(const fs::path& path, const fs::path& folder) {
  const fs::path rel = Resolved(path).lexically_relative(Resolved(folder));
  // An empty result (different roots), a result starting with "..", or "." (the folder itself) all
  // count as not inside. For example, /opt/a/b inside /opt/a gives "b".
  return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

// The prefix below which `folder` is the installed program folder, or empty.
std::string InstallPrefixOf(const std::string& folder) {
  if (folder.empty()) return {};
  // Walks the program-dir steps from the last one up, dropping a matching step each time. For
  // example, "/usr/lib/xiaoshumiao/" with "lib/xiaoshumiao" gives "/usr", while "/opt/other" gives
  // empty.
  fs::path dir = fs::path(WithoutTrailingSeparator(folder)).lexically_normal();
  std::vector<fs::path> rel;
  for (const fs::path& part : fs::path(InstallProgramDir()).lexically_normal()) {
    if (!part.empty()) rel.push_back(part);
  }
  for (auto it = rel.rbegin(); it != rel.rend(); ++it) {
    if (dir.filename() != *it) return {};
    dir = dir.parent_path();
  }
  // A relative folder that is nothing but the program dir ends with an empty prefix, which means
  // none.
  return dir.empty() ? std::string() : dir.string();
}

// A name and what remains of a list of names past kListed.
void AppendList(std::string& text, const std::vector<std::string>& names) {
  for (size_t i = 0; i < names.size() && i < kListed; ++i) text += "\n" + names[i];
  // For example, 13 names give ten lines followed by "……另有 3 个".
  if (names.size() > kListed) text += "\n……另有 " + std::to_string(names.size() - kListed) + " 个";
}

int WaitFor(pid_t pid) {
  int status = 0;
  // The wait is retried when a signal interrupts it. A failed wait, or a child ended by a signal,
  // gives -1.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string FindInPath(const std::string& program) {
  std::string path = Env("PATH");
  // An unset or empty PATH falls back to the usual system folders.
  if (path.empty()) path = "/usr/bin:/bin";
  std::istringstream dirs(path);
  for (std::string dir; std::getline(dirs, dir, ':');) {
    // Relative and empty PATH entries are skipped, so the working folder cannot supply the
    // program. The first executable match wins.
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
    // Without HOME, the home folder comes from the password entry of the real user id.
    if (const passwd* pw = ::getpwuid(::getuid())) m.home = pw->pw_dir ? pw->pw_dir : "";
  }
  std::string data = Env("XDG_DATA_HOME");
  // The XDG rules ignore a relative data folder.
  if (!data.empty() && data.front() == '/') m.dataHome = data;
  // Each stays empty when the program is not found, which OwningPackage takes to mean there is no
  // dpkg.
  m.dpkgQuery = FindInPath("dpkg-query");
  m.pkexec = FindInPath("pkexec");
  return m;
}

// unlink removes one name: a link itself rather than its target, and never a folder.
bool DeleteFromDisk(const std::string& path) { return ::unlink(path.c_str()) == 0; }

int RunAndWait(const std::vector<std::string>& command, const AskFunction& /*ask*/) {
  if (command.empty()) return -1;
  std::vector<char*> argv;
  for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawnp looks argv[0] up in PATH. A failed start gives -1; otherwise the result is the
  // exit code from WaitFor.
  if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return WaitFor(pid);
}

// Runs a command and captures its standard output. Standard error and standard input go to
// /dev/null, so the child can neither clutter the screen nor wait for input.
std::optional<std::string> QueryOutput(const std::vector<std::string>& command) {
  if (command.empty()) return std::nullopt;
  int pipeEnds[2];
  // O_CLOEXEC keeps both ends out of the child. Only the dup2 onto stdout, which does not carry
  // the flag, reaches it.
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::vector<char*> argv;
  for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  std::string out;
  if (spawned == 0) {
    char buf[4096];
    // Reads until end-of-file. An interrupted read is retried, and any other error stops with what
    // was read so far.
    for (ssize_t n; (n = ::read(pipeEnds[0], buf, sizeof buf)) != 0;) {
      if (n > 0)
        out.append(buf, static_cast<size_t>(n));
      else if (errno != EINTR)
        break;
    }
  }
  ::close(pipeEnds[0]);
  // The output counts only when the child started and exited with 0.
  if (spawned != 0 || WaitFor(pid) != 0) return std::nullopt;
  return out;
}

// Nine shortcut paths: the desktop shortcut and the two start-menu shortcuts, under each of three
// profile layouts relative to sysRoot.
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
  // fs::status follows links, so a link to a regular file also passes. A name starting with '.' is
  // refused.
  fs::file_status st = fs::status(path, ec);
  if (ec || !fs::is_regular_file(st)) return false;
  std::string name = fs::path(path).filename().string();
  return !name.empty() && name.front() != '.';
}

std::string ProgramFolderOf(const std::string& ownFolder) {
  // The parent as the file system resolves it (the own folder may be reached by a link).
  std::error_code ec;
  // The parent as resolved on disk. If that fails, the textual parent of the own folder is used.
  fs::path parent = fs::canonical(fs::path(ownFolder) / "..", ec);
  if (!ec) return parent.string();
  return common::ParentFolder(WithoutTrailingSeparator(ownFolder));
}

namespace {

// The fields of a line of the list, parted at tabs.
std::vector<std::string> Fields(const std::string& line) {
  // For example, "a\t\tb" gives {"a", "", "b"}; a line without tabs gives one field.
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
    out.push_back(line.substr(start, tab - start));
  out.push_back(line.substr(start));
  return out;
}

bool IsDigest(const std::string& s) {
  // Exactly 64 lowercase hex digits; uppercase is refused.
  return s.size() == 64 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// A listed path: absolute, or relative without steps that lead out of the program folder.
bool UsablePath(const std::string& path) {
  const fs::path p(path);
  // An absolute path needs no further checks.
  if (path.empty() || p.is_absolute()) return !path.empty();
  for (const fs::path& part : p) {
    // For example, "bin/x" passes, but "../x", "a/./b" and "a/" are refused; the trailing slash
    // shows up as an empty step.
    if (part == "." || part == ".." || part.empty()) return false;
  }
  return true;
}

}  // namespace

InstallList ParseInstallList(const std::string& text) {
  InstallList list;
  // Marked found because text was given, even if that text turns out not to be a list.
  list.found = true;
  std::istringstream lines(text);
  std::string line;
  auto next = [&lines, &line] {
    if (!std::getline(lines, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  };
  // The header must be the first line exactly, after an ending '\r' is dropped.
  bool whole = next() && line == kInstallListHeader;
  while (whole && next()) {
    if (line.empty()) continue;
    const std::vector<std::string> f = Fields(line);
    ListedFile entry;
    // A "folder" line must name an absolute folder. A second such line sets whole to false, which
    // ends the loop at its next test.
    if (f.size() == 2 && f[0] == "folder" && !f[1].empty() && f[1].front() == '/') {
      whole = list.folder.empty();
      list.folder = f[1];
      continue;
    }
    // Fewer than 19 digits keeps std::stoll within range, since 18 digits stay below its limit.
    if (f.size() == 4 && f[0] == "file" && !f[1].empty() && f[1].size() < 19 &&
        f[1].find_first_not_of("0123456789") == std::string::npos && IsDigest(f[2])) {
      entry.size = std::stoll(f[1]);
      entry.sha256 = f[2];
      entry.path = f[3];
    } else if (f.size() == 3 && f[0] == "link" && !f[2].empty()) {
      entry.link = true;
      entry.path = f[1];
      entry.target = f[2];
    } else {
      whole = false;
      break;
    }
    if (!UsablePath(entry.path)) {
      whole = false;
      break;
    }
    const fs::path p(entry.path);
    // Absolute paths are normalised and go to elsewhere; relative ones are names within the
    // program folder.
    if (p.is_absolute()) {
      entry.path = p.lexically_normal().string();
      list.elsewhere.push_back(entry);
    } else {
      list.inProgramFolder.push_back(entry);
    }
  }
  // A list with no folder line is not whole. A list that is not whole keeps no entries, so nothing
  // is ever deleted from half a list.
  list.whole = whole && !list.folder.empty();
  if (!list.whole) {
    list.inProgramFolder.clear();
    list.elsewhere.clear();
  }
  return list;
}

InstallList ReadInstallList(const std::string& path) {
  std::error_code ec;
  // When there is no regular file, a default list is returned instead of parsing anything.
  if (!fs::is_regular_file(path, ec)) return {};
  return ParseInstallList(ReadAll(path));
}

bool AsInstalled(const std::string& path, const ListedFile& listed) {
  struct stat st {};
  // lstat does not follow links, so a link put in place of a listed file is seen as a link.
  if (::lstat(path.c_str(), &st) != 0) return false;
  if (listed.link) {
    std::error_code ec;
    // A link matches only if it is still a link with exactly the listed target text.
    return S_ISLNK(st.st_mode) && fs::read_symlink(path, ec).string() == listed.target && !ec;
  }
  // The cheap checks come first, so the hash is computed only for a regular file with one name and
  // the listed size. A file with a second hard link is refused.
  if (!S_ISREG(st.st_mode) || st.st_nlink != 1 || st.st_size != listed.size) return false;
  return FileSha256Hex(path) == listed.sha256;
}

std::string LauncherProgram(const std::string& desktopEntry) {
  std::istringstream lines(desktopEntry);
  std::string value;
  bool inEntry = false;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Each group header resets inEntry, so only Exec= inside [Desktop Entry] is taken, and only
    // its first occurrence.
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
      // For example, "\s" becomes a space; any other escaped character stands for itself.
      unescaped += c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
    } else {
      unescaped += value[i];
    }
  }
  size_t i = unescaped.find_first_not_of(' ');
  if (i == std::string::npos) return {};
  std::string word;
  // A quoted program runs to the closing quote, with a backslash taking the next character as it
  // is. An unquoted one runs to the first space, or to the end when npos is found.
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
    // "%%" becomes "%". For example, "/opt/a%%b" becomes "/opt/a%b".
    if (word[k] == '%' && k + 1 < word.size() && word[k + 1] == '%') ++k;
  }
  return out;
}

bool LauncherStartsFrom(const std::string& path, const std::string& programFolder) {
  if (!IsPlainFile(path) || programFolder.empty()) return false;
  const std::string program = LauncherProgram(ReadAll(path));
  // Only an absolute program inside the program folder counts, so a launcher of another
  // installation with the same name is left alone.
  return !program.empty() && program.front() == '/' && Inside(program, programFolder);
}

std::string PackageOfDpkgQuery(const std::string& output, const std::string& file) {
  // "package[:arch][, package…]: /path" for each path that matches; diversions are told in
  // lines of their own, which do not end in ": " and the path.
  const std::string tail = ": " + file;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    // The line must end in ": " plus the file and have something before that.
    if (line.size() <= tail.size() || line.compare(line.size() - tail.size(), tail.size(), tail) != 0) continue;
    std::string package = line.substr(0, line.size() - tail.size());
    package = package.substr(0, package.find(','));
    package = package.substr(0, package.find(':'));  // without the architecture
    // For example, "pkg:amd64, other: /usr/bin/x" gives "pkg". A name with a space, as in
    // diversion lines, is refused.
    if (!package.empty() && package.find(' ') == std::string::npos) return package;
  }
  return {};
}

std::string OwningPackage(const Machine& machine, const QueryFunction& query, const std::string& file) {
  // No dpkg-query, no file or no query function all give no package.
  if (machine.dpkgQuery.empty() || file.empty() || !query) return {};
  // dpkg-query takes the argument for a pattern: the characters of patterns stand for
  // themselves.
  std::string pattern;
  for (char c : file) {
    // For example, "a[1]" becomes "a\[1\]".
    if (c == '*' || c == '?' || c == '[' || c == ']' || c == '\\') pattern += '\\';
    pattern += c;
  }
  // A failed query, or one that exits with an error, gives no package.
  const std::optional<std::string> output = query({machine.dpkgQuery, "--search", pattern});
  return output ? PackageOfDpkgQuery(*output, file) : std::string();
}

std::vector<std::string> LauncherPaths(const Machine& machine, const std::string& programFolder) {
  std::vector<std::string> out;
  std::vector<fs::path> seen;
  // Paths are compared as resolved, so one file reached by two spellings is listed once, under the
  // first spelling given.
  auto add = [&](const fs::path& p) {
    const fs::path key = Resolved(p);
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) return;
    seen.push_back(key);
    out.push_back(p.string());
  };
  auto menuEntries = [&](const fs::path& share) {
    // Each share folder is searched both in applications and in its kMenuFolder sub-folder.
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
  // An absolute XDG_DATA_HOME takes the place of ~/.local/share.
  if (!machine.dataHome.empty()) {
    menuEntries(machine.dataHome);
  } else if (!machine.home.empty()) {
    menuEntries(fs::path(machine.home) / ".local" / "share");
  }
  std::string prefix = InstallPrefixOf(programFolder);
  // For an installed program folder such as /usr/lib/xiaoshumiao, this also covers /usr/share.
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
  // The description counts only directly in share/metainfo.
  if (path.parent_path() == share / "metainfo") return name == MetainfoFileName();
  const fs::path rel = path.lexically_relative(share / "icons");
  // An icon counts only under share/icons, in a folder named "apps", for example
  // share/icons/hicolor/48x48/apps/<icon>.png.
  return name == IconFileName() && !rel.empty() && *rel.begin() != ".." && path.parent_path().filename() == "apps";
}

// The type of the homework files an install registered: <share>/mime/packages/<id>.xml.
bool IsSuiteMimeFile(const fs::path& path) {
  const fs::path folder = path.parent_path();
  return path.filename() == std::string(REMOVER_APPSTREAM_ID) + ".xml" && folder.filename() == "packages" &&
         folder.parent_path().filename() == "mime";
}

// The MIME database of the folder `mime` once the suite's type has left it: made anew from the
// types still there, or gone with the last of them (all of it but packages/ is made from
// packages/ by update-mime-database).
void RefreshMimeDatabase(const fs::path& mime) {
  std::error_code ec;
  // An empty packages folder, or one that cannot be read, means no types are left, so the whole
  // mime folder goes.
  if (fs::is_empty(mime / "packages", ec) || ec) {
    fs::remove_all(mime, ec);
    return;
  }
  // The exit code of update-mime-database is not checked.
  RunAndWait({"update-mime-database", mime.string()}, {});
}

}  // namespace

namespace {

// Why the list is not one to delete by for `programFolder`; None when it is.
ListProblem ProblemOf(const InstallList& list, const std::string& programFolder) {
  // The problems are checked in order: missing, then not whole, then another folder.
  if (!list.found) return ListProblem::Missing;
  if (!list.whole) return ListProblem::NotWhole;
  std::error_code ec;
  // equivalent compares the folders on disk, so different spellings of one folder match. An error,
  // such as a folder that does not exist, counts as another folder.
  if (!fs::equivalent(list.folder, programFolder, ec) || ec) return ListProblem::OtherFolder;
  return ListProblem::None;
}

const ListedFile* Find(const std::vector<ListedFile>& files, const std::string& path) {
  for (const ListedFile& f : files) {
    // An exact match of text; entries of the program folder are relative names.
    if (f.path == path) return &f;
  }
  return nullptr;
}

// A file the programs make: an ordinary file with one name (never a link).
bool MadeByThePrograms(const std::string& path) {
  struct stat st {};
  // lstat, so a link never counts as made by the programs, and neither does a file with a second
  // name.
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1;
}

}  // namespace

RemovalReport RemoveSuite(const std::string& sysRoot, const std::string& user, const Machine& machine,
                          const DeleteFunction& deleteFile) {
  RemovalReport report;
  // Every deletion attempt is recorded as either removed or not removed.
  auto remove = [&](const std::string& path) {
    if (deleteFile(path)) {
      report.removed.push_back(path);
    } else {
      report.notRemoved.push_back(path);
    }
  };

  // The old shortcuts go whenever they are plain files, with or without a list.
  for (const std::string& path : ShortcutPaths(sysRoot, user)) {
    if (IsPlainFile(path)) remove(path);
  }

  // Only the suite's files directly in the program folder go; its sub-folders (the removal
  // program's own among them) and their files stay, and so does everything that is not the
  // suite's. Without a list written for this folder nothing there is known to be the suite's.
  report.programFolder = ProgramFolderOf(machine.ownFolder);
  // The list is read from the removal program's own folder.
  const InstallList list = ReadInstallList(common::JoinPath(machine.ownFolder, kInstallList));
  report.listProblem = ProblemOf(list, report.programFolder);
  // The listed folder is kept only for the message about another folder.
  if (report.listProblem == ListProblem::OtherFolder) report.listFolder = list.folder;
  const bool genuine = report.listProblem == ListProblem::None;
  auto contains = [](const auto& names, const std::string& name) {
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
  };
  // The sub-folders the install made: the first step of every longer listed path, and
  // the removal program's own folder.
  std::vector<std::string> suiteFolders = {fs::path(WithoutTrailingSeparator(machine.ownFolder)).filename().string()};
  for (const ListedFile& f : list.inProgramFolder) {
    // For example, "data/a.txt" adds "data".
    if (fs::path(f.path).has_parent_path()) suiteFolders.push_back(fs::path(f.path).begin()->string());
  }
  std::vector<std::string> names;
  std::error_code ec;
  // A listing error stops quietly, keeping the names read so far.
  for (fs::directory_iterator it(report.programFolder, ec), end; !ec && it != end; it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  // Sorted, so the report lists names in a stable order.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    const std::string path = common::JoinPath(report.programFolder, name);
    // Without a genuine list nothing is listed or made, so every name is kept unless it is a suite
    // folder.
    const ListedFile* listed = genuine ? Find(list.inProgramFolder, name) : nullptr;
    const bool made = genuine && contains(kMadeByThePrograms, name);
    if (listed && AsInstalled(path, *listed)) {
      remove(path);
    } else if (made && MadeByThePrograms(path)) {
      remove(path);  // the tips file too when a teacher changed it: it is the suite's
    } else if (listed || made) {
      report.changed.push_back(name);
    } else if (!contains(suiteFolders, name)) {
      report.kept.push_back(name);
    }
  }
  // Without a genuine list, nothing outside the program folder is touched.
  if (!genuine) return report;

  // A launcher goes only when it starts a program of this program folder: another
  // installation's launchers of the same name stay.
  std::vector<std::string> launchers = LauncherPaths(machine, report.programFolder);
  for (const ListedFile& listed : list.elsewhere) {
    // Launchers the list names are checked as well, unless LauncherPaths already gave them.
    if (fs::path(listed.path).extension() == ".desktop" && !contains(launchers, listed.path)) {
      launchers.push_back(listed.path);
    }
  }
  for (const std::string& path : launchers) {
    if (LauncherStartsFrom(path, report.programFolder)) remove(path);
  }
  for (const ListedFile& listed : list.elsewhere) {
    const bool mime = IsSuiteMimeFile(listed.path);
    // Only the suite's icon, description and MIME files are considered, and only when they are
    // plain files.
    if ((!mime && !IsSuiteShareFile(listed.path, report.programFolder)) || !IsPlainFile(listed.path)) continue;
    if (AsInstalled(listed.path, listed)) {
      remove(listed.path);
      // The MIME database is rebuilt only when the file is truly gone from disk; the grandparent
      // of packages/<id>.xml is the mime folder.
      if (mime && !fs::exists(listed.path)) RefreshMimeDatabase(fs::path(listed.path).parent_path().parent_path());
    } else {
      report.changed.push_back(listed.path);
    }
  }
  return report;
}

std::string CompletionMessage(const RemovalReport& report) {
  // Only a missing or unusable list and failed deletions make the removal incomplete; changed and
  // kept files do not.
  const bool complete = report.listProblem == ListProblem::None && report.notRemoved.empty();
  std::string text = complete ? kDoneMessage : "“小树苗数学”卸载没有全部完成。";
  const std::string list = std::string(kRemoverProgram) + "/" + kInstallList;
  const std::string nothing = "不能确定哪些文件是“小树苗数学”的，程序文件夹里的文件和菜单、桌面上的启动器都没有删除。";
  switch (report.listProblem) {
    case ListProblem::Missing:
      text += "\n\n程序文件夹“" + report.programFolder + "”里没有安装时写下的文件清单（" + list + "），" + nothing;
      break;
    case ListProblem::NotWhole:
      text += "\n\n程序文件夹“" + report.programFolder + "”里的文件清单（" + list + "）不完整或不是这个版本写的，" +
              nothing;
      break;
    case ListProblem::OtherFolder:
      text += "\n\n文件清单（" + list + "）是为文件夹“" + report.listFolder + "”写的，不是为“" + report.programFolder +
              "”写的（卸载程序可能是被复制过来的），" + nothing;
      break;
    case ListProblem::None: break;
  }
  if (!report.changed.empty()) {
    text += "\n\n下列文件在安装以后被改动过或换成了链接，和安装时不一样，没有删除：";
    AppendList(text, report.changed);
  }
  if (!report.kept.empty()) {
    text += "\n\n程序文件夹“" + report.programFolder + "”里的下列文件不是安装“小树苗数学”时放进去的，没有删除：";
    AppendList(text, report.kept);
  }
  if (!report.notRemoved.empty()) {
    text += "\n\n下列文件无法删除（可能正在使用，或没有删除的权限），请稍后手动删除：";
    AppendList(text, report.notRemoved);
  }
  return text;
}

std::string PackageRemovalCommand(const std::string& package, bool pkexec) {
  // pkexec runs apt-get directly. Otherwise su is offered, with sudo as an alternative.
  if (pkexec) return "pkexec apt-get remove " + package;
  return "su -c 'apt-get remove " + package + "'\n（有管理员权限的用户也可以用：sudo apt-get remove " + package + "）";
}

std::string PackageMessage(const std::string& package, bool pkexec, bool canRunIt) {
  std::string text = "“小树苗数学”是用软件包 " + package +
                     " 安装的，要由软件包管理器来卸载：可以在软件中心（例如“软件”）里找到“小树苗数学”卸载它，"
                     "或者在终端里输入下面的命令，再输入管理员的密码：\n\n" +
                     PackageRemovalCommand(package, pkexec);
  if (canRunIt) text += "\n\n现在就卸载吗？要输入管理员的密码，软件包管理器还会列出要卸载的软件包再问一次。";
  return text;
}

std::vector<std::string> PackageRemoval(const std::string& pkexec, const std::string& package) {
  // The pkexec path comes first, so pkexec runs apt-get with the arguments that follow.
  return {pkexec, "apt-get", "remove", package};
}

bool AsksYesOrNo(const std::string& output) {
  // The last line, not ended: a question waiting for its answer, such as "继续执行吗？ [Y/n] ".
  const size_t start = output.find_last_of('\n') == std::string::npos ? 0 : output.find_last_of('\n') + 1;
  std::string end = output.substr(start);
  while (!end.empty() && end.back() == ' ') end.pop_back();
  // For example, "继续执行吗？ [Y/n] " is trimmed to end in ']', and its last '[' has a '/' after it.
  if (end.empty() || end.back() != ']') return false;
  const size_t open = end.find_last_of('[');
  return open != std::string::npos && end.find('/', open) != std::string::npos;
}

std::string PackageQuestion(const std::string& output) {
  constexpr size_t kLines = 20;
  size_t start = output.size();
  // Walks back from the end and stops right after the twentieth newline, counted from the end, so
  // about the last twenty lines are shown.
  for (size_t lines = 0; start > 0 && lines < kLines; --start) {
    if (output[start - 1] == '\n' && ++lines == kLines) break;
  }
  std::string shown = output.substr(start);
  while (!shown.empty() && (shown.back() == ' ' || shown.back() == '\n')) shown.pop_back();
  // The ellipsis marks that earlier output was cut.
  return "软件包管理器问：\n\n" + std::string(start > 0 ? "……\n" : "") + shown;
}

std::string PackageRemovalResult(const std::string& package, int exitCode) {
  if (exitCode == 0) return kDoneMessage;
  std::string why;
  // pkexec exits with 126 or 127 when authorisation is dismissed or refused.
  if (exitCode == 126 || exitCode == 127) {
    why = "没有得到管理员的授权";
  } else if (exitCode < 0) {
    why = "卸载命令没能启动";
  } else {
    why = "软件包管理器没有完成卸载（退出码 " + std::to_string(exitCode) + "）";
  }
  return "“小树苗数学”没有卸载：" + why + "。可以在软件中心里卸载，或者在终端里输入下面的命令来卸载：\n\n" +
         PackageRemovalCommand(package, true);
}

}  // namespace remover
