#include "remover/remover_form.h"

#include <utility>

namespace remover {

using common::ControlDesign;
using common::ControlKind;

common::FormDesign RemoverDesign() {
  common::FormDesign d;
  d.name = "Form1";
  d.caption = "“小树苗数学”卸载程序";
  d.width = 360;
  d.height = 150;
  d.frame = common::FrameStyle::Dialog;
  d.minimizeButton = false;
  d.icon = "../xiaoshumiao.png";   // the suite's icon, in the program folder above
  d.defaultButton = "Command1";
  d.cancelButton = "Command2";

  ControlDesign c;
  c.name = "Label1";
  c.kind = ControlKind::Label;
  c.text = "确实要卸载“小树苗数学”";
  c.font = {"宋体", 15, false};
  c.align = common::Align::Centre;
  c.rect = {20, 28, 320, 36};
  d.controls.push_back(c);

  c = {};
  c.name = "Command2";
  c.kind = ControlKind::Button;
  c.text = "取消";
  c.rect = {56, 92, 96, 32};
  c.tabIndex = 1;
  d.controls.push_back(c);

  // The default button takes the focus first, so the focused button is the one Enter presses.
  c = {};
  c.name = "Command1";
  c.kind = ControlKind::Button;
  c.text = "卸载";
  c.rect = {208, 92, 96, 32};
  c.tabIndex = 0;
  d.controls.push_back(c);

  c = {};
  c.name = "userlnl";
  c.kind = ControlKind::Label;
  c.visible = false;
  c.rect = {8, 128, 120, 16};
  d.controls.push_back(c);
  return d;
}

RemoverForm::RemoverForm(common::View& view, common::SettingsStore& store, Machine machine,
                         DeleteFunction deleteFile)
    : view_(view), settings_(store), machine_(std::move(machine)), deleteFile_(std::move(deleteFile)) {}

void RemoverForm::OnClick(const std::string& control, int) {
  if (control == "Command1") {
    Remove();
  } else if (control == "Command2") {
    view_.EndProgram();
  }
}

void RemoverForm::Remove() {
  const std::string sysRoot = settings_.Read("sys_root");
  const std::string user = settings_.Read("userln");
  view_.SetText(me_("userlnl"), user);
  view_.SetVisible(me_("userlnl"), false);

  RemovalReport report = RemoveSuite(sysRoot, user, machine_, deleteFile_);
  const bool clean = !report.programFolderKept && report.notRemoved.empty();
  view_.MessageBox(CompletionMessage(report), clean ? common::Icon::None : common::Icon::Exclamation,
                   common::Buttons::Ok, kRemoverTitle);
  view_.EndProgram();
}

}  // namespace remover
