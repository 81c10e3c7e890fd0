// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/history_design.h"

namespace history {

using namespace common;

namespace {

constexpr int kWidth = 900;
constexpr int kMargin = 12;
// 900 less two margins of 12 gives 876, the width shared by the table, the two totals lines, the
// empty-table label and the chart.
constexpr int kInner = kWidth - 2 * kMargin;

// Nine columns, in the order of the nine cells TableCells builds for each row; their widths add up
// to 802 of the 876 pixels.
std::vector<ColumnDesign> TableColumns() {
  return {
      {"日期", 132, Align::Left},   {"类别", 230, Align::Left},   {"题数", 52, Align::Right},
      {"对/错", 64, Align::Centre}, {"正确率", 70, Align::Right}, {"速度(题/分)", 86, Align::Right},
      {"关数", 62, Align::Centre},  {"过关", 56, Align::Centre},  {"用时", 50, Align::Right},
  };
}

}  // namespace

FormDesign HistoryDesign() {
  FormDesign d;
  d.name = kHistoryWindow;
  d.caption = "练习记录";
  d.width = kWidth;
  d.height = 680;
  d.frame = FrameStyle::Fixed;
  d.icon = "xiaoshumiao.png";
  d.font = {"宋体", 10.5, false};
  d.cancelButton = ctl::kClose;

  // The focus goes from the kind to the period, the table and 关闭; a label's access key
  // leads to the control after it.
  d.controls.push_back(MakeControl(ctl::kKindLabel, ControlKind::Label, {kMargin, 15, 72, 20}, "类别(&K)："));
  ControlDesign kinds = MakeControl(ctl::kKinds, ControlKind::DropDownList, {84, 11, 270, 26});
  kinds.items = {"全部类别"};
  kinds.toolTip = "只看一种练习";
  kinds.tabIndex = 0;
  d.controls.push_back(kinds);

  d.controls.push_back(MakeControl(ctl::kPeriodLabel, ControlKind::Label, {374, 15, 48, 20}, "时间："));
  const char* periods[kPeriodOptions] = {"今天(&T)", "本周(&W)", "本月(&M)", "全部(&A)"};
  for (int i = 0; i < kPeriodOptions; ++i) {
    // All four buttons share the name optPeriod and differ by index i, which HistoryForm maps to a
    // Period by the same index.
    ControlDesign o =
        MakeControl(ctl::kPeriods, ControlKind::OptionButton, {422 + 86 * i, 13, 82, 22}, periods[i], {}, i);
    // Only the last option, 全部, starts on, so the window opens showing every period.
    o.value = i == kPeriodOptions - 1 ? 1 : 0;
    o.tabIndex = 1 + i;
    d.controls.push_back(o);
  }
  ControlDesign close = MakeControl(ctl::kClose, ControlKind::Button, {kWidth - kMargin - 88, 10, 88, 28}, "关闭(&C)");
  // Tab order is cboKind 0, optPeriod 1 to 4, the table 5 and 关闭 6; 关闭 is created before the table
  // but reached after it.
  close.tabIndex = kPeriodOptions + 2;
  d.controls.push_back(close);

  ControlDesign table = MakeControl(ctl::kExercises, ControlKind::Table, {kMargin, 46, kInner, 250});
  table.columns = TableColumns();
  table.toolTip = "最近的练习在最上面";
  table.tabIndex = kPeriodOptions + 1;
  d.controls.push_back(table);
  // It lies over the table's area (y 140 falls within 46 to 296) and stays hidden until Refresh
  // finds no rows.
  ControlDesign empty = MakeControl(ctl::kEmpty, ControlKind::Label, {kMargin + 2, 140, kInner - 4, 40},
                                    "还没有练习记录。做完一次练习，这里就会记下来。");
  empty.align = Align::Centre;
  empty.transparent = true;
  empty.fore = 0x808080;
  empty.visible = false;
  d.controls.push_back(empty);

  ControlDesign week = MakeControl(ctl::kThisWeek, ControlKind::Label, {kMargin, 304, kInner, 22});
  week.font = {"宋体", 10.5, true};
  d.controls.push_back(week);
  d.controls.push_back(MakeControl(ctl::kLastWeek, ControlKind::Label, {kMargin, 328, kInner, 22}));

  d.controls.push_back(MakeControl(ctl::kChart, ControlKind::Chart, {kMargin, 356, kInner, 316}));

  ControlDesign refresh = MakeControl(timer::kRefresh, ControlKind::Timer, {});
  // Every two seconds the form checks whether the store has changed; tmrNotice gets no interval
  // here, because OnLoad starts it only when there is a notice.
  refresh.timerInterval = 2000;
  d.controls.push_back(refresh);
  d.controls.push_back(MakeControl(timer::kNotice, ControlKind::Timer, {}));
  return d;
}

}  // namespace history
