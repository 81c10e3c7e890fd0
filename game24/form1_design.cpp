// SPDX-License-Identifier: GPL-3.0-or-later
#include "game24/form1_design.h"

namespace game24 {

using common::ControlDesign;
using common::ControlKind;

namespace {

ControlDesign Control(const char* name, int index, ControlKind kind, common::Rect rect, int tab) {
  ControlDesign c = common::MakeControl(name, kind, rect, "", "", index);
  c.tabIndex = tab;
  return c;
}

}  // namespace

common::FormDesign Form1Design() {
  common::FormDesign d;
  d.name = kForm1;
  d.caption = kWindowTitle;
  d.width = 458;
  d.height = 474;
  d.frame = common::FrameStyle::Sizable;
  d.minimizeButton = false;
  d.maximizeButton = false;
  d.icon = kWindowIcon;

  // Tab order: Command, Label1, Text1, Label2, cardc(0) to cardc(10), Label3, Label4.
  ControlDesign c = Control(ctl::kPhaseButton, -1, ControlKind::Button, {8, 424, 97, 33}, 0);
  c.text = "开始游戏";
  c.toolTip = "单击此按钮开始游戏,并洗出新的四张牌";
  d.controls.push_back(c);

  c = Control(ctl::kResultLine, -1, ControlKind::Label, {112, 432, 161, 25}, 1);
  c.font = {"黑体", 14.25, false};
  c.fore = common::kBlue;
  d.controls.push_back(c);

  // The tally label is declared before the text box it touches, so the box stays on top.
  c = Control(ctl::kTally, -1, ControlKind::Label, {0, 352, 457, 57}, 3);
  c.font = {"黑体", 42, true};
  c.fore = common::kRed;
  c.align = common::Align::Centre;
  d.controls.push_back(c);

  // The help text shown at load relies on its blanks being half as wide as a Chinese
  // character: the 22 blanks after its first paragraph run past the end of the line and
  // push "使用方法：" onto the next. The fixed-pitch member of the Song family keeps them so
  // wherever it is substituted (a proportional face's narrow blanks would not reach the
  // end of the line). The game's own texts set their fonts when they are shown.
  c = Control(ctl::kText, -1, ControlKind::MultiLineText, {16, 176, 425, 177}, 2);
  c.font = {"新宋体", 10.5, false};
  c.fore = common::kBlue;
  c.readOnly = true;
  d.controls.push_back(c);

  // The four cards: graphical buttons on the card colour.
  const int cardLeft[4] = {16, 128, 240, 352};
  for (int i = 0; i < 4; ++i) {
    c = Control(ctl::kButtons, button::kFirstCard + i, ControlKind::Button, {cardLeft[i], 0, 97, 121}, 4 + i);
    c.back = common::kSysCaptionText;
    c.toolTip = "单击选择此数";
    d.controls.push_back(c);
  }
  // The operators, "无解", "＝" and "重做" in one row below them.
  struct Small {
    int left;
    const char* caption;
    const char* tip;
  };
  const Small small[7] = {
      {16, "+", "单击选择此运算符"},
      {80, "-", "单击选择此运算符"},
      {144, "×", "单击选择此运算符"},
      {208, "÷", "单击选择此运算符"},
      {272, "无解", "若确定不能计算出24,请单击此按钮"},
      {336, "＝", "单击此按钮答题"},
      {400, "重做", "如果选择错误,单击此按钮重来"},
  };
  for (int i = 0; i < 7; ++i) {
    c = Control(ctl::kButtons, button::kFirstOperator + i, ControlKind::Button, {small[i].left, 128, 41, 41}, 8 + i);
    c.text = small[i].caption;
    c.toolTip = small[i].tip;
    d.controls.push_back(c);
  }

  c = Control(ctl::kClock, -1, ControlKind::Label, {384, 432, 64, 28}, 15);
  c.text = "00:00";
  c.back = common::kSys3DHighlight;
  c.font = {"宋体", 18, false};
  c.toolTip = "显示剩余时间";
  c.borderStyle = 1;
  c.autoSize = true;
  d.controls.push_back(c);

  c = Control(ctl::kClockCaption, -1, ControlKind::Label, {272, 432, 108, 24}, 16);
  c.text = "剩余时间:";
  c.font = {"黑体", 18, false};
  c.fore = common::kGreen;
  c.autoSize = true;
  d.controls.push_back(c);

  for (const char* timer : {timer::kClock, timer::kFlip, timer::kRelease}) {
    d.controls.push_back(common::MakeControl(timer, ControlKind::Timer, {}));
  }
  return d;
}

common::FormDesign Form1Design(const std::string& pupilName) {
  common::FormDesign d = Form1Design();
  if (pupilName.empty()) return d;
  ControlDesign plate =
      common::MakeControl(ctl::kPupilName, ControlKind::Label, {8, d.height, d.width - 16, kPupilPlateHeight - 4},
                          "正在练习：" + pupilName);
  plate.font = {"黑体", 14.25, false};
  plate.fore = common::kBlue;
  plate.toolTip = "这些游戏记在这位学生的练习记录里";
  d.height += kPupilPlateHeight;
  d.controls.push_back(plate);
  return d;
}

}  // namespace game24
