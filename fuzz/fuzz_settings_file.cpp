// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file: any bytes read as some text (UTF-8 as it is, anything else as GBK),
// any text reads as some entries, and writing them reads back the same.
#include <cstdlib>
#include <string>

#include "common/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);
  bool gbk = false;
  const std::string text = common::SettingsFileText(input, &gbk);
  // What is read is UTF-8: read again, it is not taken for GBK.
  bool again = true;
  (void)common::SettingsFileText(text, &again);
  if (again) std::abort();
  const common::SettingsEntries entries = common::ParseSettingsText(text);
  const std::string written = common::FormatSettingsText(entries);
  if (common::ParseSettingsText(written) != entries) std::abort();
  for (const auto& [name, value] : entries) {
    if (common::UnescapeSettingsName(common::EscapeSettingsName(name.second)) != name.second) std::abort();
    if (common::EscapeSettingsName(name.first).find_first_of("/\\\n") != std::string::npos) std::abort();
  }
  return 0;
}
