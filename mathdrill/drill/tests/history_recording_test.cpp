// SPDX-License-Identifier: GPL-3.0-or-later
// The main window and the progress history: every exercise that ends is recorded with its
// figures, the 记录 menu follows the window's states, and the notebook drill poses the
// pupil's past wrong questions. Real SQLite files in a temporary folder, FakeView.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>

#include "common/testing/fake_view.h"
#include "common/testing/memory_settings.h"
#include "common/testing/scripted_random.h"
#include "common/testing/temp_folder.h"
#include "history/history_form.h"
#include "history/store.h"
#include "history/tests/history_fixture.h"
#include "mathdrill/drill/drill_windows.h"
#include "mathdrill/drill/main_form.h"

namespace drill {
namespace {

using common::Answer;
using common::Ctl;
using common::Icon;
using common::testing::FakeView;
using common::testing::ScriptedRandom;
using history::Ending;
using history::ExerciseRow;
using history::WrongAnswerRow;

const history::LocalTime kNow{2024, 3, 6, 15, 0, 0};

class RecordingTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(folder_.File(history::kHistoryFileName)); }
  void TearDown() override { EXPECT_EQ(view_->PendingScripts(), 0u) << "a scripted box was never shown"; }

  // The window over a history file at `path`.
  void Open(const std::string& path, int busyTimeoutMs = 1500) {
    view_.reset();
    services_.history = nullptr;
    store_.emplace(path, history::testing::At(kNow, busyTimeoutMs));
    services_.history = &*store_;
    services_.steadyMillis = [this] { return steady_; };
    registry_ = {};
    RegisterDrillWindows(registry_, services_);
    history::RegisterHistoryWindows(registry_, *store_);
    view_.emplace(&registry_);
    view_->ShowWindow("Form1");
  }

  static Ctl F(const std::string& name, int index = -1) { return Ctl("Form1", name, index); }
  MainForm& Form() { return *view_->Logic<MainForm>("Form1"); }
  const DrillState& State() { return Form().State(); }
  history::HistoryStore& Store() { return *store_; }

  void Pose(int a, int b, int c) {
    const Limits limits = State().Limits();
    random_.Add({ScriptedRandom::ForWhole(a, limits.maxA), ScriptedRandom::ForWhole(b, limits.maxB),
                 ScriptedRandom::ForWhole(c, limits.maxC)});
  }
  void Type(const std::string& text) {
    for (char ch : text) view_->PressKey(F("Text2"), ch, ch);
    view_->PressKey(F("Text2"), 13, 13);
  }
  // Answers the question on screen, right or one too high, and poses 3+4 next.
  void Reply(bool right) {
    Pose(9, 3, 4);
    Type(std::to_string(std::stoi(State().answerText) + (right ? 0 : 1)));
  }
  void Tick(int times = 1) {
    for (int i = 0; i < times; ++i) ASSERT_TRUE(view_->FireTimer("Form1", "Timer2")) << i;
  }
  void Start() {
    Pose(9, 7, 8);  // 20以内单项加法: 7+8
    ASSERT_TRUE(view_->ClickToolbar("Form1", "Toolbar1", "ks"));
    ASSERT_EQ(Form().Exercise(), ExerciseState::Running);
  }
  void SetTarget(const std::string& text) { view_->SetText(F("Text1"), text); }
  std::vector<ExerciseRow> Rows() { return Store().Exercises({}); }

  common::testing::TempProgramFolder program_{"drill_history"};
  common::testing::TempFolder folder_{"drill_history_data"};
  common::testing::MemorySettings settings_;
  ScriptedRandom random_;
  mathdrill::Services services_{settings_, random_};
  std::optional<history::HistoryStore> store_;
  common::WindowRegistry registry_;
  std::optional<FakeView> view_;
  long long steady_ = 0;  // the window's clock of the time each answer took
};

