// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/settings.h"

namespace common {

// Joins the three version constants in decimal with dots after the "版本 " prefix.
std::string VersionText() {
  return "版本 " + std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." +
         std::to_string(kVersionRevision);
}

std::string ReadSetting(const SettingsStore& store, const std::string& application, const std::string& section,
                        const std::string& key, const std::string& defaultValue) {
  // The default is chosen only when Get yields no value; a stored empty string is returned as it
  // is.
  auto value = store.Get(application, section, key);
  return value ? *value : defaultValue;
}

void WriteSetting(SettingsStore& store, const std::string& application, const std::string& section,
                  const std::string& key, const std::string& value) {
  // Put returns nothing, so any report of a failure is left to the store itself.
  store.Put(application, section, key, value);
}

}  // namespace common
