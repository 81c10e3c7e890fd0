// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/progress/mastery_window.h"

#include "common/atomic_file.h"
#include "history/csv.h"
#include "mathdrill/progress/certificate_window.h"
#include "mathdrill/progress/progress_looks.h"
#include "mathdrill/progress/progress_print.h"

namespace progress {

using namespace common;
using namespace mastery;
namespace ctl = masteryctl;

namespace {

constexpr const char* kCaption = "掌握情况";
constexpr int kWidth = 940;
constexpr int kMargin = 12;
// With a width of 940, kRightWidth is 940 − 492 − 12 = 436 pixels.
constexpr int kRight = 492;  // where the right half starts
constexpr int kRightWidth = kWidth - kRight - kMargin;
constexpr Colour kGrey = 0x808080;

void AddControls(FormDesign& d) {
  // Legend, score and rating labels each share one name and are told apart by `index`. The default
  // of -1 marks a single control.
  auto add = [&d](const char* name, ControlKind kind, Rect rect, std::string text = {},
                  int index = -1) -> ControlDesign& {
    d.controls.push_back(MakeControl(name, kind, rect, std::move(text), "", index));
    return d.controls.back();
  };
  // The title starts as the bare caption, and OnLoad puts the pupil's name in front of it.
  add(ctl::kTitle, ControlKind::Label, {kMargin, 12, 300, 24}, kCaption).font = {"黑体", 14, false};
  add(ctl::kGridLabel, ControlKind::Label, {kMargin, 48, 64, 20}, "口算表(&G)：");
  ControlDesign& grids = add(ctl::kGrids, ControlKind::DropDownList, {80, 44, 200, 26});
  // The list items follow kGrids, and ShowGrid and CertificateOperation index kGrids by the list
  // position.
  for (const GridRow& row : kGrids) grids.items.push_back(row.title);
  grids.toolTip = "选一张口算表";
  ControlDesign& facts = add(ctl::kFacts, ControlKind::CellGrid, {kMargin, 78, 464, 440});
  facts.toolTip = "用方向键或鼠标选一道口算，下面会显示它的答题情况";
  ControlDesign& empty = add(ctl::kEmpty, ControlKind::Label, {kMargin + 40, 260, 384, 60},
                             "还没有练习记录。\n做完一次练习，这里就会显示哪些口算已经熟练。");
  empty.align = Align::Centre;
  empty.wordWrap = true;
  empty.fore = kGrey;
  empty.visible = false;
  for (int i = 0; i < kLegendEntries; ++i) {
    // Legend labels step 116 pixels apart, so i = 0 sits at 12 and i = 1 at 128.
    ControlDesign& l = add(ctl::kLegend, ControlKind::Label, {kMargin + 116 * i, 526, 108, 22}, kStates[i].label, i);
    l.align = Align::Centre;
    l.back = LookOf(kStates[i].state).back;
    l.borderStyle = 1;
  }
  add(ctl::kRule, ControlKind::Label, {kMargin, 554, 464, 36}).wordWrap = true;
  ControlDesign& cell = add(ctl::kCell, ControlKind::Label, {kMargin, 592, 464, 40});
  cell.wordWrap = true;
  cell.font = {"宋体", 10.5, true};

  for (int i = 0; i < kOperationCount; ++i) {
    // There is one score label per operation, starting at 492 and spaced 120 apart.
    add(ctl::kScores, ControlKind::Label, {kRight + 120 * i, 14, 112, 22}, "", i).font = {"黑体", 12, false};
  }
  add(ctl::kChart, ControlKind::Chart, {kRight, 44, kRightWidth, 250});
  add(ctl::kPrevMonth, ControlKind::Button, {kRight, 304, 30, 26}, "<").toolTip = "上个月";
  ControlDesign& month = add(ctl::kMonth, ControlKind::Label, {kRight + 34, 307, 120, 22});
  month.align = Align::Centre;
  month.font = {"宋体", 10.5, true};
  add(ctl::kNextMonth, ControlKind::Button, {kRight + 158, 304, 30, 26}, ">").toolTip = "下个月";
  add(ctl::kStreak, ControlKind::Label, {kRight + 200, 307, kRightWidth - 200, 22}).font = {"宋体", 10.5, true};
  ControlDesign& calendar = add(ctl::kCalendar, ControlKind::CellGrid, {kRight, 336, 300, 214});
  calendar.toolTip = "练习的日子，颜色表示那天练得怎么样";
  for (int i = 0; i < kRatingEntries; ++i) {
    ControlDesign& l = add(ctl::kRatings, ControlKind::Label, {kRight + 312, 360 + 30 * i, 120, 22},
                           std::string("练得") + kRatings[i].label, i);
    l.align = Align::Centre;
    l.back = LookOf(kRatings[i].rating).back;
    l.borderStyle = 1;
  }
  add(ctl::kDay, ControlKind::Label, {kRight, 556, kRightWidth, 36}).wordWrap = true;

  // Each row holds a control name, caption and tooltip. The buttons are placed from 522 at steps
  // of 92; Close gets an empty tooltip.
  const char* buttons[][3] = {{ctl::kCertificate, "奖状(&J)…", "为全部熟练的运算打印一张奖状"},
                              {ctl::kPrint, "打印(&P)…", "打印得分和每张口算表"},
                              {ctl::kExport, "导出(&E)…", "把每道口算的答题情况存成表格文件"},
                              {ctl::kClose, "关闭(&C)", ""}};
  for (int i = 0; i < 4; ++i) {
    add(buttons[i][0], ControlKind::Button, {kRight + 30 + 92 * i, 600, 86, 28}, buttons[i][1]).toolTip = buttons[i][2];
  }
}

}  // namespace

FormDesign MasteryDesign() {
  FormDesign d;
  d.name = kMasteryWindow;
  d.caption = kCaption;
  d.width = kWidth;
  d.height = 640;
  d.frame = FrameStyle::Fixed;
  d.icon = "xiaoshumiao.png";
  d.font = {"宋体", 10.5, false};
  d.cancelButton = ctl::kClose;
  AddControls(d);
  return d;
}

MasteryWindow::MasteryWindow(View& view, Sources sources) : view_(view), sources_(std::move(sources)) {}

// The attempts are read once and cached. The table, practice days and chart all use the same
// threshold, and later clicks work on these caches until the window is loaded again.
void MasteryWindow::OnLoad() {
  attempts_ = sources_.attempts();
  const int threshold = ThresholdOrDefault(sources_.thresholdMillis());
  table_ = ComputeMastery(attempts_, threshold);
  days_ = PracticeDays(attempts_, threshold);
  const std::string name = sources_.pupilName();
  // An empty pupil name leaves the plain caption.
  view_.SetText(C(ctl::kTitle), name.empty() ? kCaption : name + "的" + kCaption);
  view_.SetText(C(ctl::kRule), FluentRuleText(threshold));
  const bool empty = attempts_.empty();
  view_.SetVisible(C(ctl::kEmpty), empty);
  // With no attempts, Print and Export are disabled. The certificate button is governed separately
  // by ShowScores.
  view_.SetEnabled(C(ctl::kPrint), !empty);
  view_.SetEnabled(C(ctl::kExport), !empty);
  ShowScores();
  view_.SetChart(C(ctl::kChart), ScoreChart(ScoreCurve(attempts_, threshold)));
  // The grid of the operation to work on, the month of today.
  const Operator weakest = WeakestOperation(table_);
  // This takes the first grid whose operation is the weakest, so kGrids must hold a grid for every
  // operation WeakestOperation can return.
  int choice = 0;
  while (kGrids[choice].op != weakest) ++choice;
  view_.SetListIndex(C(ctl::kGrids), choice);
  ShowGrid(choice);
  // The calendar opens on today's month, taking the year and month from today's date.
  month_ = std::chrono::year_month_day{sources_.today()}.year() / std::chrono::year_month_day{sources_.today()}.month();
  ShowMonth();
  view_.SetFocus(C(ctl::kFacts));
}

void MasteryWindow::OnClick(const std::string& control, int index) {
  (void)index;
  if (control == ctl::kGrids) return ShowGrid(view_.ListIndex(C(ctl::kGrids)));
  if (control == ctl::kFacts) return ShowCell();
  if (control == ctl::kCalendar) return ShowDay();
  if (control == ctl::kPrevMonth || control == ctl::kNextMonth) {
    // year_month arithmetic carries across years, so January minus one month is December of the
    // year before.
    month_ += std::chrono::months{control == ctl::kPrevMonth ? -1 : 1};
    return ShowMonth();
  }
  if (control == ctl::kPrint) return Print();
  if (control == ctl::kExport) return Export();
  if (control == ctl::kCertificate) return OpenCertificate();
  if (control == ctl::kClose) return view_.UnloadWindow(kMasteryWindow);
}

void MasteryWindow::ShowScores() {
  for (int i = 0; i < kOperationCount; ++i) {
    const int score = Score(table_, kOperations[i]);
    view_.SetText(C(ctl::kScores, i), std::string(NameOf(kOperations[i]).name) + " " + std::to_string(score) + "分");
    // A score of 100 is shown in green; any other score uses the system text colour.
    view_.SetForeColour(C(ctl::kScores, i), score == 100 ? kGreen : kSysWindowText);
  }
  // The certificate button is enabled if any operation is at 100, not only the one whose grid is
  // shown.
  view_.SetEnabled(C(ctl::kCertificate), CertificateOperation().has_value());
}

void MasteryWindow::ShowGrid(int choice) {
  // An out-of-range choice, such as -1 when nothing is selected, is ignored and the previous grid
  // stays.
  if (choice < 0 || choice >= static_cast<int>(std::size(kGrids))) return;
  grid_ = GridOf(table_, kGrids[choice].kind);
  view_.SetCellGrid(C(ctl::kFacts), FactGridCells(grid_, table_));
  // Clearing the selection makes ShowCell fall back to its prompt for the new grid.
  view_.SetListIndex(C(ctl::kFacts), -1);
  ShowCell();
}

void MasteryWindow::ShowCell() {
  const int index = view_.ListIndex(C(ctl::kFacts));
  // Cells that are not facts, and any out-of-range index, show the prompt instead of details.
  if (index < 0 || index >= static_cast<int>(grid_.cells.size()) || !grid_.cells[index].isFact) {
    view_.SetText(C(ctl::kCell), "选一道口算（方向键或鼠标），这里显示它的答题情况。");
    return;
  }
  const Fact& fact = grid_.cells[index].fact;
  view_.SetText(C(ctl::kCell), FactDetails(fact, table_.Of(fact), table_.ThresholdMillis()));
}

void MasteryWindow::ShowMonth() {
  calendar_ = CalendarOf(days_, month_);
  view_.SetText(C(ctl::kMonth), MonthText(month_));
  view_.SetCellGrid(C(ctl::kCalendar), CalendarCells(calendar_));
  // The streak is always counted back from today, whichever month is displayed.
  const int streak = CurrentStreak(days_, sources_.today());
  view_.SetText(C(ctl::kStreak), streak > 0 ? "已经连续练习" + std::to_string(streak) + "天" : "今天还没有练习");
  view_.SetListIndex(C(ctl::kCalendar), -1);
  ShowDay();
}

void MasteryWindow::ShowDay() {
  const int index = view_.ListIndex(C(ctl::kCalendar));
  // `first` is the cell of day 1, and earlier cells are blanks. If day 1 falls in cell 3, index 5
  // is day 3, because 5 − 3 = 2 < days.size().
  const int first = CalendarCellOf(calendar_, 1);
  if (index < first || index - first >= static_cast<int>(calendar_.days.size())) {
    view_.SetText(C(ctl::kDay), "这个月练了" + std::to_string(calendar_.practisedDays) + "天。");
    return;
  }
  // The cells are rebuilt to read the chosen day's tooltip text.
  view_.SetText(C(ctl::kDay), CalendarCells(calendar_).cells[static_cast<size_t>(index)].toolTip);
}

void MasteryWindow::Print() {
  if (!view_.PrintDialog(kCaption)) return;
  // The printout uses the table computed at load time.
  const PrintReport report = view_.PrintSheets({MasterySheet(sources_.pupilName(), table_, sources_.today())});
  if (report.outcome == PrintOutcome::Failed) {
    view_.MessageBox("没有打印出来。\n" + report.reason, Icon::Exclamation, Buttons::Ok, kCaption);
  }
}

void MasteryWindow::Export() {
  SaveDialogOptions options;
  options.title = "导出掌握情况";
  options.filter = "CSV 表格文件|*.csv";
  options.fileName = FactsFileName(sources_.pupilName());
  options.defaultExt = "csv";
  const std::optional<std::string> path = view_.SaveFileDialog(options);
  if (!path) return;
  std::string error;
  // If the write fails, the error is shown and no success message follows.
  if (!history::WriteCsvFile(*path, FactRows(table_), &error)) {
    view_.MessageBox("无法写入文件“" + *path + "”。\n" + error, Icon::Exclamation, Buttons::Ok, options.title);
    return;
  }
  view_.MessageBox("已把每道口算的掌握情况导出到“" + *path + "”。\n用WPS表格或Excel可以打开。", Icon::Information,
                   Buttons::Ok, options.title);
}

// The operation of the chosen grid wins if it is at 100. Otherwise the first operation in
// kOperations order at 100 is taken, and if none is at 100 the result is empty.
std::optional<Operator> MasteryWindow::CertificateOperation() const {
  const int choice = view_.ListIndex(C(ctl::kGrids));
  if (choice >= 0 && Score(table_, kGrids[choice].op) == 100) return kGrids[choice].op;
  for (Operator op : kOperations) {
    if (Score(table_, op) == 100) return op;
  }
  return std::nullopt;
}

void MasteryWindow::OpenCertificate() {
  // Nothing opens when no operation is at 100.
  if (const std::optional<Operator> op = CertificateOperation()) ShowCertificate(view_, *op);
}

}  // namespace progress
