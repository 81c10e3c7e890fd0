// SPDX-License-Identifier: GPL-3.0-or-later
#include "homework/class_window.h"

#include <cmath>
#include <memory>
#include <set>
#include <utility>

#include "common/numbers.h"
#include "common/textfile.h"
#include "history/csv.h"
#include "homework/hand_in.h"
#include "mastery/facts.h"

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
// In place of the verdict of a result edited by hand.
constexpr const char* kTotalsDisagree = "合计与题目不符";
// What fits on the two lines under the table: the questions on the first, the facts on the second.
constexpr size_t kMostQuestionsShown = 5;
constexpr size_t kMostFactsShown = 8;
constexpr const char* kSheetNameLine = "姓名 ________  班级 ________  得分 ________";

// Rounds to one decimal place before formatting, so an accuracy of 87.46 becomes 87.5 and then
// gets a "%" sign.
std::string Percent(double value) { return common::FormatNumber(std::round(value * 10) / 10) + "%"; }

// Whole minutes, then seconds padded to two digits: 125 seconds gives "2分05秒" and 60 gives
// "1分00秒".
std::string Duration(long long seconds) {
  return std::to_string(seconds / 60) + "分" + (seconds % 60 < 10 ? "0" : "") + std::to_string(seconds % 60) + "秒";
}

// An empty name shows as kNamelessPupil in the table. The same text labels such a pupil in the
// kShow list.
std::string NameOf(const PupilResult& p) { return p.name.empty() ? kNamelessPupil : p.name; }

// The columns after the first (the pupil or the assignment).
std::vector<std::string> ResultCells(const PupilResult& p) {
  // There are six cells, one for each column after the first. A pupil who did not hand in gets
  // "未交" and five empty cells, which ReportSheet skips when it builds its lines.
  if (!p.handedIn) return {"未交", "", "", "", "", ""};
  // When a pupil handed in more than once, the count is shown: 3 attempts give "已交3次". The last
  // cell holds kTotalsDisagree in place of the verdict, and Show counts rows by that exact text.
  return {p.attempts > 1 ? "已交" + std::to_string(p.attempts) + "次" : "已交",
          std::to_string(p.right) + "/" + std::to_string(p.answered),
          Percent(p.accuracy),
          common::FormatNumber(std::round(p.speed * 10) / 10),
          Duration(p.elapsedSeconds),
          p.totalsDisagree ? kTotalsDisagree : p.verdict};
}

// The header of both the on-screen table and the exported CSV. It also gives the headings
// ReportSheet pairs with each cell by position. Widths are in the form's units.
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
    // The first cell names the pupil, followed by the six result cells.
    std::vector<std::string> row = {NameOf(p)};
    for (std::string& cell : ResultCells(p)) row.push_back(std::move(cell));
    rows.push_back(std::move(row));
  }
  return rows;
}

