// SPDX-License-Identifier: GPL-3.0-or-later
// The settings store over QSettings: one file per user under the XDG config folder
// (~/.config/晨晖工作室/晨晖工作室.ini), shared by the three programs; the application names the
// file, the section is a group. The file is plain UTF-8 text (common/settings_file.h).
//
// The file is read once, when the store first needs it; reads then come from memory. Every
// write goes through to the file at once: QSettings merges it under a lock with what other
// programs wrote in the meantime and replaces the file through a temporary file (QSaveFile:
// written whole, synced to the disk, then put in place), so the file is never half-written,
// a failed write leaves it as it was, and a program started later sees the value.
//
// A value written during the run is kept in memory, so reads return it even when the file
// cannot be written (a read-only or full disk). The first write that fails is reported once,
// through the store's report function; later failures are not repeated. An unreadable or
// damaged file reads as missing keys (a damaged line is skipped).
//
// A file that is not UTF-8 (saved as GBK by a Windows editor) is read as GBK, and kept as it
// was, as "<file>.bak", before the first write rewrites it as UTF-8. A file bigger than
// kMaxSettingsFileBytes is not read: it is set aside ("<file>.too-big-<time>") and the
// store starts afresh; the user is told through the report function. A file that is a link
// (common/textfile.h) is read but never written: the values stay in memory, and the user is
// told.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "common/settings.h"

class QSettings;

namespace common::qt {

class QtSettingsStore : public SettingsStore {
 public:
  using Report = std::function<void(const std::string& message)>;
  // Reports a failed write in a warning box titled with the program title, shown once control
  // returns to the event loop (it does not block the handler that wrote).
  QtSettingsStore();
  explicit QtSettingsStore(Report report);
  ~QtSettingsStore() override;
  QtSettingsStore(const QtSettingsStore&) = delete;
  QtSettingsStore& operator=(const QtSettingsStore&) = delete;

  std::optional<std::string> Get(const std::string& application, const std::string& section,
                                 const std::string& key) const override;
  void Put(const std::string& application, const std::string& section, const std::string& key,
           const std::string& value) override;

  // The file of an application's settings.
  std::string FilePath(const std::string& application) const;

 private:
  QSettings& File(const std::string& application) const;
  void ReportFailure(const QSettings& file);
  void Tell(const std::string& message) const;
  // Copies a file read as GBK, as it is, to a backup beside it, before its first rewrite.
  void KeepAsItWas(const std::string& application);

  mutable std::map<std::string, std::unique_ptr<QSettings>> files_;
  std::map<std::tuple<std::string, std::string, std::string>, std::string> written_;
  Report report_;
  bool reported_ = false;
  mutable std::set<std::string> held_;  // applications whose file is never written
};

// The words of a failed settings write, naming the file and the reason.
std::string SettingsWriteFailureText(const std::string& path, const std::string& reason);

}  // namespace common::qt
