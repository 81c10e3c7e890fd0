// The settings store over QSettings: one INI file per user under the XDG config folder
// (~/.config/晨晖工作室/晨晖工作室.ini), shared by the three programs; the application names the
// file, the section is a group. Every write is synced at once (QSettings writes through a
// temporary file and renames it, so the file is never half-written). An unreadable or
// corrupt file reads as missing keys.
#pragma once

#include "common/settings.h"

namespace common::qt {

class QtSettingsStore : public SettingsStore {
 public:
  std::optional<std::string> Get(const std::string& application, const std::string& section,
                                 const std::string& key) const override;
  void Put(const std::string& application, const std::string& section, const std::string& key,
           const std::string& value) override;
};

}  // namespace common::qt