// The three ways an exercise ends, and a level passed: the row and the wrong answers kept.
TEST_F(RecordingTest, EveryEndingIsRecordedWithItsFigures) {
  struct Case {
    const char* name;
    bool timeMode;
    std::vector<bool> replies;
    int ticks;
    Ending ending;
    bool passed;
  } cases[] = {
      {"at target, one wrong", false, {true, false}, 1, Ending::AtTarget, false},
      {"at target, passed", false, {true, true}, 1, Ending::AtTarget, true},
      {"time up", true, {true, true, false}, 60, Ending::TimeUp, false},
      {"given up", false, {false}, 3, Ending::GivenUp, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Store().ClearAll());
    if (c.timeMode)
      view_->ClickToolbar("Form1", "Toolbar1", "ds");
    else
      view_->ClickToolbar("Form1", "Toolbar1", "dt");
    const int target = c.timeMode ? 1 : c.ending == Ending::GivenUp ? 10 : static_cast<int>(c.replies.size());
    SetTarget(std::to_string(target));
    Start();
    for (bool right : c.replies) Reply(right);
    const bool anyWrong = std::find(c.replies.begin(), c.replies.end(), false) != c.replies.end();
    if (c.ending == Ending::GivenUp) {
      Tick(c.ticks);
      view_->ExpectBox(Answer::Ok);  // 不要轻易放弃练习哟！
      view_->ExpectBox(Answer::No);  // 是否查看分析做错的题目？
      view_->ClickToolbar("Form1", "Toolbar1", "rs");
    } else {
      Tick(c.ticks - 1);
      view_->ExpectBox(Answer::Ok);  // the verdict
      view_->ExpectBox(Answer::No);  // next level, or the review
      Tick();
    }
    EXPECT_EQ(Form().Exercise(), ExerciseState::Idle);
    const std::vector<ExerciseRow> rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    const ExerciseRow& r = rows[0];
    const int answered = static_cast<int>(c.replies.size());
    const int right = static_cast<int>(std::count(c.replies.begin(), c.replies.end(), true));
    EXPECT_EQ(r.kind, "add20");
    EXPECT_EQ(r.countMode, !c.timeMode);
    EXPECT_EQ(r.target, target);
    EXPECT_EQ(r.ending, c.ending);
    EXPECT_EQ(r.answered, answered);
    EXPECT_EQ(r.right, right);
    EXPECT_EQ(r.wrong, answered - right);
    EXPECT_EQ(r.elapsedSeconds, c.ticks);
    EXPECT_DOUBLE_EQ(r.speed, answered * 60.0 / c.ticks);
    EXPECT_EQ(r.level, 1);
    EXPECT_EQ(r.minimumSpeed, 5.0);  // level 1 plus the offset 4 of 20以内单项加法
    EXPECT_EQ(r.passed, c.passed);
    EXPECT_EQ(r.startedAt, history::FormatTime(history::AddSeconds(kNow, -c.ticks)));
    const std::vector<WrongAnswerRow> wrong = Store().WrongAnswers();
    ASSERT_EQ(wrong.size(), static_cast<size_t>(answered - right));
    if (anyWrong) {
      // The first question is 7+8; those after it 3+4.
      const bool first = !c.replies[0];
      EXPECT_EQ(wrong[0].question, first ? "7+8=" : "3+4=");
      EXPECT_EQ(wrong[0].answer, first ? "16" : "8");
      EXPECT_EQ(wrong[0].rightAnswer, first ? "15" : "7");
    }
  }
}

TEST_F(RecordingTest, AnOperatorFillExerciseKeepsTheRowsAsFilled) {
  random_.AllowExhaust();  // every draw 0: each gap "+"
  view_->ExpectBox(Answer::Ok);
  view_->ClickMenu("Form1", "tjjjb");
  ASSERT_EQ(Form().Exercise(), ExerciseState::Running);
  view_->PressKey(F("tjjtx", 0), 13, 13);  // right
  view_->Click(F("tjjtx", 0));             // "-" in the first gap
  view_->Click(F("nextct"));               // wrong
  view_->ExpectBox(Answer::Ok);
  view_->ExpectBox(Answer::No);
  view_->ClickToolbar("Form1", "Toolbar1", "rs");
  const std::vector<ExerciseRow> rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].kind, "fill-seq-nojoin");
  EXPECT_EQ(rows[0].ending, Ending::GivenUp);
  EXPECT_EQ(rows[0].answered, 2);
  EXPECT_EQ(rows[0].right, 1);
  EXPECT_EQ(rows[0].minimumSpeed, 3.0);
  const std::vector<WrongAnswerRow> wrong = Store().WrongAnswers();
  ASSERT_EQ(wrong.size(), 1u);
  EXPECT_EQ(wrong[0].question, "5 4 3 2 1=15");
  EXPECT_EQ(wrong[0].answer, "5-4+3+2+1=15");
  EXPECT_EQ(wrong[0].rightAnswer, "5+4+3+2+1=15");
  // A puzzle row is no arithmetic question: the notebook stays empty.
  EXPECT_TRUE(Store().Notebook().empty());
  // Both answers are kept, a puzzle practising no fact.
  const std::vector<history::AnswerRow> answers = Store().Answers();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].question, "5 4 3 2 1=15");
  EXPECT_TRUE(answers[0].right);
  for (const history::AnswerRow& a : answers) EXPECT_EQ(a.skill, "other");
}

