// SPDX-License-Identifier: GPL-3.0-or-later
// 巩固练习 in the main window over a real history file: its questions come from what the pupil
// knows (the weak facts first, never one twice in a row, the chosen operation's facts only),
// it is announced with the days practised in a row, its answers are kept and taken into the
// pupil's mastery, and its verdict names the facts that became fluent. FakeView, a scripted
// random source.
#include "mathdrill/drill/practice_drill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "common/testing/fake_view.h"
#include "common/testing/memory_settings.h"
#include "common/testing/scripted_random.h"
#include "common/testing/temp_folder.h"
#include "history/store.h"
#include "history/tests/history_fixture.h"
#include "mathdrill/drill/drill_windows.h"
#include "mathdrill/drill/main_form.h"
#include "mathdrill/drill/pupil_answers.h"
#include "mathdrill/progress/progress_windows.h"

namespace drill {
namespace {

using common::Answer;
using common::Ctl;
using common::testing::FakeView;
using common::testing::ScriptedRandom;

// Today is the 6th; the pupil practised on the 4th and the 5th.
const history::LocalTime kNow{2024, 3, 6, 15, 0, 0};
constexpr int kFast = 1200;  // within the default threshold of 3 s

class PracticeDrillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_.emplace(folder_.File(history::kHistoryFileName), history::testing::At(kNow));
    services_.history = &*store_;
    services_.steadyMillis = [this] { return steady_; };
    RegisterDrillWindows(registry_, services_);
    progress::Sources sources;
    sources.attempts = [this] { return PupilAttempts(*store_); };
    sources.thresholdMillis = [] { return mastery::kDefaultThresholdMillis; };
    sources.pupilName = [] { return std::string(); };
    sources.notebook = [] { return std::vector<progress::NotebookItem>(); };
    sources.today = [] { return mastery::DayOf(AnswerTimeOf("2024-03-06 15:00:00")); };
    progress::RegisterProgressWindows(registry_, sources);
    view_.emplace(&registry_);
    view_->ShowWindow("Form1");
    for (int i = 0; i < 60; ++i) random_.Add(0.5);  // never the share of fluent facts (0.2)
  }

  // The pupil's answers before today: addition 3+4 fluent, 7+8 and 9+6 weak (7+8 missed
  // longer ago); subtraction 13-5 weak, which leaves subtraction the weakest operation.
  void KeepPastAnswers() {
    Keep("add20", {{"7+8=", "14", "15", false, "7+8", 2500, "2024-03-04 09:00:01"},
                   {"3+4=", "7", "7", true, "3+4", 1000, "2024-03-04 09:00:03"},
                   {"13-5=", "7", "8", false, "13-5", 2000, "2024-03-04 09:00:05"}});
    Keep("add20", {{"7+8=", "16", "15", false, "7+8", 2500, "2024-03-05 09:00:01"},
                   {"9+6=", "14", "15", false, "9+6", 2500, "2024-03-05 09:00:05"},
                   {"3+4=", "7", "7", true, "3+4", 1000, "2024-03-05 09:00:07"},
                   {"3+4=", "7", "7", true, "3+4", 1000, "2024-03-05 09:00:09"}});
  }
  void Keep(const std::string& kind, std::vector<history::AnsweredQuestion> answers) {
    history::FinishedExercise e;
    e.startedAt = answers.front().at;
    e.kind = kind;
    e.answered = static_cast<int>(answers.size());
    e.elapsedSeconds = 60;
    e.answers = std::move(answers);
    store_->RecordExercise(e);
  }

