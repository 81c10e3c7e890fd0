// Removing the installed suite: the shortcuts of the desktop and the Start menu, the files
// of the program folder and the launchers of the Linux desktop and application menu.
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
// The suite's main program; a folder holding it is the suite's program folder.
inline constexpr const char* kMainProgram = "mathdrill";
inline constexpr const char* kMenuFolder = "晨晖系列学习软件";
inline constexpr const char* kMainShortcut = "小树苗数学";
inline constexpr const char* kRemoverShortcut = "卸载  小树苗数学";   // two blanks

// The program folder of an installed suite relative to the install prefix
// ("lib/xiaoshumiao"); the install rules put it there.
std::string InstallProgramDir();

// What the removal needs to know of the machine besides the two settings.
struct Machine {
  std::string ownFolder;   // the folder of the running removal program
  std::string home;        // the user's home folder; empty: no per-user launchers
  std::string dataHome;    // the user's XDG data folder; empty: home/.local/share
};

// The machine the removal program runs on: its own folder and the user's folders from the
// environment (HOME, XDG_DATA_HOME).
Machine ThisMachine();

// Deletes one file; false when it could not be deleted.
using DeleteFunction = std::function<bool(const std::string& path)>;
// Unlinks the file at `path`; never removes a folder.
bool DeleteFromDisk(const std::string& path);

// The nine shortcut paths, in the order they are tried, built from the Windows folder
// and the user name as they were recorded (the platform's separator between the parts).
std::vector<std::string> ShortcutPaths(const std::string& sysRoot, const std::string& user);

// An ordinary file: not a folder, not hidden (a name starting with a dot).
bool IsPlainFile(const std::string& path);

// The program folder: the parent of the removal program's own folder.
std::string ProgramFolderOf(const std::string& ownFolder);

// A folder is the suite's program folder when it holds the main program.
bool IsSuiteProgramFolder(const std::string& folder);

// The launchers the install may have made: the user's desktop launcher and menu entries,
// and the menu entries of the install prefix that holds `programFolder` (when it lies at
// InstallProgramDir() below a prefix).
std::vector<std::string> LauncherPaths(const Machine& machine, const std::string& programFolder);

struct RemovalReport {
  std::vector<std::string> removed;      // in the order they went
  std::vector<std::string> notRemoved;   // matched, but could not be deleted
  std::string programFolder;
  bool programFolderKept = false;        // not the suite's program folder: nothing deleted there
};

// The removal: the nine shortcut paths in order, every plain file directly in the program
// folder (only when it is the suite's), then the launchers. Missing files are skipped; a
// file that cannot be deleted is noted and the removal goes on.
RemovalReport RemoveSuite(const std::string& sysRoot, const std::string& user, const Machine& machine,
                          const DeleteFunction& deleteFile);

// The text of the completion message: kDoneMessage for a clean removal, otherwise what
// was left behind and why.
std::string CompletionMessage(const RemovalReport& report);

}  // namespace remover
