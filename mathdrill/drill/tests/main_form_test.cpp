// SPDX-License-Identifier: GPL-3.0-or-later
// The main window Form1 driven as a pupil would, on FakeView with scripted draws.
#include "mathdrill/drill/main_form.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

#include "common/paths.h"
#include "common/testing/fake_view.h"
#include "common/testing/memory_settings.h"
#include "common/testing/scripted_random.h"
#include "common/testing/temp_folder.h"
#include "common/textfile.h"
#include "mathdrill/drill/drill_windows.h"

namespace drill {
namespace {

using common::Answer;
using common::Buttons;
using common::Ctl;
using common::Icon;
using common::testing::FakeView;
using common::testing::MemorySettings;
using common::testing::ScriptedRandom;

// The menus ExpectCommands checks against the drillMenus flag. They are enabled while the window
// is idle and during the review after an ending. They are disabled while an exercise runs and
// during the review after giving up.
const char* const kDrillMenus[] = {"jf", "jj", "jjhh", "cf", "cg", "yx", "jl", "bz"};
// The menus that follow the windowMenus flag. Unlike kDrillMenus they stay disabled during the
// review after an ending, so kIdle is their only enabled state.
const char* const kWindowMenus[] = {"swxl", "scst", "tjj"};

// The toolbar buttons only the idle window offers: every button but "xx", "ks" and "rs".
std::vector<std::string> IdleButtonKeys() {
  // The list is built from Form1Design rather than typed out, so a button added to the design is
  // checked by ExpectCommands without touching this test.
  std::vector<std::string> keys;
  // Every control of the design is walked, so the buttons are found without naming Toolbar1.
  for (const auto& c : Form1Design().controls) {
    for (const auto& b : c.buttons) {
      // Separators are skipped, the keyed one "qxwork" included. "xx" stays enabled in every state
      // (checked as Button(1)), while "ks" and "rs" are checked on their own as Button(2) and
      // Button(3).
      if (!b.separator && b.key != "xx" && b.key != "ks" && b.key != "rs") keys.push_back(b.key);
    }
  }
  return keys;
}

// Each test gets its own temporary program folder, in-memory settings and scripted draws. The
// window reads and writes only these, so no test sees another's chuoti.dat or settings.
class Form1Test : public ::testing::Test {
 protected:
  void SetUp() override {
    // services_ wraps store_ and random_, so the registered windows take their settings from
    // store_ and every draw from random_.
    RegisterDrillWindows(registry_, services_);
    // The windows of the other subsystems, as far as the main window sees them.
    for (const char* w : {"swxlform", "frmTip", "frmAbout", "Dialog", "scstdwj", mathdrill::windows::kSheetDesigner}) {
      common::FormDesign d;
      d.name = w;
      view_.AddWindow(d);
    }
    // Form1 is shown only after every window is registered or added.
    view_.ShowWindow("Form1");
  }
  // Each ExpectBox script must be consumed. A leftover one means a message the test counted on
  // never appeared.
  void TearDown() override { EXPECT_EQ(view_.PendingScripts(), 0u) << "a scripted box was never shown"; }

  // Index -1 addresses a single control; arrays such as tjjtx use indexes 0 to 7.
  static Ctl F(const std::string& name, int index = -1) { return Ctl("Form1", name, index); }
  MainForm& Form() { return *view_.Logic<MainForm>("Form1"); }
  const DrillState& State() { return Form().State(); }
  // "<missing>" tells an absent chuoti.dat apart from an empty one, which
  // EveryExerciseStartsWithAnEmptyLog relies on.
  std::string Log() const { return common::ReadFileBytes(dir_ + "/chuoti.dat").value_or("<missing>"); }
  std::string Panel(int p) { return view_.PanelText("Form1", "ztl", p); }
  std::string PanelTip(int p) { return view_.PanelToolTip("Form1", "ztl", p); }
  // Positions are 1-based: position 1 is close, 2 start and 3 give up, as the design test pins
  // through the tb constants.
  bool Button(int p) { return view_.ToolbarEnabled("Form1", "Toolbar1", p); }
  int Position(const std::string& key) { return view_.ToolbarPosition("Form1", "Toolbar1", key); }
  bool Pressed(const std::string& key) { return view_.ToolbarPressed("Form1", "Toolbar1", Position(key)); }

  // The operands of the next question, within the maxima of the drill now selected.
  void Pose(int a, int b, int c) {
    // The limits come from the drill selected now, so Pose must follow any change of drill. Each
    // call queues three draws, and which of them appear depends on the kind: addition shows the
    // second and third (3, 4, 5 gives 4+5=), while subtraction shows the first and second (6, 6, 1
    // gives 6-6=).
    const Limits limits = State().Limits();
    random_.Add({ScriptedRandom::ForWhole(a, limits.maxA), ScriptedRandom::ForWhole(b, limits.maxB),
                 ScriptedRandom::ForWhole(c, limits.maxC)});
  }
  void Type(const std::string& text) {
    for (char ch : text) {
      // Digits keep their code. Lowercase letters get the uppercase key code ('a', 97, becomes
      // 65), as a key press reports it. The character itself goes as the second argument.
      const int code = ch >= '0' && ch <= '9' ? ch : ch >= 'a' && ch <= 'z' ? ch - 32 : ch;
      view_.PressKey(F("Text2"), code, ch);
    }
  }
  // Key 13 is Enter; it submits the entry and at once poses the next question.
  void Enter() { view_.PressKey(F("Text2"), 13, 13); }
  // Answers the question on screen (right, or wrong by one) and poses 4+5 next.
  void Reply(bool right) {
    // The answer is read before Pose, and Pose comes before the Enter. Submitting draws the next
    // three values at once, so the draws must already be queued.
    const int answer = std::stoi(State().answerText) + (right ? 0 : 1);
    Pose(3, 4, 5);
    Type(std::to_string(answer));
    Enter();
  }
  // Timer2 is the one-second clock, so each fire counts one second of the exercise. The assertion
  // fails the test if a fire is not taken.
  void Tick(int times = 1) {
    for (int i = 0; i < times; ++i) ASSERT_TRUE(view_.FireTimer("Form1", "Timer2")) << "tick " << i;
  }
  // Queues 4+5 as the first question of a 20-range addition drill. The target must already be in
  // Text1, because ks starts the exercise at once.
  void Start() {
    Pose(3, 4, 5);
    ASSERT_TRUE(view_.ClickToolbar("Form1", "Toolbar1", "ks"));
    ASSERT_EQ(Form().Exercise(), ExerciseState::Running);
  }

  // Which groups of commands are enabled or visible in a state. text1 is the target box; answering
  // covers the entry and its buttons; review covers the wrong-answer review controls.
  struct Commands {
    bool drillMenus, windowMenus, giveUp, start, idleButtons, text1, answering, review;
  };
  void ExpectCommands(const Commands& e) {
    for (const char* m : kDrillMenus) EXPECT_EQ(view_.Enabled(F(m)), e.drillMenus) << m;
    for (const char* m : kWindowMenus) EXPECT_EQ(view_.Enabled(F(m)), e.windowMenus) << m;
    EXPECT_EQ(view_.Enabled(F("rs")), e.giveUp);
    EXPECT_EQ(view_.Enabled(F("ckkjrs")), e.giveUp);
    EXPECT_EQ(Button(3), e.giveUp);
    EXPECT_EQ(view_.Enabled(F("ckkjks")), e.start);
    EXPECT_EQ(Button(2), e.start);
    for (const std::string& key : IdleButtonKeys())
      EXPECT_EQ(Button(Position(key)), e.idleButtons) << "toolbar " << key;
    // The close commands (menu tc, pop-up item ckkjxx and toolbar button 1) are enabled in every
    // state, the running one included.
    EXPECT_TRUE(view_.Enabled(F("tc")) && view_.Enabled(F("ckkjxx")) && Button(1));
    EXPECT_EQ(view_.Enabled(F("Text1")), e.text1);
    EXPECT_EQ(view_.Enabled(F("xsdan")), e.answering);
    EXPECT_EQ(view_.Enabled(F("nextct")), e.answering);
    EXPECT_EQ(view_.Visible(F("Text2")), e.answering);
    // daa and ctt are shown exactly when no question is being answered. The question text bds must
    // then be empty.
    EXPECT_EQ(view_.Visible(F("daa")), !e.answering);
    EXPECT_EQ(view_.Visible(F("ctt")), !e.answering);
    if (!e.answering) {
      EXPECT_EQ(view_.Text(F("bds")), "");
    }
    // ct and nextc belong to the wrong-answer review and are visible only while it runs.
    EXPECT_EQ(view_.Visible(F("ct")), e.review);
    EXPECT_EQ(view_.Visible(F("nextc")), e.review);
  }
  static constexpr Commands kIdle{true, true, false, true, true, true, false, false};
  static constexpr Commands kRunning{false, false, true, false, false, false, true, false};
  // During the review after an ending, the drill menus and the target box stay enabled, so a new
  // drill can be chosen mid-review (see DrillChosenDuringTheReviewClosesItFirst).
  static constexpr Commands kReviewAfterEnd{true, false, false, false, false, true, false, true};
  static constexpr Commands kReviewAfterGiveUp{false, false, false, false, false, false, false, true};
  // After giving up, while its messages are open.
  static constexpr Commands kGivenUp{false, false, false, false, false, false, false, false};