  static Ctl F(const std::string& name) { return Ctl("Form1", name); }
  MainForm& Form() { return *view_->Logic<MainForm>("Form1"); }
  // Chooses a 巩固练习 item, confirms the announcement and starts on `count` questions.
  void Start(const char* item, int count) {
    view_->SetText(F("Text1"), std::to_string(count));
    view_->ExpectBox(Answer::Ok);
    ASSERT_TRUE(view_->ClickMenu("Form1", item));
    ASSERT_EQ(Form().Exercise(), ExerciseState::Running);
  }
  // Answers every question right, each within `millis`, and returns the questions shown.
  std::vector<std::string> AnswerAll(int count, int millis = kFast) {
    std::vector<std::string> shown;
    for (int i = 0; i < count; ++i) {
      shown.push_back(view_->Text(F("bds")));
      steady_ += millis;
      for (char ch : Form().State().answerText) view_->PressKey(F("Text2"), ch, ch);
      view_->PressKey(F("Text2"), 13, 13);
    }
    return shown;
  }
  // Ends the exercise at its target; the verdict's text.
  std::string End() {
    view_->ExpectBox(Answer::Ok);  // the verdict
    view_->ExpectBox(Answer::No);  // the next level, or the review
    EXPECT_TRUE(view_->FireTimer("Form1", "Timer2"));
    EXPECT_EQ(Form().Exercise(), ExerciseState::Idle);
    const auto& boxes = view_->Boxes();
    for (auto box = boxes.rbegin(); box != boxes.rend(); ++box) {
      if (box->buttons == common::Buttons::Ok) return box->text;
    }
    return "";
  }

  common::testing::TempProgramFolder program_{"practice_drill"};
  common::testing::TempFolder folder_{"practice_drill_data"};
  common::testing::MemorySettings settings_;
  ScriptedRandom random_;
  mathdrill::Services services_{settings_, random_};
  std::optional<history::HistoryStore> store_;
  common::WindowRegistry registry_;
  std::optional<FakeView> view_;
  long long steady_ = 0;
};

// The facts of one operation, as shown: "7+8=".
bool IsFactOf(const std::string& shown, mastery::Operator op) {
  const mastery::Skill s = mastery::ClassifyExpression(shown);
  return s.fact && s.fact->op == op;
}

TEST_F(PracticeDrillTest, WeakFactsComeFirstNeverTwiceInARowAndOnlyOfTheChosenOperation) {
  KeepPastAnswers();
  Start("jfgg", 12);
  const std::vector<std::string> shown = AnswerAll(12);
  EXPECT_EQ(shown[0], "7+8=");  // the weak fact missed longest ago
  EXPECT_EQ(shown[1], "9+6=");
  EXPECT_EQ(shown[3], "7+8=") << "a weak fact again after two others";
  for (size_t i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(IsFactOf(shown[i], mastery::Operator::Plus)) << shown[i];
    if (i > 0) {
      EXPECT_NE(shown[i], shown[i - 1]);
    }
  }
  End();
}

TEST_F(PracticeDrillTest, TheWeakestItemPractisesTheOperationThePupilKnowsLeast) {
  KeepPastAnswers();
  // Ten more sums fluent: addition scores above subtraction's one weak fact.
  std::vector<history::AnsweredQuestion> fluent;
  for (int a = 2; a <= 6; ++a) {
    for (int b = 2; b <= 3; ++b) {
      const std::string fact = std::to_string(a) + "+" + std::to_string(b), sum = std::to_string(a + b);
      for (int i = 0; i < 2; ++i) fluent.push_back({fact + "=", sum, sum, true, fact, 1000, "2024-03-05 10:00:00"});
    }
  }
  Keep("add20", fluent);
  Start("jlgg", 6);
  const std::vector<std::string> shown = AnswerAll(6);
  EXPECT_EQ(shown[0], "13-5=");
  for (const std::string& q : shown) EXPECT_TRUE(IsFactOf(q, mastery::Operator::Minus)) << q;
  End();
}

// The answers are kept like any drill's, with the fact, the time each took and the type's id.
TEST_F(PracticeDrillTest, AnswersAreKeptWithTheirSkillAndTime) {
  KeepPastAnswers();
  Start("jfgg", 2);
  steady_ += 4200;
  view_->PressKey(F("Text2"), '9', '9');  // 7+8 missed, slowly
  view_->PressKey(F("Text2"), 13, 13);
  AnswerAll(1);  // 9+6
  End();
  const std::vector<history::AnswerRow> answers = store_->Answers();
  ASSERT_GE(answers.size(), 2u);
  const history::AnswerRow& missed = answers[answers.size() - 2];
  const history::AnswerRow& right = answers.back();
  EXPECT_EQ(std::make_tuple(missed.question, missed.right, missed.skill, missed.millis),
            std::make_tuple(std::string("7+8="), false, std::string("7+8"), 4200));
  EXPECT_EQ(std::make_tuple(right.question, right.right, right.skill, right.millis),
            std::make_tuple(std::string("9+6="), true, std::string("9+6"), kFast));
  EXPECT_EQ(store_->Exercises({}).front().kind, "practice-add");
}

