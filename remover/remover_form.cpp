// SPDX-License-Identifier: GPL-3.0-or-later
#include "remover/remover_form.h"

#include <utility>

#include "common/paths.h"

namespace remover {

using common::ControlDesign;
using common::ControlKind;
using common::MakeControl;

// Builds Form1 as a fixed dialog with no minimize button, where Enter presses Command1 (卸载) and
// Esc presses Command2 (取消), matching the names OnClick tests.
common::FormDesign RemoverDesign() {
  common::FormDesign d;
  d.name = kRemoverWindow;
  d.caption = "“小树苗数学”卸载程序";
  d.width = 360;
  d.height = 150;
  d.frame = common::FrameStyle::Dialog;
  d.minimizeButton = false;
  d.icon = "../xiaoshumiao.png";  // the suite's icon, in the program folder above
  d.defaultButton = "Command1";
  d.cancelButton = "Command2";

  ControlDesign c = MakeControl("Label1", ControlKind::Label, {20, 28, 320, 36}, "确实要卸载“小树苗数学”");
  c.font = {"宋体", 15, false};
  c.align = common::Align::Centre;
  d.controls.push_back(c);

  c = MakeControl("Command2", ControlKind::Button, {56, 92, 96, 32}, "取消");
  c.tabIndex = 1;
  d.controls.push_back(c);

  // The default button takes the focus first, so the focused button is the one Enter presses.
  c = MakeControl("Command1", ControlKind::Button, {208, 92, 96, 32}, "卸载");
  c.tabIndex = 0;
  d.controls.push_back(c);

  // A hidden label; Remove writes the recorded user name into it and keeps it hidden.
  c = MakeControl("userlnl", ControlKind::Label, {8, 128, 120, 16});
  c.visible = false;
  d.controls.push_back(c);
  return d;
}

RemoverForm::RemoverForm(common::View& view, common::SettingsStore& store, Machine machine, DeleteFunction deleteFile,
                         RunFunction run, QueryFunction query)
    : view_(view),
      settings_(store),
      machine_(std::move(machine)),
      deleteFile_(std::move(deleteFile)),
      run_(std::move(run)),
      query_(std::move(query)) {}

void RemoverForm::OnClick(const std::string& control, int) {
  if (control == "Command1") {
    Remove();
  } else if (control == "Command2") {
    view_.EndProgram();
  }
}

// The recorded Windows folder and user name are read first because RemoveSuite builds the nine
// shortcut paths from them.
void RemoverForm::Remove() {
  const std::string sysRoot = settings_.Read(common::kWindowsFolderKey);
  const std::string user = settings_.Read(common::kUserNameKey);
  view_.SetText(me_("userlnl"), user);
  view_.SetVisible(me_("userlnl"), false);

  // The package owning the removal program decides the route: when dpkg-query names one, nothing
  // is deleted here and the package manager is left to do the work.
  const std::string package = OwningPackage(machine_, query_, common::JoinPath(machine_.ownFolder, kRemoverProgram));
  if (!package.empty()) {
    LeaveToPackageManager(package);
    view_.EndProgram();
    return;
  }
  RemovalReport report = RemoveSuite(sysRoot, user, machine_, deleteFile_);
  // Clean means the list was usable and every file of the suite went; only then can the icon be
  // milder than an exclamation.
  const bool complete = report.listProblem == ListProblem::None && report.notRemoved.empty();
  // Exclamation for a list problem or a file that would not go; Information when the removal was
  // complete but names were kept or changed files stayed; no icon for a plain finish.
  const common::Icon icon = !complete                                         ? common::Icon::Exclamation
                            : !report.kept.empty() || !report.changed.empty() ? common::Icon::Information
                                                                              : common::Icon::None;
  view_.MessageBox(CompletionMessage(report), icon, common::Buttons::Ok, kRemoverTitle);
  view_.EndProgram();
}

// Without pkexec the user is only told how to remove the package; with it, the user is asked
// before the command runs.
void RemoverForm::LeaveToPackageManager(const std::string& package) {
  const bool pkexec = !machine_.pkexec.empty();
  if (!pkexec) {
    view_.MessageBox(PackageMessage(package, false, false), common::Icon::Information, common::Buttons::Ok,
                     kRemoverTitle);
    return;
  }
  if (view_.MessageBox(PackageMessage(package, true, true), common::Icon::Question, common::Buttons::YesNo,
                       kRemoverTitle) != common::Answer::Yes)
    return;
  // Once any question apt-get asks is answered no, `declined` stays true, and no result message
  // follows, since apt-get then stopped at the user's word.
  bool declined = false;
  const int code = run_(PackageRemoval(machine_.pkexec, package), [this, &declined](const std::string& output) {
    const bool yes = view_.MessageBox(PackageQuestion(output), common::Icon::Question, common::Buttons::YesNo,
                                      kRemoverTitle) == common::Answer::Yes;
    declined = declined || !yes;
    return yes;
  });
  if (declined) return;  // the user said no to the package manager: nothing more to say
  // Exit code 0 gets no icon; any other code, including -1 for a command that could not start,
  // gets an exclamation.
  view_.MessageBox(PackageRemovalResult(package, code), code == 0 ? common::Icon::None : common::Icon::Exclamation,
                   common::Buttons::Ok, kRemoverTitle);
}

}  // namespace remover
