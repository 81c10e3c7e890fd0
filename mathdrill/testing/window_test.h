// SPDX-License-Identifier: GPL-3.0-or-later
// The set-up shared by the FakeView tests of mathdrill's windows: a temporary program
// folder, a memory settings store and a scripted random source as the program's services,
// and a stand-in main window "Form1" that counts its loads.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/form_design.h"
#include "common/testing/fake_view.h"
#include "common/testing/memory_settings.h"
#include "common/testing/scripted_random.h"
#include "common/testing/temp_folder.h"
#include "mathdrill/services.h"
#include "mathdrill/windows.h"

namespace mathdrill::testing {

struct MainWindowStub : common::FormLogic {
  static inline int loads = 0;
  void OnLoad() override { ++loads; }
};

// A window declared by its name alone.
inline common::FormDesign NamedWindow(const std::string& name) {
  common::FormDesign d;
  d.name = name;
  return d;
}

class WindowTest : public ::testing::Test {
 protected:
  // Starts afresh once the windows under test are registered: a new empty program folder,
  // the stand-in main window with its load count at zero, and a new view over the registry.
  void OpenView(std::function<common::FormDesign()> mainDesign = [] { return NamedWindow(windows::kMain); }) {
    view_.reset();
    folder_.emplace("mathdrill_windows");
    registry_.Add(windows::kMain,
                  {std::move(mainDesign), [](common::View&) { return std::make_unique<MainWindowStub>(); }});
    MainWindowStub::loads = 0;
    view_.emplace(&registry_);
  }
  void TearDown() override {
    view_.reset();
    folder_.reset();
  }

  std::optional<common::testing::TempProgramFolder> folder_;
  common::testing::MemorySettings store_;
  common::testing::ScriptedRandom random_;
  Services services_{store_, random_};
  common::WindowRegistry registry_;
  std::optional<common::testing::FakeView> view_;
};

}  // namespace mathdrill::testing
