// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/paths.h"

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <optional>
#include <system_error>

#include "common/textfile.h"

namespace fs = std::filesystem;

namespace common {
namespace {
std::string& Override() {
  static std::string folder;
  return folder;
}

std::string& UserFolder() {
  static std::string folder;
  return folder;
}

// Beside the user's copy of `name`, an empty file notes that the user folder has taken the
// file over: it stays when the copy is deleted, so the shipped file does not come back.
std::string TakeOverMark(const std::string& userFolder, const std::string& name) {
  return JoinPath(userFolder, "." + name + ".taken");
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}
}  // namespace

std::string ProgramFolder() {
  if (!Override().empty()) return Override();
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  return ParentFolder(std::string(buf, static_cast<size_t>(n)));
}

void SetProgramFolderForTesting(const std::string& folder) { Override() = folder; }

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::string ProgramFile(const std::string& name) { return JoinPath(ProgramFolder(), name); }

std::string ParentFolder(const std::string& path) {
  auto pos = path.find_last_of('/');
  if (pos == std::string::npos) return ".";
  if (pos == 0) return "/";
  return path.substr(0, pos);
}

bool IsPackagedProgramFolder(const std::string& folder) {
  if (folder.empty()) return false;
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::absolute(folder, ec), ec);
  if (ec) p = fs::path(folder).lexically_normal();
  const std::string s = p.string() + "/";
  return s.rfind("/usr/", 0) == 0 && s.rfind("/usr/local/", 0) != 0;
}

std::string ChangedFilePath(const FilePlaces& places, const std::string& name, FileUse use) {
  const bool ownFolder = places.programFolderWritable && !places.packaged;
  if (places.userFolder.empty()) {
    return places.packaged && use == FileUse::Change ? std::string() : JoinPath(places.programFolder, name);
  }
  const bool inProgramFolder = ownFolder || (use == FileUse::Read && !places.takenOver);
  return JoinPath(inProgramFolder ? places.programFolder : places.userFolder, name);
}

void SetUserDataFolder(const std::string& folder) { UserFolder() = folder; }

std::string UserDataFolder() { return UserFolder(); }

bool FolderWritable(const std::string& folder) { return ::access(folder.c_str(), W_OK | X_OK) == 0; }

bool TakenOver(const std::string& userFolder, const std::string& name) {
  return !userFolder.empty() && (Exists(JoinPath(userFolder, name)) || Exists(TakeOverMark(userFolder, name)));
}

FilePlaces PlacesOf(const std::string& name) {
  FilePlaces p;
  p.programFolder = ProgramFolder();
  p.userFolder = UserDataFolder();
  p.programFolderWritable = FolderWritable(p.programFolder);
  p.packaged = IsPackagedProgramFolder(p.programFolder);
  p.takenOver = TakenOver(p.userFolder, name);
  return p;
}

std::string WritableFile(const std::string& name) {
  const FilePlaces places = PlacesOf(name);
  const std::string path = ChangedFilePath(places, name, FileUse::Change);
  if ((!places.programFolderWritable || places.packaged) && !places.userFolder.empty()) {
    std::error_code ec;
    fs::create_directories(places.userFolder, ec);  // a failure shows when the file is opened
  }
  return path;
}

std::string FileToRead(const std::string& name) { return ChangedFilePath(PlacesOf(name), name, FileUse::Read); }

std::string FileToChange(const std::string& name) { return FileToChange(PlacesOf(name), name); }

std::string FileToChange(const FilePlaces& places, const std::string& name) {
  const std::string path = ChangedFilePath(places, name, FileUse::Change);
  if ((places.programFolderWritable && !places.packaged) || places.userFolder.empty() || places.takenOver) return path;
  // Where the user folder or the copy cannot be made, the change goes to the shipped file
  // of a program folder of the user's own and fails there as it would have without a user
  // folder; a packaged file is never changed. The shipped file stays the one that is read.
  const std::string shipped = JoinPath(places.programFolder, name);
  const std::string fallback = places.packaged ? std::string() : shipped;
  std::error_code ec;
  fs::create_directories(places.userFolder, ec);
  if (ec) return fallback;
  if (Exists(shipped)) {
    const std::optional<std::string> bytes = ReadFileBytes(shipped);
    if (!bytes || !ReplaceFile(path, *bytes)) return fallback;
  }
  // The copy is made first, so a mark never stands for a copy that failed.
  ReplaceFile(TakeOverMark(places.userFolder, name), "", Sync::No);
  return path;
}

}  // namespace common
