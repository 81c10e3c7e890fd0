// SPDX-License-Identifier: GPL-3.0-or-later
// The 24-point window's logic on FakeView: load, the phase cycle, shuffle and deal, the
// one-shot timers, answer entry and judgement, the reveal, the clock and the verdicts.
#include "game24/game24_form.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "common/testing/fake_view.h"
#include "common/testing/scripted_random.h"
#include "common/testing/temp_folder.h"
#include "common/utf8.h"
#include "game24/form1_design.h"
#include "history/records.h"
#include "history/store.h"
#include "history/tests/history_fixture.h"

namespace game24 {

// gtest looks this overload up by argument-dependent lookup and uses it to print a Phase in
// failure messages. The array is indexed by the enum's integer value, so it relies on Phase's four
// enumerators numbering 0 to 3 in this order.
void PrintTo(Phase phase, std::ostream* os) {
  const char* names[] = {"Waiting", "Shuffling", "Solving", "Resolved"};
  *os << names[static_cast<int>(phase)];
}

namespace {

using common::Ctl;
using common::testing::FakeView;
using common::testing::ScriptedRandom;

// The buttons by what they show.
constexpr int kPlus = 4, kMinus = 5, kTimes = 6, kDivide = 7, kNone = 8, kEquals = 9, kRedo = 10;

// Each test gets a fresh window loaded through a registry whose Form1 factory draws its cards from
// `random_`. Tests therefore queue draws with `Script` before any deal. Members are destroyed in
// reverse order of declaration, so `view_` goes before the registry and the random source it uses.
class Game24Test : public ::testing::Test {
 protected:
  Game24Test() {
    // The form keeps using this ScriptedRandom, so a value added here later is what its next draw
    // returns.
    registry_.Add("Form1", Form1Factory(random_));
    view_ = std::make_unique<FakeView>(&registry_, kWindowTitle);
    // Loading runs the form's load handler: the welcome text, the card backs and one reseed of the
    // random source.
    view_->LoadWindow("Form1");
  }

  FakeView& view() { return *view_; }
  // The form logic belongs to the view, so each call fetches it again instead of caching a
  // pointer.
  Game24Form& form() { return *view_->Logic<Game24Form>("Form1"); }
  const GameState& state() { return form().State(); }
  // Index -1 names a control that is not part of an array, matching the -1 entries in the design
  // table.
  static Ctl C(const std::string& name, int index = -1) { return Ctl("Form1", name, index); }
  static Ctl Card(int index) { return C("cardc", index); }
  std::string Text(const Ctl& c) { return view().Text(c); }
  bool Click(const Ctl& c) { return view().Click(c); }
  bool Fire(const std::string& timer) { return view().FireTimer("Form1", timer); }
  int Interval(const std::string& timer) { return view().TimerInterval("Form1", timer); }

  void Script(const Cards& cards) {
    // Queues one draw per card, chosen so that the form's mapping of a draw onto 1..13 gives
    // exactly that card value.
    for (int v : cards) random_.Add(ScriptedRandom::ForWhole(v, 13));
  }
  // Shuffles (from Waiting or Resolved) unless the shuffle display is up, then deals these
  // cards with the phase button.
  void Deal(const Cards& cards) {
    // The draws are consumed only at the deal itself, so queuing them before the shuffle click is
    // harmless.
    Script(cards);
    // From Waiting or Resolved, the first phase-button click shuffles and the second one deals. If
    // the shuffle display is already up, one click is enough.
    if (state().phase != Phase::Shuffling) {
      ASSERT_TRUE(Click(C("Command")));
    }
    ASSERT_EQ(state().phase, Phase::Shuffling);
    ASSERT_TRUE(Click(C("Command")));
    ASSERT_EQ(state().phase, Phase::Solving);
  }
  // Clicks buttons by index.
  void ClickAll(const std::vector<int>& buttons) {
    // The button index is streamed into the failure message, so a disabled button in a sequence
    // can be identified.
    for (int b : buttons) EXPECT_TRUE(Click(Card(b))) << "button " << b;
  }
  // One judged deal of 6 4 7 7: 4×6 is right, 7×7 wrong.
  void AnswerDeal(bool right) {
    // Card positions 0 to 3 hold 6, 4, 7 and 7.
    Deal({6, 4, 7, 7});
    // Position 1 times position 0 gives 4×6, which is 24. Positions 2 and 3 give 7×7, a step the 6
    // 4 7 7 listing does not contain.
    ClickAll(right ? std::vector<int>{1, kTimes, 0, kEquals} : std::vector<int>{2, kTimes, 3, kEquals});
  }
  void Tick(int times) {
    // Timer1 is the one-second game clock. Each fire is one second off the countdown.
    for (int i = 0; i < times; ++i) ASSERT_TRUE(Fire("Timer1")) << "tick " << i + 1;
  }

