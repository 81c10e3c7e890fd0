// The About window frmAbout: the program's picture, title and version.
#pragma once

#include "common/form_design.h"
#include "common/settings.h"
#include "common/view.h"
#include "mathdrill/windows.h"

namespace tips {

inline constexpr const char* kAboutWindow = mathdrill::windows::kAbout;
inline constexpr const char* kAboutPicture = "about.png";

common::FormDesign AboutDesign();

class AboutForm : public common::FormLogic {
 public:
  AboutForm(common::View& view, common::SettingsStore& store);
  void OnLoad() override;
  void OnClick(const std::string& control, int index) override;
  bool OnQueryClose() override;   // the frame's close acts as OK
  void Ok();

 private:
  common::View& view_;
  common::Settings settings_;
  common::WindowRef w_{kAboutWindow};
};

}  // namespace tips
