// Removing the installed suite: the shortcuts of the desktop and the Start menu, the files
// that the install put into the program folder, and the launchers, icons and description
// that the install put elsewhere.
//
// The removal takes away only what is the suite's: the files named in the list that the
// install writes beside the removal program, and the files the programs make themselves in
// the program folder (the wrong-answer log, the tips file). Whatever else lies in the
// program folder stays and is named in the final message. A launcher goes only when it
// starts a program of this program folder. A suite installed by a package is left to the
// package manager.
//
// The removal works on whatever file system its paths lead to, so tests point it at a
// temporary tree standing for a machine. Deleting goes through a function the caller gives,
// which lets a test make a file refuse to go.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace remover {

inline constexpr const char* kRemoverTitle = "小树苗数学卸载";
inline constexpr const char* kDoneMessage = "“小树苗数学”卸载完成！";
inline constexpr const char* kMenuFolder = "晨晖系列学习软件";
inline constexpr const char* kMainShortcut = "小树苗数学";
inline constexpr const char* kRemoverShortcut = "卸载  小树苗数学";   // two blanks
// The list of installed files, in the removal program's own folder.
inline constexpr const char* kInstallList = "install_manifest.txt";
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
  std::string ownFolder;   // the folder of the running removal program
  std::string home;        // the user's home folder; empty: no per-user launchers
  std::string dataHome;    // the user's XDG data folder; empty: home/.local/share
  std::string dpkgInfo;    // the package manager's list of installed files; empty: none
  std::string pkexec;      // the program that runs a command as administrator; empty: none
};

// The machine the removal program runs on: its own folder, the user's folders from the
// environment (HOME, XDG_DATA_HOME), the package database and pkexec where they exist.
Machine ThisMachine();

// Deletes one file; false when it could not be deleted.
using DeleteFunction = std::function<bool(const std::string& path)>;
// Unlinks the file at `path`; never removes a folder.
bool DeleteFromDisk(const std::string& path);

// Runs a command (program and arguments) to its end; its exit code, or -1 when it could not
// be started.
using RunFunction = std::function<int(const std::vector<std::string>& command)>;
int RunAndWait(const std::vector<std::string>& command);

// The nine shortcut paths, in the order they are tried, built from the Windows folder
// and the user name as they were recorded (the platform's separator between the parts).
std::vector<std::string> ShortcutPaths(const std::string& sysRoot, const std::string& user);

// An ordinary file: not a folder, not hidden (a name starting with a dot).
bool IsPlainFile(const std::string& path);

// The program folder: the parent of the removal program's own folder.
std::string ProgramFolderOf(const std::string& ownFolder);

// The list of installed files: one path a line, relative to the program folder for the
// files in it, absolute for the files the install put elsewhere.
struct InstallList {
  bool found = false;
  std::vector<std::string> inProgramFolder;   // relative, without "." or ".." steps
  std::vector<std::string> elsewhere;         // absolute
};
InstallList ParseInstallList(const std::string& text);
InstallList ReadInstallList(const std::string& path);

// The program a desktop launcher starts: the first word of its Exec= line, unquoted and
// unescaped; empty when there is none.
std::string LauncherProgram(const std::string& desktopEntry);
// True when the launcher file at `path` starts a program inside `programFolder`.
bool LauncherStartsFrom(const std::string& path, const std::string& programFolder);

// The package that installed `file`, from the package manager's lists in `dpkgInfo`;
// empty when no package did.
std::string OwningPackage(const std::string& dpkgInfo, const std::string& file);

// The places where launchers of this suite may be: the user's desktop and menu, the menu
// of the install prefix that holds `programFolder` (when it lies at InstallProgramDir()
// below a prefix), in the present layout and in the earlier one with its own menu folder.
std::vector<std::string> LauncherPaths(const Machine& machine, const std::string& programFolder);

struct RemovalReport {
  std::vector<std::string> removed;      // in the order they went
  std::vector<std::string> notRemoved;   // the suite's, but could not be deleted
  std::vector<std::string> kept;         // not the suite's: names in the program folder that stay
  std::string programFolder;
  bool listMissing = false;              // no list of installed files: nothing deleted there
};

// The removal: the nine shortcut paths in order, the suite's files in the program folder
// (only the files directly in it; sub-folders stay), then the launchers, icons and
// description. Missing files are skipped; a file that cannot be deleted is noted and the
// removal goes on.
RemovalReport RemoveSuite(const std::string& sysRoot, const std::string& user, const Machine& machine,
                          const DeleteFunction& deleteFile);

// The text of the completion message: kDoneMessage for a clean removal, otherwise with what
// was kept or left behind and why.
std::string CompletionMessage(const RemovalReport& report);

// ---- a suite installed by a package ----

// The command that removes `package`, as the user types it.
std::string PackageRemovalCommand(const std::string& package);
// The message that says the package manager removes the suite; `canRunIt` adds the question
// whether to do it now.
std::string PackageMessage(const std::string& package, bool canRunIt);
// The command run through pkexec for `package`.
std::vector<std::string> PackageRemoval(const std::string& pkexec, const std::string& package);
// The message after that command ended with `exitCode`.
std::string PackageRemovalResult(const std::string& package, int exitCode);

}  // namespace remover