// Every answer, right or wrong, is kept with the fact it practises, the milliseconds from the
// question appearing to the answer, and its time.
TEST_F(RecordingTest, EveryAnswerIsKeptWithItsSkillAndTheTimeItTook) {
  SetTarget("3");
  steady_ = 5000;
  Start();  // 7+8
  steady_ += 2300;
  Reply(true);  // 3+4 next
  steady_ += 4100;
  Reply(false);
  Reply(true);                   // at once
  view_->ExpectBox(Answer::Ok);  // the verdict
  view_->ExpectBox(Answer::No);  // the review
  Tick();
  struct Row {
    std::string question;
    bool right;
    int millis;
    std::string skill, at;
    bool operator==(const Row&) const = default;
  };
  std::vector<Row> rows;
  for (const history::AnswerRow& a : Store().Answers()) rows.push_back({a.question, a.right, a.millis, a.skill, a.at});
  const std::string now = history::FormatTime(kNow);
  EXPECT_EQ(rows,
            (std::vector<Row>{
                {"7+8=", true, 2300, "7+8", now}, {"3+4=", false, 4100, "3+4", now}, {"3+4=", true, 0, "3+4", now}}));
}

// The records go to memory when the data folder cannot take the file; the drill, its verdict
// and chuoti.dat are as always.
TEST_F(RecordingTest, AnUnwritableDataFolderLeavesTheDrillUndisturbed) {
  std::ofstream(folder_.File("data")) << "a file where the folder should be";
  Open(folder_.File("data") + "/" + history::kHistoryFileName);
  SetTarget("2");
  Start();
  Reply(true);
  Reply(false);
  view_->ExpectBox(Answer::Ok);
  view_->ExpectBox(Answer::Ok);   // the record is kept in memory only
  view_->ExpectBox(Answer::Yes);  // the review of chuoti.dat
  Tick();
  EXPECT_NE(view_->LastBox(), nullptr);
  EXPECT_EQ(Form().Exercise(), ExerciseState::ReviewingAfterEnd);
  view_->PressEnter("Form1");
  EXPECT_EQ(view_->Text(F("ct")), "3+4=8错！\r正确答案是:7");
  EXPECT_EQ(Store().Where(), history::HistoryStore::Location::Memory);
  EXPECT_EQ(Rows().size(), 1u);
}

