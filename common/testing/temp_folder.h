// Temporary folders for tests: a fresh empty folder that disappears, with everything in it,
// when the object goes; and one that stands in as the program folder while it lives.
#pragma once

#include <filesystem>
#include <string>

namespace common::testing {

class TempFolder {
 public:
  // A new folder below the system's temporary folder, its name starting with `prefix`.
  explicit TempFolder(const std::string& prefix = "suite_test");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string Path() const { return path_.string(); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// A temporary folder that ProgramFolder() and ProgramFile() answer with until it goes.
class TempProgramFolder : public TempFolder {
 public:
  explicit TempProgramFolder(const std::string& prefix = "suite_program");
  ~TempProgramFolder();
};

}  // namespace common::testing
