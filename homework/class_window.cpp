// SPDX-License-Identifier: GPL-3.0-or-later
#include "homework/class_window.h"

#include <cmath>
#include <memory>
#include <set>

#include "common/numbers.h"
#include "common/textfile.h"
#include "history/csv.h"

namespace homework {

using common::Buttons;
using common::ControlDesign;
using common::ControlKind;
using common::Icon;
using common::MakeControl;

namespace {

namespace ctl = classctl;

constexpr int kWidth = 760;
constexpr int kMargin = 12;
constexpr long long kMaxClassListBytes = 64 * 1024;
constexpr const char* kNamelessPupil = "（没有名字的学生）";

std::string Percent(double value) { return common::FormatNumber(std::round(value * 10) / 10) + "%"; }

std::string Duration(long long seconds) {
  return std::to_string(seconds / 60) + "分" + (seconds % 60 < 10 ? "0" : "") + std::to_string(seconds % 60) + "秒";
}

std::string NameOf(const PupilResult& p) { return p.name.empty() ? kNamelessPupil : p.name; }

// The columns after the first (the pupil or the assignment).
std::vector<std::string> ResultCells(const PupilResult& p) {
  if (!p.handedIn) return {"未交", "", "", "", "", ""};
  return {p.attempts > 1 ? "已交" + std::to_string(p.attempts) + "次" : "已交",
          std::to_string(p.right) + "/" + std::to_string(p.answered),
          Percent(p.accuracy),
          common::FormatNumber(std::round(p.speed * 10) / 10),
          Duration(p.elapsedSeconds),
          p.verdict};
}

std::vector<common::ColumnDesign> Columns() {
  return {{"姓名 / 作业", 200},
          {"交了吗", 80},
          {"对/做", 70, common::Align::Right},
          {"正确率", 70, common::Align::Right},
          {"速度(道/分)", 90, common::Align::Right},
          {"用时", 80, common::Align::Right},
          {"评语", 100}};
}

}  // namespace

common::TableRows AssignmentRows(const AssignmentSummary& a) {
  common::TableRows rows;
  for (const PupilResult& p : a.pupils) {
    std::vector<std::string> row = {NameOf(p)};
    for (std::string& cell : ResultCells(p)) row.push_back(std::move(cell));
    rows.push_back(std::move(row));
  }
  return rows;
}

common::TableRows PupilRows(const std::vector<std::pair<std::string, PupilResult>>& results) {
  common::TableRows rows;
  for (const auto& [title, p] : results) {
    std::vector<std::string> row = {title};
    for (std::string& cell : ResultCells(p)) row.push_back(std::move(cell));
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string MissedText(const AssignmentSummary& a) {
  if (a.mostMissed.empty()) return "这次作业没有做错的题。";
  std::string text = "错得最多的题：";
  for (size_t i = 0; i < a.mostMissed.size(); ++i) {
    const MissedQuestion& q = a.mostMissed[i];
    text += (i ? "、" : "") + q.question + "（" + std::to_string(q.asked) + "次错" + std::to_string(q.wrong) + "次）";
  }
  return text;
}

common::FormDesign ClassDesign() {
  common::FormDesign d;
  d.name = kClassWindow;
  d.caption = kClassTitle;
  d.width = kWidth;
  d.height = 560;
  d.frame = common::FrameStyle::Fixed;
  d.font = {"宋体", 10.5, false};
  d.icon = "xiaoshumiao.png";
  d.cancelButton = ctl::kClose;
  auto& c = d.controls;
  c.push_back(MakeControl(ctl::kFolderLabel, ControlKind::Label, {kMargin, 16, 132, 22}, "交作业的文件夹(&F)："));
  ControlDesign folder = MakeControl(ctl::kFolder, ControlKind::TextBox, {146, 12, 314, 26});
  folder.tabIndex = 0;
  c.push_back(folder);
  const struct {
    const char* name;
    const char* caption;
    int left, width;
  } buttons[] = {{ctl::kChooseFolder, "选择(&C)…", 466, 80},
                 {ctl::kRead, "读取(&R)", 550, 80},
                 {ctl::kClassList, "名单(&L)…", 634, 114}};
  for (int i = 0; i < 3; ++i) {
    ControlDesign b = MakeControl(buttons[i].name, ControlKind::Button, {buttons[i].left, 11, buttons[i].width, 28},
                                  buttons[i].caption);
    b.tabIndex = 1 + i;
    c.push_back(b);
  }
  c.push_back(MakeControl(ctl::kShowLabel, ControlKind::Label, {kMargin, 54, 100, 22}, "查看(&S)："));
  ControlDesign show = MakeControl(ctl::kShow, ControlKind::DropDownList, {146, 50, 420, 26});
  show.toolTip = "一次作业全班的情况，或一个学生的全部作业";
  show.tabIndex = 4;
  c.push_back(show);
  ControlDesign table = MakeControl(ctl::kTable, ControlKind::Table, {kMargin, 86, kWidth - 2 * kMargin, 340});
  table.columns = Columns();
  table.tabIndex = 5;
  c.push_back(table);
  ControlDesign missed = MakeControl(ctl::kMissed, ControlKind::Label, {kMargin, 434, kWidth - 2 * kMargin, 44});
  missed.wordWrap = true;
  c.push_back(missed);
  ControlDesign notes = MakeControl(ctl::kNotes, ControlKind::Label, {kMargin, 480, kWidth - 2 * kMargin, 36});
  notes.wordWrap = true;
  notes.fore = 0x606060;
  c.push_back(notes);
  ControlDesign exportButton =
      MakeControl(ctl::kExport, ControlKind::Button, {kWidth - 2 * kMargin - 190, 520, 100, 28}, "导出(&E)…");
  exportButton.tabIndex = 6;
  c.push_back(exportButton);
  ControlDesign close = MakeControl(ctl::kClose, ControlKind::Button, {kWidth - kMargin - 88, 520, 88, 28}, "关闭");
  close.tabIndex = 7;
  c.push_back(close);
  return d;
}

ClassWindow::ClassWindow(common::View& view) : view_(view) {}

void ClassWindow::OnLoad() { Show(); }

void ClassWindow::OnClick(const std::string& control, int) {
  if (control == ctl::kClose) return view_.UnloadWindow(kClassWindow);
  if (control == ctl::kChooseFolder) return ChooseFolder();
  if (control == ctl::kClassList) return ChooseClassList();
  if (control == ctl::kRead) return Read();
  if (control == ctl::kShow) return Show();
  if (control == ctl::kExport) return Export();
}

void ClassWindow::ChooseFolder() {
  common::SaveDialogOptions options;
  options.kind = common::FileDialogKind::Folder;
  options.title = "选择交作业的文件夹";
  options.fileName = view_.Text(w_(ctl::kFolder));
  const std::optional<std::string> folder = view_.SaveFileDialog(options);
  if (!folder) return;
  view_.SetText(w_(ctl::kFolder), *folder);
  Read();
}

void ClassWindow::ChooseClassList() {
  common::SaveDialogOptions options;
  options.kind = common::FileDialogKind::Open;
  options.title = "打开班级名单";
  options.filter = "名单（文本或CSV）|*.txt;*.csv|所有文件|*.*";
  const std::optional<std::string> path = view_.SaveFileDialog(options);
  if (!path) return;
  const common::LimitedRead read = common::ReadFileLimited(*path, kMaxClassListBytes);
  if (read.status != common::ReadStatus::Ok) {
    view_.MessageBox(read.status == common::ReadStatus::TooBig ? "这个名单文件太大了，一行写一个学生的名字就行。"
                                                               : "名单文件读不出来。",
                     Icon::Exclamation, Buttons::Ok, kClassTitle);
    return;
  }
  classList_ = ParseClassList(read.bytes);
  classListNote_ = "名单上有" + std::to_string(classList_.size()) + "个学生。";
  Read();
}

void ClassWindow::Read() {
  const std::string folder = view_.Text(w_(ctl::kFolder));
  if (folder.empty()) {
    view_.MessageBox("请先选择学生交作业的文件夹。", Icon::Information, Buttons::Ok, kClassTitle);
    return;
  }
  read_ = ReadResultsFolder(folder);
  summary_ = Summarize(read_.results, classList_);
  pupils_ = PupilNames();
  std::vector<std::string> items;
  for (const AssignmentSummary& a : summary_.assignments) {
    const int total = static_cast<int>(a.pupils.size());
    items.push_back("作业：" + a.title + "（交了" + std::to_string(a.handedIn) + "/" + std::to_string(total) + "人）");
  }
  for (const std::string& name : pupils_) items.push_back("学生：" + (name.empty() ? kNamelessPupil : name));
  view_.SetListItems(w_(ctl::kShow), items);
  view_.SetListIndex(w_(ctl::kShow), items.empty() ? -1 : 0);
  Show();
}

std::vector<std::string> ClassWindow::PupilNames() const {
  std::vector<std::string> names;
  std::set<std::string> seen;
  for (const std::string& n : classList_) {
    if (seen.insert(n).second) names.push_back(n);
  }
  for (const AssignmentSummary& a : summary_.assignments) {
    for (const PupilResult& p : a.pupils) {
      if (seen.insert(p.name).second) names.push_back(p.name);
    }
  }
  return names;
}

void ClassWindow::Show() {
  const int index = view_.ListIndex(w_(ctl::kShow));
  const int assignments = static_cast<int>(summary_.assignments.size());
  common::TableRows rows;
  std::string missed;
  if (index >= 0 && index < assignments) {
    const AssignmentSummary& a = summary_.assignments[static_cast<size_t>(index)];
    rows = AssignmentRows(a);
    missed = MissedText(a);
  } else if (index >= assignments && index - assignments < static_cast<int>(pupils_.size())) {
    rows = PupilRows(PupilAssignments(summary_, pupils_[static_cast<size_t>(index - assignments)]));
  }
  view_.SetTableRows(w_(ctl::kTable), rows);
  view_.SetText(w_(ctl::kMissed), missed);
  std::string notes = classListNote_;
  if (!view_.Text(w_(ctl::kFolder)).empty() && summary_.assignments.empty() && read_.notes.empty()) {
    notes += "这个文件夹里还没有作业结果。";
  }
  if (!read_.notes.empty()) {
    notes += std::to_string(read_.notes.size()) + "个文件没有读：" + read_.notes.front() +
             (read_.notes.size() > 1 ? "……" : "");
  }
  view_.SetText(w_(ctl::kNotes), notes);
  view_.SetEnabled(w_(ctl::kExport), !rows.empty());
}

void ClassWindow::Export() {
  common::TableRows rows = view_.GetTableRows(w_(ctl::kTable));
  std::vector<std::string> header;
  for (const common::ColumnDesign& c : Columns()) header.push_back(c.title);
  rows.insert(rows.begin(), header);
  common::SaveDialogOptions options;
  options.title = "导出班级汇总";
  options.filter = "CSV 表格|*.csv";
  const std::vector<std::string> items = view_.ListItems(w_(ctl::kShow));
  const int index = view_.ListIndex(w_(ctl::kShow));
  options.fileName = (index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<size_t>(index)]
                                                                           : std::string(kClassTitle)) +
                     ".csv";
  options.defaultExt = "csv";
  const std::optional<std::string> path = view_.SaveFileDialog(options);
  if (!path) return;
  std::string error;
  if (!history::WriteCsvFile(*path, rows, &error)) {
    view_.MessageBox("无法写入文件“" + *path + "”。\n" + error, Icon::Exclamation, Buttons::Ok, kClassTitle);
    return;
  }
  view_.MessageBox("已导出到“" + *path + "”。", Icon::Information, Buttons::Ok, kClassTitle);
}

void RegisterClassWindow(common::WindowRegistry& registry) {
  registry.Add(kClassWindow, {ClassDesign, [](common::View& view) -> std::unique_ptr<common::FormLogic> {
                                return std::make_unique<ClassWindow>(view);
                              }});
}

}  // namespace homework
