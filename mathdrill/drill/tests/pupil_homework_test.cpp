// SPDX-License-Identifier: GPL-3.0-or-later
// A pupil doing homework in mathdrill, its windows registered as the program registers them:
// the assignment opened from the 学生 menu, from the command line or dropped on the window
// runs with its own settings and title, and each exercise of it that ends at its target is
// handed in as a result file where the teacher asked, or where the pupil can bring it from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/paths.h"
#include "common/testing/fake_view.h"
#include "common/testing/memory_settings.h"
#include "common/testing/scripted_random.h"
#include "common/testing/temp_folder.h"
#include "common/textfile.h"
#include "history/store.h"
#include "homework/homework_files.h"
#include "mathdrill/drill/form1_names.h"
#include "mathdrill/drill/main_form.h"
#include "mathdrill/program_windows.h"
#include "mathdrill/splash/splash.h"
#include "mathdrill/tips/tip_window.h"
#include "pupils/session.h"

namespace drill {
namespace {

namespace fs = std::filesystem;
namespace windows = mathdrill::windows;
using common::Answer;
using common::Ctl;
using common::Icon;

enum class Way { Menu, CommandLine, Drop };

homework::Assignment WeekThree(const std::string& resultFolder) {
  homework::Assignment a;
  a.id = "0123456789abcdef0123456789abcdef";
  a.title = "第3周口算作业";
  a.kind = "sub20";
  a.countMode = true;
  a.target = 3;
  a.resultFolder = resultFolder;
  a.createdAt = "2026-12-13 10:00:00";
  return a;
}

std::vector<std::string> Files(const std::string& folder) {
  std::vector<std::string> paths;
  if (!fs::is_directory(folder)) return paths;
  for (const auto& e : fs::directory_iterator(folder)) paths.push_back(e.path().string());
  return paths;
}

class HomeworkInProgram : public ::testing::Test {
 protected:
  // The program started as a file manager starts it (`commandLine` the file given, if any),
  // for the pupil 小明 of 一年级二班, chosen in the window that asks who practises.
  // A test may start the program again: the pupils and history stay as they are.
  void Start(const std::string& commandLine = "") {
    if (view_) {
      EXPECT_EQ(view_->PendingScripts(), 0u) << "a scripted box was never shown";
    }
    view_.reset();
    registry_ = {};
    if (!added_) {
      std::string error;
      ASSERT_NE(book_.Add("小明", "一年级二班", "panda", &error), 0) << error;
      added_ = true;
    }
    book_.Update([](pupils::PupilList& list) -> std::string {
      list.last = pupils::kFirstPupil + 1;
      return {};
    });
    random_.AllowExhaust();
    store_.SetSuite(tips::kShowTipsAtStartupKey, "0");
    session_.emplace(book_, &pupilStore_);
    const auto file = [this] { return session_->HistoryFile(data_.Path()); };
    history_.emplace(file);
    services_.history = &*history_;
    services_.pupils = &*session_;
    services_.assignmentAtStart = commandLine;
    services_.documentsFolder = documents_.Path();
    services_.folderWritable = [this](const std::string& folder) { return writable_(folder); };
    services_.steadyMillis = [this] { return clock_; };
    mathdrill::RegisterProgramWindows(registry_, services_);
    view_.emplace(&registry_);
    view_->ShowWindow(splash::kSplashWindow);
    view_->FireTimer(splash::kSplashWindow, splash::kStartTimer);
    view_->FireTimer(splash::kSplashWindow, "Timer1");
    ASSERT_TRUE(view_->WindowVisible(windows::kPupilChooser));
    // The file of the command line waits for the pupil to be chosen.
    if (!commandLine.empty()) {
      EXPECT_TRUE(view_->FireTimer(kForm1, timer::kHomeworkAtStart));
    }
    EXPECT_TRUE(view_->Boxes().empty());
    view_->PressWindowKey(windows::kPupilChooser, common::keys::kDigit0 + 2, '2');
    view_->FireTimer(kForm1, timer::kPupilHandOver);
    ASSERT_EQ(session_->CurrentPupil().name, "小明");
  }
  void TearDown() override {
    if (view_) {
      EXPECT_EQ(view_->PendingScripts(), 0u) << "a scripted box was never shown";
    }
    view_.reset();
  }

