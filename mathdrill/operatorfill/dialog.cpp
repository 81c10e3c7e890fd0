// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/operatorfill/dialog.h"

#include "common/numbers.h"
#include "mathdrill/operatorfill/operator_fill.h"

namespace operatorfill {

using common::ControlDesign;
using common::ControlKind;
using common::MakeControl;

namespace {

// Every control of the dialog is made through here, and only labels are marked transparent.
ControlDesign Control(const std::string& name, ControlKind kind, common::Rect rect, const std::string& text,
                      const std::string& parent = "") {
  ControlDesign c = MakeControl(name, kind, rect, text, parent);
  c.transparent = kind == ControlKind::Label;
  return c;
}

// Options that share a group name form one set of choices (source, order, combining). A value of 1
// marks the option selected at design time and 0 marks the others.
ControlDesign Option(const std::string& name, common::Rect rect, const std::string& text, const std::string& parent,
                     const std::string& group, bool selected) {
  ControlDesign c = Control(name, ControlKind::OptionButton, rect, text, parent);
  c.group = group;
  c.value = selected ? 1 : 0;
  return c;
}

// Number fields are centred on the system window colour and keep the maxLength passed in. The
// fields for the largest number and the term count pass 1, so only one character fits.
ControlDesign Field(const std::string& name, common::Rect rect, const std::string& text, const std::string& parent,
                    int maxLength) {
  ControlDesign c = Control(name, ControlKind::TextBox, rect, text, parent);
  c.maxLength = maxLength;
  c.align = common::Align::Centre;
  c.back = common::kSysWindow;
  return c;
}

// Both ends are inclusive: for 2..9, the values 2 and 9 pass, and 9.5 and 10 fail.
bool Between(double value, double low, double high) { return value >= low && value <= high; }

// The settings of each source of numbers, taken only while it is chosen.
constexpr const char* kSequenceParts[] = {dialogctl::kSequenceFrame, dialogctl::kDescending, dialogctl::kAscending};
// The labels are listed with their fields so that they are enabled and disabled together.
constexpr const char* kRandomParts[] = {dialogctl::kRandomFrame, dialogctl::kLargestNumber, dialogctl::kResultBound,
                                        dialogctl::kLargestNumberLabel, dialogctl::kResultBoundLabel};

}  // namespace

common::FormDesign DialogDesign() {
  common::FormDesign d;
  d.name = kDialogWindow;
  d.caption = "巧填运算符对话框";
  d.width = 440;
  d.height = 330;
  common::SetFixedDialogFrame(d);
  d.font = common::Font{"宋体", 10.5, false};
  d.defaultButton = dialogctl::kOk;
  d.cancelButton = dialogctl::kCancel;
  d.icon = "xiaoshumiao.png";

  auto& c = d.controls;
  // Group 1: where the numbers come from.
  using namespace dialogctl;
  // The design starts in sequence mode, descending, with no combining, which is the same state
  // OnLoad forces.
  c.push_back(Option(kSequenceSource, {36, 12, 130, 24}, "序列方式", "", "source", true));
  c.push_back(Option(kRandomSource, {252, 12, 130, 24}, "随机方式", "", "source", false));
  // Group 2: the order of a sequence.
  c.push_back(Control(kSequenceFrame, ControlKind::Frame, {16, 42, 196, 106}, "序列方式"));
  c.push_back(Option(kDescending, {22, 32, 160, 24}, "数字由大到小", kSequenceFrame, "order", true));
  c.push_back(Option(kAscending, {22, 66, 160, 24}, "数字由小到大", kSequenceFrame, "order", false));
  // The two numbers of random mode.
  c.push_back(Control(kRandomFrame, ControlKind::Frame, {228, 42, 196, 106}, "随机方式"));
  c.push_back(Control(kLargestNumberLabel, ControlKind::Label, {12, 34, 132, 20}, "随机产生的最大数:", kRandomFrame));
  c.push_back(Field(kLargestNumber, {146, 30, 36, 26}, "9", kRandomFrame, 1));
  c.push_back(Control(kResultBoundLabel, ControlKind::Label, {12, 70, 132, 20}, "等式结果的最大数:", kRandomFrame));
  c.push_back(Field(kResultBound, {146, 66, 44, 26}, "100", kRandomFrame, 0));
  // Group 3 and the number of terms.
  c.push_back(Control(kCombiningFrame, ControlKind::Frame, {16, 160, 408, 116}, "组合及项目数"));
  c.push_back(
      Option(kCombining, {22, 26, 370, 24}, "位置相邻的两个数可以组合成一个数", kCombiningFrame, "combining", false));
  c.push_back(Option(kNotCombining, {22, 52, 370, 24}, "位置相邻的两个数不可以组合成一个数", kCombiningFrame,
                     "combining", true));
  c.push_back(
      Control(kTermCountLabel, ControlKind::Label, {24, 84, 206, 20}, "请输入等式左边的项目总数:", kCombiningFrame));
  c.push_back(Field(kTermCount, {234, 80, 36, 26}, "5", kCombiningFrame, 1));
  // Buttons.
  c.push_back(Control(kCancel, ControlKind::Button, {214, 288, 100, 30}, "取消"));
  c.push_back(Control(kOk, ControlKind::Button, {324, 288, 100, 30}, "开始练习"));
  return d;
}

OperatorFillDialog::OperatorFillDialog(common::View& view, common::SettingsStore& store, std::string mainWindow)
    : view_(view), settings_(store), mainWindow_(std::move(mainWindow)) {}

// Only the options are reset here. The random frame is disabled to match the selected sequence
// option, and the number fields keep their texts.
void OperatorFillDialog::OnLoad() {
  // Always the same start, whatever was stored before.
  view_.SetValue(w_(dialogctl::kSequenceSource), 1);
  view_.SetValue(w_(dialogctl::kDescending), 1);
  view_.SetValue(w_(dialogctl::kNotCombining), 1);
  ShowSource(false);
}

// Only the two source options and the two buttons act. Clicks on other controls, and the index,
// are ignored.
void OperatorFillDialog::OnClick(const std::string& control, int index) {
  (void)index;
  if (control == dialogctl::kSequenceSource)
    ShowSource(false);
  else if (control == dialogctl::kRandomSource)
    ShowSource(true);
  else if (control == dialogctl::kCancel)
    Cancel();
  else if (control == dialogctl::kOk)
    Confirm();
}

void OperatorFillDialog::ShowSource(bool random) {
  for (const char* name : kSequenceParts) view_.SetEnabled(w_(name), !random);
  for (const char* name : kRandomParts) view_.SetEnabled(w_(name), random);
}

// The main window takes input again before the dialog is unloaded, and nothing is written to the
// settings.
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
  // The out-of-range text is replaced by the field's default, so the field shows an accepted value
  // again.
  view_.MessageBox(message, common::Icon::Exclamation, common::Buttons::Ok, kDialogMessageTitle);
  view_.SetText(w_(field), defaultText);
  // A disabled field cannot take the focus; the option that enables it can.
  if (view_.Enabled(w_(field)))
    view_.SetFocus(w_(field));
  else
    view_.SetFocus(w_(dialogctl::kRandomSource));
  return false;
}

