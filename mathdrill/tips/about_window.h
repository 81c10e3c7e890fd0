// SPDX-License-Identifier: GPL-3.0-or-later
// The About window frmAbout: the program's picture, title and version.
#pragma once

#include "common/form_design.h"
#include "common/settings.h"
#include "common/view.h"
#include "mathdrill/windows.h"

namespace tips {

inline constexpr const char* kAboutWindow = mathdrill::windows::kAbout;
inline constexpr const char* kAboutPicture = "about.png";

// The controls of frmAbout (AboutDesign declares them).
namespace aboutctl {
inline constexpr const char* kPicture = "Image1";
inline constexpr const char* kTitle = "lblTitle";
inline constexpr const char* kVersion = "lblVersion";
inline constexpr const char* kSeparator = "Line1";  // Line1(0), grey, and Line1(1), white
inline constexpr const char* kOk = "cmdOK";
}  // namespace aboutctl

common::FormDesign AboutDesign();

class AboutForm : public common::FormLogic {
 public:
  AboutForm(common::View& view, common::SettingsStore& store);
  void OnLoad() override;
  void OnClick(const std::string& control, int index) override;
  bool OnQueryClose() override;  // the frame's close acts as OK
  void Ok();

 private:
  common::View& view_;
  common::Settings settings_;
  common::WindowRef w_{kAboutWindow};
};

}  // namespace tips
