// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers of the worksheet tests: a reproducible random source, a temporary folder
// and a settings store that remembers the order of its writes.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "common/random.h"
#include "common/testing/memory_settings.h"
#include "common/testing/temp_folder.h"

namespace worksheet::testing {

// A uniform source with a fixed seed: many real draws, the same in every run.
class SeededRandom : public common::Random {
 public:
  explicit SeededRandom(unsigned seed = 20240601) : engine_(seed) {}
  double Next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

 private:
  std::mt19937_64 engine_;
};

using common::testing::TempFolder;

// Remembers the keys in the order they were written.
class RecordingStore : public common::testing::MemorySettings {
 public:
  void Put(const std::string& application, const std::string& section, const std::string& key,
           const std::string& value) override {
    order.push_back(key);
    MemorySettings::Put(application, section, key, value);
  }
  std::vector<std::string> order;
};

}  // namespace worksheet::testing