// Full-width digits become half-width first, so LenientNumber can read them and the store receives
// half-width text.
std::string OperatorFillDialog::TypedNumber(const char* field) const {
  return common::HalfWidthNumberText(view_.Text(w_(field)));
}

void OperatorFillDialog::Confirm() {
  auto value = [&](const char* name) { return common::LenientNumber(TypedNumber(name)); };
  using namespace dialogctl;
  // Checks stop at the first field out of range. The largest number is checked even in sequence
  // mode, where its field is disabled; Reject then resets it to 9 and focuses the random option.
  if (!Between(value(kLargestNumber), 2, 9)) {
    Reject(kLargestNumber, kLargestNumberMessage, "9");
    return;
  }
  if (!Between(value(kResultBound), 10, 300)) {
    Reject(kResultBound, kResultBoundMessage, "100");
    return;
  }
  // In sequence mode the bound field is disabled, so once its text has passed the range check it
  // is set to 100, and 100 is what gets stored.
  if (!view_.Enabled(w_(kResultBound))) view_.SetText(w_(kResultBound), "100");
  if (!Between(value(kTermCount), 3, 9)) {
    Reject(kTermCount, kTermCountMessage, "5");
    return;
  }
  // Options are stored as "1" or "0" and numbers as the half-width text that was checked, under
  // the keys ReadOperatorFillSettings reads.
  settings_.Write(settingkeys::kDx, view_.Value(w_(kDescending)) ? "1" : "0");
  settings_.Write(settingkeys::kHb, view_.Value(w_(kCombining)) ? "1" : "0");
  settings_.Write(settingkeys::kSj, view_.Value(w_(kRandomSource)) ? "1" : "0");
  settings_.Write(settingkeys::kSjs, TypedNumber(kLargestNumber));
  settings_.Write(settingkeys::kJgs, TypedNumber(kResultBound));
  // Setting run to 自定义方式 marks a custom exercise as pending for the main window.
  settings_.Write(settingkeys::kRun, kCustomRun);
  settings_.Write(settingkeys::kXms, TypedNumber(kTermCount));
  view_.SetWindowEnabled(mainWindow_, true);
  view_.UnloadWindow(kDialogWindow);
  // Every setting is written and the main window is enabled before this timer is set, so the
  // values are in the store before the timer can fire.
  view_.SetTimer(mainWindow_, mathdrill::handover::kCustomOperatorFillTimer, 100);
}

}  // namespace operatorfill