  // `random_` is declared first so it exists before the factory that captures it and outlives the
  // view.
  ScriptedRandom random_;
  common::WindowRegistry registry_;
  std::unique_ptr<FakeView> view_;
};

// ---- the window as declared ----

TEST(Form1Design, PlacesEveryControlAsTabled) {
  // Checks the static design record, not a live window: caption, size, frame, geometry, tab order
  // and fonts.
  common::FormDesign d = Form1Design();
  EXPECT_EQ(d.name, "Form1");
  EXPECT_EQ(d.caption, "晨晖系列学习软件-二十四点游戏");
  EXPECT_EQ(d.width, 458);
  EXPECT_EQ(d.height, 474);
  EXPECT_EQ(d.frame, common::FrameStyle::Sizable);
  EXPECT_FALSE(d.minimizeButton);
  EXPECT_FALSE(d.maximizeButton);
  EXPECT_FALSE(d.icon.empty());

  struct Place {
    std::string name;
    int index, left, top, width, height;
  };
  const Place places[] = {
      {"cardc", 0, 16, 0, 97, 121},      {"cardc", 1, 128, 0, 97, 121},    {"cardc", 2, 240, 0, 97, 121},
      {"cardc", 3, 352, 0, 97, 121},     {"cardc", 4, 16, 128, 41, 41},    {"cardc", 5, 80, 128, 41, 41},
      {"cardc", 6, 144, 128, 41, 41},    {"cardc", 7, 208, 128, 41, 41},   {"cardc", 8, 272, 128, 41, 41},
      {"cardc", 9, 336, 128, 41, 41},    {"cardc", 10, 400, 128, 41, 41},  {"Text1", -1, 16, 176, 425, 177},
      {"Label2", -1, 0, 352, 457, 57},   {"Command", -1, 8, 424, 97, 33},  {"Label1", -1, 112, 432, 161, 25},
      {"Label4", -1, 272, 432, 108, 24}, {"Label3", -1, 384, 432, 64, 28},
  };
  // Keyed by name and array index. If two controls shared a key, the later one would replace the
  // earlier one here.
  std::map<std::pair<std::string, int>, const common::ControlDesign*> byName;
  for (const auto& c : d.controls) byName[{c.name, c.index}] = &c;
  for (const Place& p : places) {
    auto it = byName.find({p.name, p.index});
    ASSERT_NE(it, byName.end()) << p.name << p.index;
    const common::Rect& r = it->second->rect;
    EXPECT_EQ(r.left, p.left) << p.name << p.index;
    EXPECT_EQ(r.top, p.top) << p.name << p.index;
    EXPECT_EQ(r.width, p.width) << p.name << p.index;
    EXPECT_EQ(r.height, p.height) << p.name << p.index;
  }
  // An interval of 0 in the design means each timer starts stopped. The form arms them later by
  // giving them an interval.
  for (const char* timer : {"Timer1", "Timer2", "Timer3"}) {
    auto it = byName.find({timer, -1});
    ASSERT_NE(it, byName.end()) << timer;
    EXPECT_EQ(it->second->kind, common::ControlKind::Timer);
    EXPECT_EQ(it->second->timerInterval, 0) << timer << " starts stopped";
  }

  // Tab order.
  std::vector<const common::ControlDesign*> tabbed;
  for (const auto& c : d.controls) {
    // Controls with a negative tab index, such as the timers, are left out of the tab order.
    if (c.tabIndex >= 0) tabbed.push_back(&c);
  }
  // `stable_sort` keeps declaration order among controls with equal tab indices, so a tie cannot
  // reorder the result by chance.
  std::stable_sort(tabbed.begin(), tabbed.end(), [](auto* a, auto* b) { return a->tabIndex < b->tabIndex; });
  std::vector<std::string> order;
  // Array members get their index appended, so button 10 appears as "cardc10".
  for (auto* c : tabbed) order.push_back(c->index >= 0 ? c->name + std::to_string(c->index) : c->name);
  const std::vector<std::string> expected = {"Command", "Label1", "Text1",   "Label2", "cardc0", "cardc1",
                                             "cardc2",  "cardc3", "cardc4",  "cardc5", "cardc6", "cardc7",
                                             "cardc8",  "cardc9", "cardc10", "Label3", "Label4"};
  EXPECT_EQ(order, expected);

  // Fonts, colours and the rest of the design settings.
  auto at = [&](const char* name, int index = -1) { return *byName.at({name, index}); };
  // The fixed-pitch Song face at 10.5 pt: blanks of half the width of a Chinese character.
  EXPECT_EQ(at("Text1").font, (common::Font{"新宋体", 10.5, false}));
  EXPECT_EQ(at("Text1").fore, common::kBlue);
  EXPECT_EQ(at("Text1").kind, common::ControlKind::MultiLineText);
  EXPECT_TRUE(at("Text1").readOnly);
  EXPECT_EQ(at("Label2").font, (common::Font{"黑体", 42, true}));
  EXPECT_EQ(at("Label2").fore, common::kRed);
  EXPECT_EQ(at("Label2").align, common::Align::Centre);
  EXPECT_EQ(at("Label1").font, (common::Font{"黑体", 14.25, false}));
  EXPECT_EQ(at("Label1").fore, common::kBlue);
  EXPECT_EQ(at("Label1").text, "");
  EXPECT_EQ(at("Label4").font, (common::Font{"黑体", 18, false}));
  EXPECT_EQ(at("Label4").fore, common::kGreen);
  EXPECT_EQ(at("Label4").text, "剩余时间:");
  EXPECT_EQ(at("Label3").font, (common::Font{"宋体", 18, false}));
  EXPECT_EQ(at("Label3").back, common::kSys3DHighlight);
  EXPECT_EQ(at("Label3").borderStyle, 1);
  EXPECT_EQ(at("Label3").text, "00:00");
  EXPECT_TRUE(at("Label3").autoSize);
  EXPECT_TRUE(at("Label4").autoSize);
  EXPECT_EQ(at("Label3").toolTip, "显示剩余时间");
  EXPECT_EQ(at("Command").text, "开始游戏");
  EXPECT_EQ(at("Command").toolTip, "单击此按钮开始游戏,并洗出新的四张牌");
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(at("cardc", i).back, common::kSysCaptionText);
    EXPECT_EQ(at("cardc", i).toolTip, "单击选择此数");
    EXPECT_EQ(at("cardc", i).kind, common::ControlKind::Button);
  }
  const char* captions[] = {"+", "-", "×", "÷", "无解", "＝", "重做"};
  for (int i = 4; i <= 10; ++i) EXPECT_EQ(at("cardc", i).text, captions[i - 4]);
  for (int i = 4; i <= 7; ++i) EXPECT_EQ(at("cardc", i).toolTip, "单击选择此运算符");
  EXPECT_EQ(at("cardc", 8).toolTip, "若确定不能计算出24,请单击此按钮");
  EXPECT_EQ(at("cardc", 9).toolTip, "单击此按钮答题");
  EXPECT_EQ(at("cardc", 10).toolTip, "如果选择错误,单击此按钮重来");
  // The button captions are the characters the listing uses.
  for (int op = 1; op <= 4; ++op) EXPECT_EQ(at("cardc", 3 + op).text, OperatorSymbol(op));
}

// ---- load ----

TEST_F(Game24Test, LoadShowsTheWelcomeWithTheCardBacks) {
  // Loading reseeds the random source exactly once and draws nothing.
  EXPECT_EQ(random_.Reseeds(), 1);
  EXPECT_EQ(state().phase, Phase::Waiting);
  EXPECT_EQ(state().correctCount, 0);
  EXPECT_EQ(state().answeredCount, 0);
  EXPECT_FALSE(view().Visible(C("Label3")));
  EXPECT_FALSE(view().Visible(C("Label4")));
  for (int p = 0; p < 4; ++p) {
    EXPECT_TRUE(view().Enabled(Card(p)));
    EXPECT_EQ(view().Picture(Card(p)), "24.jpg");
    EXPECT_EQ(Text(Card(p)), "");
  }
  for (int i = 4; i <= 10; ++i) {
    EXPECT_FALSE(view().Enabled(Card(i)));
    // The No-solution and Redo buttons use 14 pt. The four operators and the equals button use 20
    // pt.
    const double size = (i == kNone || i == kRedo) ? 14 : 20;
    EXPECT_EQ(view().GetFont(Card(i)), (common::Font{"黑体", size, false})) << i;
  }
  EXPECT_EQ(Text(C("Label2")), "二十四点游戏");
  EXPECT_TRUE(view().Enabled(C("Command")));
  EXPECT_EQ(Text(C("Command")), "开始游戏");

  const std::string text = Text(C("Text1"));
  // `Utf8Length` counts code points, not bytes, so 405 is the welcome text's length in characters.
  EXPECT_EQ(common::Utf8Length(text), 405);
  // `rfind` from position 0 can only match at the start, so this is a starts-with check.
  EXPECT_EQ(text.rfind("    欢迎使用晨晖工作室为您制作的二十四点数学游戏！", 0), 0u);
  EXPECT_NE(text.find("祝您玩得开心！" + std::string(22, ' ') + "使用方法："), std::string::npos);
  EXPECT_NE(text.find("如 6、4、7、7”，"), std::string::npos);
  EXPECT_NE(text.find("也可键入“7+7”或“7÷7”等都是正确的。"), std::string::npos);
  // Ends-with check: the suffix's byte size is taken from the end of the UTF-8 text.
  EXPECT_EQ(text.substr(text.size() - std::string("最后再次祝您游戏玩得开心！").size()), "最后再次祝您游戏玩得开心！");
  for (const char* t : {"Timer1", "Timer2", "Timer3"}) EXPECT_EQ(Interval(t), 0) << t;
}

TEST_F(Game24Test, CardClicksBeforeADealChangeNothing) {
  const std::string before = Text(C("Text1"));
  // A card click in Waiting still succeeds because the cards are enabled. It just changes neither
  // the entry nor the enabled state.
  for (int p = 0; p < 4; ++p) EXPECT_TRUE(Click(Card(p)));
  EXPECT_EQ(Text(C("Text1")), before);
  for (int p = 0; p < 4; ++p) EXPECT_TRUE(view().Enabled(Card(p)));
  // `Click` returns false for a disabled control, and the operator and equals buttons stay
  // disabled until a deal.
  EXPECT_FALSE(Click(Card(kEquals)));  // disabled
  // Also while shuffling.
  Click(C("Command"));
  for (int p = 0; p < 4; ++p) EXPECT_TRUE(Click(Card(p)));
  EXPECT_EQ(Text(C("Text1")), "正在洗牌,请稍候");
  EXPECT_EQ(state().phase, Phase::Shuffling);
  EXPECT_TRUE(view().Enabled(C("Command")));
}

// ---- phases, shuffle, deal ----

TEST_F(Game24Test, PhaseCycleNeverReturnsToWaiting) {
  // The first click starts the game, so the clock is armed here and not at load.
  ASSERT_TRUE(Click(C("Command")));
  EXPECT_EQ(state().phase, Phase::Shuffling);
  EXPECT_EQ(Text(C("Command")), "翻牌");
  EXPECT_EQ(view().ToolTip(C("Command")), "单击此按钮翻出新的四张牌");
  // The game started: clock labels shown, clock running, not yet ticked.
  EXPECT_TRUE(view().Visible(C("Label3")));
  EXPECT_TRUE(view().Visible(C("Label4")));
  EXPECT_EQ(Interval("Timer1"), 1000);
  EXPECT_EQ(Text(C("Label3")), "00:00");
  // The countdown starts one second above five minutes, so the first tick shows 05:00 (see the
  // clock test).
  EXPECT_EQ(state().minutesLeft, 5);
  EXPECT_EQ(state().secondsLeft, 1);
  // The shuffle display.
  EXPECT_EQ(Text(C("Text1")), "正在洗牌,请稍候");
  EXPECT_EQ(view().GetFont(C("Text1")), (common::Font{"宋体", 35, false}));
  EXPECT_EQ(view().ForeColour(C("Text1")), common::kPink);
  // Timer2 is the one-shot automatic flip. It is armed for one second whenever the shuffle display
  // comes up.
  EXPECT_EQ(Interval("Timer2"), 1000);
  EXPECT_EQ(Text(C("Label1")), "");

  Script({6, 4, 7, 7});
  ASSERT_TRUE(Click(C("Command")));
  EXPECT_EQ(state().phase, Phase::Solving);
  EXPECT_EQ(Text(C("Command")), "告诉我答案!");
  EXPECT_EQ(view().ToolTip(C("Command")), "单击此按钮显示正确答案,但不能算您回答的");

  // Timer3 releases the phase button, which stays locked for five seconds after each deal. It must
  // fire before the reveal click can work.
  Fire("Timer3");
  ASSERT_TRUE(Click(C("Command")));
  EXPECT_EQ(state().phase, Phase::Resolved);
  EXPECT_EQ(Text(C("Command")), "洗牌");
  EXPECT_EQ(view().ToolTip(C("Command")), "单击此按钮重新洗出新的四张牌");

  // Three ticks from 5:01 leave 4:58. Shuffling again does not restart the clock.
  Tick(3);
  ASSERT_TRUE(Click(C("Command")));
  EXPECT_EQ(state().phase, Phase::Shuffling);
  EXPECT_EQ(Text(C("Command")), "翻牌");
  // No new game: the clock and the tally go on.
  EXPECT_EQ(state().answeredCount, 1);
  EXPECT_EQ(state().minutesLeft, 4);
  EXPECT_EQ(state().secondsLeft, 58);
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(view().Picture(Card(p)), "24.jpg");
    EXPECT_EQ(Text(Card(p)), "");
    EXPECT_TRUE(view().Enabled(Card(p)));
  }
  for (int i = 4; i <= 10; ++i) EXPECT_FALSE(view().Enabled(Card(i)));
}

