// SPDX-License-Identifier: GPL-3.0-or-later
// Removing the installed suite: the shortcuts of the desktop and the Start menu, the files
// that the install put into the program folder, and the launchers, icons and description
// that the install put elsewhere.
//
// The removal takes away only what is the suite's. The install writes a list beside the
// removal program that names the folder it was written for and every file it put in place
// with its size and SHA-256. Only when that list is whole and was written for the program
// folder the removal program stands in (a copied remover/ folder finds a list written for
// another folder) does anything in the program folder or among the launchers go: each listed
// file that is still as the install left it, and the files the programs make themselves in
// the program folder (the wrong-answer log, the tips file, changed or not) unless they are
// links. Everything else stays and is named in the final message, the files changed since
// the install apart from those that are not the suite's at all. A launcher goes only when it
// starts a program of this program folder. A suite installed by a package is left to the
// package manager, asked through dpkg-query.
//
// The removal works on whatever file system its paths lead to, so tests point it at a
// temporary tree standing for a machine. Deleting goes through a function the caller gives,
// which lets a test make a file refuse to go.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace remover {

inline constexpr const char* kRemoverTitle = "小树苗数学卸载";
inline constexpr const char* kDoneMessage = "“小树苗数学”卸载完成！";
inline constexpr const char* kMenuFolder = "晨晖系列学习软件";
inline constexpr const char* kMainShortcut = "小树苗数学";
inline constexpr const char* kRemoverShortcut = "卸载  小树苗数学";  // two blanks
// The list of installed files, in the removal program's own folder, and its first line.
inline constexpr const char* kInstallList = "install_manifest.txt";
inline constexpr const char* kInstallListHeader = "# xiaoshumiao install list 2";
inline constexpr const char* kRemoverProgram = "remover";
// The files the programs make themselves in the program folder.
inline constexpr const char* kMadeByThePrograms[] = {"chuoti.dat", "晨晖提示.txt"};

// The program folder of an installed suite relative to the install prefix
// ("lib/xiaoshumiao"); the install rules put it there.
std::string InstallProgramDir();
// The names the install gives the suite's icon and its software-centre description.
std::string IconFileName();
std::string MetainfoFileName();

// What the removal needs to know of the machine besides the two settings.
struct Machine {
  std::string ownFolder;  // the folder of the running removal program
  std::string home;       // the user's home folder; empty: no per-user launchers
  std::string dataHome;   // the user's XDG data folder; empty: home/.local/share
  std::string dpkgQuery;  // the package manager's query program; empty: none
  std::string pkexec;     // the program that runs a command as administrator; empty: none
};

// The machine the removal program runs on: its own folder, the user's folders from the
// environment (HOME, XDG_DATA_HOME), dpkg-query and pkexec where they are on the PATH.
Machine ThisMachine();

// Deletes one file; false when it could not be deleted.
using DeleteFunction = std::function<bool(const std::string& path)>;
// Unlinks the file at `path`; never removes a folder.
bool DeleteFromDisk(const std::string& path);

// Asks the user a question a command asks (the command's output so far, ending in the
// question); true for yes.
using AskFunction = std::function<bool(const std::string& question)>;
// Runs a command (program and arguments) to its end, passing the questions it asks to `ask`;
// its exit code, or -1 when it could not be started. RunAndWait leaves the command the
// program's own terminal, where it asks for itself.
using RunFunction = std::function<int(const std::vector<std::string>& command, const AskFunction& ask)>;
int RunAndWait(const std::vector<std::string>& command, const AskFunction& ask);

// Runs a command to its end and returns what it wrote to its standard output; nothing when
// it could not be started or did not end with exit code 0.
using QueryFunction = std::function<std::optional<std::string>(const std::vector<std::string>& command)>;
std::optional<std::string> QueryOutput(const std::vector<std::string>& command);

// The nine shortcut paths, in the order they are tried, built from the Windows folder
// and the user name as they were recorded (the platform's separator between the parts).
std::vector<std::string> ShortcutPaths(const std::string& sysRoot, const std::string& user);

// An ordinary file: not a folder, not hidden (a name starting with a dot).
bool IsPlainFile(const std::string& path);

// The program folder: the parent of the removal program's own folder.
std::string ProgramFolderOf(const std::string& ownFolder);

