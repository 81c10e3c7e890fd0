// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet composition from stored settings of any value (type, counts, columns,
// widths, ranges, carry rules, operator-fill settings), to files or the printer.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

#include "common/testing/memory_settings.h"
#include "fuzz/fuzz_settings_values.h"
#include "fuzz/fuzz_support.h"
#include "mathdrill/services.h"
#include "mathdrill/worksheet/composition.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::AbortOnTestFailure();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  fuzz::FreshProgramFolder();
  common::testing::MemorySettings store;
  for (const char* key : fuzz::kSettingKeys) {
    if (data.ConsumeIntegralInRange(0, 7) > 0) store.SetSuite(key, fuzz::SettingValue(data, key));
  }
  // The file name stays in the scratch folder: "/" and "\" of a fuzzed name become "_".
  std::string name = fuzz::PupilText(data, 3);
  std::replace(name.begin(), name.end(), '/', '_');
  std::replace(name.begin(), name.end(), '\\', '_');
  store.SetSuite("stwjname", fuzz::ScratchFolder() + "/out/" + name);
  fuzz::FuzzRandom random(data);
  mathdrill::Services services{store, random};
  common::WindowRegistry registry;
  fuzz::FuzzView view(registry, "晨晖系列学习软件", data);
  worksheet::RunWorksheetComposition(view, services);
  return 0;
}