TEST_F(Game24Test, DealShowsFourDrawnValuesAndOpensTheEntry) {
  // The draws include two 13s, so each card shows its value as plain text, even when it has two
  // digits.
  Deal({13, 1, 13, 7});
  EXPECT_EQ(state().cards, (Cards{13, 1, 13, 7}));
  const char* shown[] = {"13", "1", "13", "7"};
  for (int p = 0; p < 4; ++p) {
    EXPECT_EQ(Text(Card(p)), shown[p]);
    EXPECT_EQ(view().Picture(Card(p)), "");
    EXPECT_EQ(view().GetFont(Card(p)), (common::Font{"黑体", 60, false}));
    EXPECT_TRUE(view().Enabled(Card(p)));
  }
  for (int i = 4; i <= 10; ++i) {
    EXPECT_TRUE(view().Enabled(Card(i)));
    const double size = (i == kNone || i == kRedo) ? 14 : 20;
    EXPECT_EQ(view().GetFont(Card(i)), (common::Font{"黑体", size, false}));
  }
  EXPECT_EQ(Text(C("Text1")), "请计算:");
  EXPECT_EQ(view().GetFont(C("Text1")), (common::Font{"宋体", 40, false}));
  EXPECT_EQ(view().ForeColour(C("Text1")), common::kBlue);
  EXPECT_EQ(Text(C("Label1")), "");
  EXPECT_EQ(Text(C("Label2")), "");
  EXPECT_EQ(Interval("Timer2"), 0);
  // A deal draws exactly four values, one per card. The shuffle click draws none.
  EXPECT_EQ(random_.Draws(), 4);
}

