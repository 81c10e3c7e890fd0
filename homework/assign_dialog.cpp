// SPDX-License-Identifier: GPL-3.0-or-later
#include "homework/assign_dialog.h"

#include <algorithm>
#include <memory>

#include "common/atomic_file.h"
#include "common/numbers.h"
#include "history/calendar.h"

namespace homework {

using common::Answer;
using common::Buttons;
using common::ControlDesign;
using common::ControlKind;
using common::Icon;
using common::MakeControl;

namespace {

namespace ctl = assignctl;

// Width of the dialog; the right-hand buttons and the note are placed from it. Save starts at
// 460-220=240, and Cancel at 350 with width 90, so Cancel ends 20 pixels from the edge, matching
// the labels' left margin of 20.
constexpr int kWidth = 460;
constexpr const char* kDefaultTitle = "口算作业";
constexpr int kDefaultCount = 20;
constexpr const char* kDefaultSpeed = "6";
constexpr int kDaysToDue = 7;
// Kinds a teacher cannot set: the notebook (each pupil's own), the custom puzzle (its
// settings are the pupil's), the game, and 巩固练习 of the operation each pupil knows least
// (the class would practise different operations; 巩固练习 of a named one is offered).
constexpr const char* kNotAssignable[] = {"notebook", "fill-custom", history::kGame24Kind, "practice-weakest"};

// Pushes the label into `controls` itself but returns the field without pushing it, so the caller
// can set maxLength or a tool tip first. The caller must then push the field. The label sits 4
// pixels below the field's top, at x 20, and the field starts at x 130.
ControlDesign Labelled(std::vector<ControlDesign>& controls, const char* labelName, const char* label, int top,
                       const char* name, ControlKind kind, int width, int tab) {
  ControlDesign l = MakeControl(labelName, ControlKind::Label, {20, top + 4, 110, 22}, label);
  l.transparent = true;
  controls.push_back(l);
  ControlDesign c = MakeControl(name, kind, {130, top, width, 26});
  c.tabIndex = tab;
  return c;
}

}  // namespace

// Keeps the order of history::Kinds. OnLoad fills the list in this order and Filled maps the list
// index back by calling this again, so both calls must yield the same sequence.
std::vector<history::Kind> AssignableKinds() {
  std::vector<history::Kind> kinds;
  for (const history::Kind& k : history::Kinds()) {
    if (std::none_of(std::begin(kNotAssignable), std::end(kNotAssignable),
                     [&](const char* id) { return std::string_view(id) == k.id; })) {
      kinds.push_back(k);
    }
  }
  return kinds;
}

// These ids are the set CheckAssignment accepts for a.kind in Save.
std::vector<std::string> AssignableKindIds() {
  std::vector<std::string> ids;
  for (const history::Kind& k : AssignableKinds()) ids.emplace_back(k.id);
  return ids;
}

// Tab indexes run 0 to 9 from top to bottom. Enter presses Save as the default button, and the
// cancel button is Cancel.
common::FormDesign AssignDesign() {
  common::FormDesign d;
  d.name = kAssignWindow;
  d.caption = kAssignTitle;
  d.width = kWidth;
  d.height = 330;
  common::SetFixedDialogFrame(d);
  d.font = {"宋体", 10.5, false};
  d.icon = "xiaoshumiao.png";
  d.defaultButton = ctl::kSave;
  d.cancelButton = ctl::kCancel;
  auto& c = d.controls;
  ControlDesign title = Labelled(c, ctl::kTitleLabel, "作业名称(&N)：", 16, ctl::kTitle, ControlKind::TextBox, 300, 0);
  title.maxLength = kMaxTitleLength;
  c.push_back(title);
  c.push_back(Labelled(c, ctl::kKindLabel, "练习类别(&K)：", 52, ctl::kKinds, ControlKind::DropDownList, 300, 1));
  ControlDesign count = MakeControl(ctl::kByCount, ControlKind::OptionButton, {20, 92, 100, 22}, "题量(&Q)");
  // Value 1 selects the count option at first, which matches the unit "道" that ShowUnit sets and
  // kDefaultCount in the target field.
  count.value = 1;
  count.tabIndex = 2;
  c.push_back(count);
  ControlDesign time = MakeControl(ctl::kByTime, ControlKind::OptionButton, {20, 116, 100, 22}, "时间(&M)");
  time.tabIndex = 3;
  c.push_back(time);
  // The target field sits between the two option rows (92 and 116). Its maxLength of 3 allows at
  // most three digits, e.g. 999 questions or minutes.
  ControlDesign target = MakeControl(ctl::kTarget, ControlKind::TextBox, {130, 100, 60, 26});
  target.maxLength = 3;
  target.tabIndex = 4;
  c.push_back(target);
  c.push_back(MakeControl(ctl::kTargetUnit, ControlKind::Label, {196, 104, 60, 22}, "道"));
  ControlDesign speed = Labelled(c, ctl::kSpeedLabel, "及格速度(&S)：", 148, ctl::kSpeed, ControlKind::TextBox, 60, 5);
  speed.maxLength = 4;
  c.push_back(speed);
  c.push_back(MakeControl("lblSpeedUnit", ControlKind::Label, {196, 152, 100, 22}, "道/分钟"));
  // Ten characters hold the year-month-day form shown in the tool tip.
  ControlDesign due = Labelled(c, ctl::kDueLabel, "截止日期(&D)：", 184, ctl::kDue, ControlKind::TextBox, 120, 6);
  due.maxLength = 10;
  due.toolTip = "例如 2026-12-20；不填就没有截止日期";
  c.push_back(due);
  ControlDesign folder =
      Labelled(c, ctl::kFolderLabel, "交到文件夹(&F)：", 220, ctl::kFolder, ControlKind::TextBox, 310, 7);
  folder.toolTip = "学校共享文件夹的完整路径；不填，学生的结果就存在他自己的文档里";
  c.push_back(folder);
  ControlDesign note = MakeControl(ctl::kNote, ControlKind::Label, {20, 252, kWidth - 40, 22},
                                   "保存后把作业文件发给学生，学生双击它就能开始做。");
  note.transparent = true;
  c.push_back(note);
  ControlDesign save = MakeControl(ctl::kSave, ControlKind::Button, {kWidth - 220, 282, 100, 30}, "保存作业(&S)…");
  save.tabIndex = 8;
  c.push_back(save);
  ControlDesign cancel = MakeControl(ctl::kCancel, ControlKind::Button, {kWidth - 110, 282, 90, 30}, "取消");
  cancel.tabIndex = 9;
  c.push_back(cancel);
  return d;
}

AssignDialog::AssignDialog(common::View& view, AssignServices services) : view_(view), services_(std::move(services)) {}

void AssignDialog::OnLoad() {
  std::vector<std::string> labels;
  for (const history::Kind& k : AssignableKinds()) labels.emplace_back(k.label);
  view_.SetListItems(w_(ctl::kKinds), labels);
  // With no assignable kind, index -1 selects nothing, and Filled then leaves a.kind as it is.
  view_.SetListIndex(w_(ctl::kKinds), labels.empty() ? -1 : 0);
  view_.SetText(w_(ctl::kTitle), kDefaultTitle);
  view_.SetText(w_(ctl::kTarget), std::to_string(kDefaultCount));
  view_.SetText(w_(ctl::kSpeed), kDefaultSpeed);
  // A week from today, as homework is usually set.
  const std::optional<history::LocalTime> today = history::ParseTime(services_.today());
  // 7 × 86400 = 604800 seconds are added and only the day is formatted. If services_.today() does
  // not parse, the field stays empty, which means no due date.
  view_.SetText(w_(ctl::kDue), today ? history::FormatDay(history::AddSeconds(*today, kDaysToDue * 86400LL)) : "");
  // Sets the unit label to agree with the option selected by default.
  ShowUnit();
  view_.SetFocus(w_(ctl::kTitle));
}

void AssignDialog::OnClick(const std::string& control, int) {
  if (control == ctl::kCancel) return view_.UnloadWindow(kAssignWindow);
  if (control == ctl::kSave) return Save();
  // Either option button re-labels the unit after the click has changed the selection.
  if (control == ctl::kByCount || control == ctl::kByTime) return ShowUnit();
}

// A nonzero value for the time option shows "分钟"; otherwise the unit is "道".
void AssignDialog::ShowUnit() { view_.SetText(w_(ctl::kTargetUnit), view_.Value(w_(ctl::kByTime)) ? "分钟" : "道"); }

Assignment AssignDialog::Filled() const {
  Assignment a;
  a.title = view_.Text(w_(ctl::kTitle));
  const std::vector<history::Kind> kinds = AssignableKinds();
  const int index = view_.ListIndex(w_(ctl::kKinds));
  // The range check covers index -1 and any index beyond the kinds list. In that case a.kind keeps
  // its default.
  if (index >= 0 && index < static_cast<int>(kinds.size())) a.kind = kinds[static_cast<size_t>(index)].id;
  // Count mode is exactly the case where the time option is not selected.
  a.countMode = view_.Value(w_(ctl::kByTime)) == 0;
  a.target = common::LenientInt(common::HalfWidthNumberText(view_.Text(w_(ctl::kTarget))));
  a.minimumSpeed = common::LenientNumber(common::HalfWidthNumberText(view_.Text(w_(ctl::kSpeed))));
  // The due text goes through the same HalfWidthNumberText step as the numbers, so the comparison
  // in Save works on the converted text.
  a.due = common::HalfWidthNumberText(view_.Text(w_(ctl::kDue)));
  a.resultFolder = view_.Text(w_(ctl::kFolder));
  return a;
}

void AssignDialog::Save() {
  Assignment a = Filled();
  // A non-empty reason means refusal; it is shown as it is and nothing is saved.
  if (const std::string why = CheckAssignment(a, AssignableKindIds()); !why.empty()) {
    view_.MessageBox(why, Icon::Exclamation, Buttons::Ok, kAssignTitle);
    return;
  }
  // Plain string comparison. Fixed-width year-month-day text compares character by character in
  // calendar order, and a due date equal to today passes.
  if (!a.due.empty() && a.due < services_.today()) {
    view_.MessageBox("截止日期已经过去了。", Icon::Exclamation, Buttons::Ok, kAssignTitle);
    return;
  }
  // The id and creation time are set only after validation. Each attempt that gets this far draws
  // a new id, even if the file dialog is then cancelled.
  a.id = services_.newId();
  a.createdAt = services_.now();
  common::SaveDialogOptions options;
  options.title = "保存作业";
  options.filter = "小树苗作业|*.xsmzy";
  // The title plus extension is offered as the file name; defaultExt is given without the dot.
  options.fileName = a.title + kAssignmentExtension;
  options.defaultExt = "xsmzy";
  const std::optional<std::string> path = view_.SaveFileDialog(options);
  // If the dialog is cancelled, nothing is written and the window stays open.
  if (!path) return;
  std::string error;
  // On failure, `error` holds the reason, shown under the path.
  if (!common::WriteFileWhole(*path, WriteAssignment(a), &error)) {
    view_.MessageBox("无法写入文件“" + *path + "”。\n" + error, Icon::Exclamation, Buttons::Ok, kAssignTitle);
    return;
  }
  view_.MessageBox("作业已保存到“" + *path + "”。", Icon::Information, Buttons::Ok, kAssignTitle);
  // The window closes only after a successful write.
  view_.UnloadWindow(kAssignWindow);
}

void RegisterHomeworkWindows(common::WindowRegistry& registry, AssignServices services) {
  // The lambda holds its own copy of `services`, and each window opened gets a new AssignDialog
  // bound to its view with a copy of those services.
  registry.Add(kAssignWindow, {AssignDesign, [services](common::View& view) -> std::unique_ptr<common::FormLogic> {
                                 return std::make_unique<AssignDialog>(view, services);
                               }});
}

}  // namespace homework
