// The settings file: any text reads as some entries, and writing them reads back the same.
#include <cstdlib>
#include <string>

#include "common/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  const common::SettingsEntries entries = common::ParseSettingsText(text);
  const std::string written = common::FormatSettingsText(entries);
  if (common::ParseSettingsText(written) != entries) std::abort();
  for (const auto& [name, value] : entries) {
    if (common::UnescapeSettingsName(common::EscapeSettingsName(name.second)) != name.second) std::abort();
    if (common::EscapeSettingsName(name.first).find_first_of("/\\\n") != std::string::npos) std::abort();
  }
  return 0;
}
