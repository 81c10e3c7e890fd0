// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet dialog on FakeView: start state, type and range rules, the eight checks,
// the save and print dialogs and the stored settings.
#include "mathdrill/worksheet/worksheet_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "common/testing/fake_view.h"
#include "common/testing/scripted_random.h"
#include "mathdrill/worksheet/composer.h"
#include "mathdrill/worksheet/tests/test_support.h"
#include "mathdrill/worksheet/worksheet_settings.h"

namespace worksheet {
namespace {

using common::Answer;
using common::Ctl;
using common::testing::FakeView;

// The main window as far as the dialog sees it: a window with the hand-over timer.
common::FormDesign MainWindowStandIn() {
  // Only the name "Form1" and the timer "stwjtime" are needed: tests read that timer's interval to
  // tell whether the dialog handed a confirmed sheet over (100) or not (0).
  common::FormDesign d;
  d.name = "Form1";
  common::ControlDesign timer;
  timer.name = "stwjtime";
  timer.kind = common::ControlKind::Timer;
  d.controls.push_back(timer);
  return d;
}

// The fifteen keys every confirmation writes, in the order it writes them; RecordingStore::order
// must equal this list.
const std::vector<std::string> kAllKeys = {"stwjname", "stwjts",  "stwjrx",   "stwjda",    "hb",
                                           "sj",       "sjs",     "jgs",      "stwjhs",    "stwjls",
                                           "stwjlk",   "stwjdxz", "stwjdxtj", "stwjdxtjw", "xms"};

class WorksheetDialogTest : public ::testing::Test {
 public:
  // The worksheet windows are registered first and Form1 is added beside them, then Form1 is
  // loaded so the dialog has a main window whose state and timer the tests can read.
  void SetUp() override {
    RegisterWorksheetWindows(registry_, services_);
    registry_.Add("Form1", {MainWindowStandIn, nullptr});
    view_.LoadWindow("Form1");
  }

  // As the main window's menu commands do: store the mode, disable, show the dialog.
  void Open(const std::string& mode = "") {
    // The mode goes under "stwjdy": empty opens the file dialog, "stwjprint" the print dialog.
    // Clearing the order afterwards leaves only the dialog's own writes recorded, and Form1 is
    // disabled so tests can see the dialog enable it again.
    store_.SetSuite("stwjdy", mode);
    store_.order.clear();
    view_.SetWindowEnabled("Form1", false);
    view_.ShowWindow("scstdwj");
  }
  // Index -1 names a control that is not part of an array; djop, dxop, tjjop and tlla are used
  // with indices.
  Ctl W(const std::string& name, int index = -1) const { return Ctl("scstdwj", name, index); }
  bool On(const std::string& name, int index = -1) const { return view_.Enabled(W(name, index)); }
  std::string Stored(const std::string& key) const { return store_.Suite(key).value_or("<none>"); }
  // Confirms with the save dialog answering `path`.
  void ConfirmSavingTo(std::optional<std::string> path) {
    // The save dialog's answer must be queued before the click; nullopt answers it as cancelled.
    // The ASSERT inside this void helper returns only from the helper, not from the test.
    view_.ExpectSaveDialog(std::move(path));
    ASSERT_TRUE(view_.Click(W("savest")));
  }