// Ctrl+Q (menu tc), the pop-up's 休息, the toolbar's close button or the window's close box
// in the middle of an exercise: it is kept as ended by quitting, with the answers given so
// far, and never counted as a finished one.
TEST_F(RecordingTest, QuittingInTheMiddleOfAnExerciseKeepsItAsEndedByQuitting) {
  const std::pair<const char*, std::function<void(FakeView&)>> ways[] = {
      {"Ctrl+Q", [](FakeView& v) { EXPECT_TRUE(v.ClickMenu("Form1", "tc")); }},
      {"pop-up", [](FakeView& v) { EXPECT_TRUE(v.ClickPopupItem("Form1", "ckkjxx")); }},
      {"toolbar", [](FakeView& v) { EXPECT_TRUE(v.ClickToolbar("Form1", "Toolbar1", "xx")); }},
      {"close box", [](FakeView& v) { EXPECT_TRUE(v.CloseByFrame("Form1")); }},
  };
  for (const auto& [name, quit] : ways) {
    SCOPED_TRACE(name);
    Open(folder_.File(history::kHistoryFileName));
    ASSERT_TRUE(Store().ClearAll());
    SetTarget("10");
    Start();
    Reply(true);
    Reply(false);
    Tick(3);
    quit(*view_);
    EXPECT_TRUE(view_->Ended());
    const std::vector<ExerciseRow> rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].ending, Ending::Quit);
    EXPECT_EQ(rows[0].answered, 2);
    EXPECT_EQ(rows[0].right, 1);
    EXPECT_EQ(rows[0].elapsedSeconds, 3);
    EXPECT_EQ(rows[0].target, 10);
    EXPECT_FALSE(rows[0].passed.has_value());
    ASSERT_EQ(Store().WrongAnswers().size(), 1u);
    EXPECT_EQ(Store().Notebook().at(0).question, "3+4=");
    EXPECT_EQ(Store().TotalsOf({}).exercises, 0);
  }
  // Quitting with no exercise running records nothing.
  Open(folder_.File(history::kHistoryFileName));
  ASSERT_TRUE(Store().ClearAll());
  view_->ClickMenu("Form1", "tc");
  EXPECT_TRUE(view_->Ended());
  EXPECT_TRUE(Rows().empty());
}

// Another program holds the history's write lock while exercises end: the pupil is told
// once, after the verdict, that the record waits; it goes to the file with the next one, or
// when the 记录 menu is used.
TEST_F(RecordingTest, ARecordThatMeetsALockIsToldOnceAfterTheVerdictAndWrittenLater) {
  const std::string path = folder_.File(history::kHistoryFileName);
  Open(path, 100);
  Store().RecordExercise(history::testing::Exercise("2024-03-06 09:00:00", "add20", 5, 5, 60));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  auto lock = [other] {
    return sqlite3_exec(other, "BEGIN IMMEDIATE; DELETE FROM notices", nullptr, nullptr, nullptr);
  };
  auto release = [other] { sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr); };
  auto inFile = [other] {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(other, "SELECT COUNT(*) FROM exercises", -1, &s, nullptr);
    const int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
    sqlite3_finalize(s);
    return n;
  };
  // Two exercises end while the lock is held, each with its verdict and a wrong answer.
  ASSERT_EQ(lock(), SQLITE_OK);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    view_->ClearBoxes();
    SetTarget("1");
    Start();
    Reply(false);
    view_->ExpectBox(Answer::Ok);                  // the verdict
    if (round == 0) view_->ExpectBox(Answer::Ok);  // the record waits
    view_->ExpectBox(Answer::No);                  // the review
    Tick();
    ASSERT_EQ(view_->Boxes().size(), round == 0 ? 3u : 2u);
    if (round == 0) {
      const common::testing::ShownBox& told = view_->Boxes()[1];
      EXPECT_EQ(told.title, "练习记录");
      EXPECT_EQ(told.icon, Icon::Exclamation);
      EXPECT_NE(told.text.find("文件正被别的程序占用"), std::string::npos) << told.text;
      EXPECT_NE(told.text.find("补写"), std::string::npos) << told.text;
    }
  }
  EXPECT_EQ(Rows().size(), 3u);
  release();
  EXPECT_EQ(inFile(), 1);
  // 练习记录… writes them before the window shows them; the window does not say it again.
  ASSERT_TRUE(view_->ClickMenu("Form1", "jllx"));
  EXPECT_EQ(inFile(), 3);
  EXPECT_EQ(Store().Where(), history::HistoryStore::Location::File);
  view_->FireTimer("frmHistory", "tmrNotice");
  EXPECT_EQ(view_->Boxes().size(), 2u);
  view_->UnloadWindow("frmHistory");

  // Once more: the next exercise, done after the lock is gone, takes the waiting one along.
  ASSERT_EQ(lock(), SQLITE_OK);
  SetTarget("1");
  Start();
  Reply(true);
  view_->ExpectBox(Answer::Ok);  // the verdict
  view_->ExpectBox(Answer::Ok);  // the record waits
  view_->ExpectBox(Answer::No);  // the next level
  Tick();
  release();
  Start();
  Reply(true);
  view_->ExpectBox(Answer::Ok);
  view_->ExpectBox(Answer::No);
  Tick();
  EXPECT_EQ(inFile(), 5);
  EXPECT_EQ(Store().WrongAnswers().size(), 2u);
  sqlite3_close(other);
}