  std::string AssignmentFile(const homework::Assignment& a, const std::string& name = "第3周.xsmzy") {
    const std::string path = files_.File(name);
    std::ofstream(path, std::ios::binary) << homework::WriteAssignment(a);
    return path;
  }
  // Opens `path` the way a pupil does; the announcement that follows is answered `announce`.
  void Open(Way way, const std::string& path, std::optional<Answer> announce = Answer::Ok) {
    if (announce) view_->ExpectBox(*announce);
    switch (way) {
      case Way::Menu:
        view_->ExpectSaveDialog(path);
        ASSERT_TRUE(view_->ClickMenu(kForm1, menu::kOpenHomework));
        break;
      case Way::Drop: ASSERT_TRUE(view_->DropFiles(kForm1, {path, files_.File("其他.txt")})); break;
      case Way::CommandLine:
        ASSERT_GT(view_->TimerInterval(kForm1, timer::kHomeworkAtStart), 0);
        ASSERT_TRUE(view_->FireTimer(kForm1, timer::kHomeworkAtStart));
        EXPECT_EQ(view_->TimerInterval(kForm1, timer::kHomeworkAtStart), 0);
        break;
    }
  }
  void StartWith(Way way, const std::string& path, std::optional<Answer> announce = Answer::Ok) {
    Start(way == Way::CommandLine ? path : "");
    Open(way, path, announce);
  }

  Ctl F(const char* name) const { return Ctl(kForm1, name); }
  MainForm& Form() { return *view_->Logic<MainForm>(kForm1); }
  const DrillState& State() { return Form().State(); }
  // Answers the questions on screen, each right or one too high and each a little slower:
  // what was asked and answered, and how long it took.
  std::vector<homework::AnsweredItem> ReplyAll(const std::vector<bool>& replies) {
    std::vector<homework::AnsweredItem> items;
    for (bool right : replies) {
      const std::string rightAnswer = State().answerText;
      const std::string answer = std::to_string(std::stoi(rightAnswer) + (right ? 0 : 1));
      const long long took = 1500 + 100 * static_cast<long long>(items.size());
      clock_ += took;
      items.push_back({State().QuestionText(), answer, rightAnswer, right, took});
      for (char ch : answer) view_->PressKey(F(ctl::kAnswer), ch, ch);
      view_->PressKey(F(ctl::kAnswer), common::keys::kEnter, 13);
    }
    return items;
  }
  void Tick(int times = 1) {
    for (int i = 0; i < times; ++i) ASSERT_TRUE(view_->FireTimer(kForm1, timer::kClock)) << i;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const common::testing::ShownBox& b : view_->Boxes()) texts.push_back(b.text);
    return texts;
  }
  homework::HandIn ReadResult(const std::string& path) {
    const homework::ReadResult<homework::HandIn> r = homework::ReadHandIn(common::ReadFileBytes(path).value_or(""));
    EXPECT_TRUE(r.value) << path << ": " << r.error;
    return r.value.value_or(homework::HandIn{});
  }