TEST_F(Game24Test, EachCardIsAUniformDrawOfOneToThirteen) {
  // r in [0, 1) maps to floor(r × 13) + 1: the ends of the range and the step between values.
  random_.Add({0.0, 0.99999, 1.0 / 13 - 1e-9, 1.0 / 13 + 1e-9});
  Click(C("Command"));
  Click(C("Command"));
  EXPECT_EQ(state().cards, (Cards{1, 13, 1, 2}));
}

// The phase button's lock after a deal stops an immediate reveal. Clicking it while disabled
// fails.
TEST_F(Game24Test, PhaseButtonWaitsFiveSecondsAfterADeal) {
  Deal({6, 4, 7, 7});
  EXPECT_FALSE(view().Enabled(C("Command")));
  EXPECT_EQ(Interval("Timer3"), 5000);
  EXPECT_FALSE(Click(C("Command")));
  ASSERT_TRUE(Fire("Timer3"));
  EXPECT_TRUE(view().Enabled(C("Command")));
  // Timer3 stops itself after its one fire.
  EXPECT_EQ(Interval("Timer3"), 0);
  EXPECT_EQ(state().phase, Phase::Solving);
}

TEST_F(Game24Test, AutomaticFlipDealsOnce) {
  Click(C("Command"));
  Script({2, 3, 4, 5});
  // With no second click, the flip timer deals by itself one second into the shuffle.
  ASSERT_TRUE(Fire("Timer2"));
  EXPECT_EQ(state().phase, Phase::Solving);
  EXPECT_EQ(state().cards, (Cards{2, 3, 4, 5}));
  EXPECT_EQ(Interval("Timer2"), 0);
  EXPECT_EQ(Text(C("Command")), "告诉我答案!");
  // `Fire` returns false for a stopped timer, so the one-shot cannot deal a second time.
  EXPECT_FALSE(Fire("Timer2"));
  EXPECT_EQ(random_.Draws(), 4);
}

TEST_F(Game24Test, ClickingFlipBeforeTheTimerStopsIt) {
  Click(C("Command"));
  ASSERT_EQ(Interval("Timer2"), 1000);
  Script({2, 3, 4, 5});
  // A manual flip must stop Timer2. Otherwise its pending fire would deal again a second later.
  Click(C("Command"));
  EXPECT_EQ(Interval("Timer2"), 0);
  EXPECT_FALSE(Fire("Timer2"));  // nothing pending: no second deal a second later
  EXPECT_EQ(state().phase, Phase::Solving);
  EXPECT_EQ(random_.Draws(), 4);
}

TEST_F(Game24Test, FlipTimerOnlyStopsItselfOutsideTheShuffle) {
  // Time runs out during the shuffle display; the pending flip then finds Waiting.
  Click(C("Command"));
  // 301 ticks run the whole five minutes out while the flip timer is still pending.
  Tick(301);
  ASSERT_EQ(state().phase, Phase::Waiting);
  // The pending flip still fires. It finds the game in Waiting, stops itself and draws nothing.
  ASSERT_TRUE(Fire("Timer2"));
  EXPECT_EQ(state().phase, Phase::Waiting);
  EXPECT_EQ(Interval("Timer2"), 0);
  EXPECT_EQ(random_.Draws(), 0);
  EXPECT_EQ(Text(C("Command")), "重新开始游戏");
}

