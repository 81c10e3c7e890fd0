// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/progress/notebook_window.h"

#include <algorithm>

#include "mathdrill/progress/progress_print.h"

namespace progress {

using namespace common;
namespace ctl = notebookctl;

namespace {

constexpr const char* kCaption = "错题本";
// The bottom buttons are placed from this width: 打印 at kWidth − 204 = 496 and 关闭 at kWidth − 102 =
// 598, so 关闭 ends at 688, one margin from the edge, and 编排成练习卷 sits 8 to the left of 打印, at 338.
constexpr int kWidth = 700;
constexpr int kMargin = 12;

}  // namespace

FormDesign NotebookDesign() {
  FormDesign d;
  d.name = kNotebookWindow;
  d.caption = kCaption;
  d.width = kWidth;
  d.height = 470;
  d.frame = FrameStyle::Fixed;
  d.icon = "xiaoshumiao.png";
  d.font = {"宋体", 10.5, false};
  d.cancelButton = ctl::kClose;
  ControlDesign note = MakeControl(ctl::kNote, ControlKind::Label, {kMargin, 10, kWidth - 2 * kMargin, 40},
                                   "答错过的题记在这里。一道题在两次不同的练习里都答对了，就会离开错题本。");
  note.wordWrap = true;
  d.controls.push_back(note);
  ControlDesign table = MakeControl(ctl::kTable, ControlKind::Table, {kMargin, 54, kWidth - 2 * kMargin, 360});
  table.columns = {{"题目", 150, Align::Left},
                   {"正确答案", 80, Align::Right},
                   {"答错次数", 80, Align::Right},
                   {"最近一次答错", 170, Align::Left},
                   {"之后答对过", 80, Align::Right}};
  table.toolTip = "“之后答对过”是最近一次答错以后，在几次不同的练习里答对了这道题";
  d.controls.push_back(table);
  // Drawn over the middle of the table; Refresh shows it only while the notebook has no question.
  ControlDesign empty = MakeControl(ctl::kEmpty, ControlKind::Label, {kMargin + 2, 200, kWidth - 2 * kMargin - 4, 40},
                                    "错题本是空的。答错的题会记在这里。");
  empty.align = Align::Centre;
  empty.transparent = true;
  empty.fore = 0x808080;
  empty.visible = false;
  d.controls.push_back(empty);
  d.controls.push_back(MakeControl(ctl::kRemove, ControlKind::Button, {kMargin, 428, 130, 28}, "移出错题本(&R)"));
  d.controls.push_back(
      MakeControl(ctl::kDesign, ControlKind::Button, {kWidth - 204 - 8 - 150, 428, 150, 28}, "编排成练习卷(&D)…"));
  d.controls.back().toolTip = "把错题放进练习卷，再选纸张、份数和答案怎么印";
  d.controls.push_back(MakeControl(ctl::kPrint, ControlKind::Button, {kWidth - 204, 428, 90, 28}, "打印(&P)…"));
  d.controls.back().toolTip = "把错题打印成一张练习卷，答案另起一页";
  d.controls.push_back(MakeControl(ctl::kClose, ControlKind::Button, {kWidth - 102, 428, 90, 28}, "关闭(&C)"));
  return d;
}

// The window reads the notebook only through these sources, and only in Refresh.
NotebookWindow::NotebookWindow(View& view, Sources sources) : view_(view), sources_(std::move(sources)) {}

void NotebookWindow::OnLoad() {
  // Row 0 is selected whenever the notebook holds any question.
  Refresh(0);
  view_.SetFocus(C(ctl::kTable));
}

void NotebookWindow::OnClick(const std::string& control, int index) {
  (void)index;
  if (control == ctl::kRemove) return RemoveSelected();
  if (control == ctl::kPrint) return Print();
  if (control == ctl::kDesign) {
    // The designer gets the rows as Refresh last read them; nothing happens without rows or
    // without a designer.
    if (!items_.empty() && sources_.designSheet) sources_.designSheet(view_, items_);
    return;
  }
  if (control == ctl::kClose) return view_.UnloadWindow(kNotebookWindow);
}

void NotebookWindow::Refresh(int select) {
  // Read again on every call, so items_ and the table rows stay alike index for index, which
  // RemoveSelected relies on.
  items_ = sources_.notebook();
  TableRows rows;
  for (const NotebookItem& item : items_) {
    rows.push_back({item.question, item.rightAnswer, std::to_string(item.misses), item.lastMissed,
                    item.rightSince ? std::to_string(*item.rightSince) + "次" : ""});
  }
  view_.SetTableRows(C(ctl::kTable), std::move(rows));
  const bool empty = items_.empty();
  // Clamped to the last row: removing the last of 5 rows (index 4) selects the new last, index 3.
  // Skipped while empty, where the clamp would give -1.
  if (!empty) view_.SetListIndex(C(ctl::kTable), std::min(select, static_cast<int>(items_.size()) - 1));
  view_.SetVisible(C(ctl::kEmpty), empty);
  // Removal needs a store that can remove; without a designer its button is hidden altogether, not
  // just disabled.
  view_.SetEnabled(C(ctl::kRemove), !empty && sources_.removeFromNotebook);
  view_.SetEnabled(C(ctl::kPrint), !empty);
  view_.SetVisible(C(ctl::kDesign), static_cast<bool>(sources_.designSheet));
  view_.SetEnabled(C(ctl::kDesign), !empty && sources_.designSheet);
}

void NotebookWindow::RemoveSelected() {
  const int index = view_.ListIndex(C(ctl::kTable));
  // An index of -1 means no row is selected.
  if (index < 0 || index >= static_cast<int>(items_.size())) {
    view_.MessageBox("请先在表里选一道题。", Icon::Information, Buttons::Ok, kCaption);
    return;
  }
  // Copied out before Refresh replaces items_.
  const std::string question = items_[static_cast<size_t>(index)].question;
  if (view_.MessageBox("要把“" + question + "”移出错题本吗？", Icon::Question, Buttons::YesNoDefaultNo, kCaption) !=
      Answer::Yes) {
    return;
  }
  // Even on failure the notebook is read again below, so the table shows whatever the store now
  // reports.
  if (!sources_.removeFromNotebook(question)) {
    view_.MessageBox("错题本文件无法改动。“" + question + "”这次先不显示，下次打开程序它还会在错题本里。",
                     Icon::Exclamation, Buttons::Ok, kCaption);
  }
  // The selection stays at the same position, which is the next question or, after the last row,
  // the new last one.
  Refresh(index);
}

void NotebookWindow::Print() {
  // Nothing is printed when the notebook is empty or the print dialog is dismissed.
  if (items_.empty() || !view_.PrintDialog(kCaption)) return;
  const PrintReport report = view_.PrintSheets(NotebookJob(items_, sources_.pupilName()));
  // Only a failed job is reported; any other outcome passes silently.
  if (report.outcome == PrintOutcome::Failed) {
    view_.MessageBox("错题没有打印出来。\n" + report.reason, Icon::Exclamation, Buttons::Ok, kCaption);
  }
}

}  // namespace progress
