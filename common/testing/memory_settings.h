// SPDX-License-Identifier: GPL-3.0-or-later
// An in-memory settings store; two MemorySettings over one Backing act as two programs
// sharing the per-user store.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "common/settings.h"

namespace common::testing {

// Keeps settings in a map keyed by application, section and key, held through a shared pointer.
// Stores made over one Backing read and write the same entries. A missing key gives nullopt, and
// Put overwrites any earlier value. The Suite helpers use the suite's company and product names as
// application and section.
class MemorySettings : public SettingsStore {
 public:
  using Backing = std::map<std::tuple<std::string, std::string, std::string>, std::string>;
  MemorySettings() : data_(std::make_shared<Backing>()) {}
  // Passing the same Backing to two stores links them, but each keeps its own write count.
  explicit MemorySettings(std::shared_ptr<Backing> shared) : data_(std::move(shared)) {}

  std::optional<std::string> Get(const std::string& application, const std::string& section,
                                 const std::string& key) const override {
    // An entry is found only when all three parts match exactly.
    auto it = data_->find({application, section, key});
    if (it == data_->end()) return std::nullopt;
    return it->second;
  }
  void Put(const std::string& application, const std::string& section, const std::string& key,
           const std::string& value) override {
    (*data_)[{application, section, key}] = value;
    // Every Put counts, including a SetSuite call or rewriting an unchanged value.
    ++writes_;
  }
  // The suite's own keys, for tests.
  std::optional<std::string> Suite(const std::string& key) const { return Get(kCompany, kProductName, key); }
  void SetSuite(const std::string& key, const std::string& value) { Put(kCompany, kProductName, key, value); }
  std::shared_ptr<Backing> backing() const { return data_; }
  int Writes() const { return writes_; }

 private:
  std::shared_ptr<Backing> data_;
  int writes_ = 0;
};

}  // namespace common::testing
