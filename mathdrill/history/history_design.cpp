/*
 * Builds the 练习记录 window as data. It holds a kind drop-down, four period option buttons, a close
 * button, an exercises table with a hidden empty-table label over it, two weekly totals labels, a
 * daily chart and two timers. Positions are pixels in a fixed 900-wide window with a 12-pixel
 * margin. The form logic looks controls up by the names given here, so renaming one means changing
 * both.
 */
#include "mathdrill/history/history_design.h"

namespace history {

using namespace common;

namespace {

constexpr int kWidth = 900;
constexpr int kMargin = 12;
// 900 - 2*12 = 876, the width of the table, labels and chart.
constexpr int kInner = kWidth - 2 * kMargin;

// The widths add up to 802, narrower than the table's 876.
std::vector<ColumnDesign> TableColumns() {
  return {
      {"日期", 132, Align::Left},   {"类别", 230, Align::Left},  {"题数", 52, Align::Right},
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
  d.height = 652;
  d.frame = FrameStyle::Fixed;
  d.icon = "xiaoshumiao.png";
  d.font = {"宋体", 10.5, false};
  d.cancelButton = "cmdClose";

  d.controls.push_back(MakeControl("lblKind", ControlKind::Label, {kMargin, 15, 48, 20}, "类别："));
  ControlDesign kinds = MakeControl("cboKind", ControlKind::DropDownList, {60, 11, 290, 26});
  kinds.items = {"全部类别"};
  kinds.toolTip = "只看一种练习";
  d.controls.push_back(kinds);

  d.controls.push_back(MakeControl("lblPeriod", ControlKind::Label, {376, 15, 48, 20}, "时间："));
  const char* periods[kPeriodOptions] = {"今天", "本周", "本月", "全部"};
  for (int i = 0; i < kPeriodOptions; ++i) {
    // All four options share the name optPeriod and differ by index. They sit 64 apart from x =
    // 424, so the last ends at 676. Only the last (全部) starts selected, matching the form's
    // fallback to Period::All.
    ControlDesign o = MakeControl("optPeriod", ControlKind::OptionButton, {424 + 64 * i, 13, 60, 22}, periods[i], {}, i);
    o.value = i == kPeriodOptions - 1 ? 1 : 0;
    d.controls.push_back(o);
  }
  // x = 900 - 12 - 88 = 800, right-aligned with the margin.
  d.controls.push_back(MakeControl("cmdClose", ControlKind::Button, {kWidth - kMargin - 88, 10, 88, 28}, "关闭"));

  ControlDesign table = MakeControl("grdExercises", ControlKind::Table, {kMargin, 46, kInner, 268});
  table.columns = TableColumns();
  table.toolTip = "最近的练习在最上面";
  d.controls.push_back(table);
  // Lies inside the table's area (y 46..314) and starts hidden. The form shows it whenever no rows
  // match.
  ControlDesign empty = MakeControl("lblEmpty", ControlKind::Label, {kMargin + 2, 150, kInner - 4, 40},
                                    "还没有练习记录。做完一次练习，这里就会记下来。");
  empty.align = Align::Centre;
  empty.transparent = true;
  empty.fore = 0x808080;
  empty.visible = false;
  d.controls.push_back(empty);

  ControlDesign week = MakeControl("lblThisWeek", ControlKind::Label, {kMargin, 324, kInner, 22});
  week.font = {"宋体", 10.5, true};
  d.controls.push_back(week);
  d.controls.push_back(MakeControl("lblLastWeek", ControlKind::Label, {kMargin, 348, kInner, 22}));

  // Ends at y = 376 + 264 = 640, inside the 652-pixel height.
  ControlDesign chart = MakeControl("chtDaily", ControlKind::Chart, {kMargin, 376, kInner, 264});
  d.controls.push_back(chart);

  ControlDesign refresh = MakeControl("tmrRefresh", ControlKind::Timer, {});
  // Polls every 2000 ms. tmrNotice gets no interval here, because the form starts it.
  refresh.timerInterval = 2000;
  d.controls.push_back(refresh);
  d.controls.push_back(MakeControl("tmrNotice", ControlKind::Timer, {}));
  return d;
}

}  // namespace history