  // store_ and random_ are declared before services_, which takes them, and registry_ before
  // view_, which takes its address; members are built in declaration order, so reordering these
  // would hand over objects not yet built.
  worksheet::testing::RecordingStore store_;
  common::testing::ScriptedRandom random_;
  mathdrill::Services services_{store_, random_};
  common::WindowRegistry registry_;
  FakeView view_{&registry_};
};

TEST_F(WorksheetDialogTest, OpensOnItsInitialValuesInBothModes) {
  struct Case {
    std::string mode, caption, button;
  };
  for (const Case& c : {Case{"", "输出试题到文件对话框", "输出试题到文件(&S)"},
                        Case{"stwjprint", "生成试题打印对话框", "开始打印试题(&P)"}}) {
    SCOPED_TRACE(c.mode);
    // Values stored by an earlier confirmation are not read back.
    store_.SetSuite("stwjts", "200");
    store_.SetSuite("stwjrx", "巧填符号");
    Open(c.mode);
    EXPECT_EQ(view_.Caption("scstdwj"), c.caption);
    EXPECT_EQ(view_.Text(W("savest")), c.button);
    EXPECT_EQ(view_.DefaultButton("scstdwj"), "savest");
    EXPECT_EQ(view_.CancelButton("scstdwj"), "CancelButton");
    // Value 1 marks the selected option or checked box: the first type, the within-20 range and
    // the first operator-fill option, with the random-digit box checked and both carry boxes
    // clear.
    EXPECT_EQ(view_.Value(W("djop", 0)), 1);
    EXPECT_EQ(view_.Value(W("dxop", 0)), 1);
    EXPECT_EQ(view_.Value(W("tjjop", 0)), 1);
    EXPECT_EQ(view_.Value(W("tjjch")), 1);
    EXPECT_EQ(view_.Value(W("jtch")), 0);
    EXPECT_EQ(view_.Value(W("jtchw")), 0);
    EXPECT_EQ(view_.Value(W("stwjdach")), 0);
    // At the start the custom range, the carry boxes and the operator-fill and random groups are
    // off, and so is the column width, because the column count is 1.
    for (const char* off : {"jtch", "jtchw", "qttext", "qtlab", "stwjlk", "tjjfr", "tjjch", "xms", "xmla", "sjs", "jgs",
                            "sjfr", "sjzla", "zdzla"}) {
      EXPECT_FALSE(On(off)) << off;
    }
    EXPECT_FALSE(On("tlla", 3));
    EXPECT_FALSE(On("tjjop", 0));
    EXPECT_TRUE(On("dxcsfr"));
    EXPECT_TRUE(On("stwjls"));
    EXPECT_EQ(view_.Text(W("dxop", 0)), "20以内加法");
    EXPECT_EQ(view_.Text(W("jtch")), "进位加法");
    // Initial texts and captions of the boxes.
    for (auto [name, text] : {std::pair{"qttext", "50"},
                              {"xms", "5"},
                              {"sjs", "9"},
                              {"jgs", "100"},
                              {"stgs", "30"},
                              {"stwjhs", "0"},
                              {"stwjls", "1"},
                              {"stwjlk", "10"}}) {
      EXPECT_EQ(view_.Text(W(name)), text) << name;
    }
    EXPECT_EQ(view_.ToolTip(W("sjs")), "算式左边的各项最大随机数字");
    EXPECT_EQ(view_.ToolTip(W("jgs")), "算式右边的最大结果值");
    // Closing with Cancel lets Open show the dialog afresh for the next mode.
    view_.Click(W("CancelButton"));
  }
}

TEST_F(WorksheetDialogTest, DeclaresEveryControlWithItsCaptionAndLimit) {
  // Reads the design without opening the dialog. A control missing from the design is reported
  // once and skipped, so the remaining ones are still checked.
  common::FormDesign d = WorksheetDialogDesign();
  EXPECT_FALSE(d.controlBox);
  EXPECT_FALSE(d.minimizeButton);
  EXPECT_FALSE(d.maximizeButton);
  EXPECT_FALSE(d.showInTaskbar);
  auto find = [&](const std::string& name, int index = -1) -> const common::ControlDesign* {
    for (const auto& c : d.controls) {
      if (c.name == name && c.index == index) return &c;
    }
    ADD_FAILURE() << "no control " << name << " " << index;
    return nullptr;
  };
  struct Case {
    std::string name;
    int index;
    std::string text;
    int maxLength;
  };
  // clang-format off
  for (const Case& c : {Case{"txkj", -1, "题型", 0}, {"dxcsfr", -1, "单项参数", 0}, {"dxop", 2, "其他", 0},
                        {"qttext", -1, "50", 2}, {"qtlab", -1, "以内加减", 0}, {"tjjfr", -1, "巧填符号", 0},
                        {"tjjop", 0, "允许组合", 0}, {"tjjop", 1, "禁止组合", 0}, {"xmla", -1, "项目总数:", 0},
                        {"xms", -1, "5", 1}, {"tjjch", -1, "数值随机产生", 0}, {"sjfr", -1, "随机参数", 0},
                        {"sjzla", -1, "随机数值:", 0}, {"sjs", -1, "9", 1}, {"zdzla", -1, "最大结果:", 0},
                        {"jgs", -1, "100", 3}, {"tlkj", -1, "输出参数", 0}, {"tlla", 0, "请输入试题总数:", 0},
                        {"stgs", -1, "30", 3}, {"tlla", 1, "题与题之间空行数:", 0}, {"stwjhs", -1, "0", 2},
                        {"tlla", 2, "列数:", 0}, {"stwjls", -1, "1", 1}, {"tlla", 3, "列宽:", 0},
                        {"stwjlk", -1, "10", 3}, {"stwjdach", -1, "试题及答案", 0},
                        {"CancelButton", -1, "取消(&Esc)", 0}}) {
    const common::ControlDesign* control = find(c.name, c.index);
    if (!control) continue;
    // Captions have maxLength 0; each box's limit fits the largest value its check accepts, e.g. 3
    // for the count up to 300 and 2 for the custom range up to 99.
    EXPECT_EQ(control->text, c.text) << c.name;
    EXPECT_EQ(control->maxLength, c.maxLength) << c.name;
  }
  // clang-format on
}

// The places are the types' (drill_kinds_test holds them): 单项加法, 单项减法, 单项加减, 多项连加,
// 多项连减, 混合加减, 简单乘法, 生活趣题, 巧填符号 from the top.
TEST_F(WorksheetDialogTest, ShowsTheTypeOptionsInTheirOrder) {
  // Two independent orders must agree: the type table sorted by position, and the option captions
  // sorted by their top edge on screen. The control index follows table order while the place
  // follows position, so djop(2) sits lower than djop(4).
  Open();
  std::vector<std::pair<int, std::string>> places;
  for (const SheetType& t : SheetTypes()) places.emplace_back(t.position, t.name);
  std::sort(places.begin(), places.end());
  std::vector<std::string> expected;
  for (auto& [place, name] : places) expected.push_back(name);
  std::vector<std::pair<int, std::string>> shown;
  for (int i = 0; i < static_cast<int>(SheetTypes().size()); ++i) {
    shown.emplace_back(view_.Geometry(W("djop", i)).top, view_.Text(W("djop", i)));
    EXPECT_EQ(view_.Text(W("djop", i)), SheetTypes()[i].name);
  }
  std::sort(shown.begin(), shown.end());
  std::vector<std::string> captions;
  for (auto& [top, text] : shown) captions.push_back(text);
  EXPECT_EQ(captions, expected);
}

// The question types are the kinds offered on worksheets in the order of their table
// (drill_kinds_test pins the kinds' rows), with 生活趣题 at djop(8): the specified nine options
// djop(0) to djop(8), and a kind added later after them.
TEST_F(WorksheetDialogTest, TheTypesAreTheKindsOfferedOnWorksheetsAndTheLifePuzzles) {
  // The specified options djop(0) to djop(8), and their places from the top.
  const std::pair<const char*, int> types[] = {
      {"单项加法", 0}, {"单项减法", 1}, {"多项连加", 3}, {"多项连减", 4}, {"单项加减", 2},
      {"混合加减", 5}, {"简单乘法", 6}, {"巧填符号", 8}, {"生活趣题", 7},
  };
  // Only the first nine entries are fixed; a kind added later may follow them, so the size is
  // checked with at least.
  const auto& sheetTypes = SheetTypes();
  ASSERT_GE(sheetTypes.size(), std::size(types));
  for (size_t i = 0; i < std::size(types); ++i) {
    EXPECT_EQ(sheetTypes[i].name, types[i].first) << i;
    EXPECT_EQ(sheetTypes[i].position, types[i].second) << i;
  }
  std::vector<std::string> expected;
  // Every drill kind row with a sheet name must have a SheetType with the same kind and range, and
  // those names, in row order, form the option list.
  for (const drill::DrillKindRow& k : drill::kDrillKinds) {
    if (!k.sheet.name) continue;
    expected.push_back(k.sheet.name);
    const SheetType* t = FindSheetType(k.sheet.name);
    ASSERT_NE(t, nullptr) << k.sheet.name;
    EXPECT_EQ(t->kind, k.kind) << k.sheet.name;
    EXPECT_EQ(t->range, k.sheet.range) << k.sheet.name;
  }
  // 生活趣题 is inserted at index 8 so that it lines up with djop(8) among the names from the rows.
  expected.insert(expected.begin() + 8, "生活趣题");
  std::vector<std::string> names;
  for (const SheetType& t : sheetTypes) names.push_back(t.name);
  EXPECT_EQ(names, expected);
  EXPECT_EQ(FindSheetType("生活趣题")->source, SheetType::Source::LifePuzzle);
  // Life puzzles carry range 19, the same value a within-20 setting stores.
  EXPECT_EQ(FindSheetType("生活趣题")->range, 19);
  EXPECT_EQ(FindSheetType("巧填符号")->source, SheetType::Source::OperatorFill);
  EXPECT_EQ(FindSheetType("单项加法")->source, SheetType::Source::Arithmetic);
  EXPECT_EQ(FindSheetType("乘法"), nullptr);
  // Every option in a place of its own, one below the other.
  std::set<int> places;
  // Distinct places whose largest is size−1 leave no gap from 0, provided no place is negative.
  for (const SheetType& t : sheetTypes) places.insert(t.position);
  EXPECT_EQ(places.size(), sheetTypes.size());
  EXPECT_EQ(*places.rbegin(), static_cast<int>(sheetTypes.size()) - 1);
}

class LineCollector : public LineSink {
 public:
  // Keeps every line in order and reports success for each.
  bool WriteLine(const std::string& text) override {
    lines.push_back(text);
    return true;
  }
  std::vector<std::string> lines;
};

// Every kind offered on worksheets, chosen in the dialog as a teacher would: for each drill
// type of the kind the dialog has a setting (a range option, a carry box, or the type's own
// range) whose sheet poses the drill's questions — the very questions the drill draws from
// the same draws. A kind whose sheet ranges or range its row leaves out fails here.
TEST_F(WorksheetDialogTest, EveryKindsSheetPosesTheQuestionsOfItsDrills) {
  // For each drill type whose kind is offered on sheets and drawn, the dialog is set as a teacher
  // would set it and confirmed with answers. The stored settings then compose a sheet from the
  // very draws the drill made.
  constexpr int kQuestions = 20;
  for (const drill::DrillType& t : drill::kDrillTypes) {
    const drill::DrillKindRow& k = drill::KindRow(t.kind);
    if (!k.sheet.name || !drill::IsDrawnKind(t.kind)) continue;
    SCOPED_TRACE(t.id);
    Open();
    int option = -1;
    // The option is found by name, since control index and place on screen differ.
    for (int i = 0; i < static_cast<int>(SheetTypes().size()); ++i) {
      if (SheetTypes()[i].name == k.sheet.name) option = i;
    }
    ASSERT_GE(option, 0);
    ASSERT_TRUE(view_.Click(W("djop", option)));
    // Range options are enabled only for single-operation types; range 100 picks within 100 and
    // any other range within 20. The carry boxes are clicked only for kinds whose carry follows
    // the rule.
    if (On("dxop", 1)) {
      ASSERT_TRUE(view_.Click(W("dxop", t.range == 100 ? 1 : 0)));
      if (k.carryByRule && t.rule == drill::RangeRule::Carry) view_.Click(W("jtch"));
      if (k.carryByRule && t.rule == drill::RangeRule::NoCarry) view_.Click(W("jtchw"));
    }
    view_.Type(W("stgs"), std::to_string(kQuestions));
    view_.Click(W("stwjdach"));
    ConfirmSavingTo("/tmp/sheet.txt");
    const WorksheetSettings stored = ReadWorksheetSettings(common::Settings(store_));

    // The drill draws first through RecordingRandom; Replay then hands the same numbers to
    // ComposeWorksheet, so equal lines mean equal questions.
    common::testing::RecordingRandom recorded;
    std::vector<std::string> expected;
    for (int i = 1; i <= kQuestions; ++i) {
      const drill::Question q = drill::DrawQuestion(t.kind, drill::TypeLimits(t), recorded);
      // An answer line is the item label, the expression and the answer in parentheses; an answer
      // of 42 ends the line with "=(42)".
      expected.push_back(ItemLabel(i) + q.Expression() + "=(" + std::to_string(q.answer) + ")");
    }
    common::testing::ScriptedRandom replay = recorded.Replay();
    LineCollector questions, answers;
    ASSERT_EQ(ComposeWorksheet(stored, replay, {&questions, &answers, nullptr}), nullptr);
    // The answer output has two lines before the items, which the comparison skips.
    ASSERT_EQ(answers.lines.size(), 2u + kQuestions);
    EXPECT_EQ(std::vector<std::string>(answers.lines.begin() + 2, answers.lines.end()), expected);
    // Nothing left over means the sheet drew exactly as many numbers as the drill did.
    EXPECT_EQ(replay.Remaining(), 0u);
  }
}

TEST_F(WorksheetDialogTest, TypeRulesEnableTheirParameters) {
  struct Case {
    int type;
    bool single, operatorFill, columns;
    std::string within20, within100, carry, noCarry, customLabel;
  };
  // Cases go by djop index: 4 is 单项加减, a single-operation type; 7 is 巧填符号, and 8 is 生活趣题, the only
  // type that turns the column group off.
  const Case cases[] = {
      {0, true, false, true, "20以内加法", "100以内加法", "进位加法", "无进位加法", "以内加法"},
      {1, true, false, true, "20以内减法", "100以内减法", "借位减法", "无借位减法", "以内减法"},
      {4, true, false, true, "20以内加减", "100以内加减", "进位加或借位减", "无进位或借位", "以内加减"},
      {2, false, false, true},
      {3, false, false, true},
      {5, false, false, true},
      {6, false, false, true},
      {7, false, true, true},
      {8, false, false, false},
  };
  Open();
  // Three columns are typed first, so the width's state depends on the type alone and not on a
  // count of 1.
  view_.Type(W("stwjls"), "3");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ASSERT_TRUE(view_.Click(W("djop", c.type)));
    EXPECT_EQ(On("dxcsfr"), c.single);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(On("dxop", i), c.single);
    for (const char* name : {"tjjfr", "tjjch", "xmla", "xms"}) EXPECT_EQ(On(name), c.operatorFill) << name;
    EXPECT_EQ(On("tjjop", 0), c.operatorFill);
    EXPECT_EQ(On("tjjop", 1), c.operatorFill);
    for (const char* name : {"sjfr", "sjs", "jgs", "sjzla", "zdzla"}) EXPECT_EQ(On(name), c.operatorFill) << name;
    EXPECT_EQ(On("stwjls"), c.columns);
    EXPECT_EQ(On("stwjlk"), c.columns);
    EXPECT_EQ(On("tlla", 2), c.columns);
    EXPECT_EQ(On("tlla", 3), c.columns);
    if (c.single) {
      EXPECT_EQ(view_.Text(W("dxop", 0)), c.within20);
      EXPECT_EQ(view_.Text(W("dxop", 1)), c.within100);
      EXPECT_EQ(view_.Text(W("dxop", 2)), "其他");
      EXPECT_EQ(view_.Text(W("jtch")), c.carry);
      EXPECT_EQ(view_.Text(W("jtchw")), c.noCarry);
      EXPECT_EQ(view_.Text(W("qtlab")), c.customLabel);
      // Within 20 (still selected): no carry options, no custom range.
      EXPECT_FALSE(On("jtch"));
      EXPECT_FALSE(On("qttext"));
    } else {
      for (const char* name : {"jtch", "jtchw", "qttext", "qtlab"}) EXPECT_FALSE(On(name)) << name;
    }
  }
}

TEST_F(WorksheetDialogTest, ColumnWidthFollowsTheColumnCountExceptForLifePuzzles) {
  // The width is enabled whenever the count is not 1; an empty box counts as 0.
  Open();
  view_.Type(W("stwjls"), "4");
  EXPECT_TRUE(On("stwjlk"));
  EXPECT_TRUE(On("tlla", 3));
  view_.Type(W("stwjls"), "1");
  EXPECT_FALSE(On("stwjlk"));
  EXPECT_FALSE(On("tlla", 3));
  view_.Type(W("stwjls"), "");  // reads 0, which is not 1
  EXPECT_TRUE(On("stwjlk"));
  view_.Type(W("stwjls"), "1");
  // Passing through 生活趣题 and back turns the column count box on again but not the width, because
  // the count is still 1.
  view_.Click(W("djop", 8));
  view_.Click(W("djop", 2));
  EXPECT_TRUE(On("stwjls"));
  EXPECT_FALSE(On("stwjlk")) << "one column: the width stays disabled after leaving 生活趣题";
}

TEST_F(WorksheetDialogTest, RangeRulesAndExclusiveCarryBoxes) {
  Open();
  // Within 100 enables the carry boxes but not the custom range box and its label.
  view_.Click(W("dxop", 1));
  EXPECT_TRUE(On("jtch"));
  EXPECT_TRUE(On("jtchw"));
  EXPECT_FALSE(On("qttext"));
  EXPECT_FALSE(On("qtlab"));

  // The two carry boxes exclude each other: checking one clears the other, while clearing one
  // leaves both clear.
  view_.Click(W("jtch"));
  EXPECT_EQ(view_.Value(W("jtch")), 1);
  view_.Click(W("jtchw"));
  EXPECT_EQ(view_.Value(W("jtchw")), 1);
  EXPECT_EQ(view_.Value(W("jtch")), 0);
  view_.Click(W("jtch"));
  EXPECT_EQ(view_.Value(W("jtch")), 1);
  EXPECT_EQ(view_.Value(W("jtchw")), 0);
  view_.Click(W("jtch"));  // unchecking leaves the other as it is
  EXPECT_EQ(view_.Value(W("jtch")), 0);
  EXPECT_EQ(view_.Value(W("jtchw")), 0);
  // jtch is checked again so the following steps can see a check survive type changes.
  view_.Click(W("jtch"));

  // Switching the type keeps the boxes' state; only the captions change.
  view_.Click(W("djop", 1));
  EXPECT_EQ(view_.Value(W("jtch")), 1);
  EXPECT_EQ(view_.Text(W("jtch")), "借位减法");
  EXPECT_TRUE(On("jtch"));
  // 混合加减 disables the carry box but keeps its check, and returning to 单项加法 enables it again
  // because within 100 is still chosen.
  view_.Click(W("djop", 5));
  EXPECT_EQ(view_.Value(W("jtch")), 1);
  EXPECT_FALSE(On("jtch"));
  view_.Click(W("djop", 0));
  EXPECT_TRUE(On("jtch")) << "within 100 is still selected";

  // The custom range enables all four controls and keeps the check.
  view_.Click(W("dxop", 2));
  for (const char* name : {"jtch", "jtchw", "qttext", "qtlab"}) EXPECT_TRUE(On(name)) << name;
  EXPECT_EQ(view_.Value(W("jtch")), 1);

  // Back within 20: both boxes unchecked and disabled.
  view_.Click(W("dxop", 0));
  EXPECT_EQ(view_.Value(W("jtch")), 0);
  EXPECT_EQ(view_.Value(W("jtchw")), 0);
  for (const char* name : {"jtch", "jtchw", "qttext", "qtlab"}) EXPECT_FALSE(On(name)) << name;
}

TEST_F(WorksheetDialogTest, RandomDigitsEnableTheRandomParameters) {
  Open();
  // 巧填符号 starts with the random box checked, so its random group is on; clearing the box turns the
  // group off while the term count stays on.
  view_.Click(W("djop", 7));
  for (const char* name : {"sjfr", "sjs", "jgs", "sjzla", "zdzla"}) EXPECT_TRUE(On(name)) << name;
  view_.Click(W("tjjch"));
  for (const char* name : {"sjfr", "sjs", "jgs", "sjzla", "zdzla"}) EXPECT_FALSE(On(name)) << name;
  EXPECT_TRUE(On("xms"));
  // Leaving 巧填符号 and coming back keeps the unchecked box's effect.
  view_.Click(W("djop", 0));
  // Type changes keep the box's state: back on 巧填符号 the group is still off until the box is
  // checked again.
  view_.Click(W("djop", 7));
  EXPECT_FALSE(On("sjs"));
  view_.Click(W("tjjch"));
  EXPECT_TRUE(On("sjs"));
}

TEST_F(WorksheetDialogTest, EachCheckRefusesItsRangeAndPutsItsTextBack) {
  struct Case {
    std::string name;
    std::function<void(WorksheetDialogTest&)> prepare;
    std::string box, typed, message, caption, putBack;
  };
  // Each preparation enables the box under test: the custom range for qttext, three columns for
  // the width, 巧填符号 for the operator-fill numbers.
  auto none = [](WorksheetDialogTest&) {};
  auto custom = [](WorksheetDialogTest& t) { t.view_.Click(t.W("dxop", 2)); };
  auto columns = [](WorksheetDialogTest& t) { t.view_.Type(t.W("stwjls"), "3"); };
  auto fill = [](WorksheetDialogTest& t) { t.view_.Click(t.W("djop", 7)); };
  const char* kFile = "输出试题到文件";
  // Each refusal restores a fixed text, in most cases the box's start value; the random-digit
  // message has a caption of its own.
  const Case cases[] = {
      {"custom range 20", custom, "qttext", "20", "数值超出范围,请输入21～99之间的数", kFile, "50"},
      {"custom range empty", custom, "qttext", "", "数值超出范围,请输入21～99之间的数", kFile, "50"},
      {"count 9", none, "stgs", "9", "试题总数超出范围,请输入10～300之间的数", kFile, "30"},
      {"count abc", none, "stgs", "abc", "试题总数超出范围,请输入10～300之间的数", kFile, "30"},
      {"count 301", none, "stgs", "301", "试题总数超出范围,请输入10～300之间的数", kFile, "30"},
      {"width 9", columns, "stwjlk", "9", "列宽超出范围,请输入10～150之间的数", kFile, "30"},
      {"width 151", columns, "stwjlk", "151", "列宽超出范围,请输入10～150之间的数", kFile, "30"},
      {"columns 0", none, "stwjls", "0", "列数超出范围,请输入1～9之间的数", kFile, "1"},
      {"blank lines 51", none, "stwjhs", "51", "题与题之间的空行数超出范围,请输入0～50之间的数", kFile, "0"},
      {"blank lines -1", none, "stwjhs", "-1", "题与题之间的空行数超出范围,请输入0～50之间的数", kFile, "0"},
      {"random 1", fill, "sjs", "1", "随机产生的最大数超出范围,请输入2～9之间的数", "加减运算符", "9"},
      {"result 9", fill, "jgs", "9", "等式结果的最大数超出范围,请输入10～300之间的数", kFile, "100"},
      {"result 301", fill, "jgs", "301", "等式结果的最大数超出范围,请输入10～300之间的数", kFile, "100"},
      {"terms 2", fill, "xms", "2", "项目总数超出范围,请输入3～9之间的数", kFile, "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    c.prepare(*this);
    ASSERT_TRUE(view_.Type(W(c.box), c.typed));
    // The order is cleared again right before the click, so the "nothing is stored" check covers
    // the confirmation alone.
    store_.order.clear();
    view_.ClearBoxes();
    // The message box is answered Ok in advance; exactly one box must appear.
    view_.ExpectBox(Answer::Ok);
    ASSERT_TRUE(view_.Click(W("savest")));
    ASSERT_EQ(view_.Boxes().size(), 1u);
    EXPECT_EQ(view_.Boxes()[0].text, c.message);
    EXPECT_EQ(view_.Boxes()[0].title, c.caption);
    EXPECT_EQ(view_.Boxes()[0].icon, common::Icon::Exclamation);
    // After a refusal the text is put back, focus moves to the box, nothing is stored, the dialog
    // stays open with Form1 disabled, and no save dialog is shown.
    EXPECT_EQ(view_.Text(W(c.box)), c.putBack);
    EXPECT_EQ(view_.FocusedControl("scstdwj"), c.box);
    EXPECT_TRUE(store_.order.empty()) << "nothing is stored";
    EXPECT_TRUE(view_.WindowLoaded("scstdwj"));
    EXPECT_FALSE(view_.WindowEnabled("Form1"));
    EXPECT_EQ(view_.SaveDialogs().size(), 0u);
    view_.Click(W("CancelButton"));
  }
}

TEST_F(WorksheetDialogTest, ChecksRunInOrderAndOnlyOnEnabledBoxes) {
  Open();
  // Every box out of range at once; the custom range is disabled again (within 20), so the
  // count is reported first.
  view_.Click(W("djop", 7));
  // The operator-fill numbers are spoiled while that type is on and the type is then left, so they
  // stay disabled until round 3.
  for (const char* box : {"sjs", "jgs", "xms"}) ASSERT_TRUE(view_.Type(W(box), "0"));
  view_.Click(W("djop", 0));
  view_.Click(W("dxop", 2));
  // The custom range is spoiled and then switched back to within 20, so its bad text is never
  // checked.
  ASSERT_TRUE(view_.Type(W("qttext"), "0"));
  view_.Click(W("dxop", 0));
  // A column count of 0 is not 1, so the width stays enabled and is checked too.
  for (const char* box : {"stgs", "stwjls", "stwjlk"}) ASSERT_TRUE(view_.Type(W(box), "0"));
  ASSERT_TRUE(view_.Type(W("stwjhs"), "99"));
  std::vector<std::string> order;
  // Each round reports one box and puts its text back, so the next click reports the next bad box;
  // the width is reported before the column count. After the fourth report 巧填符号 is chosen again,
  // bringing in sjs, jgs and xms.
  for (int round = 0; round < 7; ++round) {
    view_.ClearBoxes();
    view_.ExpectBox(Answer::Ok);
    view_.Click(W("savest"));
    if (view_.Boxes().empty()) break;
    order.push_back(view_.FocusedControl("scstdwj"));
    if (round == 3) view_.Click(W("djop", 7));  // now the operator-fill boxes count too
  }
  EXPECT_EQ(order, (std::vector<std::string>{"stgs", "stwjlk", "stwjls", "stwjhs", "sjs", "jgs", "xms"}));
  // Now everything passes.
  ConfirmSavingTo(std::nullopt);
  // With every box back in range the confirmation passes, and within 20 stores 19.
  EXPECT_EQ(Stored("stwjdxz"), "19");
}

TEST_F(WorksheetDialogTest, BoundaryValuesPass) {
  struct Case {
    std::string box, text;
  };
  // clang-format off
  for (const Case& c : {Case{"qttext", "21"}, {"qttext", "99"}, {"stgs", "10"}, {"stgs", "300"},
                        {"stgs", "150abc"}, {"stwjhs", "abc"}, {"stwjhs", "50"}, {"stwjlk", "150"},
                        {"sjs", "2"}, {"jgs", "300"}, {"xms", "9"}}) {
    SCOPED_TRACE(c.box + "=" + c.text);
    // The setup chooses the custom range, two columns when the width is under test, and 巧填符号 for
    // its own numbers, so each box is enabled when typed into.
    Open();
    view_.Click(W("djop", 7));
    view_.Click(W("djop", 0));
    view_.Click(W("dxop", 2));
    if (c.box == "stwjlk") view_.Type(W("stwjls"), "2");
    if (c.box == "sjs" || c.box == "jgs" || c.box == "xms") view_.Click(W("djop", 7));
    view_.Type(W(c.box), c.text);
    ConfirmSavingTo(std::nullopt);
    EXPECT_FALSE(view_.WindowLoaded("scstdwj"));
    // Range and count are stored under keys other than their boxes' names. Text passes as typed
    // even when it is not all digits: "150abc" as a count and "abc" as blank lines are both
    // accepted and stored unchanged.
    EXPECT_EQ(Stored(c.box == "qttext" ? "stwjdxz" : c.box == "stgs" ? "stwjts" : c.box), c.text);
  }
  // clang-format on
}

TEST_F(WorksheetDialogTest, CustomRangeBoxTakesTwoCharacters) {
  Open();
  view_.Click(W("dxop", 2));
  view_.Type(W("qttext"), "");
  // Keys pressed one by one stop at the box's two-character limit, so the third is dropped.
  for (char ch : std::string("123")) view_.PressKey(W("qttext"), ch, ch);
  EXPECT_EQ(view_.Text(W("qttext")), "12");
}

TEST_F(WorksheetDialogTest, RandomParametersAreCheckedOnlyWhileRandomOperatorFill) {
  struct Case {
    std::string name;
    std::function<void(WorksheetDialogTest&)> prepare;
    bool refused;
  };
  const Case cases[] = {
      {"other type", [](WorksheetDialogTest&) {}, false},
      {"operator fill, random", [](WorksheetDialogTest& t) { t.view_.Click(t.W("djop", 7)); }, true},
      {"operator fill, sequence",
       [](WorksheetDialogTest& t) {
         t.view_.Click(t.W("djop", 7));
         t.view_.Click(t.W("tjjch"));
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case first types out-of-range random numbers on 巧填符号 and then leaves that type; only a
    // return to 巧填符号 with the random box still checked brings the refusal.
    Open();
    view_.Click(W("djop", 7));
    view_.Type(W("sjs"), "1");
    view_.Type(W("jgs"), "5");
    view_.Click(W("djop", 0));
    c.prepare(*this);
    view_.ClearBoxes();
    if (c.refused) {
      view_.ExpectBox(Answer::Ok);
      view_.Click(W("savest"));
      EXPECT_EQ(view_.LastBox()->text, "随机产生的最大数超出范围,请输入2～9之间的数");
      view_.Click(W("CancelButton"));
    } else {
      ConfirmSavingTo(std::nullopt);
      EXPECT_TRUE(view_.Boxes().empty());
      EXPECT_EQ(Stored("sjs"), "1") << "stored as typed";
      EXPECT_EQ(Stored("jgs"), "100") << "a disabled result bound is stored as 100";
    }
  }
}

TEST_F(WorksheetDialogTest, ConfirmingStoresEveryKeyInOrderAndHandsOver) {
  Open();
  // Sets 单项加减, custom range 45, the no-carry box, 120 questions, 2 blank lines, 4 columns of width
  // 25 and answers; each shows up in the stored values below.
  view_.Click(W("djop", 4));
  view_.Click(W("dxop", 2));
  view_.Type(W("qttext"), "45");
  view_.Click(W("jtchw"));
  view_.Type(W("stgs"), "120");
  view_.Type(W("stwjhs"), "2");
  view_.Type(W("stwjls"), "4");
  view_.Type(W("stwjlk"), "25");
  view_.Click(W("stwjdach"));
  ConfirmSavingTo("/home/pupil/练习.doc");

  ASSERT_EQ(view_.SaveDialogs().size(), 1u);
  const common::SaveDialogOptions& save = view_.SaveDialogs()[0];
  // The save dialog offers text, Word and all files, suggests the sheet name without its prefix
  // and defaults to "doc".
  EXPECT_EQ(save.filter, "文本文档|*.txt|Word文档|*.doc|所有文件|*.*");
  EXPECT_EQ(save.title, "输出文件为");
  EXPECT_EQ(save.fileName, "小树苗数学《单项加减》试题");
  EXPECT_EQ(save.defaultExt, "doc");
  EXPECT_TRUE(save.confirmOverwrite);

  EXPECT_EQ(store_.order, kAllKeys);
  // hb and sj are "1" because the first operator-fill option and the random box keep their start
  // state; stwjdxtj 0 and stwjdxtjw 1 come from the no-carry box.
  const std::pair<const char*, const char*> expected[] = {{"stwjname", "/home/pupil/练习.doc"},
                                                          {"stwjts", "120"},
                                                          {"stwjrx", "单项加减"},
                                                          {"stwjda", "及答案"},
                                                          {"hb", "1"},
                                                          {"sj", "1"},
                                                          {"sjs", "9"},
                                                          {"jgs", "100"},
                                                          {"stwjhs", "2"},
                                                          {"stwjls", "4"},
                                                          {"stwjlk", "25"},
                                                          {"stwjdxz", "45"},
                                                          {"stwjdxtj", "0"},
                                                          {"stwjdxtjw", "1"},
                                                          {"xms", "5"}};
  for (auto [key, value] : expected) EXPECT_EQ(Stored(key), value) << key;

  // Handing over leaves Form1 enabled again with its timer at 100, and the dialog unloaded.
  EXPECT_TRUE(view_.WindowEnabled("Form1"));
  EXPECT_EQ(view_.TimerInterval("Form1", "stwjtime"), 100);
  EXPECT_FALSE(view_.WindowLoaded("scstdwj"));
}

TEST_F(WorksheetDialogTest, FullWidthDigitsFromAnInputMethodAreReadAsDigits) {
  Open();
  view_.Click(W("djop", 4));
  view_.Click(W("dxop", 2));
  // Full-width digits are read as digits and stored as ASCII ones.
  view_.Type(W("qttext"), "４５");
  view_.Type(W("stgs"), "１２０");
  view_.Type(W("stwjhs"), "２");
  // A full-width 1 counts as one column and disables the width; a full-width 4 enables it.
  view_.Type(W("stwjls"), "１");  // one column: no column width
  EXPECT_FALSE(On("stwjlk"));
  view_.Type(W("stwjls"), "４");
  EXPECT_TRUE(On("stwjlk"));
  view_.Type(W("stwjlk"), "２５");
  ConfirmSavingTo("/home/pupil/练习.doc");
  EXPECT_TRUE(view_.Boxes().empty());
  const std::pair<const char*, const char*> expected[] = {
      {"stwjts", "120"}, {"stwjhs", "2"}, {"stwjls", "4"}, {"stwjlk", "25"}, {"stwjdxz", "45"}};
  for (auto [key, value] : expected) EXPECT_EQ(Stored(key), value) << key;

  // The operator-fill numbers, and a full-width number out of range.
  Open();
  view_.Click(W("djop", 7));
  view_.Type(W("sjs"), "７");
  view_.Type(W("jgs"), "３０");
  view_.Type(W("xms"), "６");
  ConfirmSavingTo("/home/pupil/练习.doc");
  EXPECT_TRUE(view_.Boxes().empty());
  for (auto [key, value] : {std::pair{"sjs", "7"}, {"jgs", "30"}, {"xms", "6"}}) EXPECT_EQ(Stored(key), value) << key;
  Open();
  // A full-width 301 is still checked against the range and refused.
  view_.Type(W("stgs"), "３０１");
  view_.ExpectBox(Answer::Ok);
  view_.Click(W("savest"));
  EXPECT_EQ(view_.LastBox()->text, "试题总数超出范围,请输入10～300之间的数");
}

TEST_F(WorksheetDialogTest, StoredRangeAndColumnsByType) {
  struct Case {
    std::string name;
    std::function<void(WorksheetDialogTest&)> prepare;
    std::string range, columns, width, type;
  };
  // Within 20 stores 19 and within 100 stores 99; a single column stores width 10 whatever was
  // typed; a type without range options stores 19 even after within 100 was chosen; life puzzles
  // store one column and width 10.
  const Case cases[] = {
      {"within 20", [](WorksheetDialogTest&) {}, "19", "1", "10", "单项加法"},
      {"within 100", [](WorksheetDialogTest& t) { t.view_.Click(t.W("dxop", 1)); }, "99", "1", "10", "单项加法"},
      {"one column stores width 10",
       [](WorksheetDialogTest& t) {
         t.view_.Type(t.W("stwjls"), "3");
         t.view_.Type(t.W("stwjlk"), "40");
         t.view_.Type(t.W("stwjls"), "1");
       },
       "19", "1", "10", "单项加法"},
      {"other type stores range 19",
       [](WorksheetDialogTest& t) {
         t.view_.Click(t.W("dxop", 1));
         t.view_.Type(t.W("stwjls"), "5");
         t.view_.Type(t.W("stwjlk"), "20");
         t.view_.Click(t.W("djop", 6));
       },
       "19", "5", "20", "简单乘法"},
      {"life puzzles store one column",
       [](WorksheetDialogTest& t) {
         t.view_.Click(t.W("dxop", 2));
         t.view_.Type(t.W("stwjls"), "5");
         t.view_.Type(t.W("stwjlk"), "20");
         t.view_.Click(t.W("djop", 8));
       },
       "19", "1", "10", "生活趣题"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    c.prepare(*this);
    ConfirmSavingTo("/tmp/sheet.txt");
    EXPECT_EQ(Stored("stwjdxz"), c.range);
    EXPECT_EQ(Stored("stwjls"), c.columns);
    EXPECT_EQ(Stored("stwjlk"), c.width);
    EXPECT_EQ(Stored("stwjrx"), c.type);
  }
}

TEST_F(WorksheetDialogTest, CancelledSaveDialogStoresButMakesNoSheet) {
  // A cancelled dialog and the folder path "/tmp/" are handled alike: every key is still written,
  // stwjname gets the default sheet name, and the timer stays 0, so no sheet is made.
  for (std::optional<std::string> answer : {std::optional<std::string>(), std::optional<std::string>("/tmp/")}) {
    Open();
    view_.Click(W("djop", 7));
    // The second operator-fill option and a cleared random box store hb and sj as "0"; without
    // answers stwjda is empty.
    view_.Click(W("tjjop", 1));
    view_.Click(W("tjjch"));
    ConfirmSavingTo(answer);
    EXPECT_EQ(store_.order, kAllKeys);
    EXPECT_EQ(Stored("stwjname"), "小树苗数学《巧填符号》试题");
    EXPECT_EQ(Stored("hb"), "0");
    EXPECT_EQ(Stored("sj"), "0");
    EXPECT_EQ(Stored("stwjda"), "");
    EXPECT_TRUE(view_.WindowEnabled("Form1"));
    EXPECT_EQ(view_.TimerInterval("Form1", "stwjtime"), 0);
    EXPECT_FALSE(view_.WindowLoaded("scstdwj"));
  }
}

TEST_F(WorksheetDialogTest, PrintModeAsksThePrintDialog) {
  for (bool confirmed : {true, false}) {
    SCOPED_TRACE(confirmed);
    // The timer is reset each round, so a 0 in the second round is not left over from the first.
    view_.SetTimer("Form1", "stwjtime", 0);
    Open("stwjprint");
    view_.ExpectPrintDialog(confirmed);
    view_.Click(W("savest"));
    // The print dialog count runs over both rounds: 1 after the first and 2 after the second.
    EXPECT_EQ(view_.PrintDialogs(), confirmed ? 1 : 2);
    // The print job and a PDF printed to are named after the sheet.
    EXPECT_EQ(view_.PrintDocuments().back(), "晨晖系列学习软件-小树苗数学《单项加法》试题");
    EXPECT_TRUE(view_.SaveDialogs().empty());
    EXPECT_EQ(store_.order, kAllKeys);
    EXPECT_EQ(Stored("stwjname"), "小树苗数学《单项加法》试题");
    // Only a confirmed print dialog sets the timer to 100; in both rounds all keys are stored and
    // Form1 is enabled again.
    EXPECT_EQ(view_.TimerInterval("Form1", "stwjtime"), confirmed ? 100 : 0);
    EXPECT_TRUE(view_.WindowEnabled("Form1"));
    EXPECT_FALSE(view_.WindowLoaded("scstdwj"));
  }
}

TEST_F(WorksheetDialogTest, CancelStoresNothing) {
  for (bool escape : {false, true}) {
    Open();
    // A count of 99 would pass its check; Cancel and Escape both close without storing it or
    // starting the timer.
    view_.Type(W("stgs"), "99");
    if (escape) {
      view_.PressEscape("scstdwj");
    } else {
      view_.Click(W("CancelButton"));
    }
    EXPECT_TRUE(store_.order.empty());
    EXPECT_TRUE(view_.WindowEnabled("Form1"));
    EXPECT_FALSE(view_.WindowLoaded("scstdwj"));
    EXPECT_EQ(view_.TimerInterval("Form1", "stwjtime"), 0);
  }
}

TEST_F(WorksheetDialogTest, EnterConfirmsAndClosingByTheFrameFreesTheMainWindow) {
  Open();
  view_.ExpectSaveDialog("/tmp/a.txt");
  // Enter acts as the default button savest and goes through the save dialog.
  view_.PressEnter("scstdwj");
  EXPECT_EQ(Stored("stwjname"), "/tmp/a.txt");

  Open();
  // Closing by the frame frees Form1, as Cancel does.
  EXPECT_TRUE(view_.CloseByFrame("scstdwj"));
  EXPECT_TRUE(view_.WindowEnabled("Form1"));
}

}  // namespace
}  // namespace worksheet
