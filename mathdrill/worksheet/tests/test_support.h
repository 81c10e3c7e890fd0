// Small helpers of the worksheet tests: a reproducible random source, a temporary folder
// and a settings store that remembers the order of its writes.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "common/random.h"
#include "common/testing/memory_settings.h"

namespace worksheet::testing {

// A uniform source with a fixed seed: many real draws, the same in every run.
class SeededRandom : public common::Random {
 public:
  explicit SeededRandom(unsigned seed = 20240601) : engine_(seed) {}
  double Next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

 private:
  std::mt19937_64 engine_;
};

class TempFolder {
 public:
  TempFolder() {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("worksheet_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  std::string Path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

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
