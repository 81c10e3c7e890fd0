// SPDX-License-Identifier: GPL-3.0-or-later
// The tips window and the About window over a tips file of any content, with a pupil who
// browses, adds tips (typing anything), deletes the file and switches the start-up choice.
#include <fuzzer/FuzzedDataProvider.h>

#include <memory>

#include "common/paths.h"
#include "fuzz/fuzz_settings_values.h"
#include "fuzz/fuzz_support.h"
#include "mathdrill/services.h"
#include "mathdrill/tips/about_window.h"
#include "mathdrill/tips/tip_window.h"
#include "mathdrill/tips/tips_windows.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::AbortOnTestFailure();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  fuzz::FreshProgramFolder();
  const std::string tipsFile = data.ConsumeRandomLengthString(600);
  if (data.ConsumeBool()) fuzz::WriteBytes(common::ProgramFile(tips::kTipsFileName), tipsFile);

  common::testing::MemorySettings store;
  fuzz::SeedSettings(data, store, 2);
  fuzz::FuzzRandom random(data);
  mathdrill::Services services{store, random};
  common::WindowRegistry registry;
  tips::RegisterTipsWindows(registry, services);
  fuzz::AddEmptyMainWindow(registry);
  fuzz::FuzzView view(registry, "晨晖系列学习软件", data);
  view.ShowWindow(data.ConsumeBool() ? tips::kTipWindow : tips::kAboutWindow);
  view.Run(120);
  return 0;
}