// ---- answer entry and judgement ----

TEST_F(Game24Test, FourTimesSixIsJudgedRight) {
  Deal({6, 4, 7, 7});
  // Each chosen card and operator is disabled so it cannot be picked twice. Any started entry also
  // locks the phase button.
  ClickAll({1, kTimes, 0});
  EXPECT_EQ(Text(C("Text1")), "请计算:4×6");
  EXPECT_FALSE(view().Enabled(Card(1)));
  EXPECT_FALSE(view().Enabled(Card(kTimes)));
  EXPECT_FALSE(view().Enabled(C("Command")));
  EXPECT_TRUE(view().Enabled(Card(2)));
  Click(Card(kEquals));
  EXPECT_EQ(state().entry, "4×6");
  // The count comes from the solution search over 6 4 7 7. The verdict text is appended to it.
  EXPECT_EQ(Text(C("Label1")), "共有198组解!正确!");
  EXPECT_EQ(state().correctCount, 1);
  EXPECT_EQ(state().answeredCount, 1);
  EXPECT_EQ(state().phase, Phase::Resolved);
  // After judging, the full listing is shown in place of the entry, so the player can compare.
  EXPECT_EQ(Text(C("Text1")), SearchSolutions({6, 4, 7, 7}).listing);
  EXPECT_EQ(view().GetFont(C("Text1")), (common::Font{"宋体", 11, false}));
  EXPECT_EQ(view().ForeColour(C("Text1")), common::kBlue);
  EXPECT_TRUE(view().Enabled(C("Command")));
  EXPECT_EQ(Text(C("Command")), "洗牌");
  EXPECT_EQ(view().ToolTip(C("Command")), "单击此按钮重新洗出新的四张牌");
  // Resolved disables all eleven buttons until the next shuffle and deal.
  for (int i = 0; i <= 10; ++i) EXPECT_FALSE(view().Enabled(Card(i))) << i;
}

TEST_F(Game24Test, EntriesAreJudgedByPresenceInTheListing) {
  struct Case {
    std::vector<int> clicks;  // before "＝"
    std::string entry;
    bool right;
  };
  // An entry counts as right when its text occurs anywhere in the listing. Partial steps such as
  // 6+4 pass, and longer chains that occur nowhere fail. Entries of at most two characters are
  // replaced by a fixed word that no listing holds.
  const Case cases[] = {
      {{0, kTimes, 1}, "6×4", true},
      {{2, kPlus, 3}, "7+7", true},
      {{3, kDivide, 2}, "7÷7", true},
      {{0, kPlus, 1}, "6+4", true},  // in ((6+4)+7)+7
      {{2, kTimes, 3}, "7×7", false},
      {{1, kTimes, 0, kPlus, 2}, "4×6+7", false},
      {{0, kMinus, 1, kTimes, 2}, "6-4×7", false},
      {{kNone}, "无解", false},
      {{}, "错误", false},           // "＝" at once
      {{1, kTimes}, "错误", false},  // two characters
      {{2}, "错误", false},
  };
  // The counts accumulate over all deals because the deals share one game and the clock is never
  // run out.
  int answered = 0, correct = 0;
  for (const Case& c : cases) {
    Deal({6, 4, 7, 7});
    ClickAll(c.clicks);
    Click(Card(kEquals));
    ++answered;
    correct += c.right ? 1 : 0;
    EXPECT_EQ(state().entry, c.entry);
    EXPECT_EQ(Text(C("Label1")), std::string("共有198组解!") + (c.right ? "正确!" : "错误!")) << c.entry;
    EXPECT_EQ(state().answeredCount, answered);
    EXPECT_EQ(state().correctCount, correct);
  }
}

TEST_F(Game24Test, ShortEntryOfOneTwoDigitCardIsWrong) {
  // The card 13 gives a two-character entry, still too short to be a step.
  Deal({13, 2, 12, 1});
  ClickAll({0, kEquals});
  EXPECT_EQ(state().entry, "错误");
  // The verdict text is two three-byte UTF-8 characters plus "!", so it is the last 7 bytes.
  EXPECT_EQ(Text(C("Label1")).substr(Text(C("Label1")).size() - 7), "错误!");
  EXPECT_EQ(state().answeredCount, 1);
  EXPECT_EQ(state().correctCount, 0);
}

TEST_F(Game24Test, NoSolutionClaims) {
  // 1 1 1 1 gives the no-solution result, so claiming none is right and the result line drops the
  // count.
  Deal({1, 1, 1, 1});
  ClickAll({kNone, kEquals});
  EXPECT_EQ(Text(C("Label1")), "无解!正确!");
  EXPECT_EQ(Text(C("Text1")), "此牌无解!");
  EXPECT_EQ(state().correctCount, 1);

  Click(C("Command"));
  Deal({1, 1, 1, 1});  // from Resolved: shuffle, then deal
  // On an unsolvable deal, any arithmetic entry is wrong, even though 1+1 was typed correctly.
  ClickAll({0, kPlus, 1, kEquals});
  EXPECT_EQ(Text(C("Label1")), "无解!错误!");
  EXPECT_EQ(state().correctCount, 1);
  EXPECT_EQ(state().answeredCount, 2);
}

TEST_F(Game24Test, RedoStartsTheEntryAgainAndReleasesThePhaseButton) {
  Deal({6, 4, 7, 7});
  ClickAll({2, kTimes, 3});
  // Redo clears the entry and re-enables every button. It also frees the phase button, although
  // Timer3's five-second lock is still pending.
  ASSERT_TRUE(Click(Card(kRedo)));
  EXPECT_EQ(Text(C("Text1")), "请计算:");
  for (int i = 0; i <= 10; ++i) EXPECT_TRUE(view().Enabled(Card(i))) << i;
  EXPECT_TRUE(view().Enabled(C("Command")));  // within the five seconds
  EXPECT_EQ(Interval("Timer3"), 5000);
  ClickAll({1, kTimes, 0, kEquals});
  EXPECT_EQ(Text(C("Label1")), "共有198组解!正确!");
  EXPECT_EQ(state().answeredCount, 1);
}

