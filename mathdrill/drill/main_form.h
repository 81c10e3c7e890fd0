// SPDX-License-Identifier: GPL-3.0-or-later
// The logic of the main window Form1: drill types, exercise states, answers, clock and
// verdicts, levels and the review of wrong answers.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/random.h"
#include "common/settings.h"
#include "common/view.h"
#include "history/records.h"
#include "homework/homework_files.h"
#include "mathdrill/drill/drill_state.h"
#include "mathdrill/drill/form1_design.h"
#include "mathdrill/drill/practice_drill.h"
#include "mathdrill/drill/scoring.h"
#include "mathdrill/drill/wrong_answer_log.h"
#include "mathdrill/operatorfill/board.h"
#include "mathdrill/services.h"

namespace drill {

// The states of the window; each has its row of what the window offers and shows (kScreens
// in main_form.cpp). An exercise runs only in Running; Ended is the moment after it ended at
// its target while the verdict is open, GivenUp the moment after giving up while its messages
// are open.
enum class ExerciseState { Idle, Running, Ended, GivenUp, ReviewingAfterEnd, ReviewingAfterGiveUp };

class MainForm : public common::FormLogic {
 public:
  MainForm(common::View& view, mathdrill::Services& services);
  ~MainForm() override;

  void OnLoad() override;
  void OnClick(const std::string& control, int index) override;
  void OnDblClick(const std::string& control, int index) override;
  bool OnKeyDown(const std::string& control, int index, int keyCode, int shift) override;
  void OnKeyUp(const std::string& control, int index, int keyCode, int shift) override;
  bool OnKeyPress(const std::string& control, int index, int character) override;
  void OnMouseUp(const std::string& control, int index, int button) override;
  void OnTimer(const std::string& name) override;
  void OnPanelClick(const std::string& bar, const std::string& name) override;
  void OnButtonClick(const std::string& toolbar, const std::string& name) override;
  void OnFilesDropped(const std::vector<std::string>& paths) override;
  bool OnQueryClose() override;

  // Commands of the window.
  void StartExercise();
  void AnnounceDrill();
  void GiveUp();
  void ReturnToIdle();
  void ExitProgram();
  void SubmitAnswer();
  void ShowAnswer();
  void StartLevel(int level);
  void ChooseLevel();

  const DrillState& State() const { return state_; }
  ExerciseState Exercise() const { return exercise_; }

 private:
  common::Ctl C(const std::string& name, int index = -1) const { return common::Ctl(kForm1, name, index); }
  void SetToolbar(const std::vector<int>& positions, bool on);
  void SetPanel(int position, const std::string& text);
  void SetPanelTip(int position, const std::string& tip);
  bool CountMode() const;

  bool SelectMenuType(const std::string& item);
  void ChooseType(const DrillType& type);  // its settings and title, without the announcement
  void SelectToolbarKind(const std::string& key);
  void ShowDrillTitle(const std::string& title);
  void SelectMode(bool countMode);
  void GenerateQuestion(bool first);
  void HidePuzzle();
  void ShowState(ExerciseState state);  // enters the state: enables, shows and hides as its row says
  void AnswerKeyUp(int code);
  void AskGiveUp();
  void OpenCustomOperatorFill();
  void TakeOverCustomOperatorFill();
  void Tick();
  void EndExercise(const Verdict& verdict);
  bool LevelUp();
  void OfferReview();
  void OpenReview();
  void NextReviewRecord();
  void CloseReview();
  void OpenBesideDisabled(const std::string& window);
  // The progress history: the 记录 menu, and the record of every exercise that ends.
  bool OnRecordsMenu(const std::string& item);
  void ChooseNotebookDrill();
  // 巩固练习: the pupil's kept answers, the day of the history's clock, the announcement.
  std::vector<mastery::Attempt> KeptAttempts();
  mastery::Day Today() const;
  std::string PracticeAnnouncement();
  void ShowPupil();    // the name plate of the pupil practising
  void SwitchPupil();  // 换一位学生…
  void KeepAnswer(std::string question, std::string answer, std::string rightAnswer, bool right);
  void RecordExercise(history::Ending ending, bool passed);
  void TellRecordingNotice();  // once, after the exercise's last box, when its record waits
  void OpenLifePuzzles();
  void StartGame24();
  // Homework (pupil_homework.cpp): an assignment opened from the 学生 menu, the command line
  // or a file dropped on the window is the drill, with its settings, until the pupil chooses
  // another drill, mode or level; each exercise of it that ends at its target is handed in.
  void ChooseAssignmentFile();
  void OpenAssignmentAtStart();
  void OpenAssignmentFile(const std::string& path);
  void ApplyAssignment();  // its mode and target in the window
  void EndHomework();
  // The result of the exercise that has just ended at its target, with its assignment.
  struct HomeworkResult {
    homework::Assignment assignment;
    homework::HandIn result;
  };
  std::optional<HomeworkResult> FinishHomework(const Verdict& verdict);
  void DeliverHomework(const HomeworkResult& done);
  void TellNothingHandedIn();

  common::View& view_;
  mathdrill::Services& services_;
  common::Settings settings_;
  common::Random& random_;
  operatorfill::OperatorFillBoard board_;
  DrillState state_;
  ExerciseState exercise_ = ExerciseState::Idle;
  int exerciseSerial_ = 0;  // counts started exercises
  WrongAnswerLog log_;
  bool logLinkReported_ = false;  // a link at the log's name is told once per run
  // Every answer of the running exercise, for the history.
  std::vector<history::AnsweredQuestion> answers_;
  // The question on screen: the skill it practises and when it appeared (Services' clock).
  std::string questionSkill_;
  long long questionShownAt_ = 0;
  // The running 巩固练习 and its question on screen.
  std::optional<PracticeDrill> practice_;
  Question practiceQuestion_;
  // The assignment being done, and when its exercise started.
  std::optional<homework::Assignment> homework_;
  std::string homeworkStartedAt_;
  // Keys pressed in the answer box or an operator box and not yet released.
  std::set<std::tuple<std::string, int, int>> keysDown_;
};

}  // namespace drill