  common::testing::TempProgramFolder program_{"pupil_homework"};
  common::testing::TempFolder data_{"pupil_homework_data"};
  common::testing::TempFolder files_{"pupil_homework_files"};
  common::testing::TempFolder shared_{"pupil_homework_shared"};
  common::testing::TempFolder documents_{"pupil_homework_documents"};
  std::function<bool(const std::string&)> writable_ = common::FolderWritable;
  bool added_ = false;
  long long clock_ = 1000000;  // the steady clock of the answers' times
  pupils::PupilBook book_{data_.Path()};
  common::testing::MemorySettings store_;
  pupils::PupilSettingsStore pupilStore_{store_};
  common::testing::ScriptedRandom random_;
  std::optional<pupils::PupilSession> session_;
  std::optional<history::HistoryStore> history_;
  mathdrill::Services services_{pupilStore_, random_};
  common::WindowRegistry registry_;
  std::optional<common::testing::FakeView> view_;
};

// Whichever way the assignment comes, the drill is its kind with its mode, target and title,
// announced as any drill, and its target cannot be changed.
TEST_F(HomeworkInProgram, EveryWayOfOpeningRunsTheAssignmentsSettings) {
  const struct {
    Way way;
    const char* kind;
    bool countMode;
    int target;
  } cases[] = {
      {Way::Menu, "sub20", true, 3},
      {Way::CommandLine, "times", false, 2},
      {Way::Drop, "fill-seq-join", true, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.way));
    homework::Assignment a = WeekThree(shared_.Path());
    a.kind = c.kind;
    a.countMode = c.countMode;
    a.target = c.target;
    StartWith(c.way, AssignmentFile(a), Answer::Cancel);
    const DrillType* type = TypeOfId(c.kind);
    ASSERT_TRUE(type);
    EXPECT_EQ(State().drillType, type);
    EXPECT_EQ(State().drillTitle, "第3周口算作业");
    EXPECT_EQ(view_->Caption(kForm1), "晨晖系列学习软件-小树苗数学 - 作业：第3周口算作业");
    ASSERT_NE(view_->LastBox(), nullptr);
    EXPECT_EQ(view_->LastBox()->text, "请准备好,马上开始进行" + std::string(KindName(type->kind)) + "练习!");
    EXPECT_EQ(view_->ToolbarToolTip(kForm1, kToolbar, tb::kStart), "开始“第3周口算作业”练习");
    EXPECT_EQ(view_->PanelToolTip(kForm1, kStatusBar, panel::kKind), "第3周口算作业");
    EXPECT_TRUE(view_->ToolbarPressed(kForm1, kToolbar, c.countMode ? tb::kFixedCount : tb::kFixedTime));
    EXPECT_EQ(view_->Text(F(ctl::kTargetLabel)), c.countMode ? "题量" : "时间");
    EXPECT_EQ(view_->Text(F(ctl::kTarget)), std::to_string(c.target));
    EXPECT_FALSE(view_->Enabled(F(ctl::kTarget)));
    // Started as any drill, by its button.
    ASSERT_TRUE(view_->ClickToolbar(kForm1, kToolbar, button::kStart));
    EXPECT_EQ(Form().Exercise(), ExerciseState::Running);
  }
}

// At the target the verdict is shown, then where the result went; the file holds the
// answers as given, the pupil, the times and the verdict, and the history has the exercise.
TEST_F(HomeworkInProgram, TheResultAtTheTargetIsHandedInWithTheAnswers) {
  StartWith(Way::Menu, AssignmentFile(WeekThree(shared_.Path())));
  const std::vector<homework::AnsweredItem> items = ReplyAll({true, false, true});
  view_->ExpectBox(Answer::Ok);  // the verdict
  view_->ExpectBox(Answer::Ok);  // where the result is
  view_->ExpectBox(Answer::No);  // the review
  Tick();
  const std::vector<std::string> results = Files(shared_.Path());
  ASSERT_EQ(results.size(), 1u);
  const std::vector<std::string> texts = Texts();
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(texts[texts.size() - 2], "作业已交到老师的文件夹：" + results[0] + "。");
  EXPECT_EQ(view_->Boxes()[texts.size() - 2].icon, Icon::Information);
  EXPECT_EQ(view_->Boxes()[texts.size() - 2].title, "交作业");
  const homework::HandIn h = ReadResult(results[0]);
  EXPECT_EQ(h.items, items);
  EXPECT_EQ(h.assignmentId, WeekThree("").id);
  EXPECT_EQ(h.assignmentTitle, "第3周口算作业");
  EXPECT_EQ(h.pupilName, "小明");
  EXPECT_EQ(h.pupilClass, "一年级二班");
  EXPECT_EQ(h.answered, 3);
  EXPECT_EQ(h.right, 2);
  EXPECT_FALSE(h.passed);
  EXPECT_EQ(h.verdict, texts[texts.size() - 3]);
  EXPECT_EQ(h.programVersion, "6.0.1");
  EXPECT_EQ(h.startedAt.size(), 19u);
  EXPECT_LE(h.startedAt, h.endedAt);
  ASSERT_EQ(history_->Exercises({}).size(), 1u);
  EXPECT_EQ(history_->Exercises({})[0].kind, "sub20");
  EXPECT_TRUE(Files(documents_.Path()).empty());
  // Still the homework: a second try is handed in beside the first.
  EXPECT_EQ(State().drillTitle, "第3周口算作业");
  EXPECT_FALSE(view_->Enabled(F(ctl::kTarget)));
}