TEST_F(PracticeDrillTest, TheVerdictNamesTheFactsThatBecameFluent) {
  KeepPastAnswers();
  Start("jfgg", 5);
  AnswerAll(5);  // 7+8, 9+6, a new fact, 7+8, 9+6: the two weak ones right twice, quickly
  const std::string verdict = End();
  EXPECT_EQ(verdict.substr(verdict.find('\n') + 1), "新学会：7+8、9+6");
  EXPECT_EQ(verdict.substr(0, verdict.find('\n')).find("已完成了 5道题"), 0u) << verdict;
}

TEST_F(PracticeDrillTest, SlowAnswersMakeNothingFluentAndTheVerdictStaysAsAnyDrills) {
  KeepPastAnswers();
  Start("jfgg", 5);
  AnswerAll(5, 3500);
  const std::string verdict = End();
  EXPECT_EQ(verdict.find('\n'), std::string::npos) << verdict;
  EXPECT_EQ(verdict.find("新学会"), std::string::npos);
}

// The table's last fact not yet fluent becomes fluent: the 奖状 of multiplication opens after
// the verdict.
TEST_F(PracticeDrillTest, BringingAnOperationToFullMarksOpensItsCertificate) {
  std::vector<history::AnsweredQuestion> table;
  for (const mastery::Fact& f : mastery::FactsOf(mastery::Operator::Times)) {
    const std::string fact = mastery::FactText(f), product = std::to_string(mastery::FactValue(f));
    const int times = f == mastery::Fact{mastery::Operator::Times, 9, 9} ? 1 : 2;
    for (int i = 0; i < times; ++i)
      table.push_back({fact + "=", product, product, true, fact, 1000, "2024-03-05 09:00:00"});
  }
  Keep("times", table);
  Start("cfgg", 1);
  EXPECT_EQ(AnswerAll(1), std::vector<std::string>{"9×9="});
  EXPECT_FALSE(view_->WindowVisible(progress::kCertificateWindow));
  End();
  EXPECT_TRUE(view_->WindowVisible(progress::kCertificateWindow));
  EXPECT_EQ(view_->ListIndex(Ctl(progress::kCertificateWindow, progress::certctl::kOperation)),
            mastery::OperationIndex(mastery::Operator::Times));
}

