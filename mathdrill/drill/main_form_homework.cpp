// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's side of homework: an assignment file opened and run as the drill, and
// the result of each exercise of it that ends at its target handed in.
#include <cstdlib>

#include "common/paths.h"
#include "history/calendar.h"
#include "homework/assign_dialog.h"
#include "homework/pupil_homework.h"
#include "mathdrill/drill/main_form.h"
#include "pupils/session.h"

namespace drill {

using namespace common;
namespace windows = mathdrill::windows;

namespace {

constexpr const char* kOpenTitle = "打开作业";
constexpr const char* kHandInTitle = "交作业";
constexpr const char* kAssignmentFilter = "小树苗作业|*.xsmzy|所有文件|*.*";
constexpr const char* kNotNow = "请先结束现在的练习，再打开作业。";
constexpr const char* kNothingHandedIn = "放弃的练习不算交作业，这次没有交给老师。";

std::string ProgramVersion() {
  return std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." + std::to_string(kVersionRevision);
}

}  // namespace

void MainForm::ChooseAssignmentFile() {
  SaveDialogOptions options;
  options.kind = FileDialogKind::Open;
  options.title = kOpenTitle;
  options.filter = kAssignmentFilter;
  options.confirmOverwrite = false;
  const std::optional<std::string> path = view_.SaveFileDialog(options);
  if (path) OpenAssignmentFile(*path);
}

void MainForm::OnFilesDropped(const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  // Where the 学生 menu is offered, and nowhere else: not in the middle of an exercise.
  if (exercise_ != ExerciseState::Idle && exercise_ != ExerciseState::ReviewingAfterEnd) {
    view_.MessageBox(kNotNow, Icon::Information, Buttons::Ok, kOpenTitle);
    return;
  }
  OpenAssignmentFile(paths.front());
}

// The file of the command line waits until the pupil sees the main window on its own: the
// splash gone, the tips closed, the pupil chosen.
void MainForm::OpenAssignmentAtStart() {
  if (view_.WindowLoaded(windows::kSplash) || view_.WindowLoaded(windows::kPupilChooser) ||
      !view_.WindowVisible(kForm1) || exercise_ != ExerciseState::Idle) {
    return;
  }
  view_.SetTimer(kForm1, timer::kHomeworkAtStart, 0);
  const std::string path = services_.assignmentAtStart;
  services_.assignmentAtStart.clear();
  OpenAssignmentFile(path);
}

void MainForm::OpenAssignmentFile(const std::string& path) {
  const homework::ReadResult<homework::Assignment> read = homework::OpenAssignment(path, homework::AssignableKindIds());
  const DrillType* type = read.value ? TypeOfId(read.value->kind) : nullptr;
  if (!type) {
    view_.MessageBox(homework::CannotOpenText(path, read.error), Icon::Exclamation, Buttons::Ok, kOpenTitle);
    return;
  }
  EndHomework();
  ChooseType(*type);
  homework_ = *read.value;
  state_.drillTitle = homework_->title;
  ShowDrillTitle(state_.drillTitle);
  view_.SetCaption(kForm1, HomeworkCaption(homework_->title));  // the title in sight all along
  ApplyAssignment();
  view_.SetEnabled(C(ctl::kTarget), false);
  AnnounceDrill();
}

void MainForm::ApplyAssignment() {
  const bool countMode = homework_->countMode;
  view_.SetToolbarPressed(kForm1, kToolbar, countMode ? tb::kFixedCount : tb::kFixedTime, true);
  view_.SetText(C(ctl::kTargetLabel), countMode ? "题量" : "时间");
  view_.SetToolTip(C(ctl::kTarget), countMode ? "输入测试题目数量" : "输入测试时间");
  view_.SetText(C(ctl::kTarget), std::to_string(homework_->target));
}

// Another drill, mode or level: the window is as it was before the assignment, with the type
// it set and the type's own title.
void MainForm::EndHomework() {
  if (!homework_) return;
  homework_.reset();
  view_.SetCaption(kForm1, kMainCaption);
  state_.drillTitle = state_.drillType->title;
  ShowDrillTitle(state_.drillTitle);
  ShowState(exercise_);
}

std::optional<MainForm::HomeworkResult> MainForm::FinishHomework(const Verdict& verdict) {
  if (!homework_) return std::nullopt;
  homework::FinishedHomework done;
  if (services_.pupils) {
    const pupils::Pupil pupil = services_.pupils->CurrentPupil();
    done.pupilName = pupil.name;
    done.pupilClass = pupil.className;
  }
  done.startedAt = homeworkStartedAt_;
  done.endedAt = history::FormatTime(history::LocalNow());
  done.elapsedSeconds = ExerciseClock{state_.clockHours, state_.clockMinutes, state_.clockSeconds}.WholeMinutes() * 60 +
                        state_.clockSeconds;
  done.items = homework::ItemsOf(answers_);
  done.verdict = verdict.text;
  done.programVersion = ProgramVersion();
  return HomeworkResult{*homework_, homework::MakeHandIn(*homework_, done)};
}

void MainForm::DeliverHomework(const HomeworkResult& done) {
  std::string documents = services_.documentsFolder;
  if (documents.empty()) {
    const char* home = std::getenv("HOME");
    documents = home && *home ? home : ".";
  }
  const std::function<bool(const std::string&)> writable =
      services_.folderWritable ? services_.folderWritable : common::FolderWritable;
  const homework::Delivery d = homework::DeliverHandIn(done.assignment, done.result, documents, writable);
  view_.MessageBox(d.message, d.asAsked ? Icon::Information : Icon::Exclamation, Buttons::Ok, kHandInTitle);
}

void MainForm::TellNothingHandedIn() {
  view_.MessageBox(kNothingHandedIn, Icon::Information, Buttons::Ok, kHandInTitle);
}

}  // namespace drill
