#include "mathdrill/operatorfill/dialog.h"

#include "common/numbers.h"
#include "mathdrill/drill/form1_names.h"
#include "mathdrill/operatorfill/operator_fill.h"

namespace operatorfill {

using common::ControlDesign;
using common::ControlKind;
using common::MakeControl;

namespace {

ControlDesign Control(const std::string& name, ControlKind kind, common::Rect rect, const std::string& text,
                      const std::string& parent = "") {
  ControlDesign c = MakeControl(name, kind, rect, text, parent);
  c.transparent = kind == ControlKind::Label;
  return c;
}

ControlDesign Option(const std::string& name, common::Rect rect, const std::string& text, const std::string& parent,
                     const std::string& group, bool selected) {
  ControlDesign c = Control(name, ControlKind::OptionButton, rect, text, parent);
  c.group = group;
  c.value = selected ? 1 : 0;
  return c;
}

ControlDesign Field(const std::string& name, common::Rect rect, const std::string& text, const std::string& parent,
                    int maxLength) {
  ControlDesign c = Control(name, ControlKind::TextBox, rect, text, parent);
  c.maxLength = maxLength;
  c.align = common::Align::Centre;
  c.back = common::kSysWindow;
  return c;
}

bool Between(double value, double low, double high) { return value >= low && value <= high; }

}  // namespace

common::FormDesign DialogDesign() {
  common::FormDesign d;
  d.name = kDialogWindow;
  d.caption = "巧填运算符对话框";
  d.width = 440;
  d.height = 330;
  common::SetFixedDialogFrame(d);
  d.font = common::Font{"宋体", 10.5, false};
  d.defaultButton = "OKButton";
  d.cancelButton = "CancelButton";
  d.icon = "xiaoshumiao.png";

  auto& c = d.controls;
  // Group 1: where the numbers come from.
  c.push_back(Option("sxop", {36, 12, 130, 24}, "序列方式", "", "source", true));
  c.push_back(Option("sjop", {252, 12, 130, 24}, "随机方式", "", "source", false));
  // Group 2: the order of a sequence.
  c.push_back(Control("sxfr", ControlKind::Frame, {16, 42, 196, 106}, "序列方式"));
  c.push_back(Option("dxop", {22, 32, 160, 24}, "数字由大到小", "sxfr", "order", true));
  c.push_back(Option("xdop", {22, 66, 160, 24}, "数字由小到大", "sxfr", "order", false));
  // The two numbers of random mode.
  c.push_back(Control("sjfr", ControlKind::Frame, {228, 42, 196, 106}, "随机方式"));
  c.push_back(Control("sjla", ControlKind::Label, {12, 34, 132, 20}, "随机产生的最大数:", "sjfr"));
  c.push_back(Field("sjs", {146, 30, 36, 26}, "9", "sjfr", 1));
  c.push_back(Control("jgla", ControlKind::Label, {12, 70, 132, 20}, "等式结果的最大数:", "sjfr"));
  c.push_back(Field("jgs", {146, 66, 44, 26}, "100", "sjfr", 0));
  // Group 3 and the number of terms.
  c.push_back(Control("Frame3", ControlKind::Frame, {16, 160, 408, 116}, "组合及项目数"));
  c.push_back(Option("hbop", {22, 26, 370, 24}, "位置相邻的两个数可以组合成一个数", "Frame3", "combining", false));
  c.push_back(Option("bhbop", {22, 52, 370, 24}, "位置相邻的两个数不可以组合成一个数", "Frame3", "combining", true));
  c.push_back(Control("xmsla", ControlKind::Label, {24, 84, 206, 20}, "请输入等式左边的项目总数:", "Frame3"));
  c.push_back(Field("xms", {234, 80, 36, 26}, "5", "Frame3", 1));
  // Buttons.
  c.push_back(Control("CancelButton", ControlKind::Button, {214, 288, 100, 30}, "取消"));
  c.push_back(Control("OKButton", ControlKind::Button, {324, 288, 100, 30}, "开始练习"));
  return d;
}

OperatorFillDialog::OperatorFillDialog(common::View& view, common::SettingsStore& store, std::string mainWindow)
    : view_(view), settings_(store), mainWindow_(std::move(mainWindow)) {}

void OperatorFillDialog::OnLoad() {
  // Always the same start, whatever was stored before.
  view_.SetValue(w_("sxop"), 1);
  view_.SetValue(w_("dxop"), 1);
  view_.SetValue(w_("bhbop"), 1);
  view_.SetEnabled(w_("sxfr"), true);
  for (const char* name : {"sjfr", "sjs", "jgs", "sjla", "jgla"}) view_.SetEnabled(w_(name), false);
}

void OperatorFillDialog::OnClick(const std::string& control, int index) {
  (void)index;
  if (control == "sxop") ChooseSequence();
  else if (control == "sjop") ChooseRandom();
  else if (control == "CancelButton") Cancel();
  else if (control == "OKButton") Confirm();
}

void OperatorFillDialog::ChooseRandom() {
  for (const char* name : {"sxfr", "dxop", "xdop"}) view_.SetEnabled(w_(name), false);
  for (const char* name : {"sjfr", "sjs", "jgs", "sjla", "jgla"}) view_.SetEnabled(w_(name), true);
}

void OperatorFillDialog::ChooseSequence() {
  for (const char* name : {"sxfr", "dxop", "xdop"}) view_.SetEnabled(w_(name), true);
  for (const char* name : {"sjfr", "sjs", "jgs", "sjla", "jgla"}) view_.SetEnabled(w_(name), false);
}

void OperatorFillDialog::Cancel() {
  view_.SetWindowEnabled(mainWindow_, true);
  view_.UnloadWindow(kDialogWindow);
}

bool OperatorFillDialog::OnQueryClose() {
  // Closed through the frame (Alt+F4): as Cancel, so the main window takes input again.
  view_.SetWindowEnabled(mainWindow_, true);
  return true;
}

bool OperatorFillDialog::Reject(const std::string& field, const char* message, const char* defaultText) {
  view_.MessageBox(message, common::Icon::Exclamation, common::Buttons::Ok, kDialogMessageTitle);
  view_.SetText(w_(field), defaultText);
  // A disabled field cannot take the focus; the option that enables it can.
  if (view_.Enabled(w_(field))) view_.SetFocus(w_(field));
  else view_.SetFocus(w_("sjop"));
  return false;
}

std::string OperatorFillDialog::TypedNumber(const char* field) const {
  return common::HalfWidthNumberText(view_.Text(w_(field)));
}

void OperatorFillDialog::Confirm() {
  auto value = [&](const char* name) { return common::LenientNumber(TypedNumber(name)); };
  if (!Between(value("sjs"), 2, 9)) {
    Reject("sjs", kLargestNumberMessage, "9");
    return;
  }
  if (!Between(value("jgs"), 10, 300)) {
    Reject("jgs", kResultBoundMessage, "100");
    return;
  }
  if (!view_.Enabled(w_("jgs"))) view_.SetText(w_("jgs"), "100");
  if (!Between(value("xms"), 3, 9)) {
    Reject("xms", kTermCountMessage, "5");
    return;
  }
  settings_.Write(settingkeys::kDx, view_.Value(w_("dxop")) ? "1" : "0");
  settings_.Write(settingkeys::kHb, view_.Value(w_("hbop")) ? "1" : "0");
  settings_.Write(settingkeys::kSj, view_.Value(w_("sjop")) ? "1" : "0");
  settings_.Write(settingkeys::kSjs, TypedNumber("sjs"));
  settings_.Write(settingkeys::kJgs, TypedNumber("jgs"));
  settings_.Write(settingkeys::kRun, kCustomRun);
  settings_.Write(settingkeys::kXms, TypedNumber("xms"));
  view_.SetWindowEnabled(mainWindow_, true);
  view_.UnloadWindow(kDialogWindow);
  view_.SetTimer(mainWindow_, drill::timer::kCustomHandOver, 100);
}

}  // namespace operatorfill