TEST_F(PracticeDrillTest, TheAnnouncementTellsTheDaysPractisedInARow) {
  struct Case {
    const char* name;
    bool past;
    const char* item;
    std::string text;
  } cases[] = {
      {"two days up to yesterday", true, "jfgg", "请准备好,马上开始巩固练习（加法）!\n已经连续练习2天了，真棒！"},
      {"the operation the pupil knows least", true, "jlgg",
       "请准备好,马上开始巩固练习（最需要练的）!\n已经连续练习2天了，真棒！"},
      {"never practised", false, "cfgg", "请准备好,马上开始巩固练习（乘法）!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(store_->ClearAll());
    if (c.past) KeepPastAnswers();
    view_->ExpectBox(Answer::Cancel);
    ASSERT_TRUE(view_->ClickMenu("Form1", c.item));
    ASSERT_NE(view_->LastBox(), nullptr);
    EXPECT_EQ(view_->LastBox()->text, c.text);
    EXPECT_EQ(view_->LastBox()->title, "巩固练习");
    EXPECT_EQ(Form().Exercise(), ExerciseState::Idle);
  }
}

// 巩固练习 ends the menus of addition, subtraction and multiplication after a line, and
// follows 错题重练 in 记录.
TEST(Form1Design, PracticeItemsEndTheOperationMenusAndFollowTheNotebook) {
  const common::FormDesign d = Form1Design();
  auto menu = [&d](const std::string& name) -> const std::vector<common::MenuDesign>& {
    for (const common::MenuDesign& m : d.menus) {
      if (m.name == name) return m.items;
    }
    ADD_FAILURE() << name;
    return d.menus;
  };
  for (const auto& [name, item] : {std::pair{"jf", "jfgg"}, {"jj", "jjgg"}, {"cf", "cfgg"}}) {
    SCOPED_TRACE(name);
    const std::vector<common::MenuDesign>& items = menu(name);
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(items.back().name, item);
    EXPECT_EQ(items.back().caption, "巩固练习");
    EXPECT_TRUE(items[items.size() - 2].separator);
  }
  const std::vector<common::MenuDesign>& records = menu("jl");
  const auto notebook = std::find_if(records.begin(), records.end(), [](const auto& m) { return m.name == "jlct"; });
  ASSERT_TRUE(notebook != records.end() && notebook + 1 != records.end());
  EXPECT_EQ(notebook[1].name, "jlgg");
  EXPECT_EQ(notebook[1].caption, "巩固练习：最需要练的(&G)");
}

TEST(PracticeTexts, StreakAndNewlyFluentLines) {
  EXPECT_EQ(StreakText(0), "");
  EXPECT_EQ(StreakText(1), "");
  EXPECT_EQ(StreakText(3), "已经连续练习3天了，真棒！");
  using mastery::Fact;
  using mastery::Operator;
  EXPECT_EQ(NewlyFluentText({}), "");
  EXPECT_EQ(NewlyFluentText({{Operator::Plus, 7, 8}, {Operator::Times, 3, 4}}), "新学会：7+8、3×4");
  std::vector<Fact> seven;
  for (int b = 1; b <= 7; ++b) seven.push_back({Operator::Minus, 9, b});
  EXPECT_EQ(NewlyFluentText(seven), "新学会：9-1、9-2、9-3、9-4、9-5等7题");
}

// Today counts once it has answers; a day without any breaks the streak.
TEST(PracticeTexts, TheStreakCountsTodayOnceItHasAnswers) {
  using namespace std::chrono;
  const mastery::Day today{2024y / March / 6d};
  auto on = [](mastery::Day d) {
    mastery::Attempt a;
    a.skill = mastery::SkillOf({mastery::Operator::Plus, 3, 4});
    a.right = true;
    a.millis = 1000;
    a.at = mastery::AnswerTime{d} + hours{9};
    return a;
  };
  const std::vector<mastery::Attempt> twoDays = {on(today - days{2}), on(today - days{1})};
  EXPECT_EQ(PracticeStreak(twoDays, 3000, today), 2);
  std::vector<mastery::Attempt> withToday = twoDays;
  withToday.push_back(on(today));
  EXPECT_EQ(PracticeStreak(withToday, 3000, today), 3);
  EXPECT_EQ(PracticeStreak(twoDays, 3000, today + days{1}), 0);
}

// An operation whose every fact is fluent scores 100: the exercise that brings it there
// completes it, one that found it there does not.
TEST(PracticeDrill, CompletesAnOperationWhoseLastFactBecomesFluent) {
  using namespace std::chrono;
  const mastery::Day today{2024y / March / 6d};
  const mastery::AnswerTime before = mastery::AnswerTime{today - days{1}} + hours{9};
  std::vector<mastery::Attempt> attempts;
  for (const mastery::Fact& f : mastery::FactsOf(mastery::Operator::Times)) {
    const bool last = f == mastery::Fact{mastery::Operator::Times, 9, 9};
    for (int i = 0; i < (last ? 1 : 2); ++i) {
      attempts.push_back(mastery::AttemptOf(mastery::QuestionOf(f), "", true, 1000, before));
    }
  }
  const DrillType& times = *TypeOfId("practice-times");
  PracticeDrill drill(attempts, mastery::kDefaultThresholdMillis, today, times);
  EXPECT_EQ(drill.Operation(), mastery::Operator::Times);
  EXPECT_TRUE(drill.Completed().empty());
  const Question last = mastery::QuestionOf({mastery::Operator::Times, 9, 9});
  drill.Record(last, "81", true, 1000, mastery::AnswerTime{today} + hours{9});
  EXPECT_EQ(drill.Completed(), std::vector<mastery::Operator>{mastery::Operator::Times});
  EXPECT_EQ(drill.VerdictText(), "新学会：9×9");

  attempts.push_back(mastery::AttemptOf(last, "81", true, 1000, before));
  PracticeDrill again(attempts, mastery::kDefaultThresholdMillis, today, times);
  again.Record(last, "81", true, 1000, mastery::AnswerTime{today} + hours{9});
  EXPECT_TRUE(again.Completed().empty()) << "it was 100 at the start";
}

}  // namespace
}  // namespace drill