TEST_F(RecordingTest, TheRecordsMenuIsOfferedWhereTheDrillMenusAre) {
  EXPECT_TRUE(view_->Enabled(F("jl")));
  Start();
  EXPECT_FALSE(view_->Enabled(F("jl")));
  view_->ExpectBox(Answer::Ok);
  view_->ClickToolbar("Form1", "Toolbar1", "rs");
  EXPECT_TRUE(view_->Enabled(F("jl")));
  // 练习记录… opens the history window over the same store.
  ASSERT_TRUE(view_->ClickMenu("Form1", "jllx"));
  EXPECT_TRUE(view_->WindowLoaded("frmHistory"));
  EXPECT_EQ(view_->GetTableRows(Ctl("frmHistory", "grdExercises")).size(), 1u);
  // 清除记录… asks first.
  view_->ExpectBox(Answer::No);
  view_->ClickMenu("Form1", "jlqc");
  EXPECT_EQ(Rows().size(), 1u);
  view_->ExpectBox(Answer::Yes);
  view_->ExpectBox(Answer::Ok);
  view_->ClickMenu("Form1", "jlqc");
  EXPECT_TRUE(Rows().empty());
}

// ---- the notebook drill ----

class NotebookDrillTest : public RecordingTest {
 protected:
  // Two earlier exercises: 6+7 missed once on the 5th, 9+4 missed twice on the 6th, 8+5 once
  // on the 6th.
  void SetUp() override {
    RecordingTest::SetUp();
    Keep("2024-03-05 09:00:00", {{"6+7=", "12", "13", false}});
    Keep("2024-03-06 09:00:00", {{"9+4=", "12", "13", false}, {"8+5=", "14", "13", false}});
    Keep("2024-03-06 10:00:00", {{"9+4=", "14", "13", false}});
  }
  void Keep(const std::string& at, std::vector<history::AnsweredQuestion> answers) {
    history::FinishedExercise e;
    e.startedAt = at;
    e.kind = "add20";
    e.answered = static_cast<int>(answers.size());
    e.elapsedSeconds = 60;
    e.answers = std::move(answers);
    Store().RecordExercise(e);
  }
  // Chooses 错题重练 and starts it on a target of `count` questions.
  void StartNotebook(int count) {
    SetTarget(std::to_string(count));
    view_->ExpectBox(Answer::Ok);
    ASSERT_TRUE(view_->ClickMenu("Form1", "jlct"));
    ASSERT_EQ(Form().Exercise(), ExerciseState::Running);
  }
  std::string Question() { return view_->Text(F("bds")); }
  // Answers the question on screen with its right answer.
  void AnswerRight() { Type(State().answerText); }
  void EndAtTarget() {
    view_->ExpectBox(Answer::Ok);  // the verdict
    view_->ExpectBox(Answer::No);  // the review, or the next level after a pass
    Tick();
    ASSERT_EQ(Form().Exercise(), ExerciseState::Idle);
  }
  std::vector<std::string> NotebookQuestions() {
    std::vector<std::string> q;
    for (const history::NotebookEntry& e : Store().Notebook()) q.push_back(e.question);
    return q;
  }
};

