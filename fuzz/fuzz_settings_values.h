// SPDX-License-Identifier: GPL-3.0-or-later
// Stored settings as a hand or a damaged file may leave them: the suite's keys with values
// that are typical, at the bounds the dialogs accept, just beyond them, extreme or garbage.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <string_view>

#include "common/testing/memory_settings.h"
#include "fuzz/fuzz_support.h"

namespace fuzz {

inline constexpr const char* kSettingKeys[] = {
    "userln", "sys_root", "在启动时显示提示", "run",       "sj",     "dx",     "hb",     "sjs",
    "jgs",    "xms",      "stwjdy",           "stwjts",    "stwjrx", "stwjda", "stwjhs", "stwjls",
    "stwjlk", "stwjdxz",  "stwjdxtj",         "stwjdxtjw", "tjjdx"};

inline constexpr const char* kNumbers[] = {"",    "0",  "1",   "2",  "3",   "5",          "9",          "10",
                                           "19",  "20", "21",  "50", "99",  "100",        "150",        "300",
                                           "301", "-1", "2.5", " 7", "abc", "2147483647", "2000000000", "100000"};
inline constexpr const char* kTypes[] = {"单项加法", "单项减法", "多项连加", "多项连减", "单项加减", "混合加减",
                                         "简单乘法", "巧填符号", "生活趣题", "除法",     ""};
inline constexpr const char* kFlags[] = {"", "0", "1", "2", "-1", "x"};

// A value for `key`: mostly one that means something to the key, sometimes a pupil's text.
inline std::string SettingValue(FuzzedDataProvider& data, std::string_view key) {
  if (data.ConsumeIntegralInRange(0, 7) == 0) return PupilText(data, 3);
  if (key == "stwjrx") return data.PickValueInArray(kTypes);
  if (key == "stwjdy") return data.ConsumeBool() ? "stwjprint" : "";
  if (key == "stwjda") return data.ConsumeBool() ? "及答案" : "";
  if (key == "userln" || key == "sys_root") return PupilText(data, 4);
  if (key == "stwjts" || key == "stwjhs" || key == "stwjls" || key == "stwjlk" || key == "stwjdxz" || key == "sjs" ||
      key == "jgs" || key == "xms") {
    return data.PickValueInArray(kNumbers);
  }
  return data.PickValueInArray(kFlags);
}

// Some of the suite's keys with fuzzed values.
inline void SeedSettings(FuzzedDataProvider& data, common::testing::MemorySettings& store, int most) {
  const int n = data.ConsumeIntegralInRange(0, most);
  for (int i = 0; i < n; ++i) {
    const char* key = data.PickValueInArray(kSettingKeys);
    store.SetSuite(key, SettingValue(data, key));
  }
}

}  // namespace fuzz
