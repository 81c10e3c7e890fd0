// SPDX-License-Identifier: GPL-3.0-or-later
// The per-user settings store: short texts addressed by application, section and key.
//
// ReadSetting returns the stored text, or the caller's default when the key was never
// written. An empty text that was written reads back empty, not as the default. Neither
// call reports failure to its caller: an unreachable store reads as missing keys, and a
// value that cannot be stored still reads back for the rest of the run (the store tells the
// user once that it could not keep it).
#pragma once

#include <optional>
#include <string>

namespace common {

inline constexpr const char* kCompany = "晨晖工作室";      // application of every setting
inline constexpr const char* kProductName = "小树苗数学";  // section of every setting
inline constexpr const char* kProgramTitle = "晨晖系列学习软件";
inline constexpr int kVersionMajor = 6;
inline constexpr int kVersionMinor = 0;
inline constexpr int kVersionRevision = 1;

// Keys that mathdrill writes at every start and the removal program reads.
inline constexpr const char* kUserNameKey = "userln";         // the logon user name
inline constexpr const char* kWindowsFolderKey = "sys_root";  // the Windows folder

// "版本 6.0.1": the program version as major.minor.revision, as the splash and About windows show it.
std::string VersionText();

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // The stored value, or nothing when the key was never written (or cannot be read).
  virtual std::optional<std::string> Get(const std::string& application, const std::string& section,
                                         const std::string& key) const = 0;
  virtual void Put(const std::string& application, const std::string& section, const std::string& key,
                   const std::string& value) = 0;
};

std::string ReadSetting(const SettingsStore& store, const std::string& application, const std::string& section,
                        const std::string& key, const std::string& defaultValue = "");
void WriteSetting(SettingsStore& store, const std::string& application, const std::string& section,
                  const std::string& key, const std::string& value);

// The suite's own settings: application "晨晖工作室", section "小树苗数学".
class Settings {
 public:
  explicit Settings(SettingsStore& store) : store_(store) {}
  std::string Read(const std::string& key, const std::string& defaultValue = "") const {
    return ReadSetting(store_, kCompany, kProductName, key, defaultValue);
  }
  void Write(const std::string& key, const std::string& value) {
    WriteSetting(store_, kCompany, kProductName, key, value);
  }
  SettingsStore& store() { return store_; }

 private:
  SettingsStore& store_;
};

}  // namespace common