// The list of installed files: the header line, "folder<TAB>" and the program folder it
// was written for, then one line per installed path: "file<TAB>size<TAB>sha256<TAB>path"
// or "link<TAB>path<TAB>target", the path relative to the program folder for what is in
// it and absolute for what the install put elsewhere.
struct ListedFile {
  std::string path;
  bool link = false;
  long long size = -1;  // a file: its size and digest; a link: where it leads
  std::string sha256;
  std::string target;
};
struct InstallList {
  bool found = false;                       // there is a file of that name
  bool whole = false;                       // it has the header and the folder, and every line reads
  std::string folder;                       // the program folder it was written for
  std::vector<ListedFile> inProgramFolder;  // relative, without "." or ".." steps
  std::vector<ListedFile> elsewhere;        // absolute
};
InstallList ParseInstallList(const std::string& text);
InstallList ReadInstallList(const std::string& path);

// Whether `path` is still what the list recorded: an ordinary file with one name of the
// recorded size and digest, or a link leading to the recorded target.
bool AsInstalled(const std::string& path, const ListedFile& listed);

// The program a desktop launcher starts: the first word of its Exec= line, unquoted and
// unescaped; empty when there is none.
std::string LauncherProgram(const std::string& desktopEntry);
// True when the launcher file at `path` starts a program inside `programFolder`.
bool LauncherStartsFrom(const std::string& path, const std::string& programFolder);

// The package that installed `file`, from what `dpkg-query -S` printed for it; empty when
// no package did.
std::string PackageOfDpkgQuery(const std::string& output, const std::string& file);
// The package that installed `file`, asking dpkg-query through `query`; empty when no
// package did or there is no dpkg-query.
std::string OwningPackage(const Machine& machine, const QueryFunction& query, const std::string& file);

// The places where launchers of this suite may be: the user's desktop and menu, the menu
// of the install prefix that holds `programFolder` (when it lies at InstallProgramDir()
// below a prefix), in the present layout and in the earlier one with its own menu folder.
std::vector<std::string> LauncherPaths(const Machine& machine, const std::string& programFolder);

// Why nothing in the program folder was taken to be the suite's.
enum class ListProblem { None, Missing, NotWhole, OtherFolder };

struct RemovalReport {
  std::vector<std::string> removed;     // in the order they went
  std::vector<std::string> notRemoved;  // the suite's, but could not be deleted
  std::vector<std::string> kept;        // not the suite's: names in the program folder that stay
  std::vector<std::string> changed;     // listed, but no longer as the install left them: they stay
  std::string programFolder;
  ListProblem listProblem = ListProblem::None;  // not None: nothing deleted there
  std::string listFolder;                       // OtherFolder: the folder the list was written for
};

// The removal: the nine shortcut paths in order, the suite's files in the program folder
// (only the files directly in it; sub-folders stay), then the launchers, icons and
// description, the last three only with a list written for this program folder. Missing
// files are skipped; a file that cannot be deleted is noted and the removal goes on.
RemovalReport RemoveSuite(const std::string& sysRoot, const std::string& user, const Machine& machine,
                          const DeleteFunction& deleteFile);

// The text of the completion message: kDoneMessage for a clean removal, otherwise with what
// was kept or left behind and why.
std::string CompletionMessage(const RemovalReport& report);

// ---- a suite installed by a package ----

// The command that removes `package`, as the user types it: through pkexec, which asks for
// an administrator's password whoever the user is; without pkexec, through su (the root
// password) or sudo.
std::string PackageRemovalCommand(const std::string& package, bool pkexec);
// The message that says the package manager removes the suite (a software centre, or the
// command); `canRunIt` adds the question whether to do it now.
std::string PackageMessage(const std::string& package, bool pkexec, bool canRunIt);
// The command run through pkexec for `package`. It holds no "--yes": apt-get asks its own
// question, which lists what it would remove, and the user answers it.
std::vector<std::string> PackageRemoval(const std::string& pkexec, const std::string& package);
// apt-get's question as the removal program shows it: the last lines of what it printed.
std::string PackageQuestion(const std::string& output);
// Whether `output` ends in a question of apt-get waiting for its answer ("... [Y/n] ", or
// the choices in another language between brackets).
bool AsksYesOrNo(const std::string& output);
// The message after that command ended with `exitCode`.
std::string PackageRemovalResult(const std::string& package, int exitCode);

}  // namespace remover
