#include "mathdrill/tips/about_window.h"

#include "mathdrill/tips/tip_window.h"

namespace tips {

using common::ControlDesign;
using common::ControlKind;

std::string VersionText() {
  return "版本 " + std::to_string(common::kVersionMajor) + "." + std::to_string(common::kVersionMinor) + "." +
         std::to_string(common::kVersionRevision);
}

common::FormDesign AboutDesign() {
  common::FormDesign d;
  d.name = kAboutWindow;
  d.caption = std::string("关于 ") + common::kProductName;
  d.width = 420;
  d.height = 176;
  d.frame = common::FrameStyle::Dialog;
  d.minimizeButton = false;
  d.maximizeButton = false;
  d.controlBox = false;
  d.showInTaskbar = false;
  d.icon = "xiaoshumiao.png";
  d.defaultButton = "cmdOK";
  d.cancelButton = "cmdOK";

  ControlDesign c;
  c.name = "Image1";
  c.kind = ControlKind::Picture;
  c.rect = {16, 16, 84, 84};
  c.picture = kAboutPicture;
  c.borderStyle = 1;
  d.controls.push_back(c);

  c = {};
  c.name = "lblTitle";
  c.kind = ControlKind::Label;
  c.rect = {116, 22, 292, 28};
  c.font = {"楷体_GB2312", 12, true};
  c.transparent = true;
  d.controls.push_back(c);

  c = {};
  c.name = "lblVersion";
  c.kind = ControlKind::Label;
  c.rect = {116, 58, 292, 22};
  c.transparent = true;
  d.controls.push_back(c);

  // A grey line with a white one just below it: an engraved separator.
  c = {};
  c.name = "Line1";
  c.index = 0;
  c.kind = ControlKind::Line;
  c.rect = {12, 120, 396, 1};
  d.controls.push_back(c);
  c.index = 1;
  c.rect = {12, 121, 396, 2};
  d.controls.push_back(c);

  c = {};
  c.name = "cmdOK";
  c.kind = ControlKind::Button;
  c.rect = {318, 136, 90, 30};
  c.text = "确定";
  d.controls.push_back(c);
  return d;
}

AboutForm::AboutForm(common::View& view, common::SettingsStore& store) : view_(view), settings_(store) {}

void AboutForm::OnLoad() {
  view_.SetCaption(kAboutWindow, std::string("关于 ") + common::kProductName);
  view_.SetText(w_("lblVersion"), VersionText());
  view_.SetText(w_("lblTitle"), std::string(common::kProgramTitle) + "-" + common::kProductName);
}

void AboutForm::OnClick(const std::string& control, int /*index*/) {
  if (control == "cmdOK") Ok();
}

void AboutForm::Ok() {
  // Opened from the main window, the main window is visible and OK only closes this one.
  if (!ShowTipsAtStartup(settings_) || MainWindowVisible(view_)) {
    view_.ShowWindow("Form1");
  } else {
    view_.ShowWindow(kTipWindow);
  }
  view_.UnloadWindow(kAboutWindow);
}

bool AboutForm::OnQueryClose() {
  Ok();
  return true;
}

}  // namespace tips