// The assignment's speed to pass is the verdict's threshold: 3 right answers in a minute pass
// an assignment of 2 a minute, where the drill's first level asks for more.
TEST_F(HomeworkInProgram, TheAssignmentsSpeedDecidesTheVerdict) {
  homework::Assignment a = WeekThree(shared_.Path());
  a.kind = "add20";
  a.countMode = false;
  a.target = 1;
  a.minimumSpeed = 2;
  ASSERT_GT(MinimumSpeed(1, TypeOfId("add20")->levelOffset), 3);
  StartWith(Way::Drop, AssignmentFile(a));
  ReplyAll({true, true, true});
  Tick(59);
  view_->ExpectBox(Answer::Ok);  // the verdict
  view_->ExpectBox(Answer::Ok);  // where the result is
  Tick();
  EXPECT_EQ(view_->Boxes()[view_->Boxes().size() - 2].text,
            " 1分钟时间到,完成了 3道题,速度为每分钟3个,恭喜你闯过第1关！");
  const std::vector<std::string> results = Files(shared_.Path());
  ASSERT_EQ(results.size(), 1u);
  const homework::HandIn h = ReadResult(results[0]);
  EXPECT_TRUE(h.passed);
  EXPECT_EQ(h.elapsedSeconds, 60);
  EXPECT_EQ(history_->Exercises({})[0].minimumSpeed, 2);
  // No offer of the next level: the homework is done.
  EXPECT_EQ(Form().Exercise(), ExerciseState::Idle);
}

// Where the teacher's folder cannot take the result, it goes into the documents folder and the
// pupil is told where: a folder not there (a share not mounted), one that goes while the result
// is written (a network drive unplugged).
TEST_F(HomeworkInProgram, AResultTheTeachersFolderCannotTakeGoesToTheDocuments) {
  const std::string shared = shared_.File("一年级二班");
  const struct {
    const char* why;
    bool vanishes;
    std::string lead;
  } cases[] = {
      {"not there", false, "老师的文件夹现在用不了，作业结果已保存在"},
      {"gone while writing", true, "写到老师的文件夹时出错（文件或文件夹不存在），作业结果已改存在"},
  };
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    fs::remove_all(documents_.Path() + "/小树苗作业");
    if (c.vanishes) fs::create_directories(shared);
    writable_ = [&](const std::string& folder) {
      const bool there = common::FolderWritable(folder);
      if (c.vanishes && folder == shared) fs::remove_all(shared);
      return there;
    };
    Open(Way::Menu, AssignmentFile(WeekThree(shared)));
    const std::vector<homework::AnsweredItem> items = ReplyAll({true, true, true});
    view_->ExpectBox(Answer::Ok);  // the verdict
    view_->ExpectBox(Answer::Ok);  // where the result is
    Tick();
    const std::vector<std::string> kept = Files(documents_.Path() + "/小树苗作业");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(view_->LastBox()->text, c.lead + kept[0] + "，请把这个文件交给老师。");
    EXPECT_EQ(view_->LastBox()->icon, Icon::Exclamation);
    EXPECT_EQ(ReadResult(kept[0]).items, items);
    EXPECT_FALSE(fs::exists(shared)) << "the teacher's folder made here";
  }
}

