// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/tips/about_window.h"

#include "mathdrill/tips/tip_window.h"

namespace tips {

using common::ControlDesign;
using common::ControlKind;
using common::MakeControl;

// Builds the layout only. The texts of lblTitle and lblVersion are filled in by AboutForm::OnLoad.
// Enter and Esc both map to cmdOK, so each of them, like the frame's close, ends in Ok().
common::FormDesign AboutDesign() {
  common::FormDesign d;
  d.name = kAboutWindow;
  d.caption = std::string("关于 ") + common::kProductName;
  d.width = 420;
  d.height = 176;
  common::SetFixedDialogFrame(d);
  d.icon = "xiaoshumiao.png";
  d.defaultButton = aboutctl::kOk;
  d.cancelButton = aboutctl::kOk;

  // The one ControlDesign `c` is reused. Each MakeControl assignment replaces it whole before
  // push_back stores a copy, so no field of one control leaks into the next.
  ControlDesign c = MakeControl(aboutctl::kPicture, ControlKind::Picture, {16, 16, 84, 84});
  c.picture = kAboutPicture;
  c.borderStyle = 1;
  d.controls.push_back(c);

  c = MakeControl(aboutctl::kTitle, ControlKind::Label, {116, 22, 292, 28});
  c.font = {"楷体_GB2312", 12, true};
  c.transparent = true;
  d.controls.push_back(c);

  c = MakeControl(aboutctl::kVersion, ControlKind::Label, {116, 58, 292, 22});
  c.transparent = true;
  d.controls.push_back(c);

  // A grey line with a white one just below it: an engraved separator.
  d.controls.push_back(MakeControl(aboutctl::kSeparator, ControlKind::Line, {12, 120, 396, 1}, "", "", 0));
  // Both lines keep the name Line1 and differ only by the last argument, index 0 then 1. The Qt
  // binding exposes them as Line1_0 and Line1_1.
  d.controls.push_back(MakeControl(aboutctl::kSeparator, ControlKind::Line, {12, 121, 396, 2}, "", "", 1));

  d.controls.push_back(MakeControl(aboutctl::kOk, ControlKind::Button, {318, 136, 90, 30}, "确定"));
  return d;
}

AboutForm::AboutForm(common::View& view, common::SettingsStore& store) : view_(view), settings_(store) {}

void AboutForm::OnLoad() {
  view_.SetCaption(kAboutWindow, std::string("关于 ") + common::kProductName);
  view_.SetText(w_(aboutctl::kVersion), common::VersionText());
  view_.SetText(w_(aboutctl::kTitle), std::string(common::kProgramTitle) + "-" + common::kProductName);
}

void AboutForm::OnClick(const std::string& control, int /*index*/) {
  if (control == aboutctl::kOk) Ok();
}

// Chooses the window that follows About, then unloads About last. With tips at startup off, or
// with the main window already visible, it goes back to the main window. Otherwise it opens the
// tip window. For example, with no main window, a missing setting or "1" leads to frmTip, and "0"
// leads to Form1.
void AboutForm::Ok() {
  // Opened from the main window, the main window is visible and OK only closes this one.
  if (!ShowTipsAtStartup(settings_) || MainWindowVisible(view_)) {
    view_.ShowWindow(mathdrill::windows::kMain);
  } else {
    view_.ShowWindow(kTipWindow);
  }
  view_.UnloadWindow(kAboutWindow);
}

// Closing by the frame takes the same path as OK, so the next window is chosen in the same way.
bool AboutForm::OnQueryClose() {
  Ok();
  return true;
}

}  // namespace tips