TEST_F(Game24Test, RevealCountsAsAnsweredNotCorrect) {
  Deal({6, 4, 7, 7});
  // The lock must be released first. Otherwise the reveal click would land on a disabled button.
  Fire("Timer3");
  Click(C("Command"));
  EXPECT_EQ(state().phase, Phase::Resolved);
  EXPECT_EQ(Text(C("Label1")), "共有198组解!");
  EXPECT_EQ(Text(C("Text1")), SearchSolutions({6, 4, 7, 7}).listing);
  // A reveal shows the listing in the system button-text colour. A judged answer shows it in blue.
  EXPECT_EQ(view().ForeColour(C("Text1")), common::kSysButtonText);
  EXPECT_EQ(view().GetFont(C("Text1")), (common::Font{"宋体", 11, false}));
  EXPECT_EQ(state().answeredCount, 1);
  EXPECT_EQ(state().correctCount, 0);
  for (int i = 0; i <= 10; ++i) EXPECT_FALSE(view().Enabled(Card(i))) << i;

  Click(C("Command"));
  Deal({13, 13, 13, 13});
  Fire("Timer3");
  Click(C("Command"));
  EXPECT_EQ(Text(C("Label1")), "无解!");
  EXPECT_EQ(Text(C("Text1")), "此牌无解!请重新洗牌!");
  EXPECT_EQ(state().answeredCount, 2);
  EXPECT_EQ(state().correctCount, 0);
  // The tally is refreshed only on a tick. Both reveals count as wrong in it: 0 right plus 2 wrong
  // makes 2.
  Tick(1);
  EXPECT_EQ(Text(C("Label2")), "√0+×2=★2");
}

// ---- clock, tally, verdict ----

TEST_F(Game24Test, ClockCountsDownFromFiveMinutesAndEndsAtZero) {
  Click(C("Command"));
  // The first tick shows 05:00 because the count began at 5:01. That tick already shows the tally.
  Tick(1);
  EXPECT_EQ(Text(C("Label3")), "05:00");
  EXPECT_EQ(Text(C("Label2")), "√0+×0=★0");
  Tick(1);
  EXPECT_EQ(Text(C("Label3")), "04:59");
  // After 2 + 292 = 294 ticks, 301 − 294 = 7 seconds remain: 00:07.
  Tick(292);
  EXPECT_EQ(Text(C("Label3")), "00:07");
  Tick(6);
  EXPECT_EQ(Text(C("Label3")), "00:01");
  EXPECT_EQ(Interval("Timer1"), 1000);
  // The tick that reaches 00:00 stops Timer1, returns to Waiting and shows the verdict.
  Tick(1);  // the 301st
  EXPECT_EQ(Text(C("Label3")), "00:00");
  EXPECT_EQ(Interval("Timer1"), 0);
  EXPECT_EQ(state().phase, Phase::Waiting);
  EXPECT_EQ(Text(C("Text1")),
            "时间到!您这次共完成0道题。正确0道，错误0道。很遗憾,您这次的成绩不太理想,希望您下次出好的成绩！");
  EXPECT_EQ(view().ForeColour(C("Text1")), common::kRed);
  EXPECT_EQ(view().GetFont(C("Text1")), (common::Font{"宋体", 20, false}));
  EXPECT_EQ(Text(C("Label2")), "√0+×0=★0");
  EXPECT_EQ(Text(C("Command")), "重新开始游戏");
  // All buttons are disabled at the end. Only the phase button remains, to start again.
  for (int i = 0; i <= 10; ++i) EXPECT_FALSE(view().Enabled(Card(i))) << i;
}

TEST_F(Game24Test, TallyFollowsTheAnswersAtEachTick) {
  AnswerDeal(true);
  Tick(1);
  EXPECT_EQ(Text(C("Label2")), "√1+×0=★1");
  Click(C("Command"));
  AnswerDeal(false);
  // A deal empties the tally label. It comes back only with the next tick.
  EXPECT_EQ(Text(C("Label2")), "");  // emptied by the deal until the next tick
  Tick(1);
  EXPECT_EQ(Text(C("Label2")), "√1+×1=★2");
  EXPECT_EQ(state().wrongCount, 1);
}

struct VerdictCase {
  int right, wrong;
  common::Colour colour;
  std::string text;
};

// Names each parameter row by its counts in failure output.
void PrintTo(const VerdictCase& v, std::ostream* os) { *os << v.right << " right, " << v.wrong << " wrong"; }

class VerdictTest : public Game24Test, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(VerdictTest, GradesTheGameAtTheEnd) {
  const VerdictCase& v = GetParam();
  // Alternate right and wrong answers as far as both last, then the rest.
  for (int r = v.right, w = v.wrong; r + w > 0;) {
    // Trace for 3 right and 3 wrong: a sum of 6 is even, so right; 5 is odd, so wrong; and so on
    // alternating. Once one count is used up, the rest come from the other.
    bool right = r > 0 && (w == 0 || (r + w) % 2 == 0);
    AnswerDeal(right);
    (right ? r : w)--;
    // Shuffles after each judged deal so the next `AnswerDeal` deals only once more.
    Click(C("Command"));  // shuffle again
  }
  // Deals and answers do not tick the clock, so all answers come before these 301 ticks end the
  // game.
  Tick(301);
  EXPECT_EQ(Text(C("Text1")), v.text);
  EXPECT_EQ(view().ForeColour(C("Text1")), v.colour);
  EXPECT_EQ(view().GetFont(C("Text1")).size, 20);
  EXPECT_EQ(view().GetFont(C("Text1")).name, "宋体");
  EXPECT_EQ(Text(C("Label2")), TallyText(v.right, v.wrong, v.right + v.wrong));
}

