// SPDX-License-Identifier: GPL-3.0-or-later
// Temporary folders for tests: a fresh empty folder that disappears, with everything in it,
// when the object goes; one that stands in as the program folder while it lives; and a
// full disk.
#pragma once

#include <sys/resource.h>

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

// A full disk for the files of this process, while the object lives: no file grows beyond
// `bytes`. A write that crosses the limit writes what fits and then fails (EFBIG), as a
// write to a disk that fills up on the way. The signal the limit raises is ignored.
class FullDisk {
 public:
  explicit FullDisk(long long bytes);
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  struct rlimit old_ {};
  void (*oldHandler_)(int) = nullptr;
};

}  // namespace common::testing