TEST_F(NotebookDrillTest, PosesTheNotebookMostRecentAndMostMissedFirstAndGoesRound) {
  StartNotebook(5);
  const auto* box = view_->LastBox();
  EXPECT_EQ(box->text, "请准备好,马上开始进行错题重练练习!");
  EXPECT_EQ(view_->PanelText("Form1", "ztl", 1), "错题重练");
  EXPECT_EQ(view_->PanelToolTip("Form1", "ztl", 1), "错题重练");
  EXPECT_EQ(view_->PanelToolTip("Form1", "ztl", 2), "单击此处选关,目前此关最低速度为每分钟3道题");
  std::vector<std::string> shown;
  for (int i = 0; i < 4; ++i) {
    shown.push_back(Question());
    if (i == 1)
      Type("99");  // 8+5 missed again
    else
      AnswerRight();
  }
  shown.push_back(Question());
  EXPECT_EQ(shown, (std::vector<std::string>{"9+4=", "8+5=", "6+7=", "9+4=", "8+5="}));
  EXPECT_EQ(view_->Text(F("zws")), "√3+×1=★4");
  // 查看答案 shows the kept answer; Enter on a shown answer counts as wrong.
  view_->Click(F("xsdan"));
  EXPECT_EQ(view_->Text(F("Text2")), "13");
  view_->PressKey(F("Text2"), 13, 13);
  EndAtTarget();
  const std::vector<ExerciseRow> rows = Rows();
  EXPECT_EQ(rows[0].kind, "notebook");
  EXPECT_EQ(rows[0].answered, 5);
  EXPECT_EQ(rows[0].right, 3);
  ASSERT_EQ(Store().WrongAnswers()[0].question, "8+5=");
  EXPECT_EQ(Store().WrongAnswers()[0].answer, "99");
  // Right once (in one exercise) is not yet enough to leave; 8+5 was missed again and leads.
  EXPECT_EQ(NotebookQuestions(), (std::vector<std::string>{"8+5=", "9+4=", "6+7="}));
}

TEST_F(NotebookDrillTest, ANotebookAnswerIsKeptWithTheFactOfItsText) {
  steady_ = 100;
  StartNotebook(1);
  ASSERT_EQ(Question(), "9+4=");
  steady_ = 1600;
  AnswerRight();
  EndAtTarget();
  const history::AnswerRow last = Store().Answers().back();
  EXPECT_EQ(last.question, "9+4=");
  EXPECT_TRUE(last.right);
  EXPECT_EQ(last.skill, "9+4");
  EXPECT_EQ(last.millis, 1500);
}

TEST_F(NotebookDrillTest, AQuestionLeavesAfterRightAnswersInTwoExercisesAndThenTheNotebookIsEmpty) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    StartNotebook(3);
    for (int i = 0; i < 3; ++i) AnswerRight();
    EndAtTarget();
  }
  EXPECT_TRUE(NotebookQuestions().empty());
  view_->ExpectBox(Answer::Ok);
  const DrillType* before = State().drillType;
  ASSERT_TRUE(view_->ClickMenu("Form1", "jlct"));
  const auto* box = view_->LastBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text, "错题本里还没有题目。\n算术练习中做错的题会记在这里，在两次练习中答对后就会离开。");
  EXPECT_EQ(box->title, "错题重练");
  EXPECT_EQ(box->icon, Icon::Information);
  EXPECT_EQ(Form().Exercise(), ExerciseState::Idle);
  EXPECT_EQ(State().drillType, before);
}

// The question on screen when an exercise ends is not the first of the next one: no question
// twice in a row while another is due.
TEST_F(NotebookDrillTest, TheNextExerciseDoesNotStartWithTheQuestionLastShown) {
  StartNotebook(3);
  for (int i = 0; i < 3; ++i) AnswerRight();
  EXPECT_EQ(Question(), "9+4=");  // posed after the third answer, as the exercise ends
  EndAtTarget();
  StartNotebook(3);
  EXPECT_EQ(Question(), "8+5=");
  AnswerRight();
  EXPECT_EQ(Question(), "6+7=");
}

// Right answers in an ordinary drill count too: the notebook is the pupil's, not the drill's.
TEST_F(NotebookDrillTest, RightAnswersInOtherDrillsCountTowardsLeaving) {
  for (int round = 0; round < 2; ++round) {
    SetTarget("1");
    random_.Add({ScriptedRandom::ForWhole(1, 19), ScriptedRandom::ForWhole(6, 9), ScriptedRandom::ForWhole(7, 9)});
    ASSERT_TRUE(view_->ClickToolbar("Form1", "Toolbar1", "ks"));
    ASSERT_EQ(view_->Text(F("bds")), "6+7=");
    Pose(9, 3, 4);
    Type("13");
    view_->ExpectBox(Answer::Ok);
    view_->ExpectBox(Answer::No);
    Tick();
  }
  EXPECT_EQ(NotebookQuestions(), (std::vector<std::string>{"9+4=", "8+5="}));
}

}  // namespace
}  // namespace drill