// The rows sit at the verdict's edges: 5 and 6, and 10 and 11, all-right answers, plus mixed
// tallies with a few or many wrong answers. Each row fixes the text and colour.
INSTANTIATE_TEST_SUITE_P(
    Rows, VerdictTest,
    ::testing::Values(
        VerdictCase{5, 0, common::kRed,
                    "时间到!您这次共完成5道题。正确5道，错误0道。很遗憾,您这次的成绩不太理想,希望您下次出好的成绩！"},
        VerdictCase{6, 0, common::kBlue,
                    "时间到!恭喜您!这次您共完成6道题,全对!但时间上还慢了一些。希望您下次出更好的成绩！"},
        VerdictCase{10, 0, common::kBlue,
                    "时间到!恭喜您!这次您共完成10道题,全对!但时间上还慢了一些。希望您下次出更好的成绩！"},
        VerdictCase{11, 0, common::kPink, "时间到!您太厉害了!这次您共完成11道题,全对!希望您下次再出更好的成绩！"},
        VerdictCase{10, 1, common::kSysButtonText,
                    "时间到!您这次共完成11道题。正确10道，错误1道。您这次的成绩一般,希望您下次出好的成绩！"},
        VerdictCase{10, 2, common::kSysButtonText,
                    "时间到!您这次共完成12道题。正确10道，错误2道。您这次的成绩一般,希望您下次出好的成绩！"},
        VerdictCase{3, 3, common::kSysButtonText,
                    "时间到!您这次共完成6道题。正确3道，错误3道。您这次的成绩一般,希望您下次出好的成绩！"},
        VerdictCase{2, 10, common::kRed,
                    "时间到!您这次共完成12道题。正确2道，错误10道。很遗憾,您这次的成绩不太理想,希望您下次出好的成绩！"},
        VerdictCase{2, 4, common::kRed,
                    "时间到!您这次共完成6道题。正确2道，错误4道。很遗憾,您这次的成绩不太理想,希望您下次出好的成绩！"}));

TEST_F(Game24Test, TimeRunningOutDuringAnEntryLeavesTheGameRestartable) {
  Click(C("Command"));
  // 290 ticks leave 11 seconds, so the 11 ticks below end the game during the entry.
  Tick(290);
  Script({6, 4, 7, 7});
  Click(C("Command"));
  Fire("Timer3");
  ClickAll({1, kTimes});  // an entry under way holds the phase button
  ASSERT_FALSE(view().Enabled(C("Command")));
  Tick(11);
  ASSERT_EQ(state().phase, Phase::Waiting);
  // An unfinished entry is dropped when time runs out and is counted neither way.
  EXPECT_EQ(state().answeredCount, 0);  // the entry is dropped unjudged
  EXPECT_TRUE(view().Enabled(C("Command")));
  EXPECT_EQ(Text(C("Command")), "重新开始游戏");

  ASSERT_TRUE(Click(C("Command")));  // a new game
  EXPECT_EQ(state().phase, Phase::Shuffling);
  // A new game resets the clock to 5:01 and rearms Timer1.
  EXPECT_EQ(state().minutesLeft, 5);
  EXPECT_EQ(state().secondsLeft, 1);
  EXPECT_EQ(Interval("Timer1"), 1000);
  EXPECT_EQ(Text(C("Text1")), "正在洗牌,请稍候");
  for (int p = 0; p < 4; ++p) EXPECT_TRUE(view().Enabled(Card(p)));
  Tick(1);
  EXPECT_EQ(Text(C("Label3")), "05:00");
}

TEST_F(Game24Test, NewGameResetsTheCounters) {
  Click(C("Command"));
  AnswerDeal(true);
  Click(C("Command"));
  // 301 ticks end the game, after the one right answer dealt earlier.
  Tick(301);
  ASSERT_EQ(state().correctCount, 1);
  // Restarting after the end zeroes both counts before the next tick shows them.
  Click(C("Command"));
  EXPECT_EQ(state().correctCount, 0);
  EXPECT_EQ(state().answeredCount, 0);
  Tick(1);
  EXPECT_EQ(Text(C("Label2")), "√0+×0=★0");
}

TEST_F(Game24Test, ReleaseTimerAfterTheEndOnlyEnablesThePhaseButton) {
  Click(C("Command"));
  // 300 ticks leave 00:01, so the deal comes in the game's last second.
  Tick(300);
  Script({6, 4, 7, 7});
  Click(C("Command"));  // dealt in the last second
  Tick(1);
  ASSERT_EQ(state().phase, Phase::Waiting);
  // The release timer armed by that deal fires after the end. It only re-enables the phase button
  // and leaves the cards disabled and the phase unchanged.
  ASSERT_TRUE(Fire("Timer3"));
  EXPECT_TRUE(view().Enabled(C("Command")));
  EXPECT_EQ(state().phase, Phase::Waiting);
  for (int i = 0; i <= 10; ++i) EXPECT_FALSE(view().Enabled(Card(i))) << i;
}

// ---- the progress history ----

// The window recording into a history file in a temporary folder.
class Game24HistoryTest : public Game24Test {
 protected:
  Game24HistoryTest() {
    // The first view is destroyed before a factory that records into `store_` is registered and a
    // new window is loaded.
    view_.reset();
    registry_.Add("Form1", Form1Factory(random_, &store_));
    view_ = std::make_unique<FakeView>(&registry_, kWindowTitle);
    view_->LoadWindow("Form1");
  }
  void RunOut() {
    // Fires until the clock stops itself. The bound of 400 keeps a clock that never stops from
    // looping forever.
    for (int i = 0; i < 400 && Interval("Timer1") != 0; ++i) ASSERT_TRUE(Fire("Timer1"));
    ASSERT_EQ(Interval("Timer1"), 0);
  }
  static constexpr history::LocalTime kNow{2024, 3, 6, 15, 0, 0};
  common::testing::TempFolder folder_{"game24_history"};
  // The store writes into a temporary folder and reads time from a fixed test clock.
  history::HistoryStore store_{folder_.File(history::kHistoryFileName), history::testing::At(kNow, 100)};
};

