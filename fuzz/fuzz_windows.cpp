// SPDX-License-Identifier: GPL-3.0-or-later
// Whole programs on FakeView: mathdrill from its splash (main window, drills, levels,
// operator fill, life puzzles, worksheet, tips, About, the 记录 menu with the 练习记录 window,
// the export and the clearing), the 24-point game and the removal program, with settings of
// any value, a history file that is new, missing, unwritable or garbage, and a pupil whose
// clicks, keys, typing, menu and toolbar commands, box answers and timer ticks the input
// chooses.
#include <fuzzer/FuzzedDataProvider.h>

#include <memory>

#include "common/testing/memory_settings.h"
#include "fuzz/fuzz_history.h"
#include "fuzz/fuzz_settings_values.h"
#include "fuzz/fuzz_support.h"
#include "game24/form1_design.h"
#include "game24/game24_form.h"
#include "history/store.h"
#include "mathdrill/program_windows.h"
#include "mathdrill/services.h"
#include "mathdrill/splash/splash.h"
#include "mathdrill/windows.h"
#include "remover/remover_form.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::AbortOnTestFailure();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  const std::string program = fuzz::FreshProgramFolder();
  common::testing::MemorySettings store;
  fuzz::SeedSettings(data, store, 8);
  fuzz::FuzzRandom random(data);
  auto history = fuzz::FuzzHistory(data);
  mathdrill::Services services{store, random, history.get()};
  common::WindowRegistry registry;
  std::string title = "晨晖系列学习软件", first;
  switch (data.ConsumeIntegralInRange(0, 5)) {
    case 0:
      registry.Add(game24::kForm1, game24::Form1Factory(random, history.get()));
      title = game24::kWindowTitle;
      first = game24::kForm1;
      break;
    case 1: {
      // The removal program on a machine of scratch folders; nothing is really deleted.
      const remover::Machine machine{program + "/remover", fuzz::ScratchFolder() + "/home", ""};
      const bool deletes = data.ConsumeBool();
      registry.Add(remover::kRemoverWindow, {remover::RemoverDesign, [&store, machine, deletes](common::View& view) {
                                               return std::make_unique<remover::RemoverForm>(
                                                   view, store, machine,
                                                   [deletes](const std::string&) { return deletes; });
                                             }});
      title = remover::kRemoverTitle;
      first = remover::kRemoverWindow;
      break;
    }
    default:
      mathdrill::RegisterProgramWindows(registry, services);
      first = data.ConsumeBool() ? splash::kSplashWindow : mathdrill::windows::kMain;
  }
  fuzz::FuzzView view(registry, title, data);
  view.ShowWindow(first);
  view.Run(300);
  return 0;
}