common::TableRows PupilRows(const std::vector<std::pair<std::string, PupilResult>>& results) {
  common::TableRows rows;
  for (const auto& [title, p] : results) {
    // The first cell is the assignment's title, so a pupil's view lists one assignment per row.
    std::vector<std::string> row = {title};
    for (std::string& cell : ResultCells(p)) row.push_back(std::move(cell));
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string MissedText(const AssignmentSummary& a) {
  std::string text;
  if (a.mostMissed.empty()) {
    text = "这次作业没有做错的题。";
  } else {
    text = "错得最多的题：";
    // At most kMostQuestionsShown questions are listed, in the order of mostMissed, separated by
    // "、".
    for (size_t i = 0; i < a.mostMissed.size() && i < kMostQuestionsShown; ++i) {
      const MissedQuestion& q = a.mostMissed[i];
      text += (i ? "、" : "") + q.question + "（" + std::to_string(q.asked) + "次错" + std::to_string(q.wrong) + "次）";
    }
  }
  // The weak facts go on their own line after the missed questions. When there are none, nothing
  // is added.
  return text + WeakFactsText(a.weakestFacts);
}

std::string WeakFactsText(const std::vector<WeakFact>& facts) {
  if (facts.empty()) return {};
  std::string text = "\n最弱的口算：";
  for (size_t i = 0; i < facts.size() && i < kMostFactsShown; ++i) {
    text += (i ? "、" : "") + mastery::FactText(facts[i].fact);
  }
  // "等" marks that more facts were found than the kMostFactsShown listed.
  return text + (facts.size() > kMostFactsShown ? "等" : "");
}

common::PrintedSheet ReportSheet(const std::string& title, const common::TableRows& rows) {
  common::PrintedSheet sheet;
  sheet.title = title;
  sheet.flow = common::SheetFlow::Prose;
  std::vector<std::string> headings;
  for (const common::ColumnDesign& c : Columns()) headings.push_back(c.title);
  int number = 0;
  for (const std::vector<std::string>& row : rows) {
    std::string line;
    for (size_t i = 0; i < row.size(); ++i) {
      if (row[i].empty()) continue;
      // Row {"小明","已交","9/10","90%"} becomes "小明：交了吗 已交，对/做 9/10，正确率 90%". There is no comma
      // before the second cell because it follows the colon. The heading is picked by the cell's
      // position.
      line += i == 0 ? row[i] + "：" : (i > 1 ? "，" : "") + headings[i] + " " + row[i];
    }
    // Items are numbered "1.", "2.", … in row order.
    sheet.items.push_back({.number = std::to_string(++number) + ".", .parts = {{line}}});
  }
  return sheet;
}

common::PrintJob WeakFactsSheets(const std::string& title, const std::vector<WeakFact>& facts) {
  common::PrintedSheet sheet;
  sheet.title = title;
  sheet.nameLine = kSheetNameLine;
  sheet.nameLineOnEveryPage = true;
  sheet.flow = common::SheetFlow::Grid;
  sheet.columns = 4;
  sheet.blankLines = 1;
  // Each fact comes back after all the others, so that no two neighbours are the same.
  for (int round = 0; round < kAskedPerFact; ++round) {
    for (const WeakFact& f : facts) {
      const std::string number = std::to_string(sheet.items.size() + 1) + ".";
      sheet.items.push_back(
          {.number = number,
           .parts = {{mastery::FactText(f.fact) + "="}, {std::to_string(mastery::FactValue(f.fact)), true}}});
    }
  }
  // The key is a copy of the sheet with answersShown set, so its items match the sheet's one for
  // one. It drops the name line, which only pupils fill in.
  common::PrintedSheet key = sheet;
  key.title = title + "（答案）";
  key.nameLine.clear();
  key.nameLineOnEveryPage = false;
  key.answersShown = true;
  // Both pages go in one job: the sheet first, then its key.
  return {sheet, key};
}

common::FormDesign ClassDesign() {
  common::FormDesign d;
  d.name = kClassWindow;
  d.caption = kClassTitle;
  d.width = kWidth;
  d.height = 560;
  d.frame = common::FrameStyle::Fixed;
  // The size, 10.5, is the font size. The last field is passed as false.
  d.font = {"宋体", 10.5, false};
  d.icon = "xiaoshumiao.png";
  d.cancelButton = ctl::kClose;
  // Tab order runs folder 0, the three top buttons 1–3, kShow 4, the table 5, and the bottom
  // buttons 6–9.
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
  // The notes share their place with the progress bar and the stop button. ShowReading shows one
  // or the other.
  ControlDesign notes = MakeControl(ctl::kNotes, ControlKind::Label, {kMargin, 480, kWidth - 2 * kMargin, 36});
  notes.wordWrap = true;
  notes.fore = 0x606060;
  c.push_back(notes);
  ControlDesign progress = MakeControl(ctl::kProgress, ControlKind::ProgressBar, {kMargin, 486, 560, 22});
  progress.visible = false;
  c.push_back(progress);
  ControlDesign stop = MakeControl(ctl::kStop, ControlKind::Button, {kMargin + 572, 483, 88, 28}, "停止(&T)");
  stop.visible = false;
  stop.toolTip = "不再读下去，只汇总已经读到的结果";
  c.push_back(stop);
  // A timer has no place on the form, so its rectangle is empty. Read starts it and TakeReading
  // stops it.
  c.push_back(MakeControl(ctl::kReadTimer, ControlKind::Timer, {}));
  const struct {
    const char* name;
    const char* caption;
    int width;
    const char* tip;
  } bottom[] = {{ctl::kPrintSheet, "薄弱题练习卷(&W)…", 150, "把全班最弱的口算印成一张练习卷，答案另起一页"},
                {ctl::kPrintReport, "打印(&P)…", 100, "打印表格里的汇总"},
                {ctl::kExport, "导出(&E)…", 100, "把表格导出成CSV文件"},
                {ctl::kClose, "关闭", 88, nullptr}};
  // The bottom buttons sit flush right with 4 between them. The start is 748 less 154+104+104+92,
  // which is 290. The first button's left edge is 294, and 关闭 ends at 744.
  int right = kWidth - kMargin;
  for (const auto& b : bottom) right -= b.width + 4;
  for (int i = 0; i < static_cast<int>(std::size(bottom)); ++i) {
    ControlDesign button =
        MakeControl(bottom[i].name, ControlKind::Button, {right + 4, 520, bottom[i].width, 28}, bottom[i].caption);
    if (bottom[i].tip) button.toolTip = bottom[i].tip;
    button.tabIndex = 6 + i;
    c.push_back(button);
    right += bottom[i].width + 4;
  }
  return d;
}

ClassWindow::ClassWindow(common::View& view, DesignWeakFacts design) : view_(view), design_(std::move(design)) {}

void ClassWindow::OnLoad() { Show(); }

void ClassWindow::OnClick(const std::string& control, int) {
  // Each button's click is dispatched by its control name. A choice in kShow also arrives here and
  // redraws the table.
  if (control == ctl::kClose) return view_.UnloadWindow(kClassWindow);
  if (control == ctl::kChooseFolder) return ChooseFolder();
  if (control == ctl::kClassList) return ChooseClassList();
  if (control == ctl::kRead) return Read();
  if (control == ctl::kShow) return Show();
  if (control == ctl::kExport) return Export();
  if (control == ctl::kPrintReport) return PrintReport();
  if (control == ctl::kPrintSheet) return PrintWeakFacts();
  // 停止 only asks the reading to cancel. The next timer tick finds it finished and summarizes what
  // was read so far.
  if (control == ctl::kStop && reading_) return reading_->Cancel();
}

void ClassWindow::OnTimer(const std::string& timer) {
  if (timer != ctl::kReadTimer || !reading_) return;
  // The total is clamped to at least 1 so an empty total never divides by zero. For example, 150
  // done of 300 sets the bar to 50.
  const size_t total = std::max<size_t>(reading_->Total(), 1);
  view_.SetValue(w_(ctl::kProgress), static_cast<int>(reading_->Done() * 100 / total));
  // Progress is polled every kReadTickMs until the reading reports finished. Then its results are
  // taken on this thread.
  if (reading_->Finished()) TakeReading();
}

void ClassWindow::ChooseFolder() {
  common::SaveDialogOptions options;
  options.kind = common::FileDialogKind::Folder;
  options.title = "选择交作业的文件夹";
  // The dialog opens at the folder currently typed in.
  options.fileName = view_.Text(w_(ctl::kFolder));
  const std::optional<std::string> folder = view_.SaveFileDialog(options);
  if (!folder) return;
  view_.SetText(w_(ctl::kFolder), *folder);
  // Choosing a folder reads it at once.
  Read();
}

void ClassWindow::ChooseClassList() {
  common::SaveDialogOptions options;
  options.kind = common::FileDialogKind::Open;
  options.title = "打开班级名单";
  options.filter = "名单（文本或CSV）|*.txt;*.csv|所有文件|*.*";
  const std::optional<std::string> path = view_.SaveFileDialog(options);
  if (!path) return;
  // The class list is read only up to 64 KiB. A larger file gets its own message, separate from a
  // file that cannot be read.
  const common::LimitedRead read = common::ReadFileLimited(*path, kMaxClassListBytes);
  if (read.status != common::ReadStatus::Ok) {
    view_.MessageBox(read.status == common::ReadStatus::TooBig ? "这个名单文件太大了，一行写一个学生的名字就行。"
                                                               : "名单文件读不出来。",
                     Icon::Exclamation, Buttons::Ok, kClassTitle);
    return;
  }
  // The note states the size of the list as parsed. The folder is then read again so the new list
  // takes part in the summary and in kShow.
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
  // A new reading replaces any earlier one. The folder box and the read buttons are disabled while
  // a reading runs in the background.
  reading_ = std::make_unique<FolderReading>(folder);
  // More than kReadAtOnce (200) files are read in the background with a progress bar and a timer.
  // A folder of 200 or fewer goes straight to TakeReading.
  if (reading_->Total() > kReadAtOnce) {
    reading_->Start();
    view_.SetValue(w_(ctl::kProgress), 0);
    ShowReading(true);
    view_.SetTimer(kClassWindow, ctl::kReadTimer, kReadTickMs);
    return;
  }
  TakeReading();
}

void ClassWindow::ShowReading(bool on) {
  view_.SetVisible(w_(ctl::kNotes), !on);
  view_.SetVisible(w_(ctl::kProgress), on);
  view_.SetVisible(w_(ctl::kStop), on);
  for (const char* c : {ctl::kFolder, ctl::kChooseFolder, ctl::kRead, ctl::kClassList, ctl::kShow}) {
    // While reading, every control that could start another reading or change the view is
    // disabled.
    view_.SetEnabled(w_(c), !on);
  }
  if (on) {
    // Export and print are only disabled here. When reading ends, Show enables them again
    // depending on whether the table has rows.
    for (const char* c : {ctl::kExport, ctl::kPrintReport, ctl::kPrintSheet}) view_.SetEnabled(w_(c), false);
    view_.SetFocus(w_(ctl::kStop));
  }
}

void ClassWindow::TakeReading() {
  // An interval of 0 is passed for the read timer before the reading is released. reading_ is then
  // null, so OnTimer ignores any further tick.
  view_.SetTimer(kClassWindow, ctl::kReadTimer, 0);
  read_ = reading_->Take();
  reading_.reset();
  ShowReading(false);
  // The summary is built from what was read plus the class list. pupils_ must come after it,
  // because PupilNames walks summary_.
  summary_ = Summarize(read_.results, classList_);
  pupils_ = PupilNames();
  std::vector<std::string> items;
  // kShow lists the assignments first and then the pupils. Show and ShownAssignment rely on this
  // order to map an index back to an item.
  for (const AssignmentSummary& a : summary_.assignments) {
    const int total = static_cast<int>(a.pupils.size());
    items.push_back("作业：" + a.title + "（交了" + std::to_string(a.handedIn) + "/" + std::to_string(total) + "人）");
  }
  for (const std::string& name : pupils_) items.push_back("学生：" + (name.empty() ? kNamelessPupil : name));
  view_.SetListItems(w_(ctl::kShow), items);
  // The first item is selected, or nothing when the list is empty, and the table is redrawn for
  // it.
  view_.SetListIndex(w_(ctl::kShow), items.empty() ? -1 : 0);
  Show();
}

std::vector<std::string> ClassWindow::PupilNames() const {
  std::vector<std::string> names;
  std::set<std::string> seen;
  for (const std::string& n : classList_) {
    // Names from the class list come first, in list order. Pupils who handed in but are not on the
    // list follow in the order they first appear. A set drops repeats, including the empty name,
    // which is kept only once.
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
  if (const AssignmentSummary* a = ShownAssignment()) {
    rows = AssignmentRows(*a);
    missed = MissedText(*a);
  } else if (index >= assignments && index - assignments < static_cast<int>(pupils_.size())) {
    rows = PupilRows(PupilAssignments(summary_, pupils_[static_cast<size_t>(index - assignments)]));
  }
  view_.SetTableRows(w_(ctl::kTable), rows);
  view_.SetText(w_(ctl::kMissed), missed);
  std::string notes = classListNote_;
  // "No results yet" is shown only when a folder was given, no assignment was found and no file
  // was skipped. Skipped files get their own note instead.
  if (!view_.Text(w_(ctl::kFolder)).empty() && summary_.assignments.empty() && read_.notes.empty()) {
    notes += "这个文件夹里还没有作业结果。";
  }
  if (read_.unread > 0) notes += "读取停下了，还有" + std::to_string(read_.unread) + "个文件没有读。";
  if (!read_.notes.empty()) {
    // Only the first skipped file's note is quoted. "……" marks that there were more.
    notes += std::to_string(read_.notes.size()) + "个文件没有读：" + read_.notes.front() +
             (read_.notes.size() > 1 ? "……" : "");
  }
  // Rows of pupils who did not hand in end with an empty cell, so only handed-in results whose
  // totals disagree are counted.
  const auto edited = std::count_if(rows.begin(), rows.end(), [](auto& row) { return row.back() == kTotalsDisagree; });
  if (edited > 0) {
    notes += std::to_string(edited) + "份结果的合计和题目对不上，可能被人改过，请看这份结果的题目。";
  }
  view_.SetText(w_(ctl::kNotes), notes);
  // Export and the report print only what the table shows, so they are enabled only when it has
  // rows.
  view_.SetEnabled(w_(ctl::kExport), !rows.empty());
  view_.SetEnabled(w_(ctl::kPrintReport), !rows.empty());
  const AssignmentSummary* a = ShownAssignment();
  // This uses the same choice of facts as PrintWeakFacts, so the button is enabled only when that
  // method would do something.
  view_.SetEnabled(w_(ctl::kPrintSheet), !(a ? a->weakestFacts : summary_.weakestFacts).empty());
}

const AssignmentSummary* ClassWindow::ShownAssignment() const {
  const int index = view_.ListIndex(w_(ctl::kShow));
  if (index < 0 || index >= static_cast<int>(summary_.assignments.size())) return nullptr;
  return &summary_.assignments[static_cast<size_t>(index)];
}

std::string ClassWindow::ShownItem() const {
  const std::vector<std::string> items = view_.ListItems(w_(ctl::kShow));
  const int index = view_.ListIndex(w_(ctl::kShow));
  // The fallback is kClassTitle when nothing is selected. That keeps titles and file names from
  // being empty.
  return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<size_t>(index)]
                                                              : std::string(kClassTitle);
}

void ClassWindow::PrintReport() {
  const std::string title = kClassTitle + std::string("：") + ShownItem();
  // The report is built from the rows the table holds, not recomputed from the summary.
  Print(title, {ReportSheet(title, view_.GetTableRows(w_(ctl::kTable)))});
}

// The weakest facts of the assignment shown, or of the whole class while a pupil is shown.
void ClassWindow::PrintWeakFacts() {
  const AssignmentSummary* a = ShownAssignment();
  const std::vector<WeakFact>& facts = a ? a->weakestFacts : summary_.weakestFacts;
  if (facts.empty()) return;
  const std::string title = a ? a->title + "：薄弱题练习" : std::string("全班薄弱题练习");
  // When a designer is given, it receives the facts and the item count, which is facts.size() ×
  // kAskedPerFact (5 facts make 10). Nothing is printed here.
  if (design_) return design_(view_, title, facts, static_cast<int>(facts.size()) * kAskedPerFact);
  Print(title, WeakFactsSheets(title, facts));
}

void ClassWindow::Print(const std::string& document, const common::PrintJob& job) {
  // A cancelled print dialog ends quietly. Only a failed print shows a message.
  if (!view_.PrintDialog(document)) return;
  const common::PrintReport report = view_.PrintSheets(job);
  if (report.outcome == common::PrintOutcome::Failed) {
    view_.MessageBox("没有打印出来：" + report.reason, Icon::Exclamation, Buttons::Ok, kClassTitle);
  }
}

void ClassWindow::Export() {
  common::TableRows rows = view_.GetTableRows(w_(ctl::kTable));
  std::vector<std::string> header;
  for (const common::ColumnDesign& c : Columns()) header.push_back(c.title);
  // The column titles go first, so the CSV's header matches the window's.
  rows.insert(rows.begin(), header);
  common::SaveDialogOptions options;
  options.title = "导出班级汇总";
  options.filter = "CSV 表格|*.csv";
  // The item names the file; "交了3/5人" must not become a folder.
  options.fileName = SafeNamePart(ShownItem(), 60) + ".csv";
  options.defaultExt = "csv";
  const std::optional<std::string> path = view_.SaveFileDialog(options);
  if (!path) return;
  std::string error;
  // On a failed write the path and the error text are shown. The file dialog is not reopened.
  if (!history::WriteCsvFile(*path, rows, &error)) {
    view_.MessageBox("无法写入文件“" + *path + "”。\n" + error, Icon::Exclamation, Buttons::Ok, kClassTitle);
    return;
  }
  view_.MessageBox("已导出到“" + *path + "”。", Icon::Information, Buttons::Ok, kClassTitle);
}

void RegisterClassWindow(common::WindowRegistry& registry, DesignWeakFacts design) {
  // Each window made by the registry gets its own ClassWindow, holding a copy of `design`.
  registry.Add(kClassWindow, {ClassDesign, [design](common::View& view) -> std::unique_ptr<common::FormLogic> {
                                return std::make_unique<ClassWindow>(view, design);
                              }});
}

}  // namespace homework