TEST_F(Game24HistoryTest, EachGameThatRunsOutIsRecordedWithTheRevealedDealsApart) {
  AnswerDeal(true);
  Click(C("Command"));
  AnswerDeal(false);
  Click(C("Command"));
  Deal({6, 4, 7, 7});
  Fire("Timer3");
  Click(C("Command"));  // 告诉我答案!
  ASSERT_EQ(state().revealedCount, 1);
  EXPECT_TRUE(store_.Exercises({}).empty());  // nothing before the game ends
  RunOut();
  // The tally counts the revealed deal as wrong; the history keeps it apart.
  EXPECT_EQ(Text(C("Label2")), "√1+×2=★3");
  std::vector<history::ExerciseRow> rows = store_.Exercises({});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].kind, history::kGame24Kind);
  EXPECT_EQ(rows[0].right, 1);
  EXPECT_EQ(rows[0].wrong, 1);
  EXPECT_EQ(rows[0].unanswered, 1);
  // A game that runs out records the full 300 seconds. Its start time is the store's clock less
  // those seconds.
  EXPECT_EQ(rows[0].elapsedSeconds, 300);
  EXPECT_EQ(rows[0].startedAt, "2024-03-06 14:55:00");

  // The next game starts from nothing.
  Click(C("Command"));
  AnswerDeal(true);
  RunOut();
  rows = store_.Exercises({});
  ASSERT_EQ(rows.size(), 2u);
  // Rows come newest first here. The second game's row holds only its one deal, so the counts were
  // reset between games.
  EXPECT_EQ(rows[0].right + rows[0].wrong + rows[0].unanswered, 1);
  EXPECT_EQ(rows[0].right, 1);
}

// Closing the window in the middle of a game keeps the game as ended by quitting, with its
// deals and the seconds it ran; it never counts as a finished game.
TEST_F(Game24HistoryTest, ClosingTheWindowInTheMiddleOfAGameKeepsItAsEndedByQuitting) {
  AnswerDeal(true);
  Click(C("Command"));
  AnswerDeal(false);
  // 95 seconds ran before closing, and the start time is again the clock less the elapsed seconds.
  Tick(95);
  EXPECT_TRUE(view().CloseByFrame("Form1"));
  const std::vector<history::ExerciseRow> rows = store_.Exercises({});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].ending, history::Ending::Quit);
  EXPECT_EQ(rows[0].right, 1);
  EXPECT_EQ(rows[0].wrong, 1);
  EXPECT_EQ(rows[0].elapsedSeconds, 95);
  EXPECT_EQ(rows[0].startedAt, "2024-03-06 14:58:25");
  // A game ended by quitting is kept as a row but not counted among finished exercises.
  EXPECT_EQ(store_.TotalsOf({}).exercises, 0);
}

TEST_F(Game24HistoryTest, ClosingTheWindowBetweenGamesRecordsNothing) {
  // With no game running, closing writes no row.
  EXPECT_TRUE(view().CloseByFrame("Form1"));
  EXPECT_TRUE(store_.Exercises({}).empty());
  view().LoadWindow("Form1");
  Click(C("Command"));
  RunOut();
  // This game already ran out and was recorded then, so closing does not add a second row.
  EXPECT_TRUE(view().CloseByFrame("Form1"));
  const std::vector<history::ExerciseRow> rows = store_.Exercises({});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].ending, history::Ending::TimeUp);
}

// Another program holds the history's write lock when a game runs out: the pupil is told
// once, below the verdict, that its record waits; the next game takes it to the file.
TEST_F(Game24HistoryTest, AGameWhoseRecordMeetsALockIsToldOnce) {
  sqlite3* other = nullptr;
  // Seeds the file with one earlier record before another connection opens it.
  store_.RecordGame24({"2024-03-06 09:00:00", 1, 0, 0, 300});
  ASSERT_EQ(sqlite3_open(store_.Path().c_str(), &other), SQLITE_OK);
  // `BEGIN IMMEDIATE` takes the database's write lock at once in the other connection. The open
  // transaction keeps it held until the rollback.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; DELETE FROM notices", nullptr, nullptr, nullptr), SQLITE_OK);
  // Queues the OK answer for the one message box the form is expected to show.
  view().ExpectBox(common::Answer::Ok);
  Click(C("Command"));
  RunOut();
  ASSERT_EQ(view().Boxes().size(), 1u);
  const common::testing::ShownBox& told = view().Boxes()[0];
  EXPECT_EQ(told.title, "练习记录");
  EXPECT_NE(told.text.find("文件正被别的程序占用"), std::string::npos) << told.text;
  EXPECT_TRUE(Text(C("Text1")).starts_with("时间到!"));
  Click(C("Command"));
  RunOut();
  // The second game also meets the lock, but the player is not told again.
  EXPECT_EQ(view().Boxes().size(), 1u);
  // Rolling back releases the write lock, so the next game's record can be written.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  Click(C("Command"));
  RunOut();
  EXPECT_EQ(view().Boxes().size(), 1u);
  EXPECT_EQ(store_.Where(), history::HistoryStore::Location::File);
  sqlite3_stmt* count = nullptr;
  sqlite3_prepare_v2(other, "SELECT COUNT(*) FROM exercises", -1, &count, nullptr);
  ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
  // Four rows: the seeded record plus the three games, two of which had waited for the lock.
  EXPECT_EQ(sqlite3_column_int(count, 0), 4);
  sqlite3_finalize(count);
  sqlite3_close(other);
}

}  // namespace
}  // namespace game24