TEST_F(HomeworkInProgram, AFileThatCannotBeReadIsToldAndNothingStarts) {
  const std::string damaged = files_.File("坏.xsmzy");
  std::ofstream(damaged) << "{\"format\": \"xiaoshumiao-assignment\", \"version\": 1}";
  for (Way way : {Way::Menu, Way::Drop, Way::CommandLine}) {
    SCOPED_TRACE(static_cast<int>(way));
    Start(way == Way::CommandLine ? damaged : "");
    view_->ExpectBox(Answer::Ok);
    Open(way, damaged, std::nullopt);
    EXPECT_EQ(view_->LastBox()->text, "打不开作业“坏.xsmzy”：文件已损坏（id）。");
    EXPECT_EQ(view_->LastBox()->icon, Icon::Exclamation);
    EXPECT_EQ(view_->Boxes().size(), 1u) << "no announcement";
    EXPECT_EQ(Form().Exercise(), ExerciseState::Idle);
    EXPECT_EQ(State().drillType, &DefaultType());
    EXPECT_TRUE(view_->Enabled(F(ctl::kTarget)));
  }
}

// A give-up hands in nothing, and the pupil is told; another mode ends the homework, and the
// exercise after it hands in nothing either.
TEST_F(HomeworkInProgram, AGiveUpOrAnotherDrillHandsInNothing) {
  StartWith(Way::Menu, AssignmentFile(WeekThree(shared_.Path())));
  ReplyAll({true});
  view_->ExpectBox(Answer::Yes);  // 真的要放弃练习吗?
  view_->ExpectBox(Answer::Ok);   // 不要轻易放弃练习哟！
  view_->ExpectBox(Answer::Ok);   // nothing handed in
  view_->PressKey(F(ctl::kAnswer), common::keys::kEscape, 27);
  EXPECT_EQ(view_->LastBox()->text, "放弃的练习不算交作业，这次没有交给老师。");
  EXPECT_EQ(Form().Exercise(), ExerciseState::Idle);

  ASSERT_TRUE(view_->ClickToolbar(kForm1, kToolbar, button::kFixedTime));
  EXPECT_TRUE(view_->Enabled(F(ctl::kTarget)));
  EXPECT_EQ(view_->Caption(kForm1), "晨晖系列学习软件-小树苗数学");
  EXPECT_EQ(State().drillTitle, TypeOfId("sub20")->title);
  EXPECT_EQ(view_->ToolbarToolTip(kForm1, kToolbar, tb::kStart),
            std::string("开始“") + TypeOfId("sub20")->title + "”练习");
  view_->SetText(F(ctl::kTarget), "1");
  ASSERT_TRUE(view_->ClickToolbar(kForm1, kToolbar, button::kStart));
  ReplyAll({true});
  view_->ExpectBox(Answer::Ok);  // the verdict, and nothing after it
  Tick(60);
  EXPECT_EQ(view_->PendingScripts(), 0u);
  EXPECT_TRUE(Files(shared_.Path()).empty());
  EXPECT_TRUE(Files(documents_.Path()).empty());
}

// While an exercise runs, a dropped file waits for its end.
TEST_F(HomeworkInProgram, AFileDroppedDuringAnExerciseIsNotOpened) {
  Start();
  ASSERT_TRUE(view_->ClickToolbar(kForm1, kToolbar, button::kStart));
  view_->ExpectBox(Answer::Ok);
  ASSERT_TRUE(view_->DropFiles(kForm1, {AssignmentFile(WeekThree(shared_.Path()))}));
  EXPECT_EQ(view_->LastBox()->text, "请先结束现在的练习，再打开作业。");
  EXPECT_EQ(Form().Exercise(), ExerciseState::Running);
  EXPECT_EQ(State().drillType, &DefaultType());
}

}  // namespace
}  // namespace drill
