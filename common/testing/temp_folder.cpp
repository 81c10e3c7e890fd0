#include "common/testing/temp_folder.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

#include "common/paths.h"

namespace common::testing {

TempFolder::TempFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder " + pattern);
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

TempProgramFolder::TempProgramFolder(const std::string& prefix) : TempFolder(prefix) {
  SetProgramFolderForTesting(Path());
}

TempProgramFolder::~TempProgramFolder() { SetProgramFolderForTesting(""); }

}  // namespace common::testing
