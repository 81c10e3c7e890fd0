// SPDX-License-Identifier: GPL-3.0-or-later
// How long reading the files a user may edit by hand takes, as their size grows: a tips file
// of one long line (valid GBK, and with a bad byte every other character), a settings file
// of many keys and one of a single long value, in UTF-8 and in GBK. The time per byte stays
// the same from 64 KiB to the limits the programs read (and beyond, to show it is linear);
// a larger file is not read at all.
#include <benchmark/benchmark.h>

#include <string>

#include "common/gbk.h"
#include "common/settings_file.h"
#include "common/textfile.h"

namespace {

// One tip line of `n` bytes: 正 repeated, every other character broken when `broken`.
std::string TipLine(size_t n, bool broken) {
  std::string s;
  s.reserve(n + 3);
  while (s.size() < n) s += broken ? "\xFF\xD5\xFD" : "\xD5\xFD";
  return s;
}

void BM_TipsLongLine(benchmark::State& state, bool broken) {
  const std::string bytes = TipLine(static_cast<size_t>(state.range(0)), broken);
  for (auto _ : state) benchmark::DoNotOptimize(common::SplitTextLines(bytes));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK_CAPTURE(BM_TipsLongLine, valid, false)
    ->RangeMultiplier(4)
    ->Range(64 << 10, 16 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TipsLongLine, broken, true)
    ->RangeMultiplier(4)
    ->Range(64 << 10, 16 << 20)
    ->Unit(benchmark::kMillisecond);

// A settings file of `n` bytes: many keys, or one key with a long value, in GBK or UTF-8.
std::string SettingsBytes(size_t n, bool manyKeys, bool gbk) {
  std::string text = "[小树苗数学]\n";
  if (manyKeys) {
    for (int i = 0; text.size() < n; ++i) text += "键" + std::to_string(i) + "=值\n";
  } else {
    text += "在启动时显示提示=";
    while (text.size() < n) text += "提示";
    text += "\n";
  }
  return gbk ? common::Utf8ToGbkReplacing(text) : text;
}

void BM_SettingsFile(benchmark::State& state, bool manyKeys, bool gbk) {
  const std::string bytes = SettingsBytes(static_cast<size_t>(state.range(0)), manyKeys, gbk);
  for (auto _ : state) benchmark::DoNotOptimize(common::ParseSettingsText(common::SettingsFileText(bytes)));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK_CAPTURE(BM_SettingsFile, many_keys_utf8, true, false)
    ->RangeMultiplier(4)
    ->Range(64 << 10, 16 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SettingsFile, many_keys_gbk, true, true)
    ->RangeMultiplier(4)
    ->Range(64 << 10, 16 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SettingsFile, long_value_utf8, false, false)
    ->RangeMultiplier(4)
    ->Range(64 << 10, 16 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SettingsFile, long_value_gbk, false, true)
    ->RangeMultiplier(4)
    ->Range(64 << 10, 16 << 20)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
