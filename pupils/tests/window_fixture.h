// SPDX-License-Identifier: GPL-3.0-or-later
// The set-up of the tests of 谁来练习？ and 学生管理: a data folder with a family of pupils,
// the session over it, and the two windows beside a main window with its hand-over timer.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/form_design.h"
#include "common/testing/fake_view.h"
#include "common/testing/memory_settings.h"
#include "common/testing/temp_folder.h"
#include "pupils/chooser.h"
#include "pupils/manager.h"
#include "pupils/session.h"

namespace pupils::testing {

inline constexpr const char* kMain = "Form1";
inline constexpr const char* kChooser = "frmPupils";
inline constexpr const char* kManager = "frmPupilAdmin";
inline constexpr const char* kTimer = "xstime";

class PupilWindowTest : public ::testing::Test {
 protected:
  // A family of the first pupil and `names` after it, with the pupil `last` chosen last.
  void Family(const std::vector<std::string>& names, int last = kFirstPupil) {
    for (size_t i = 0; i < names.size(); ++i) {
      std::string error;
      ASSERT_NE(book_.Add(names[i], i == 0 ? "一年级二班" : "", kPictures[(i + 2) % kPictureCount].id, &error), 0)
          << error;
    }
    if (last != kFirstPupil) {
      book_.Update([last](PupilList& list) -> std::string {
        list.last = last;
        return {};
      });
    }
    session_.emplace(book_, &pupilSettings_);
    registry_.Add(kChooser, ChooserWindowFactory(*session_, {kChooser, kMain, kTimer}));
    registry_.Add(kManager, ManagerWindowFactory(*session_, {kManager, kMain, kTimer}));
    registry_.Add(kMain, {[] {
                            common::FormDesign d;
                            d.name = kMain;
                            d.controls.push_back(common::MakeControl(kTimer, common::ControlKind::Timer, {}));
                            return d;
                          },
                          [](common::View&) { return std::make_unique<common::FormLogic>(); }});
    view_.emplace(&registry_);
    view_->ShowWindow(kMain);
  }
  void TearDown() override { view_.reset(); }

  common::Ctl C(const char* window, const char* name, int index = -1) const { return common::Ctl(window, name, index); }

  common::testing::TempFolder folder_{"pupils_windows"};
  PupilBook book_{folder_.Path()};
  common::testing::MemorySettings settingsFile_;
  PupilSettingsStore pupilSettings_{settingsFile_};
  std::optional<PupilSession> session_;
  common::WindowRegistry registry_;
  std::optional<common::testing::FakeView> view_;
};

}  // namespace pupils::testing
