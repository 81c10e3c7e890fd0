#include "common/settings.h"

namespace common {

std::string ReadSetting(const SettingsStore& store, const std::string& application, const std::string& section,
                        const std::string& key, const std::string& defaultValue) {
  auto value = store.Get(application, section, key);
  return value ? *value : defaultValue;
}

void WriteSetting(SettingsStore& store, const std::string& application, const std::string& section,
                  const std::string& key, const std::string& value) {
  store.Put(application, section, key, value);
}

}  // namespace common