  common::testing::TempProgramFolder folder_{"drill_form1"};
  // dir_ is initialised from folder_, so folder_ must be declared first. services_ likewise needs
  // store_ and random_, and view_ needs registry_, each declared above it.
  const std::string dir_ = folder_.Path();
  MemorySettings store_;
  ScriptedRandom random_;
  mathdrill::Services services_{store_, random_};
  common::WindowRegistry registry_;
  FakeView view_{&registry_};
};

TEST_F(Form1Test, StartsIdleInFixedCountModeWithTwentyQuestions) {
  EXPECT_EQ(view_.Caption("Form1"), "晨晖系列学习软件-小树苗数学");
  EXPECT_EQ(Form().Exercise(), ExerciseState::Idle);
  ExpectCommands(kIdle);
  EXPECT_TRUE(Pressed("dt"));
  EXPECT_FALSE(Pressed("ds"));
  EXPECT_EQ(view_.Text(F("Label9")), "题量");
  EXPECT_EQ(view_.Text(F("Text1")), "20");
  EXPECT_EQ(view_.ToolTip(F("Text1")), "输入测试题目数量");
  EXPECT_EQ(Panel(1), "单项加法");
  EXPECT_EQ(PanelTip(1), "20以内单项加法");
  EXPECT_EQ(Panel(2), "第1关");
  EXPECT_EQ(PanelTip(2), "单击此处可选关");
  EXPECT_EQ(PanelTip(3), "奖给你");
  EXPECT_EQ(Panel(4), "00:00:00");
  EXPECT_EQ(PanelTip(4), "计时时间");
  EXPECT_EQ(view_.Value(F("jdb")), 0);
  // The eight operator-fill boxes and their labels are hidden until an operator-fill exercise
  // runs.
  for (int k = 0; k < 8; ++k) EXPECT_FALSE(view_.Visible(F("tjjtx", k)));
  EXPECT_FALSE(view_.Visible(F("tjjlb")));
  EXPECT_FALSE(view_.Visible(F("tjjlat")));
  // clang-format off
  const std::pair<const char*, const char*> tips[] = {
      {"xx", "关闭"},          {"ks", "开始20以内单项加法练习"}, {"rs", "放弃重来"},      {"dj", "20以内单项加法"},
      {"djj", "20以内单项减法"}, {"lj", "20以内连加"},             {"ljj", "20以内连减"},    {"jj", "20以内单项加减"},
      {"fhjj", "20以内混合加减法"}, {"cf", "乘法口诀训练"},        {"ds", "定时间"},         {"dt", "定数量"},
      {"cg", "选关..."},       {"qxworks", "思维训练之生活趣题"}, {"help", "关于..."},
  };
  // clang-format on
  for (const auto& [key, tip] : tips) EXPECT_EQ(view_.ToolbarToolTip("Form1", "Toolbar1", Position(key)), tip) << key;
  EXPECT_EQ(State().level, 1);
  EXPECT_EQ(State().drillType, &DefaultType());
  EXPECT_EQ(State().drillTitle, "20以内单项加法");
  // The default 20-range addition drill draws the first operand up to 19.
  EXPECT_EQ(State().Limits().maxA, 19);
}

TEST_F(Form1Test, EnablingFollowsTheExerciseState) {
  ExpectCommands(kIdle);
  // A target of 2, so the exercise reaches its end after two answers and stops on the next tick.
  view_.Type(F("Text1"), "2");
  Start();
  ExpectCommands(kRunning);
  EXPECT_EQ(view_.FocusedControl("Form1"), "Text2");
  Reply(false);
  Reply(true);
  view_.ExpectBox(Answer::Ok);   // verdict
  view_.ExpectBox(Answer::Yes);  // review
  Tick();
  EXPECT_EQ(Form().Exercise(), ExerciseState::ReviewingAfterEnd);
  ExpectCommands(kReviewAfterEnd);
  view_.ExpectBox(Answer::Ok);  // 查看完毕!
  // The first Enter shows the one wrong answer. The second finds none left and brings the 查看完毕!
  // box, after which the window is idle.
  view_.PressEnter("Form1");
  view_.PressEnter("Form1");
  EXPECT_EQ(Form().Exercise(), ExerciseState::Idle);
  ExpectCommands(kIdle);

  Start();
  // A wrong answer before giving up makes the window offer the review, which the Yes accepts.
  Reply(false);
  view_.ExpectBox(Answer::Ok);   // 不要轻易放弃练习哟！
  view_.ExpectBox(Answer::Yes);  // review
  ASSERT_TRUE(view_.ClickMenu("Form1", "rs"));
  EXPECT_EQ(Form().Exercise(), ExerciseState::ReviewingAfterGiveUp);
  ExpectCommands(kReviewAfterGiveUp);
  // Escape (27) on nextc ends the review after giving up at once, with no further box.
  view_.PressKey(F("nextc"), 27, 27);
  ExpectCommands(kIdle);
}

// Every arithmetic type of the menus as its row says (drill_kinds_test holds the rows).
TEST_F(Form1Test, MenuDrillTypesAskBeforeStarting) {
  for (const DrillType& t : kDrillTypes) {
    // Only drawn kinds announce and pose like the others; every other row is left to its own
    // tests.
    if (!IsDrawnKind(t.kind)) continue;  // the notebook drill: history_recording_test
    SCOPED_TRACE(t.item);
    const std::string kind = KindName(t.kind);
    // Cancel declines the announcement, so the drill is chosen but nothing starts. The count of
    // zero draws at the end confirms that no question was posed.
    view_.ExpectBox(Answer::Cancel);
    ASSERT_TRUE(view_.ClickMenu("Form1", t.item));
    const auto* box = view_.LastBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, "请准备好,马上开始进行" + kind + "练习!");
    EXPECT_EQ(box->title, kind + "练习");
    EXPECT_EQ(box->icon, Icon::Information);
    EXPECT_EQ(box->buttons, Buttons::OkCancel);
    EXPECT_EQ(State().drillType, &t);
    EXPECT_EQ(State().drillTitle, t.title);
    EXPECT_EQ(State().Kind(), t.kind);
    EXPECT_EQ(State().drillType->rule, t.rule);
    // A 100-range type draws both operands up to 99. A 20-range type draws up to 19 and 9.
    EXPECT_EQ(State().Limits().maxA, t.range == 100 ? 99 : 19);
    EXPECT_EQ(State().Limits().maxB, t.range == 100 ? 99 : 9);
    EXPECT_EQ(Panel(1), kind);
    EXPECT_EQ(PanelTip(1), t.title);
    EXPECT_EQ(view_.ToolbarToolTip("Form1", "Toolbar1", 2), std::string("开始“") + t.title + "”练习");
    // Choosing a type from the menu also presses the toolbar button of its kind's row.
    EXPECT_TRUE(Pressed(KindRow(t.kind).button.key));
    EXPECT_EQ(Form().Exercise(), ExerciseState::Idle);
  }
  EXPECT_EQ(random_.Draws(), 0);
}

TEST_F(Form1Test, ConfirmedAnnouncementStartsTheDrillChosen) {
  // A pending custom hand-over: the run setting and the zdytime timer, as the custom dialog leaves
  // them. Confirming a menu drill must withdraw both (checked below).
  store_.SetSuite("run", "自定义方式");
  view_.SetTimer("Form1", "zdytime", 100);
  view_.ExpectBox(Answer::Ok);
  // ForWhole(1, 99) is the first draw; 45 and 37 are the operands shown, giving 45+37=.
  random_.Add({ScriptedRandom::ForWhole(1, 99), ScriptedRandom::ForWhole(45, 99), ScriptedRandom::ForWhole(37, 99)});
  ASSERT_TRUE(view_.ClickMenu("Form1", "bjfdj"));
  EXPECT_EQ(Form().Exercise(), ExerciseState::Running);
  EXPECT_EQ(view_.Text(F("bds")), "45+37=");
  // At level 1 this drill's minimum speed is 1 per minute.
  EXPECT_EQ(PanelTip(2), "单击此处选关,目前此关最低速度为每分钟1道题");
  EXPECT_EQ(view_.TimerInterval("Form1", "zdytime"), 0);
  EXPECT_EQ(store_.Suite("run"), "");
  EXPECT_EQ(view_.TimerInterval("Form1", "Timer2"), 1000);
  // A started exercise shows an empty tally: no right, no wrong, no total.
  EXPECT_EQ(view_.Text(F("zws")), "√0+×0=★0");
}

TEST_F(Form1Test, ToolbarKindsNeverAskAndKeepTheTitle) {
  // A 100-range drill first. Every toolbar button then changes kind and type, but the title stays
  // that of the menu drill.
  view_.ExpectBox(Answer::Cancel);
  view_.ClickMenu("Form1", "bjfdj");
  for (const DrillKindRow& k : kDrillKinds) {
    if (!k.button.key) continue;
    SCOPED_TRACE(k.button.key);
    const DrillType* type = ButtonType(k);
    ASSERT_NE(type, nullptr);
    ASSERT_TRUE(view_.ClickToolbar("Form1", "Toolbar1", k.button.key));
    EXPECT_EQ(State().Kind(), k.kind);
    EXPECT_EQ(State().drillType, type);
    EXPECT_EQ(State().drillTitle, "100以内进位单项加法");
    // The range of the button's type: the 20 range for every button of the specified toolbar
    // (drill_kinds_test pins their types).
    EXPECT_EQ(State().drillType->rule, type->rule);
    EXPECT_EQ(State().Limits().maxA, RangeOf(*type));
    EXPECT_EQ(State().Limits().maxC, TypeLimits(*type).maxC);
    EXPECT_EQ(Panel(1), k.name);
    EXPECT_EQ(PanelTip(1), k.button.title);
    EXPECT_EQ(view_.ToolbarToolTip("Form1", "Toolbar1", 2), std::string("开始“") + k.button.title + "”练习");
  }
  // The one box is the announcement of the menu drill; toolbar buttons never announce.
  EXPECT_EQ(view_.Boxes().size(), 1u);
  EXPECT_EQ(Form().Exercise(), ExerciseState::Idle);
  // After a 100-range drill the 20 range poses ordinary questions again.
  view_.ClickToolbar("Form1", "Toolbar1", "djj");
  Pose(15, 7, 2);
  view_.ClickToolbar("Form1", "Toolbar1", "ks");
  EXPECT_EQ(view_.Text(F("bds")), "15-7=");
}

// Every kind with a toolbar button, as its row says: the button chooses the type its row
// names, of the row's own kind, and the exercise it starts poses that type's questions (the
// very question the type's rule draws from the same draws) and judges them as the generator
// does.
TEST_F(Form1Test, EveryButtonStartsTheDrillOfItsRow) {
  for (const DrillKindRow& k : kDrillKinds) {
    if (!k.button.key) continue;
    SCOPED_TRACE(k.button.key);
    // An empty id stands in for a row with no type, so TypeOfId is never handed a null pointer.
    const DrillType* type = TypeOfId(k.button.type ? k.button.type : "");
    ASSERT_NE(type, nullptr) << "the row names no type for its button";
    ASSERT_EQ(type->kind, k.kind) << "the row's button chooses a type of another kind";
    ASSERT_TRUE(view_.ClickToolbar("Form1", "Toolbar1", k.button.key));
    ASSERT_EQ(State().drillType, type);
    std::vector<Question> questions;
    for (int i = 0; i < 2; ++i) {
      // The draws DrawQuestion makes are recorded and then queued for the window. The window must
      // therefore pose exactly the question the generator drew, and use up every queued draw.
      common::testing::RecordingRandom recorded;
      questions.push_back(DrawQuestion(type->kind, TypeLimits(*type), recorded));
      for (double d : recorded.Draws()) random_.Add(d);
    }
    ASSERT_TRUE(view_.ClickToolbar("Form1", "Toolbar1", "ks"));
    EXPECT_EQ(Panel(1), k.name);
    EXPECT_EQ(view_.Text(F("bds")), questions[0].Expression() + "=");
    Type(std::to_string(questions[0].answer));
    Enter();
    EXPECT_EQ(view_.Text(F("zws")), "√1+×0=★1");
    EXPECT_EQ(view_.Text(F("bds")), questions[1].Expression() + "=");
    EXPECT_EQ(random_.Remaining(), 0u);
    // Giving up with no wrong answer brings only the give-up message, so one scripted box returns
    // the window to idle.
    view_.ExpectBox(Answer::Ok);
    ASSERT_TRUE(view_.ClickToolbar("Form1", "Toolbar1", "rs"));
    ASSERT_EQ(Form().Exercise(), ExerciseState::Idle);
  }
}

TEST_F(Form1Test, TargetModeButtonsResetTheTarget) {
  // A value typed before switching mode is dropped: fixed-time mode resets the target to 5
  // (minutes), fixed-count mode to 20 (questions).
  view_.Type(F("Text1"), "7");
  view_.ClickToolbar("Form1", "Toolbar1", "ds");
  EXPECT_EQ(view_.Text(F("Label9")), "时间");
  EXPECT_EQ(view_.Text(F("Text1")), "5");
  EXPECT_EQ(view_.ToolTip(F("Text1")), "输入测试时间");
  EXPECT_EQ(view_.FocusedControl("Form1"), "Text1");
  EXPECT_FALSE(Pressed("dt"));
  view_.Type(F("Text1"), "9");
  view_.ClickToolbar("Form1", "Toolbar1", "dt");
  EXPECT_EQ(view_.Text(F("Label9")), "题量");
  EXPECT_EQ(view_.Text(F("Text1")), "20");
  EXPECT_EQ(view_.ToolTip(F("Text1")), "输入测试题目数量");
  EXPECT_TRUE(Pressed("dt"));
}

TEST_F(Form1Test, BackgroundGesturesAndLevelPanel) {
  // The right-button release returns true and shows the pop-up ckkj. The left-button release adds
  // no pop-up, as the list of one entry shows.
  EXPECT_TRUE(view_.MouseUp(F("Image1"), common::kRightButton));
  view_.MouseUp(F("Image1"), common::kLeftButton);
  EXPECT_EQ(view_.PopupsShown(), std::vector<std::string>{"ckkj"});
  Pose(3, 4, 5);
  // While idle, a double-click on the background starts the drill directly, with no announcement
  // box.
  view_.DblClick(F("Image1"));  // idle: starts without a question
  EXPECT_EQ(Form().Exercise(), ExerciseState::Running);
  EXPECT_EQ(view_.Text(F("bds")), "4+5=");
  // While running, the background double-click, the level panel and the pop-up's start item all do
  // nothing. The tests confirm it: no draw is used, no input opens and no box appears.
  view_.DblClick(F("Image1"));              // running: nothing
  view_.ClickPanel("Form1", "ztl", "cgs");  // running: no level choice
  EXPECT_FALSE(view_.ClickPopupItem("Form1", "ckkjks"));
  EXPECT_EQ(random_.Remaining(), 0u);
  EXPECT_TRUE(view_.Inputs().empty());
  EXPECT_TRUE(view_.Boxes().empty());

  view_.ExpectBox(Answer::Ok);
  view_.ClickPopupItem("Form1", "ckkjrs");
  // The callback runs while the level input is open, when the panel is pressed in. The empty reply
  // cancels the choice, and the panel is raised again afterwards.
  view_.ExpectInput("", [&] { EXPECT_EQ(view_.PanelBevel("Form1", "ztl", 2), common::Bevel::Inset); });
  view_.ClickPanel("Form1", "ztl", "cgs");
  EXPECT_EQ(view_.PanelBevel("Form1", "ztl", 2), common::Bevel::Raised);
  ASSERT_EQ(view_.Inputs().size(), 1u);
  EXPECT_EQ(view_.Inputs()[0].text, "请输入你攻的关数");
  EXPECT_EQ(view_.Inputs()[0].title, "关数");
}

TEST_F(Form1Test, KeyFilterClearsTheEntry) {
  Start();
  // A letter clears the whole entry rather than being ignored, so "1a" leaves it empty.
  Type("1a");
  EXPECT_EQ(view_.Text(F("Text2")), "");
  Type("12");
  // Backspace (8) removes only the last digit.
  view_.PressKey(F("Text2"), 8, 8);
  EXPECT_EQ(view_.Text(F("Text2")), "1");
  // Keypad keys (96 plus the digit) are taken as digits.
  view_.PressKey(F("Text2"), 96 + 5, '5');  // keypad digit
  EXPECT_EQ(view_.Text(F("Text2")), "15");
  view_.PressKey(F("Text2"), 46, 0);  // Delete
  EXPECT_EQ(view_.Text(F("Text2")), "");
  // A release whose key went down elsewhere (the Enter of a closed box) answers nothing.
  Type("9");
  // A key-up of Enter with no press in the box submits nothing and leaves the typed digit.
  view_.KeyUp(F("Text2"), 13);
  EXPECT_EQ(State().answeredCount, 0);
  EXPECT_EQ(view_.Text(F("Text2")), "9");
}

TEST_F(Form1Test, AnswersAreCheckedCountedAndLogged) {
  // Subtraction, so the first and second draws are the operands: 6, 6, 1 gives 6-6=.
  view_.ClickToolbar("Form1", "Toolbar1", "djj");
  Pose(6, 6, 1);
  view_.ClickToolbar("Form1", "Toolbar1", "ks");
  ASSERT_EQ(view_.Text(F("bds")), "6-6=");
  struct Step {
    const char* typed;  // nullptr: show the answer first, then submit
    int next[3];
    const char* question;  // on screen after the submit
    const char* tally;
    // With two right of three, accuracy is shown as 66.6%, truncated rather than rounded.
    const char* accuracy;
  } steps[] = {
      {"", {9, 4, 1}, "9-4=", "√1+×0=★1", "正确率:100%"},          // empty is 0: right for 6-6
      {"", {8, 8, 1}, "8-8=", "√1+×1=★2", "正确率:50%"},           // wrong for 9-4
      {nullptr, {12, 3, 1}, "12-3=", "√2+×1=★3", "正确率:66.6%"},  // shown 0 counts as 0: right
      {nullptr, {7, 1, 1}, "7-1=", "√2+×2=★4", "正确率:50%"},      // shown 9 counts as 0: wrong
      {"6", {5, 5, 1}, "5-5=", "√3+×2=★5", "正确率:60%"},          // typed in black after a shown answer
      {"1", {5, 5, 1}, "5-5=", "√3+×3=★6", "正确率:50%"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.question);
    Pose(s.next[0], s.next[1], s.next[2]);
    if (s.typed) {
      Type(s.typed);
      Enter();
    } else {
      // A shown answer appears in green. Submitting it with nextct counts it as an entry of 0, so
      // it is right only when the answer is 0.
      view_.Click(F("xsdan"));
      EXPECT_EQ(view_.Text(F("Text2")), State().answerText);
      EXPECT_EQ(view_.ForeColour(F("Text2")), common::kGreen);
      view_.Click(F("nextct"));
    }
    EXPECT_EQ(view_.Text(F("bds")), s.question);
    EXPECT_EQ(view_.Text(F("zws")), s.tally);
    EXPECT_EQ(view_.Text(F("zql")), s.accuracy);
    EXPECT_EQ(view_.Text(F("Text2")), "");
    EXPECT_EQ(view_.FocusedControl("Form1"), "Text2");
  }
  const std::string wrong = "\xB4\xED\xA3\xA1\r\xD5\xFD\xC8\xB7\xB4\xF0\xB0\xB8\xCA\xC7:";  // 错！ CR 正确答案是:
  // Only the wrong answers are logged, each as a quoted line ending in CR LF: question, typed
  // value, the marker, and the right answer. An empty entry for 9-4 is logged as 0.
  EXPECT_EQ(Log(), "\"9-4=0" + wrong + "5\"\r\n\"12-3=0" + wrong + "9\"\r\n\"5-5=1" + wrong + "0\"\r\n");
  // A shown answer is cleared by the next key released in the box.
  view_.Click(F("xsdan"));
  // After a shown answer, the next key released in the box clears it and sets the colour back to
  // black, rather than appending to it.
  Type("3");
  EXPECT_EQ(view_.Text(F("Text2")), "");
  EXPECT_EQ(view_.ForeColour(F("Text2")), common::kBlack);
}

TEST_F(Form1Test, EscapeAsksBeforeGivingUp) {
  Start();
  Type("1");
  view_.ExpectBox(Answer::No);
  // Escape asks first. Answering No keeps the exercise running but still clears the entry.
  view_.PressKey(F("Text2"), 27, 27);
  ASSERT_EQ(view_.Boxes().size(), 1u);
  EXPECT_EQ(view_.Boxes()[0].text, "真的要放弃练习吗?");
  EXPECT_EQ(view_.Boxes()[0].title, "放弃练习");
  EXPECT_EQ(view_.Boxes()[0].icon, Icon::Question);
  EXPECT_EQ(view_.Boxes()[0].buttons, Buttons::YesNo);
  EXPECT_EQ(Form().Exercise(), ExerciseState::Running);
  EXPECT_EQ(view_.Text(F("Text2")), "");
  view_.ExpectBox(Answer::Yes);
  // Yes gives up. Only the give-up message follows, because the typed 1 was never submitted and
  // nothing is wrong.
  view_.ExpectBox(Answer::Ok);
  view_.PressKey(F("Text2"), 27, 27);
  EXPECT_EQ(view_.LastBox()->text, "不要轻易放弃练习哟！");
  EXPECT_EQ(Form().Exercise(), ExerciseState::Idle);
}

TEST_F(Form1Test, GivingUpByEveryCommand) {
  const std::function<void(FakeView&)> ways[] = {
      [](FakeView& v) { v.ClickMenu("Form1", "rs"); },
      [](FakeView& v) { v.ClickPopupItem("Form1", "ckkjrs"); },
      [](FakeView& v) { v.ClickToolbar("Form1", "Toolbar1", "rs"); },
  };
  // Each give-up beeps once, so the count grows by one per command.
  int beeps = 0;
  for (const auto& giveUp : ways) {
    view_.ClearBoxes();
    Start();
    Reply(true);
    Reply(true);
    Tick(3);
    // The callback checks, while the give-up message is open, that every command is off.
    view_.ExpectBox(Answer::Ok, [&] { ExpectCommands(kGivenUp); });
    giveUp(view_);
    ASSERT_EQ(view_.Boxes().size(), 1u);  // no review offered: nothing was wrong
    EXPECT_EQ(view_.Boxes()[0].text, "不要轻易放弃练习哟！");
    EXPECT_EQ(view_.Boxes()[0].title, "放弃练习");
    EXPECT_EQ(view_.Boxes()[0].icon, Icon::Exclamation);
    EXPECT_EQ(view_.Beeps(), ++beeps);
    // After giving up, the clock is stopped, the tally is cleared and the level stays 1.
    EXPECT_EQ(view_.TimerInterval("Form1", "Timer2"), 0);
    EXPECT_EQ(PanelTip(4), "计时时间");
    EXPECT_EQ(State().level, 1);
    EXPECT_EQ(view_.Text(F("zws")), "");
    ExpectCommands(kIdle);
  }
}

TEST_F(Form1Test, GivingUpAfterWrongAnswersOffersTheirReview) {
  for (Answer choice : {Answer::No, Answer::Yes}) {
    view_.ClearBoxes();
    Start();
    // Two wrong answers (4+5=10) and one right, so the second box offers the review of the two.
    Reply(false);
    Reply(true);
    Reply(false);
    view_.ExpectBox(Answer::Ok);
    view_.ExpectBox(choice);
    view_.ClickMenu("Form1", "rs");
    ASSERT_EQ(view_.Boxes().size(), 2u);
    EXPECT_EQ(view_.Boxes()[1].text, "是否查看分析做错的题目？");
    EXPECT_EQ(view_.Boxes()[1].title, "分析错题");
    EXPECT_EQ(view_.Boxes()[1].icon, Icon::Question);
    if (choice == Answer::No) {
      ExpectCommands(kIdle);
      continue;
    }
    // The tally stays until the window is idle again.
    EXPECT_EQ(view_.Text(F("zws")), "√1+×2=★3");
    EXPECT_EQ(view_.Text(F("ct")), "按Enter键开始\r按Esc键取消查看");
    EXPECT_EQ(view_.DefaultButton("Form1"), "nextc");
    EXPECT_EQ(view_.FocusedControl("Form1"), "nextc");
    // The first Enter leaves the start prompt and shows the first wrong answer.
    view_.PressEnter("Form1");
    EXPECT_EQ(view_.Text(F("ct")), "4+5=10错！\r正确答案是:9");
    view_.PressEnter("Form1");
    // Two wrong answers are shown in turn. The Enter after the last brings 查看完毕! and clears the
    // tally.
    view_.ExpectBox(Answer::Ok);
    view_.PressEnter("Form1");
    EXPECT_EQ(view_.LastBox()->text, "查看完毕!");
    EXPECT_EQ(view_.Text(F("zws")), "");
    ExpectCommands(kIdle);
  }
}

// One ending at the target. The wrong answers come first and then the right ones. seconds is the
// whole elapsed time, and an Information icon marks a passed level.
struct VerdictCase {
  const char* name;
  bool countMode;
  const char* target;
  int wrong, right;
  int seconds;
  const char* verdict;
  Icon icon;
};

// Parametrised over the fixture, so each case starts from a freshly shown Form1.
class Form1VerdictTest : public Form1Test, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(Form1VerdictTest, EndsAtTheTargetWithItsVerdict) {
  const VerdictCase& c = GetParam();
  if (!c.countMode) view_.ClickToolbar("Form1", "Toolbar1", "ds");
  view_.Type(F("Text1"), c.target);
  Start();
  const int total = c.wrong + c.right;
  for (int i = 0; i < total; ++i) {
    // In fixed-count mode the last answer comes in the last second.
    if (c.countMode && i == total - 1) {
      // In count mode, the seconds pass before the last answer and the final Tick closes the
      // count. For example, pass ticks 209 times, answers the twentieth, then ticks once for 210
      // seconds.
      Tick(c.seconds - 1);
      EXPECT_EQ(PanelTip(4), "最后一道题了!");
    }
    Reply(i >= c.wrong);
  }
  // In time mode, or with no answers at all, the seconds pass after the answers, and the final
  // Tick ends it.
  if (!c.countMode || total == 0) Tick(c.seconds - 1);
  // The clock must still run one second before the end; an earlier stop would mean the exercise
  // ended early.
  ASSERT_EQ(view_.TimerInterval("Form1", "Timer2"), 1000) << "ended too early";
  EXPECT_TRUE(view_.Boxes().empty());
  const bool passed = c.icon == Icon::Information;
  view_.ExpectBox(Answer::Ok);
  // A pass asks for the next level, and a wrong answer offers the review; both are declined.
  if (passed) view_.ExpectBox(Answer::No);
  if (c.wrong > 0) view_.ExpectBox(Answer::No);
  Tick();
  ASSERT_FALSE(view_.Boxes().empty());
  // Speed is answers times 60 over seconds. Pass has 20 in 210 s, about 5.7, shown as 6. Slow has
  // 20 in 270 s, about 4.4, under the minimum of 5 for this drill at level 1.
  EXPECT_EQ(view_.Boxes()[0].text, c.verdict);
  EXPECT_EQ(view_.Boxes()[0].icon, c.icon);
  EXPECT_EQ(view_.Boxes()[0].title, "晨晖系列学习软件");
  if (passed) {
    EXPECT_EQ(view_.Boxes()[1].text, "继续闯下一关吗？");
  }
  EXPECT_EQ(view_.Boxes().size(), 1u + passed + (c.wrong > 0));
  // levelPassed and the ▲ panel record only a passed level.
  EXPECT_EQ(State().levelPassed, passed ? 1 : 0);
  EXPECT_EQ(Panel(3), passed ? "▲" : "");
  EXPECT_EQ(view_.Beeps(), 1);
  EXPECT_EQ(view_.TimerInterval("Form1", "Timer2"), 0);
  EXPECT_EQ(PanelTip(4), "计时时间");
  EXPECT_EQ(view_.Value(F("jdb")), 0);
  ExpectCommands(kIdle);
}

INSTANTIATE_TEST_SUITE_P(
    Verdicts, Form1VerdictTest,
    ::testing::Values(VerdictCase{"pass", true, "20", 0, 20, 210, "已完成了 20道题,速度为每分钟6个,恭喜你闯过第1关！",
                                  Icon::Information},
                      VerdictCase{"slow", true, "20", 0, 20, 270, "已完成了 20道题,全做对了,但慢了一点,还要加快哟。",
                                  Icon::Exclamation},
                      VerdictCase{"wrong", true, "3", 1, 2, 60, "已完成了 3道题,做错了1道题,还要仔细哟。",
                                  Icon::Exclamation},
                      VerdictCase{"timePass", false, "5", 0, 30, 300,
                                  " 5分钟时间到,完成了 30道题,速度为每分钟6个,恭喜你闯过第1关！", Icon::Information},
                      VerdictCase{"timeCapped", false, "1", 0, 50, 60,
                                  " 1分钟时间到,完成了 50道题,速度为每分钟44个,恭喜你闯过第1关！", Icon::Information},
                      VerdictCase{"timeWrong", false, "2", 2, 3, 120,
                                  " 2分钟时间到,完成了 5道题,做错了2道题,还要仔细哟。", Icon::Exclamation},
                      VerdictCase{"emptyTarget", true, "", 0, 0, 1, "已完成了 0道题,全做对了,但慢了一点,还要加快哟。",
                                  Icon::Exclamation},
                      VerdictCase{"zeroTarget", true, "0", 0, 0, 1, "已完成了 0道题,全做对了,但慢了一点,还要加快哟。",
                                  Icon::Exclamation},
                      VerdictCase{"negativeTarget", true, "-5", 0, 0, 1,
                                  "已完成了 0道题,全做对了,但慢了一点,还要加快哟。", Icon::Exclamation},
                      VerdictCase{"letters", true, "abc", 0, 0, 1, "已完成了 0道题,全做对了,但慢了一点,还要加快哟。",
                                  Icon::Exclamation}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Form1Test, GaugeScaleTurnsRedBelowTheMinimumSpeed) {
  // A target of 99, so the run never ends while the gauge is checked.
  view_.Type(F("Text1"), "99");
  Start();
  for (int i = 0; i < 4; ++i) Reply(true);
  Tick(60);
  // Four answers in 60 s is 4 per minute, under the minimum of 5, so the scale text is red.
  EXPECT_EQ(view_.ForeColour(F("jdbtext")), common::kRed);
  EXPECT_EQ(view_.Value(F("jdb")), 4);
  EXPECT_EQ(view_.ToolTip(F("jdb")), "速度为每分钟4个");
  EXPECT_EQ(Panel(4), "00:01:00");
  EXPECT_EQ(PanelTip(4), "还有94道题");
  Reply(true);
  Reply(true);
  Tick();
  // Six answers in 61 s is about 5.9, shown as 6 and no longer under the minimum.
  EXPECT_EQ(view_.ForeColour(F("jdbtext")), common::kSysHighlight);
  EXPECT_EQ(view_.Value(F("jdb")), 6);
  for (int i = 0; i < 44; ++i) Reply(true);
  Tick();
  // Fifty answers in 62 s is about 48.4. The tooltip says 48, but the gauge's value stops at 44.
  EXPECT_EQ(view_.Value(F("jdb")), 44);
  EXPECT_EQ(view_.ToolTip(F("jdb")), "速度为每分钟48个");
}

TEST_F(Form1Test, PassedLevelGoesOnToTheNextAtOnce) {
  view_.Type(F("Text1"), "2");
  view_.ExpectBox(Answer::Ok);
  Pose(3, 4, 5);
  // cg5 announces level 5 and, once confirmed, starts it with the queued 4+5.
  view_.ClickMenu("Form1", "cg5");
  EXPECT_EQ(view_.LastBox()->text, "请准备好,马上开始闯第5关!");
  EXPECT_EQ(view_.LastBox()->title, "闯关");
  EXPECT_EQ(Panel(2), "第5关");
  // Level 5 needs 9 per minute, the level plus the offset 4 of this drill.
  EXPECT_EQ(PanelTip(2), "单击此处选关,目前此关最低速度为每分钟9道题");
  Reply(true);
  Reply(true);
  view_.ExpectBox(Answer::Ok);
  view_.ExpectBox(Answer::Yes);
  // Queued for the first question of level 6, which starts as soon as the next-level box is
  // answered Yes.
  Pose(6, 7, 1);
  Tick();
  // Box 0 is the level announcement, so the verdict is box 1. Two answers in one second are
  // reported as 44 per minute.
  EXPECT_EQ(view_.Boxes()[1].text, "已完成了 2道题,速度为每分钟44个,恭喜你闯过第5关！");
  EXPECT_EQ(view_.Boxes()[2].text, "继续闯下一关吗？");
  EXPECT_EQ(view_.Boxes().size(), 3u);  // no announcement before the next level
  EXPECT_EQ(Form().Exercise(), ExerciseState::Running);
  EXPECT_EQ(State().level, 6);
  EXPECT_EQ(Panel(2), "第6关");
  // Five marks after passing level 5, as one mark after passing level 1 in the verdict cases.
  EXPECT_EQ(Panel(3), "▲▲▲▲▲");
  EXPECT_EQ(view_.Text(F("bds")), "7+1=");
  EXPECT_EQ(view_.Text(F("zws")), "√0+×0=★0");
  ExpectCommands(kRunning);
}

TEST_F(Form1Test, MultiplicationAtLevelThreeNeedsEightPerMinute) {
  view_.ClickToolbar("Form1", "Toolbar1", "cf");
  view_.ExpectBox(Answer::Ok);
  Pose(1, 7, 8);
  // Level 3 of multiplication shows 8 per minute. The first draw is not shown: 1, 7, 8 gives 7×8=.
  view_.ClickMenu("Form1", "cg3");
  EXPECT_EQ(view_.Text(F("bds")), "7×8=");
  EXPECT_EQ(PanelTip(2), "单击此处选关,目前此关最低速度为每分钟8道题");
}

TEST_F(Form1Test, LevelChoiceAsksUntilValid) {
  struct Case {
    std::vector<std::string> typed;
    int warnings;
    // Each typed value answers one level input in turn. warnings counts the 请输入1～99之间的数! boxes
    // before a valid level or a cancel.
    const char* level;  // level afterwards; nullptr: nothing starts
  } cases[] = {
      {{"0", "100", "abc", "3"}, 3, "3"}, {{"2.5"}, 0, "2"},  {{"99"}, 0, "99"},
      {{"150abc", ""}, 1, nullptr},       {{""}, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed[0]);
    view_.ClearBoxes();
    for (const auto& t : c.typed) view_.ExpectInput(t);
    for (int i = 0; i < c.warnings; ++i) view_.ExpectBox(Answer::Ok);
    if (c.level) {
      // A valid level is announced and, once confirmed, starts with the queued 4+5.
      view_.ExpectBox(Answer::Ok);
      Pose(3, 4, 5);
    }
    view_.ClickMenu("Form1", "cgxg");
    ASSERT_EQ(view_.Boxes().size(), static_cast<size_t>(c.warnings + (c.level ? 1 : 0)));
    for (int i = 0; i < c.warnings; ++i) {
      EXPECT_EQ(view_.Boxes()[i].text, "请输入1～99之间的数!");
      EXPECT_EQ(view_.Boxes()[i].title, "闯关");
      EXPECT_EQ(view_.Boxes()[i].icon, Icon::Exclamation);
    }
    if (!c.level) {
      EXPECT_EQ(State().level, kNoLevel);
      EXPECT_EQ(Form().Exercise(), ExerciseState::Idle);
      continue;
    }
    EXPECT_EQ(view_.Boxes().back().text, std::string("请准备好,马上开始闯第") + c.level + "关!");
    EXPECT_EQ(Panel(2), std::string("第") + c.level + "关");
    view_.ExpectBox(Answer::Ok);
    // Giving up returns the window to idle before the next case.
    view_.ClickToolbar("Form1", "Toolbar1", "rs");
  }
  // An empty level starts as level 1.
  Start();
  EXPECT_EQ(Panel(2), "第1关");
}

TEST_F(Form1Test, ReviewShowsEachWrongAnswerThenEnds) {
  view_.Type(F("Text1"), "4");
  Start();
  Reply(false);  // 4+5=10
  Reply(false);
  Reply(true);
  Reply(false);
  view_.ExpectBox(Answer::Ok);
  view_.ExpectBox(Answer::Yes);
  Tick();
  const std::string wrong = "\xB4\xED\xA3\xA1\r\xD5\xFD\xC8\xB7\xB4\xF0\xB0\xB8\xCA\xC7:9\"\r\n";
  // Three wrong answers give three log records; the right one leaves none.
  EXPECT_EQ(Log(), "\"4+5=10" + wrong + "\"4+5=10" + wrong + "\"4+5=10" + wrong);
  EXPECT_EQ(view_.Text(F("ct")), "按Enter键开始\r按Esc键取消查看");
  for (int i = 0; i < 3; ++i) {
    // Each Enter on nextc shows the next wrong answer, in the order answered.
    view_.PressKey(F("nextc"), 13, 13);
    EXPECT_EQ(view_.Text(F("ct")), "4+5=10错！\r正确答案是:9");
  }
  view_.ExpectBox(Answer::Ok);
  // The Enter after the last one ends the review. It shows 查看完毕! and clears the default button.
  view_.PressKey(F("nextc"), 13, 13);
  EXPECT_EQ(view_.LastBox()->text, "查看完毕!");
  EXPECT_EQ(view_.LastBox()->title, "分析错题");
  EXPECT_EQ(view_.LastBox()->icon, Icon::Information);
  EXPECT_EQ(view_.DefaultButton("Form1"), "");
  ExpectCommands(kIdle);
}

TEST_F(Form1Test, EscapeEndsTheReviewAtOnceAndKeepsTheLog) {
  view_.Type(F("Text1"), "3");
  Start();
  for (int i = 0; i < 3; ++i) Reply(false);
  view_.ExpectBox(Answer::Ok);
  view_.ExpectBox(Answer::Yes);
  Tick();
  const std::string log = Log();
  // Two wrong answers shown, then Escape. It brings no box, returns the window to idle and leaves
  // all three records in the log.
  view_.Click(F("nextc"));
  view_.Click(F("nextc"));
  const size_t boxes = view_.Boxes().size();
  view_.PressKey(F("nextc"), 27, 27);
  EXPECT_EQ(view_.Boxes().size(), boxes);
  ExpectCommands(kIdle);
  EXPECT_EQ(Log(), log);
  EXPECT_EQ(WrongAnswerLog::ParseRecords(log).size(), 3u);
}

TEST_F(Form1Test, EveryExerciseStartsWithAnEmptyLog) {
  view_.Type(F("Text1"), "1");
  Start();
  Reply(false);
  view_.ExpectBox(Answer::Ok);
  view_.ExpectBox(Answer::No);
  Tick();
  // The first exercise leaves one wrong record.
  EXPECT_NE(Log(), "");
  Start();
  // Starting again empties the log before the first answer.
  EXPECT_EQ(Log(), "");
  Reply(true);
  view_.ExpectBox(Answer::Ok);  // verdict; passed
  view_.ExpectBox(Answer::No);  // no next level; and no review offer
  Tick();
  // Two boxes per exercise: the verdict and review offer for the first, and the verdict and
  // next-level question for the second. The passed one leaves the log empty.
  EXPECT_EQ(view_.Boxes().size(), 4u);
  EXPECT_EQ(Log(), "");
}

// chuoti.dat made a link to a pupil's essay: the first start says so once, the essay stays,
// and the drill and its review go on from memory.
TEST_F(Form1Test, ALinkAtTheLogsNameIsToldOnceAndLeftAlone) {
  const std::string essay = dir_ + "/essay.txt";
  ASSERT_TRUE(common::ReplaceFile(essay, "my essay"));
  // chuoti.dat is a link to another file of the folder.
  std::filesystem::create_symlink(essay, dir_ + "/chuoti.dat");
  view_.Type(F("Text1"), "1");
  // The one box scripted before Start is the warning about the link.
  view_.ExpectBox(Answer::Ok);
  Start();
  ASSERT_EQ(view_.Boxes().size(), 1u);
  EXPECT_NE(view_.Boxes()[0].text.find("是一个链接"), std::string::npos) << view_.Boxes()[0].text;
  EXPECT_EQ(view_.Boxes()[0].icon, Icon::Exclamation);
  Reply(false);
  view_.ExpectBox(Answer::Ok);
  view_.ExpectBox(Answer::No);
  Tick();
  Start();  // told once only
  // The second exercise adds only its verdict and review offer to the three boxes; the link is not
  // reported again.
  EXPECT_EQ(view_.Boxes().size(), 3u);
  // The linked file keeps its text, and the link itself is not replaced.
  EXPECT_EQ(common::ReadFileBytes(essay).value_or(""), "my essay");
  EXPECT_TRUE(std::filesystem::is_symlink(dir_ + "/chuoti.dat"));
}

TEST_F(Form1Test, DrillChosenDuringTheReviewClosesItFirst) {
  view_.Type(F("Text1"), "1");
  Start();
  Reply(false);
  view_.ExpectBox(Answer::Ok);
  view_.ExpectBox(Answer::Yes);
  Tick();
  // One click on nextc shows the wrong answer, and the window is still in the review.
  view_.Click(F("nextc"));
  EXPECT_EQ(Form().Exercise(), ExerciseState::ReviewingAfterEnd);
  view_.ExpectBox(Answer::Ok);
  Pose(12, 5, 1);
  // Choosing a drill mid-review asks first; on Ok it closes the review, empties the log and
  // starts.
  ASSERT_TRUE(view_.ClickMenu("Form1", "jjdj"));
  EXPECT_EQ(Form().Exercise(), ExerciseState::Running);
  EXPECT_FALSE(view_.Visible(F("ct")));
  EXPECT_FALSE(view_.Visible(F("nextc")));
  EXPECT_EQ(view_.DefaultButton("Form1"), "");
  EXPECT_EQ(Log(), "");
  EXPECT_EQ(view_.Text(F("bds")), "12-5=");
  Pose(9, 4, 1);
  Type("8");
  Enter();
  // The new exercise's log holds only its own wrong answer, 12-5=8 with the right answer 7.
  EXPECT_EQ(WrongAnswerLog::ParseRecords(Log()), std::vector<std::string>{"12-5=8错！\r正确答案是:7"});
}

TEST_F(Form1Test, LateYesToTheGiveUpQuestionDoesNothing) {
  // The clock ends the exercise while the question is open.
  view_.Type(F("Text1"), "1");
  Start();
  Reply(false);
  // The Tick runs while the give-up question is open and ends the exercise at its target of 1. The
  // late Yes then must not give up anything.
  view_.ExpectBox(Answer::Yes, [&] { Tick(); });
  view_.ExpectBox(Answer::Ok);  // verdict
  view_.ExpectBox(Answer::No);  // review offer
  // Three boxes and one beep: the give-up question, the verdict and the review offer, with no
  // give-up message after them.
  view_.PressKey(F("Text2"), 27, 27);
  EXPECT_EQ(view_.Boxes().size(), 3u);
  EXPECT_EQ(view_.Beeps(), 1);
  ExpectCommands(kIdle);

  // ... or ends it and the next level starts: that one goes on too.
  view_.ClearBoxes();
  Start();
  Reply(true);
  // Here the ending is a pass, and the Yes to the next level starts level 2 before the late Yes
  // arrives. Level 2 keeps running.
  view_.ExpectBox(Answer::Yes, [&] { Tick(); });
  view_.ExpectBox(Answer::Ok);   // verdict: passed
  view_.ExpectBox(Answer::Yes);  // next level
  Pose(3, 4, 5);
  view_.PressKey(F("Text2"), 27, 27);
  EXPECT_EQ(view_.Boxes().size(), 3u);
  EXPECT_EQ(Form().Exercise(), ExerciseState::Running);
  EXPECT_EQ(State().level, 2);
}

TEST_F(Form1Test, UnwritableLogStillReviewsTheWrongAnswers) {
  // The program folder is changed while Form1 is unloaded, so showing it again makes it use the
  // folder that cannot be written.
  view_.UnloadWindow("Form1");
  common::SetProgramFolderForTesting("/nonexistent-folder-of-the-drill-test");
  view_.ShowWindow("Form1");
  Start();
  Reply(false);
  Reply(false);
  view_.ExpectBox(Answer::Ok);
  view_.ExpectBox(Answer::Yes);
  view_.ClickMenu("Form1", "rs");
  // The review runs from the answers kept in memory, so both wrong answers are shown even though
  // no log could be written.
  view_.Click(F("nextc"));
  EXPECT_EQ(view_.Text(F("ct")), "4+5=10错！\r正确答案是:9");
  view_.Click(F("nextc"));
  EXPECT_EQ(view_.Text(F("ct")), "4+5=10错！\r正确答案是:9");
  view_.ExpectBox(Answer::Ok);
  view_.Click(F("nextc"));
  EXPECT_EQ(view_.LastBox()->text, "查看完毕!");
}

TEST_F(Form1Test, OpensTheOtherWindows) {
  struct Case {
    // toolbar tells whether menu names a toolbar key. mainEnabled and mainLoaded describe Form1
    // after opening. stwjdy is the setting the command writes, and nullptr means it is left unset.
    const char* menu;  // or toolbar key when `toolbar`
    bool toolbar;
    const char* window;
    bool mainEnabled, mainLoaded;
    const char* stwjdy;  // nullptr: not written
  } cases[] = {
      {"scwj", false, "scstdwj", false, true, ""},         {"scdy", false, "scstdwj", false, true, "stwjprint"},
      {"zzts", false, "frmTip", true, true, nullptr},      {"gy", false, "frmAbout", true, true, nullptr},
      {"help", true, "frmAbout", true, true, nullptr},     {"yyxx", false, "swxlform", true, false, nullptr},
      {"qxworks", true, "swxlform", true, false, nullptr}, {"sclxj", false, "lxjform", false, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu);
    // The settings are emptied, so each case's check of stwjdy sees only what that command wrote.
    store_.backing()->clear();
    if (c.toolbar)
      view_.ClickToolbar("Form1", "Toolbar1", c.menu);
    else
      view_.ClickMenu("Form1", c.menu);
    EXPECT_TRUE(view_.WindowVisible(c.window));
    // Opening swxlform unloads Form1. The other windows leave Form1 loaded, disabled under the
    // file and worksheet windows and enabled under the tip and about windows.
    EXPECT_EQ(view_.WindowLoaded("Form1"), c.mainLoaded);
    if (c.mainLoaded) {
      EXPECT_EQ(view_.WindowEnabled("Form1"), c.mainEnabled);
    }
    EXPECT_EQ(store_.Suite("stwjdy"), c.stwjdy ? std::optional<std::string>(c.stwjdy) : std::nullopt);
    // Each case restores Form1 loaded, enabled and shown for the next.
    view_.UnloadWindow(c.window);
    view_.SetWindowEnabled("Form1", true);
    view_.ShowWindow("Form1");
  }
}

TEST_F(Form1Test, ComingBackFromTheLifePuzzlesStartsAfresh) {
  // Fixed-time mode, multiplication and a cancelled level 4 are all set before leaving for the
  // life puzzles.
  view_.ClickToolbar("Form1", "Toolbar1", "ds");
  view_.ClickToolbar("Form1", "Toolbar1", "cf");
  view_.ExpectInput("4");
  view_.ExpectBox(Answer::Cancel);
  view_.ClickMenu("Form1", "cgxg");
  view_.ClickMenu("Form1", "yyxx");
  ASSERT_FALSE(view_.WindowLoaded("Form1"));
  view_.UnloadWindow("swxlform");
  // Form1, shown again after being unloaded, starts from the defaults: count mode, target 20,
  // addition and level 1.
  view_.ShowWindow("Form1");
  EXPECT_EQ(view_.Text(F("Label9")), "题量");
  EXPECT_EQ(view_.Text(F("Text1")), "20");
  EXPECT_TRUE(Pressed("dt"));
  EXPECT_EQ(Panel(1), "单项加法");
  EXPECT_EQ(Panel(2), "第1关");
  EXPECT_EQ(State().level, 1);
  EXPECT_EQ(KindName(State().Kind()), std::string("单项加法"));
}

TEST_F(Form1Test, GameMenuStartsTwentyFourAndSurvivesItsFailure) {
  view_.ClickMenu("Form1", "d24");
  // The game is started as the program 24 in the program folder, with no box when it starts.
  EXPECT_EQ(view_.StartedPrograms(), std::vector<std::string>{dir_ + "/24"});
  EXPECT_TRUE(view_.Boxes().empty());
  view_.SetStartProgramResult(false, "找不到文件 " + dir_ + "/24");
  view_.ExpectBox(Answer::Ok);
  view_.ClickMenu("Form1", "d24");
  // A failed start is reported with the reason the start gave, and the program and its main window
  // stay.
  EXPECT_EQ(view_.LastBox()->text, "无法启动二十四点游戏。\n找不到文件 " + dir_ + "/24");
  EXPECT_EQ(view_.LastBox()->icon, Icon::Exclamation);
  EXPECT_FALSE(view_.Ended());
  EXPECT_TRUE(view_.WindowLoaded("Form1"));
}

TEST_F(Form1Test, ExitCommandsEndTheProgramAtOnce) {
  const std::function<void(FakeView&)> exits[] = {
      [](FakeView& v) { v.ClickMenu("Form1", "tc"); },
      [](FakeView& v) { v.ClickPopupItem("Form1", "ckkjxx"); },
      [](FakeView& v) { v.ClickToolbar("Form1", "Toolbar1", "xx"); },
      [](FakeView& v) { v.CloseByFrame("Form1"); },
  };
  for (const auto& exit : exits) {
    // A fresh FakeView for each way, because each one ends the program. The registry is shared.
    FakeView view(&registry_);
    view.ShowWindow("Form1");
    Pose(3, 4, 5);
    // Ending during a running exercise still shows no box, such as the give-up question.
    view.ClickToolbar("Form1", "Toolbar1", "ks");  // even while an exercise runs
    exit(view);
    EXPECT_TRUE(view.Ended());
    EXPECT_TRUE(view.Boxes().empty());
  }
}

TEST_F(Form1Test, OperatorFillMenusSetTheirKindAndAnnounceIt) {
  struct Case {
    const char* item;
    const char* title;
    // sj, dx, hb and sjs are operatorFill settings as the command leaves them; offset is the level
    // offset it sets.
    const char* sj;
    const char* dx;
    const char* hb;
    const char* sjs;
    int offset;
  } cases[] = {
      // Settings a command does not name stay as the one before left them.
      {"tjjsb", "巧填符号（随机数字禁止组合）", "1", "", "0", "9", 1},
      {"tjjjy", "巧填符号（序列数字允许组合）", "0", "0", "1", "9", 1},
      {"tjjsy", "巧填符号（随机数字允许组合）", "1", "0", "1", "9", 0},
      {"tjjjb", "巧填符号（序列数字禁止组合）", "0", "1", "0", "9", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    view_.ExpectBox(Answer::Cancel);
    ASSERT_TRUE(view_.ClickMenu("Form1", c.item));
    EXPECT_EQ(view_.LastBox()->text, "请准备好,马上开始进行巧填符号练习!");
    EXPECT_EQ(view_.LastBox()->title, "巧填符号练习");
    EXPECT_EQ(KindName(State().Kind()), std::string("巧填符号"));
    EXPECT_EQ(State().drillType, TypeOfItem(c.item));
    EXPECT_EQ(State().drillTitle, c.title);
    const auto& s = State().operatorFill;
    EXPECT_EQ(s.sj + "|" + s.dx + "|" + s.hb + "|" + s.sjs + "|" + s.jgs,
              std::string(c.sj) + "|" + c.dx + "|" + c.hb + "|" + c.sjs + "|50");
    // Each of these kinds uses four operator gaps.
    EXPECT_EQ(State().slotCount, 4);
    EXPECT_EQ(State().levelOffset, c.offset);
    EXPECT_EQ(Panel(1), "巧填符号");
    EXPECT_EQ(PanelTip(1), c.title);
    EXPECT_EQ(view_.ToolbarToolTip("Form1", "Toolbar1", 2), std::string("开始“") + c.title + "”练习");
    EXPECT_TRUE(Pressed("dj"));  // no group button for these kinds
  }
}

TEST_F(Form1Test, OperatorFillExerciseRunsOnTheBoard) {
  // With every draw 0, the puzzle is 5 4 3 2 1=15 and all-"+" is its solution.
  random_.AllowExhaust();  // every draw 0: each gap "+"
  view_.ExpectBox(Answer::Ok);
  view_.ClickMenu("Form1", "tjjjb");
  ASSERT_EQ(Form().Exercise(), ExerciseState::Running);
  EXPECT_EQ(view_.Text(F("tjjlb")), "5 4 3 2 1=15");
  // Starting also writes tjjdx, which stays 1 until dx is chosen.
  EXPECT_EQ(store_.Suite("tjjdx"), "1");  // the order a worksheet follows until dx is chosen
  EXPECT_TRUE(view_.Visible(F("tjjlb")));
  EXPECT_TRUE(view_.Visible(F("tjjlat")));
  EXPECT_FALSE(view_.Visible(F("Text2")));
  EXPECT_FALSE(view_.Visible(F("bds")));
  // Only the four boxes of the four gaps are shown.
  for (int k = 0; k < 8; ++k) EXPECT_EQ(view_.Visible(F("tjjtx", k)), k < 4) << k;
  EXPECT_EQ(PanelTip(2), "单击此处选关,目前此关最低速度为每分钟3道题");

  // A release whose press went elsewhere judges nothing.
  view_.KeyUp(F("tjjtx", 0), 13);
  EXPECT_EQ(State().answeredCount, 0);
  // Enter in a box judges the boxes: all "+" is the stored solution.
  view_.PressKey(F("tjjtx", 0), 13, 13);
  EXPECT_EQ(view_.Text(F("zws")), "√1+×0=★1");
  EXPECT_EQ(view_.Text(F("zql")), "正确率:100%");
  // A click turns a box to "-": 5-4+3+2+1 is 7, not 15.
  view_.Click(F("tjjtx", 0));
  view_.Click(F("nextct"));
  EXPECT_EQ(view_.Text(F("zws")), "√1+×1=★2");
  // A shown answer left as it is counts as wrong.
  view_.Click(F("xsdan"));
  EXPECT_EQ(view_.ForeColour(F("tjjtx", 2)), common::kGreen);
  // The shown answer is submitted as if no operator were filled, so it is logged as 54321=15 and
  // counted wrong.
  view_.Click(F("nextct"));
  EXPECT_EQ(view_.Text(F("zws")), "√1+×2=★3");
  EXPECT_EQ(WrongAnswerLog::ParseRecords(Log()),
            (std::vector<std::string>{"5-4+3+2+1=15错！\r答案:5+4+3+2+1=15", "54321=15错！\r答案:5+4+3+2+1=15"}));
  // Esc in a box asks first.
  view_.ExpectBox(Answer::No);
  // Escape in any box asks before giving up, as in the entry box.
  view_.PressKey(F("tjjtx", 1), 27, 27);
  EXPECT_EQ(view_.LastBox()->text, "真的要放弃练习吗?");
  EXPECT_EQ(Form().Exercise(), ExerciseState::Running);

  view_.ExpectBox(Answer::Ok);
  view_.ExpectBox(Answer::No);
  // Giving up with two wrong answers brings the give-up message and the review offer. No declines
  // the review, and the board is hidden again.
  view_.ClickToolbar("Form1", "Toolbar1", "rs");
  EXPECT_FALSE(view_.Visible(F("tjjlb")));
  EXPECT_FALSE(view_.Visible(F("tjjlat")));
  for (int k = 0; k < 8; ++k) EXPECT_FALSE(view_.Visible(F("tjjtx", k)));
  ExpectCommands(kIdle);
}

TEST_F(Form1Test, CustomOperatorFillIsTakenOverFromTheDialog) {
  // tjjzdy opens Dialog and disables Form1. The settings below and the zdytime timer stand for
  // what Dialog does on OK.
  ASSERT_TRUE(view_.ClickMenu("Form1", "tjjzdy"));
  EXPECT_EQ(State().levelOffset, 0);
  EXPECT_FALSE(view_.WindowEnabled("Form1"));
  EXPECT_TRUE(view_.WindowVisible("Dialog"));
  // What the dialog does on OK.
  const std::pair<const char*, const char*> keys[] = {{"dx", "1"},    {"hb", "0"},           {"sj", "1"}, {"sjs", "3"},
                                                      {"jgs", "100"}, {"run", "自定义方式"}, {"xms", "3"}};
  for (const auto& [key, value] : keys) store_.SetSuite(key, value);
  view_.SetWindowEnabled("Form1", true);
  view_.UnloadWindow("Dialog");
  view_.SetTimer("Form1", "zdytime", 100);
  random_.AllowExhaust();  // every number 1, every gap "+"
  // The callback runs while the announcement is open. By then the timer is stopped and run is
  // cleared, so a second fire cannot ask again.
  view_.ExpectBox(Answer::Ok, [&] {
    // The announcement is asked once: the hand-over is withdrawn before it waits.
    EXPECT_EQ(view_.TimerInterval("Form1", "zdytime"), 0);
    EXPECT_EQ(store_.Suite("run"), "");
    EXPECT_EQ(Panel(1), "自定义方式");
  });
  view_.FireTimer("Form1", "zdytime");
  EXPECT_EQ(view_.LastBox()->text, "请准备好,马上开始进行自定义方式练习!");
  EXPECT_EQ(view_.LastBox()->title, "自定义方式练习");
  EXPECT_EQ(State().drillTitle, "巧填符号(自定义方式）");
  EXPECT_EQ(State().drillType, &CustomType());
  EXPECT_EQ(PanelTip(1), "巧填符号(自定义方式）");
  EXPECT_EQ(view_.ToolbarToolTip("Form1", "Toolbar1", 2), "开始“巧填符号(自定义方式）”练习");
  ASSERT_EQ(Form().Exercise(), ExerciseState::Running);
  // With sjs 3 and every draw giving 1, the puzzle is 1 1 1=3 with two gaps.
  EXPECT_EQ(view_.Text(F("tjjlb")), "1 1 1=3");
  EXPECT_EQ(State().slotCount, 2);
  EXPECT_EQ(State().operatorFill.jgs, "100");
  for (int k = 0; k < 8; ++k) EXPECT_EQ(view_.Visible(F("tjjtx", k)), k < 2) << k;
  // The custom type has level offset 0, so level 1 needs 1 per minute.
  EXPECT_EQ(PanelTip(2), "单击此处选关,目前此关最低速度为每分钟1道题");
  // Nothing pending: the timer stops without a question.
  view_.SetTimer("Form1", "zdytime", 100);
  // With run already cleared, a fire of zdytime only stops the timer.
  view_.FireTimer("Form1", "zdytime");
  EXPECT_EQ(view_.TimerInterval("Form1", "zdytime"), 0);
}

TEST(Form1Design, MenusToolbarAndPanelsAsDeclared) {
  const common::FormDesign d = Form1Design();
  std::map<std::string, const common::MenuDesign*> items;
  // A std::function so the lambda can call itself on each menu's sub-items. Every named item at
  // any depth ends up in the map.
  std::function<void(const std::vector<common::MenuDesign>&)> collect = [&](const auto& menus) {
    for (const auto& m : menus) {
      if (!m.name.empty()) items[m.name] = &m;
      collect(m.items);
    }
  };
  collect(d.menus);
  // clang-format off
  const std::pair<const char*, const char*> captions[] = {
      {"xx", "休息"}, {"rs", "放弃"}, {"tc", "退出(&X)"}, {"cg", "闯关"}, {"cgzd", "第一关"}, {"cg5", "第五关"},
      {"cgxg", "选关..."}, {"jf", "加法"}, {"bjjfdj", "100以内无进位加法"}, {"jj", "减法"}, {"btjjdj", "100以内无借位减法"},
      {"jjhh", "加减混合"}, {"bjjffdx", "100以内单项加减"}, {"cf", "乘法"}, {"cfkj", "乘法口诀训练"}, {"swxl", "思维训练"},
      {"tjj", "巧填符号"}, {"tjjj", "序列数字"}, {"tjjjb", "禁止组合"}, {"tjjsj", "随机数字"}, {"tjjsy", "允许组合"},
      {"tjjzdy", "自定义..."}, {"yyxx", "生活趣题"}, {"scst", "生成试题"}, {"scwj", "输出到文件..."}, {"scdy", "试题打印..."},
      {"yx", "数学游戏"}, {"d24", "二十四点"}, {"bz", "帮助(&H)"}, {"zzts", "晨晖提示..."}, {"gy", "关于(&A)..."},
      {"ckkj", "窗口快捷菜单"}, {"ckkjks", "开始"}, {"ckkjrs", "放弃"}, {"ckkjxx", "休息"},
  };
  // clang-format on
  for (const auto& [name, caption] : captions) {
    ASSERT_TRUE(items.count(name)) << name;
    EXPECT_EQ(items[name]->caption, caption) << name;
  }
  EXPECT_EQ(items["tc"]->shortcut, "Ctrl+Q");
  EXPECT_FALSE(items["ckkj"]->visible);
  // The pop-up ckkj is the last menu and hidden from the menu bar.
  EXPECT_EQ(d.menus.back().name, "ckkj");

  const common::ControlDesign* toolbar = nullptr;
  const common::ControlDesign* status = nullptr;
  for (const auto& c : d.controls) {
    if (c.name == "Toolbar1") toolbar = &c;
    if (c.name == "ztl") status = &c;
  }
  ASSERT_TRUE(toolbar && status);
  // Closing, starting, giving up; group A (the kinds' buttons, drill_kinds_test pins them);
  // group B; levels, life puzzles and help. "|" is a separator, "|qxwork" a keyed one.
  struct Slot {
    std::string key;
    std::string group;
  };
  // "|" marks a separator with no key. "|qxwork" marks a separator keyed qxwork. group is the
  // toolbar's button group, and an empty one means no group.
  std::vector<Slot> expected = {{"xx", ""}, {"ks", ""}, {"rs", ""}, {"|", ""}};
  for (const DrillKindRow& k : kDrillKinds) {
    // Group A takes one button per row that has a key, in the order of kDrillKinds.
    if (k.button.key) expected.push_back({k.button.key, "A"});
  }
  expected.insert(
      expected.end(),
      {{"|", ""}, {"ds", "B"}, {"dt", "B"}, {"|", ""}, {"cg", ""}, {"qxworks", ""}, {"|qxwork", ""}, {"help", ""}});
  ASSERT_EQ(toolbar->buttons.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const auto& b = toolbar->buttons[i];
    const bool separator = expected[i].key[0] == '|';
    // A leading '|' is stripped to get the separator's key, which is empty for a plain "|". The
    // message gives the 1-based position.
    EXPECT_EQ(b.key, separator ? expected[i].key.substr(1) : expected[i].key) << i + 1;
    EXPECT_EQ(b.separator, separator) << i + 1;
    EXPECT_EQ(b.group, expected[i].group) << i + 1;
  }
  // The positions the window addresses buttons by.
  const std::pair<const char*, int> positions[] = {
      {"xx", tb::kClose},      {"ks", tb::kStart},  {"rs", tb::kGiveUp},           {"ds", tb::kFixedTime},
      {"dt", tb::kFixedCount}, {"cg", tb::kLevels}, {"qxworks", tb::kLifePuzzles}, {"help", tb::kHelp},
  };
  // The tb constants are 1-based positions, so each is one past its index in buttons.
  for (const auto& [key, position] : positions) EXPECT_EQ(toolbar->buttons[position - 1].key, key);
  for (const DrillKindRow& k : kDrillKinds) {
    if (k.button.key) {
      // tb::KindButton must give each kind's row the position of its own button.
      EXPECT_EQ(toolbar->buttons[tb::KindButton(k.kind) - 1].key, k.button.key);
    }
  }
  ASSERT_EQ(status->panels.size(), 4u);
  EXPECT_EQ(status->panels[0].key, "ysff");
  EXPECT_EQ(status->panels[1].key, "cgs");
  EXPECT_EQ(status->panels[2].key, "jgn");
  EXPECT_EQ(status->panels[3].key, "js");
}

TEST_F(Form1Test, WorksheetTimerRunsTheCompositionOnce) {
  const std::pair<const char*, std::string> sheet[] = {
      {"stwjdy", ""},     {"stwjname", dir_ + "/sheet.txt"},
      {"stwjts", "10"},   {"stwjrx", "单项加法"},
      {"stwjda", ""},     {"stwjhs", "0"},
      {"stwjls", "1"},    {"stwjlk", "10"},
      {"stwjdxz", "19"},  {"stwjdxtj", "0"},
      {"stwjdxtjw", "0"},
  };
  // The settings of a ten-question worksheet of 单项加法, written to sheet.txt in the program folder.
  for (const auto& [key, value] : sheet) store_.SetSuite(key, value);
  random_.AllowExhaust();  // every draw 0: 1+1
  view_.SetTimer("Form1", "stwjtime", 100);
  view_.ExpectBox(Answer::Ok);
  view_.FireTimer("Form1", "stwjtime");
  // The timer runs the composition once and stops itself.
  EXPECT_EQ(view_.TimerInterval("Form1", "stwjtime"), 0);
  EXPECT_EQ(view_.LastBox()->text, "文件输出完毕!");
  const auto lines = common::ReadTextLines(dir_ + "/sheet.txt");
  ASSERT_TRUE(lines.has_value());
  // The written sheet has twelve lines.
  EXPECT_EQ(lines->size(), 12u);
}

}  // namespace
}  // namespace drill
