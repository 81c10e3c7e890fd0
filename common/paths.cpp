#include "common/paths.h"

#include <unistd.h>

#include <climits>

namespace common {
namespace {
std::string& Override() {
  static std::string folder;
  return folder;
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

}  // namespace common
