// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/drill/form1_design.h"

namespace drill {

using namespace common;

namespace {

constexpr Colour kNavy = 0x800000;
constexpr Colour kDarkGreen = 0x006400;
constexpr Colour kSysToolTipBase = 0x80000018;

ControlDesign Label(const std::string& name, Rect rect, Font font, Colour fore) {
  ControlDesign c = MakeControl(name, ControlKind::Label, rect);
  c.font = std::move(font);
  c.fore = fore;
  c.transparent = true;
  return c;
}

ToolButtonDesign Tool(const std::string& key, const std::string& tip, const std::string& group = "",
                      bool pressed = false) {
  ToolButtonDesign b;
  b.key = key;
  b.toolTip = tip;
  b.group = group;
  b.pressed = pressed;
  b.picture = "drill_tb_" + key + ".png";
  return b;
}

ToolButtonDesign Separator(const std::string& key = "") {
  ToolButtonDesign b;
  b.key = key;
  b.separator = true;
  return b;
}

MenuDesign Item(const std::string& name, const std::string& caption, const std::string& shortcut = "") {
  MenuDesign m;
  m.name = name;
  m.caption = caption;
  m.shortcut = shortcut;
  return m;
}

MenuDesign Menu(const std::string& name, const std::string& caption, std::vector<MenuDesign> items) {
  MenuDesign m = Item(name, caption);
  m.items = std::move(items);
  return m;
}

MenuDesign Line() {
  MenuDesign m;
  m.separator = true;
  return m;
}

// A menu of drill types: their items in table order, a line between the 20-range and the
// 100-range ones and before 巩固练习.
MenuDesign DrillTypeMenu(const char* name, const char* caption) {
  MenuDesign m = Item(name, caption);
  int range = 0;
  bool practice = false;
  for (const DrillType& t : kDrillTypes) {
    if (!t.menu || std::string_view(t.menu) != name) continue;
    if (range != 0 && (t.range != range || IsPracticeKind(t.kind) != practice)) m.items.push_back(Line());
    range = t.range;
    practice = IsPracticeKind(t.kind);
    m.items.push_back(Item(t.item, t.caption));
  }
  return m;
}

}  // namespace

FormDesign Form1Design() {
  FormDesign d;
  d.name = kForm1;
  d.caption = "晨晖系列学习软件-小树苗数学";
  d.width = 680;
  d.height = 440;
  d.frame = FrameStyle::Fixed;
  d.maximizeButton = false;
  d.font = Font{"宋体", 9, false};
  d.icon = kProgramIcon;
  d.acceptsFiles = true;  // a homework file dropped on the window opens it

  auto& c = d.controls;

  // The toolbar: closing, starting and giving up; group A, one button per drill kind that has
  // one; group B, the mode; the level choice, the life puzzles and help.
  ControlDesign toolbar = MakeControl(kToolbar, ControlKind::ToolBar, {});
  auto& b = toolbar.buttons;
  b = {Tool(button::kClose, "关闭"), Tool(button::kStart, std::string("开始") + DefaultType().title + "练习"),
       Tool(button::kGiveUp, "放弃重来"), Separator()};
  for (const DrillKindRow& k : kDrillKinds) {
    if (k.button.key) b.push_back(Tool(k.button.key, k.button.tip, "A", k.kind == DefaultType().kind));
  }
  b.insert(b.end(),
           {Separator(), Tool(button::kFixedTime, "定时间", "B"), Tool(button::kFixedCount, "定数量", "B", true),
            Separator(), Tool(button::kLevels, "选关..."), Tool(button::kLifePuzzles, "思维训练之生活趣题"),
            Separator(button::kLifePuzzlesEnd), Tool(button::kHelp, "关于...")});
  c.push_back(toolbar);

  // The background picture covers the work area; everything else lies over it.
  ControlDesign image = MakeControl(ctl::kBackground, ControlKind::Picture, {0, 0, d.width, d.height});
  image.picture = kBackgroundPicture;
  image.toolTip = "双击此处开始练习,右键弹出菜单";
  c.push_back(image);

  // Target and tally along the top.
  ControlDesign mode = Label(ctl::kTargetLabel, {18, 15, 60, 28}, Font{"幼圆", 15.75, false}, kNavy);
  mode.text = "题量";
  mode.align = Align::Right;
  c.push_back(mode);
  ControlDesign target = MakeControl(ctl::kTarget, ControlKind::TextBox, {82, 12, 58, 34});
  target.font = Font{"宋体", 15.75, true};
  target.maxLength = 3;
  target.align = Align::Centre;
  target.text = "20";
  target.toolTip = "输入测试题目数量";
  target.fore = kNavy;
  target.back = kWhite;
  c.push_back(target);
  ControlDesign tally = Label(ctl::kTally, {166, 14, 230, 30}, Font{"宋体", 15.75, true}, kDarkGreen);
  c.push_back(tally);
  ControlDesign accuracy = Label(ctl::kAccuracy, {398, 12, 196, 34}, Font{"宋体", 18, false}, kNavy);
  c.push_back(accuracy);

  // The operator-fill instruction above the equation.
  ControlDesign instruction = Label(ctl::kInstruction, {28, 66, 560, 56}, Font{"宋体", 12, false}, kGreen);
  instruction.wordWrap = true;
  instruction.visible = false;
  c.push_back(instruction);

  // Question and answer.
  ControlDesign question = Label(ctl::kQuestion, {24, 112, 340, 86}, Font{"宋体", 42, false}, kNavy);
  question.align = Align::Right;
  c.push_back(question);
  ControlDesign answer = MakeControl(ctl::kAnswer, ControlKind::TextBox, {372, 114, 108, 82});
  answer.font = Font{"宋体", 42, false};
  answer.maxLength = 2;
  answer.align = Align::Centre;
  answer.fore = kBlack;
  answer.back = kWhite;
  answer.visible = false;
  answer.toolTip = "输入答案并按Enter键确认";
  c.push_back(answer);

  // The operator-fill equation and its boxes, one over each blank between the digits:
  // at 36 points every half-width character is 360 twips wide, so the blank after digit k
  // starts at 1560 + 720·k twips. 新宋体 is the fixed-pitch face that keeps those widths.
  ControlDesign equation = Label(ctl::kEquation, {TwipsToPixels(1200), 166, 560, 66}, Font{"新宋体", 36, false}, kNavy);
  equation.visible = false;
  equation.toolTip = "请填入运算符\"+\",\"-\"号,使等式成立";
  c.push_back(equation);
  for (int k = 0; k < kOperatorBoxes; ++k) {
    ControlDesign box =
        MakeControl(ctl::kOperatorBox, ControlKind::TextBox,
                    {TwipsToPixels(1560 + 720 * k), TwipsToPixels(2880), TwipsToPixels(285), 30}, "+", "", k);
    box.font = Font{"宋体", 18, true};
    box.heavySigns = true;  // "+" and "-" in bars a child sees at once, whatever the face
    box.maxLength = 1;
    box.align = Align::Centre;
    box.back = kSysToolTipBase;
    box.fore = kBlack;
    box.borderStyle = 1;
    box.visible = false;
    c.push_back(box);
  }

  // The review of wrong answers.
  ControlDesign review = Label(ctl::kReview, {24, 100, 632, 104}, Font{"宋体", 21.75, true}, kRed);
  review.align = Align::Centre;
  review.wordWrap = true;
  review.visible = false;
  review.toolTip = "按Esc键取消查看";
  c.push_back(review);
  ControlDesign next = MakeControl(ctl::kNextReview, ControlKind::Button, {262, 210, 156, 44});
  next.picture = kNextReviewPicture;
  next.visible = false;
  next.toolTip = "单击此处查看分析下一错题";
  c.push_back(next);

  // The two click areas, with the pictures that lie over them while no exercise runs.
  ControlDesign show = MakeControl(ctl::kShowAnswer, ControlKind::ClickArea, {150, 264, 156, 60});
  show.handCursor = true;
  show.enabled = false;
  show.toolTip = "单击此处查看答案";
  c.push_back(show);
  ControlDesign nextQuestion = MakeControl(ctl::kNextQuestion, ControlKind::ClickArea, {344, 264, 156, 60});
  nextQuestion.handCursor = true;
  nextQuestion.enabled = false;
  nextQuestion.toolTip = "单击此处出下一道题目";
  c.push_back(nextQuestion);
  ControlDesign showCover = MakeControl(ctl::kShowAnswerCover, ControlKind::Picture, show.rect);
  showCover.picture = kShowAnswerPicture;
  c.push_back(showCover);
  ControlDesign nextCover = MakeControl(ctl::kNextQuestionCover, ControlKind::Picture, nextQuestion.rect);
  nextCover.picture = kNextQuestionPicture;
  c.push_back(nextCover);

  // The speed gauge: 0 to 44 questions per minute. The scale is written in a fixed-pitch
  // face of 6 pixels per half-width character, so position p stands 2·p - 2 characters
  // right of the label's left edge; the bar starts two characters left of the label and
  // is 88 characters (528 pixels) long.
  ControlDesign scale = Label(ctl::kGaugeScale, {68, 340, 492, 18}, Font{"新宋体", 9, false}, kSysHighlight);
  scale.text = "速度:   5        10        15        20        25        30        35        40";
  c.push_back(scale);
  ControlDesign gauge = MakeControl(ctl::kGauge, ControlKind::ProgressBar, {56, 360, 528, 18});
  gauge.minimum = 0;
  gauge.maximum = 44;
  gauge.toolTip = "每分钟做题个数";
  c.push_back(gauge);

  // The name plate of the pupil practising, right below the gauge: hidden while the account
  // has one pupil.
  ControlDesign plate = MakeControl(ctl::kPupilPicture, ControlKind::Picture, {440, 388, 36, 36});
  plate.visible = false;
  c.push_back(plate);
  ControlDesign plateName = Label(ctl::kPupilName, {482, 394, 190, 26}, Font{"幼圆", 14.25, true}, kNavy);
  plateName.visible = false;
  plateName.toolTip = "正在练习的学生";
  c.push_back(plateName);

  ControlDesign status = MakeControl(kStatusBar, ControlKind::StatusBar, {});
  status.panels = {
      {panelkey::kKind, KindName(DefaultType().kind), DefaultType().title, 150, Bevel::Inset},
      {panelkey::kLevel, "第1关", "单击此处可选关", 110, Bevel::Raised},
      {panelkey::kReward, "", "奖给你", 0, Bevel::Inset},
      {panelkey::kClock, "00:00:00", "计时时间", 100, Bevel::Inset},
  };
  c.push_back(status);

  ControlDesign clock = MakeControl(timer::kClock, ControlKind::Timer, {});
  c.push_back(clock);
  c.push_back(MakeControl(timer::kCustomHandOver, ControlKind::Timer, {}));
  c.push_back(MakeControl(timer::kWorksheetHandOver, ControlKind::Timer, {}));
  c.push_back(MakeControl(timer::kPupilHandOver, ControlKind::Timer, {}));
  c.push_back(MakeControl(timer::kHomeworkAtStart, ControlKind::Timer, {}));

  MenuDesign rest =
      Menu(menu::kRest, "休息", {Item(menu::kGiveUp, "放弃"), Line(), Item(menu::kExit, "退出(&X)", "Ctrl+Q")});
  rest.items[0].enabled = false;
  d.menus = {
      rest,
      Menu(menu::kLevels, "闯关",
           {Item(menu::kLevelItems[0], "第一关"), Item(menu::kLevelItems[1], "第二关"),
            Item(menu::kLevelItems[2], "第三关"), Item(menu::kLevelItems[3], "第四关"),
            Item(menu::kLevelItems[4], "第五关"), Line(), Item(menu::kChooseLevel, "选关...")}),
  };
  for (const DrillMenu& m : kDrillMenus) d.menus.push_back(DrillTypeMenu(m.name, m.caption));
  d.menus.insert(
      d.menus.end(),
      {
          Menu(menu::kThinking, "思维训练",
               {Menu(menu::kOperatorFill, "巧填符号",
                     {DrillTypeMenu(menu::kSequence, "序列数字"), DrillTypeMenu(menu::kRandom, "随机数字"),
                      Item(menu::kCustomOperatorFill, "自定义...")}),
                Item(menu::kLifePuzzles, "生活趣题")}),
          Menu(menu::kWorksheets, "生成试题",
               {Item(menu::kSheetToFile, "输出到文件..."), Item(menu::kSheetToPrinter, "试题打印..."),
                Item(menu::kPracticeSheets, "练习卷…")}),
          Menu(menu::kGames, "数学游戏", {Item(menu::kGame24, "二十四点")}),
          // The 记录 menu is ours: its items have access keys, as the menu has.
          Menu(menu::kRecords, "记录(&J)",
               {Item(menu::kHistory, "练习记录(&L)…"), Item(menu::kMastery, "掌握情况(&Z)…"),
                Item(menu::kNotebook, "错题本(&B)…"),
                Item(NotebookType().item, std::string(NotebookType().caption) + "(&C)"),
                Item(WeakestPracticeType().item, std::string(WeakestPracticeType().caption) + "(&G)"), Line(),
                Item(menu::kExportRecords, "导出记录(&D)…"), Item(menu::kClearRecords, "清除记录(&Q)…")}),
          // The 学生 menu is ours too.
          Menu(menu::kPupils, "学生(&S)",
               {Item(menu::kSwitchPupil, "换一位学生(&H)…"), Item(menu::kManagePupils, "学生管理(&G)…"), Line(),
                Item(menu::kOpenHomework, "打开作业(&O)…"), Item(menu::kAssignHomework, "布置作业(&A)…"),
                Item(menu::kClassSummary, "班级汇总(&C)…")}),
          Menu(menu::kHelp, "帮助(&H)", {Item(menu::kTips, "晨晖提示..."), Item(menu::kAbout, "关于(&A)...")}),
      });
  MenuDesign popup =
      Menu(menu::kPopup, "窗口快捷菜单",
           {Item(menu::kPopupStart, "开始"), Item(menu::kPopupGiveUp, "放弃"), Item(menu::kPopupRest, "休息")});
  popup.visible = false;
  popup.items[1].enabled = false;
  d.menus.push_back(popup);
  return d;
}

}  // namespace drill
