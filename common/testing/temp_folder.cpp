// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/testing/temp_folder.h"

#include <signal.h>
#include <stdlib.h>

#include <stdexcept>
#include <system_error>

#include "common/paths.h"

namespace common::testing {

TempFolder::TempFolder(const std::string& prefix) {
  // mkdtemp replaces the trailing six X characters in place, so the buffer ends up holding the new
  // folder's path.
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder " + pattern);
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // The error code keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

TempProgramFolder::TempProgramFolder(const std::string& prefix) : TempFolder(prefix) {
  SetProgramFolderForTesting(Path());
}

TempProgramFolder::~TempProgramFolder() { SetProgramFolderForTesting(""); }

FullDisk::FullDisk(long long bytes) {
  // The signal is ignored first so that a write past the limit fails with EFBIG instead of ending
  // the process.
  oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
  if (::getrlimit(RLIMIT_FSIZE, &old_) != 0) throw std::runtime_error("cannot read the file size limit");
  struct rlimit limit = old_;
  // Only the soft limit is lowered.
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("cannot set the file size limit");
}

FullDisk::~FullDisk() {
  ::setrlimit(RLIMIT_FSIZE, &old_);
  ::signal(SIGXFSZ, oldHandler_);
}

}  // namespace common::testing
