// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/drill/main_form.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/numbers.h"
#include "common/paths.h"
#include "history/calendar.h"
#include "history/commands.h"
#include "history/kinds.h"
#include "history/record_notices.h"
#include "history/store.h"
#include "mathdrill/drill/pupil_answers.h"
#include "mathdrill/drill/question.h"
#include "mathdrill/progress/certificate_window.h"
#include "mathdrill/worksheet/composition.h"
#include "mathdrill/worksheet/worksheet_settings.h"
#include "pupils/session.h"
#include "pupils/threshold.h"

namespace drill {

using namespace common;
namespace windows = mathdrill::windows;

namespace {

// Positions of the toolbar that only the idle window offers (besides "ks"): group A, group B,
// the level choice, the life puzzles and help.
std::vector<int> IdleButtons() {
  // Collects the 1-based toolbar positions of the group A buttons, one for each kind row with a
  // button key. With seven such rows, tb::KindButton gives positions 5 to 11; the separator at 12
  // is skipped, so the list continues with 13 and 14 for group B, 16 for the level choice, 17 for
  // the life puzzles and 19 for help.
  std::vector<int> positions;
  for (const DrillKindRow& k : kDrillKinds) {
    if (k.button.key) positions.push_back(tb::KindButton(k.kind));
  }
  // Separators are left out, and so is kStart: ShowState switches the start button by its own
  // flag, Offers::start.
  positions.insert(positions.end(), {tb::kFixedTime, tb::kFixedCount, tb::kLevels, tb::kLifePuzzles, tb::kHelp});
  return positions;
}

// The window's states as the pupil sees them: which commands each offers and which controls
// it shows. The exit commands (menu tc, pop-up ckkjxx, toolbar 1) are always offered.
struct Offers {
  bool drillMenus;   // the drill menus (kDrillMenus), 闯关 cg, 数学游戏 yx, 记录 jl, 学生 xs, 帮助 bz
  bool windowMenus;  // 思维训练 swxl, 生成试题 scst, 巧填符号 tjj
  bool giveUp;       // menu rs, pop-up ckkjrs, toolbar 3
  bool start;        // pop-up ckkjks, toolbar 2 "ks"
  bool idleButtons;  // toolbar group A, group B, the level choice, the life puzzles, help
  bool target;       // Text1
  // When this flag is false, ShowState clears the question text rather than hiding bds. It also
  // hides the operator-fill board.
  bool answering;    // xsdan and nextct enabled, Text2 and bds shown, their covers daa and ctt
                     // hidden; otherwise Text2 hidden, bds and the puzzle cleared away
  bool review;       // ct and nextc shown
};

// ShowState finds the row for a state by a linear scan. A state with no row here gets a
// value-initialised Offers, which turns every flag off. The flags run in field order: drillMenus,
// windowMenus, giveUp, start, idleButtons, target, answering, review. Only Idle turns start on.
// Because of that, a background double-click and a click on the level panel, which both test the
// start button, do nothing in every other state.
constexpr std::pair<ExerciseState, Offers> kScreens[] = {
    {ExerciseState::Idle, {true, true, false, true, true, true, false, false}},
    {ExerciseState::Running, {false, false, true, false, false, false, true, false}},
    // At the target, while the verdict is open: the window as it was while running.
    {ExerciseState::Ended, {false, false, true, false, false, false, true, false}},
    // After giving up, while its messages are open: nothing but the exit commands.
    {ExerciseState::GivenUp, {false, false, false, false, false, false, false, false}},
    {ExerciseState::ReviewingAfterEnd, {true, false, false, false, false, true, false, true}},
    {ExerciseState::ReviewingAfterGiveUp, {false, false, false, false, false, false, false, true}},
};

// These menus follow the drillMenus flag together with the kDrillMenus entries.
const char* const kOtherDrillMenus[] = {menu::kLevels, menu::kGames, menu::kRecords, menu::kPupils, menu::kHelp};
// These follow the windowMenus flag. kOperatorFill is a submenu of kThinking but is switched by
// itself.
const char* const kWindowMenus[] = {menu::kThinking, menu::kWorksheets, menu::kOperatorFill};

// StartGame24 resolves this name through ProgramFile before starting it.
constexpr const char* kGame24Program = "24";
// ChooseNotebookDrill shows this when there is no history service or the notebook has no entries.
constexpr const char* kEmptyNotebook =
    "错题本里还没有题目。\n算术练习中做错的题会记在这里，在两次练习中答对后就会离开。";
// OpenReview puts this in the review label before the first record is read. The "\r" breaks the
// line the same way the wrong-answer records written by SubmitAnswer do.
constexpr const char* kReviewWaiting = "按Enter键开始\r按Esc键取消查看";

// For the title "X" this gives 开始“X”练习. The declared tooltip has no quotes, so quotes appear only
// once ShowDrillTitle has run.
std::string StartTip(const std::string& title) { return "开始“" + title + "”练习"; }
std::string LevelText(int level) { return "第" + std::to_string(level) + "关"; }
std::string LevelAnnouncement(int level) { return "请准备好,马上开始闯第" + std::to_string(level) + "关!"; }

}  // namespace

// board_ calls back into SubmitAnswer and AskGiveUp, so the operator-fill board can submit and
// give up through the same paths as the answer box. It is also given the Form1 names of the answer
// box and the question label. log_ is the wrong-answer file that SubmitAnswer appends to and the
// review reads back.
MainForm::MainForm(View& view, mathdrill::Services& services)
    : view_(view),
      services_(services),
      settings_(services.store),
      random_(services.random),
      board_(
          view, services.random, [this] { SubmitAnswer(); }, [this] { AskGiveUp(); },
          {kForm1, {ctl::kAnswer, ctl::kQuestion}}),
      log_(common::WritableFile("chuoti.dat")) {}

// Releases the wrong-answer log, whether it is being written or read.
MainForm::~MainForm() { log_.Close(); }

// ---- helpers ----

void MainForm::SetToolbar(const std::vector<int>& positions, bool on) {
  // Positions are 1-based and count separators, as in the tb constants.
  for (int p : positions) view_.SetToolbarEnabled(kForm1, kToolbar, p, on);
}

void MainForm::SetPanel(int position, const std::string& text) {
  view_.SetPanelText(kForm1, kStatusBar, position, text);
}

void MainForm::SetPanelTip(int position, const std::string& tip) {
  view_.SetPanelToolTip(kForm1, kStatusBar, position, tip);
}

// Reads the pressed state of the dt button on every call rather than caching it. Group B is
// disabled outside Idle, so the mode cannot change while an exercise runs, and Tick and
// RecordExercise see the mode it started with.
bool MainForm::CountMode() const { return view_.ToolbarPressed(kForm1, kToolbar, tb::kFixedCount); }

void MainForm::HidePuzzle() { board_.Hide(); }

// exercise_ is set first so that handlers which run while the controls are updated already see the
// new state. The homework check comes last on purpose: it has to override the target flag that the
// table set just before.
void MainForm::ShowState(ExerciseState state) {
  exercise_ = state;
  Offers o{};
  for (const auto& [row, offers] : kScreens) {
    if (row == state) o = offers;
  }
  for (const DrillMenu& m : kDrillMenus) view_.SetEnabled(C(m.name), o.drillMenus);
  for (const char* m : kOtherDrillMenus) view_.SetEnabled(C(m), o.drillMenus);
  for (const char* m : kWindowMenus) view_.SetEnabled(C(m), o.windowMenus);
  view_.SetEnabled(C(menu::kGiveUp), o.giveUp);
  view_.SetEnabled(C(menu::kPopupGiveUp), o.giveUp);
  view_.SetToolbarEnabled(kForm1, kToolbar, tb::kGiveUp, o.giveUp);
  view_.SetEnabled(C(menu::kPopupStart), o.start);
  view_.SetToolbarEnabled(kForm1, kToolbar, tb::kStart, o.start);
  SetToolbar(IdleButtons(), o.idleButtons);
  view_.SetEnabled(C(ctl::kTarget), o.target);
  view_.SetEnabled(C(ctl::kShowAnswer), o.answering);
  view_.SetEnabled(C(ctl::kNextQuestion), o.answering);
  // The covers are shown exactly when the click areas under them are disabled.
  view_.SetVisible(C(ctl::kShowAnswerCover), !o.answering);
  view_.SetVisible(C(ctl::kNextQuestionCover), !o.answering);
  view_.SetVisible(C(ctl::kAnswer), o.answering);
  if (o.answering) {
    view_.SetVisible(C(ctl::kQuestion), true);
  } else {
    view_.SetText(C(ctl::kQuestion), "");
    HidePuzzle();
  }
  view_.SetVisible(C(ctl::kReview), o.review);
  view_.SetVisible(C(ctl::kNextReview), o.review);
  if (homework_) view_.SetEnabled(C(ctl::kTarget), false);  // the assignment's target stays
}

// ---- load ----

void MainForm::OnLoad() {
  // Idle is applied first, so the menus and toolbar match an idle window before the fields are
  // reset. The window starts at level 1 in count mode with a target of 20 questions, and the drill
  // is DefaultType.
  ShowState(ExerciseState::Idle);
  view_.SetCaption(kForm1, std::string(kProgramTitle) + "-" + kProductName);
  SetPanel(panel::kLevel, "第1关");
  view_.SetValue(C(ctl::kGauge), 0);
  state_.levelPassed = 0;
  state_.level = 1;
  state_.Choose(DefaultType());
  SetPanel(panel::kKind, KindName(state_.Kind()));
  view_.SetText(C(ctl::kTargetLabel), "题量");
  view_.SetToolTip(C(ctl::kTarget), "输入测试题目数量");
  view_.SetText(C(ctl::kTarget), "20");
  view_.SetToolbarPressed(kForm1, kToolbar, tb::kFixedCount, true);
  state_.ClearQuestion();
  state_.drillTitle = DefaultType().title;
  // The toolbar's tooltips are those of its declaration, "开始" + drillTitle + "练习" on
  // button 2 among them: the window is new at every load.
  SetPanelTip(panel::kKind, state_.drillTitle);
  ShowPupil();
  // Arms the homework timer only when an assignment was given at start. It fires every
  // kHomeworkWaitMs, and OnTimer passes each firing to OpenAssignmentAtStart.
  if (!services_.assignmentAtStart.empty()) view_.SetTimer(kForm1, timer::kHomeworkAtStart, timer::kHomeworkWaitMs);
}

// ---- events ----

void MainForm::OnClick(const std::string& control, int index) {
  // Dispatch order matters. Fixed names are handled first, then the level items, the operator
  // boxes, the records and pupil items, and only then the drill-type table. SelectMenuType returns
  // false for names that are not in the table, which lets the later checks run.
  if (control == ctl::kNextQuestion) return SubmitAnswer();
  if (control == ctl::kShowAnswer) return ShowAnswer();
  if (control == ctl::kNextReview) return NextReviewRecord();
  if (control == menu::kGiveUp || control == menu::kPopupGiveUp) return GiveUp();
  if (control == menu::kExit || control == menu::kPopupRest) return ExitProgram();
  if (control == menu::kPopupStart) return StartExercise();
  // The item at index n starts level n + 1; for example, "cg3" at index 2 starts level 3.
  for (int n = 0; n < static_cast<int>(std::size(menu::kLevelItems)); ++n) {
    if (control == menu::kLevelItems[n]) return StartLevel(n + 1);
  }
  if (control == menu::kChooseLevel) return ChooseLevel();
  // index is the box number, 0 to kOperatorBoxes - 1. Clicks on a box are ignored unless an
  // exercise is running.
  if (control == ctl::kOperatorBox) {
    if (exercise_ == ExerciseState::Running) board_.OnBoxClick(index);
    return;
  }
  if (OnRecordsMenu(control)) return;
  if (control == menu::kSwitchPupil) return SwitchPupil();
  if (control == menu::kOpenHomework) return ChooseAssignmentFile();
  if (control == menu::kAssignHomework) return view_.ShowWindow(windows::kAssignHomework);
  if (control == menu::kClassSummary) return view_.ShowWindow(windows::kClassSummary);
  if (control == menu::kManagePupils) {
    // The pupil manager opens only when a pupils service exists. Otherwise the item does nothing.
    if (services_.pupils) OpenBesideDisabled(windows::kPupilManager);
    return;
  }
  if (SelectMenuType(control)) return;
  if (control == menu::kCustomOperatorFill) return OpenCustomOperatorFill();
  if (control == menu::kLifePuzzles) return OpenLifePuzzles();
  if (control == menu::kSheetToFile || control == menu::kSheetToPrinter) {
    // The mode key tells the worksheet dialog whether to print (kPrintMode) or write to a file
    // (empty). The composition itself runs later, when the worksheet hand-over timer reaches
    // OnTimer.
    settings_.Write(worksheet::keys::kMode, control == menu::kSheetToPrinter ? worksheet::kPrintMode : "");
    return OpenBesideDisabled(windows::kWorksheetDialog);
  }
  if (control == menu::kPracticeSheets) return OpenBesideDisabled(windows::kSheetDesigner);
  if (control == menu::kGame24) return StartGame24();
  if (control == menu::kTips) return view_.ShowWindow(windows::kTips);
  if (control == menu::kAbout) return view_.ShowWindow(windows::kAbout);
}

void MainForm::OnDblClick(const std::string& control, int index) {
  (void)index;
  // Testing the start button limits the double-click to the states that offer start, which by
  // kScreens is Idle only.
  if (control == ctl::kBackground && view_.ToolbarEnabled(kForm1, kToolbar, tb::kStart)) StartExercise();
}

void MainForm::OnMouseUp(const std::string& control, int index, int button) {
  (void)index;
  if (control == ctl::kBackground && button == kRightButton) view_.ShowPopupMenu(kForm1, menu::kPopup);
}

// Records the press only for the answer box and the operator boxes. OnKeyUp then accepts a release
// only if its press was recorded here. The board's result is returned only for operator boxes
// during a running exercise; every other case returns false.
bool MainForm::OnKeyDown(const std::string& control, int index, int keyCode, int shift) {
  if (control != ctl::kAnswer && control != ctl::kOperatorBox) return false;
  keysDown_.insert({control, index, keyCode});
  if (control == ctl::kOperatorBox && exercise_ == ExerciseState::Running)
    return board_.OnBoxKeyDown(index, keyCode, shift);
  return false;
}

void MainForm::OnKeyUp(const std::string& control, int index, int keyCode, int shift) {
  // A release whose key went down elsewhere (the Enter that closed a message box, say) is
  // not an entry.
  if (keysDown_.erase({control, index, keyCode}) == 0) return;
  // Answers are acted on when the key is released, not when it is pressed. That is why the press
  // has to be matched first.
  if (control == ctl::kAnswer) AnswerKeyUp(keyCode);
  if (control == ctl::kOperatorBox && exercise_ == ExerciseState::Running) board_.OnBoxKeyUp(index, keyCode, shift);
}

bool MainForm::OnKeyPress(const std::string& control, int index, int character) {
  (void)index;
  // Escape on nextc ends a review that is still reading the log. It returns true even when no
  // review is open.
  if (control == ctl::kNextReview && character == keys::kEscape) {
    if (log_.Reading()) {
      CloseReview();
      ReturnToIdle();
    }
    return true;
  }
  return false;
}

void MainForm::OnTimer(const std::string& name) {
  if (name == timer::kClock) return Tick();
  // The hand-over timers are one-shot: each stops itself before doing its work, so the work runs
  // once per hand-over.
  if (name == timer::kPupilHandOver) {
    view_.SetTimer(kForm1, timer::kPupilHandOver, 0);
    ShowPupil();
    return TellRecordingNotice();  // records the leaving pupil's file could not take
  }
  // TakeOverCustomOperatorFill stops this timer itself only when "run" is empty. Otherwise
  // AnnounceDrill stops it.
  if (name == timer::kCustomHandOver) return TakeOverCustomOperatorFill();
  if (name == timer::kHomeworkAtStart) return OpenAssignmentAtStart();
  if (name == timer::kWorksheetHandOver) {
    view_.SetTimer(kForm1, timer::kWorksheetHandOver, 0);
    worksheet::RunWorksheetComposition(view_, services_);
    return;
  }
}

void MainForm::OnPanelClick(const std::string& bar, const std::string& name) {
  // Only the level panel reacts, and only while start is offered. The inset bevel gives the panel
  // a pressed look, and ChooseLevel raises it again after each input box.
  if (bar != kStatusBar || name != panelkey::kLevel) return;
  if (!view_.ToolbarEnabled(kForm1, kToolbar, tb::kStart)) return;
  view_.SetPanelBevel(kForm1, kStatusBar, panel::kLevel, Bevel::Inset);
  ChooseLevel();
}

// Keys not matched below fall through to SelectToolbarKind, which ignores anything that is not a
// group A key.
void MainForm::OnButtonClick(const std::string& toolbar, const std::string& name) {
  if (toolbar != kToolbar) return;
  if (name == button::kClose) return ExitProgram();
  if (name == button::kStart) return StartExercise();
  if (name == button::kGiveUp) return GiveUp();
  if (name == button::kFixedTime) return SelectMode(false);
  if (name == button::kFixedCount) return SelectMode(true);
  if (name == button::kLevels) return ChooseLevel();
  if (name == button::kLifePuzzles) return OpenLifePuzzles();
  if (name == button::kHelp) return view_.ShowWindow(windows::kAbout);
  SelectToolbarKind(name);
}

bool MainForm::OnQueryClose() {
  // Closing the main window by its frame ends the program, as the exit commands do.
  ExitProgram();
  return true;
}

// ---- drill types ----

bool MainForm::SelectMenuType(const std::string& item) {
  // Any homework is ended before the new type is chosen. The announcement that follows can start
  // the exercise at once.
  const DrillType* type = TypeOfItem(item);
  if (!type) return false;
  EndHomework();
  ChooseType(*type);
  AnnounceDrill();
  return true;
}

// For operator-fill kinds, only the preset fields that are set replace the current settings. The
// result bound, the slot count and the level offset are always reset to the menu values. Other
// kinds only press their group A button if they have one; their level offset is taken in
// GenerateQuestion when the exercise starts.
void MainForm::ChooseType(const DrillType& chosen) {
  const DrillType* type = &chosen;
  state_.Choose(*type);
  state_.drillTitle = type->title;
  if (IsOperatorFillKind(type->kind)) {
    operatorfill::OperatorFillSettings& s = state_.operatorFill;
    const OperatorFillPreset& p = type->preset;
    if (p.sj) s.sj = p.sj;
    if (p.dx) s.dx = p.dx;
    if (p.hb) s.hb = p.hb;
    if (p.sjs) s.sjs = p.sjs;
    s.jgs = operatorfill::kMenuResultBound;
    state_.slotCount = operatorfill::kMenuSlotCount;
    state_.levelOffset = type->levelOffset;
  } else if (KindRow(type->kind).button.key) {
    view_.SetToolbarPressed(kForm1, kToolbar, tb::KindButton(type->kind), true);
  }
  ShowDrillTitle(state_.drillTitle);
}

// The kind panel shows the kind's name, while its tooltip and the start button's tooltip name the
// title.
void MainForm::ShowDrillTitle(const std::string& title) {
  view_.SetToolbarToolTip(kForm1, kToolbar, tb::kStart, StartTip(title));
  SetPanelTip(panel::kKind, title);
  SetPanel(panel::kKind, KindName(state_.Kind()));
}

// Unlike a menu choice, a toolbar kind does not announce or start anything; the exercise begins
// from the start button or a background double-click. A key with no matching row is ignored.
void MainForm::SelectToolbarKind(const std::string& key) {
  for (const DrillKindRow& k : kDrillKinds) {
    if (!k.button.key || key != k.button.key) continue;
    const DrillType* type = ButtonType(k);
    if (!type) return;  // a row whose button names no type of its kind (drill_kinds_test fails it)
    EndHomework();
    state_.Choose(*type);  // the title stays the menu's
    ShowDrillTitle(k.button.title);
    return;
  }
}

// Only the label, tooltip and default target change here. The mode itself is the pressed group B
// button, which CountMode reads. The default target is 20 in count mode and 5 in time mode.
void MainForm::SelectMode(bool countMode) {
  EndHomework();
  view_.SetText(C(ctl::kTargetLabel), countMode ? "题量" : "时间");
  view_.SetToolTip(C(ctl::kTarget), countMode ? "输入测试题目数量" : "输入测试时间");
  view_.SetText(C(ctl::kTarget), countMode ? "20" : "5");
  view_.SetFocus(C(ctl::kTarget));
}

// The custom type's level offset is taken now. The drill type itself is chosen only when the
// dialog hands over through the custom timer.
void MainForm::OpenCustomOperatorFill() {
  EndHomework();
  state_.levelOffset = CustomType().levelOffset;
  OpenBesideDisabled(windows::kOperatorFillDialog);
}

// The custom dialog has stored its settings and the pending start in "run".
void MainForm::TakeOverCustomOperatorFill() {
  // An empty "run" means no start is pending, so the timer is stopped and the choice is left as it
  // was. A non-empty value chooses the custom type, and AnnounceDrill then clears "run" and stops
  // the timer.
  const std::string run = settings_.Read(operatorfill::settingkeys::kRun);
  if (run.empty()) {
    view_.SetTimer(kForm1, timer::kCustomHandOver, 0);
    return;
  }
  state_.Choose(CustomType());
  state_.drillTitle = CustomType().title;
  ShowDrillTitle(state_.drillTitle);
  AnnounceDrill();
}

// For practice kinds, the message is PracticeAnnouncement and the caption is the bare kind name.
// For other kinds, 练习 is added to the kind name in both the message and the caption. Only Ok
// starts the exercise.
void MainForm::AnnounceDrill() {
  // The pending start of a custom exercise is withdrawn before the question waits, so that
  // the hand-over timer cannot ask twice.
  view_.SetTimer(kForm1, timer::kCustomHandOver, 0);
  settings_.Write(operatorfill::settingkeys::kRun, "");
  const std::string kind = KindName(state_.Kind());
  const bool practice = IsPracticeKind(state_.Kind());
  const Answer a = view_.MessageBox(practice ? PracticeAnnouncement() : "请准备好,马上开始进行" + kind + "练习!",
                                    Icon::Information, Buttons::OkCancel, practice ? kind : kind + "练习");
  if (a == Answer::Ok) StartExercise();
}

// ---- exercise ----

void MainForm::StartExercise() {
  // Ignored while running, so a second start cannot restart an exercise in progress.
  if (exercise_ == ExerciseState::Running) return;
  // A review left open after a normal end releases the log before it is truncated.
  if (log_.Reading()) CloseReview();
  view_.SetTimer(kForm1, timer::kCustomHandOver, 0);
  settings_.Write(operatorfill::settingkeys::kRun, "");
  log_.Reset();
  // logLinkReported_ makes sure a refused link is reported only once for the lifetime of this
  // window logic, not on every start.
  if (log_.LinkRefused() && !logLinkReported_) {
    logLinkReported_ = true;
    view_.MessageBox(log_.LinkRefusedText(), Icon::Exclamation, Buttons::Ok);
  }
  answers_.clear();
  if (homework_) {
    ApplyAssignment();
    homeworkStartedAt_ = history::FormatTime(history::LocalNow());
  }
  // The notebook drill works through a copy of the notebook entries, starting at 0. Without a
  // history service the copy stays empty.
  if (IsNotebookKind(state_.Kind())) {
    state_.notebook.clear();
    state_.notebookNext = 0;
    if (services_.history) {
      for (const history::NotebookEntry& e : services_.history->Notebook()) {
        state_.notebook.push_back({e.question, e.rightAnswer});
      }
    }
  }
  // The practice planner is rebuilt at every start from the kept attempts, the current threshold
  // and today's date. For other kinds it stays empty.
  practice_.reset();
  if (IsPracticeKind(state_.Kind())) {
    practice_.emplace(KeptAttempts(), pupils::CurrentThreshold(services_.store), Today(), *state_.drillType);
  }
  ShowState(ExerciseState::Running);
  view_.SetValue(C(ctl::kGauge), 0);
  state_.clockHours = state_.clockMinutes = state_.clockSeconds = 0;
  state_.answeredCount = state_.correctCount = 0;
  SetPanel(panel::kClock, "00:00:00");
  view_.SetTimer(kForm1, timer::kClock, 1000);
  // kNoLevel is what a cancelled ChooseLevel leaves behind; starting turns it back into level 1.
  if (state_.level == kNoLevel) state_.level = 1;
  SetPanel(panel::kLevel, LevelText(state_.level));
  view_.SetText(C(ctl::kTally), TallyText(0, 0));
  view_.SetText(C(ctl::kAccuracy), "");
  view_.SetForeColour(C(ctl::kAnswer), kBlack);
  view_.SetText(C(ctl::kAnswer), "");
  view_.SetFocus(C(ctl::kAnswer));
  keysDown_.clear();  // a key held from before (the Enter of a question) is no entry
  // AskGiveUp compares against this serial, so a give-up question left open from an earlier
  // exercise cannot end this one.
  ++exerciseSerial_;
  GenerateQuestion(true);
}

// Questions come from the notebook, from the practice planner or from the generator.
// practiceQuestion_ keeps the planner's question so SubmitAnswer can record the answer against it.
// questionShownAt_ marks the moment from which KeepAnswer measures the answer time.
void MainForm::GenerateQuestion(bool first) {
  Question question;
  if (IsNotebookKind(state_.Kind())) {
    question = NextNotebookQuestion(state_);
  } else if (IsPracticeKind(state_.Kind()) && practice_) {
    question = practiceQuestion_ = practice_->Next(random_);
  } else {
    question = drill::GenerateQuestion(state_, random_);
  }
  ApplyQuestion(state_, question);
  // The question (or the puzzle drawn below) appears now.
  questionSkill_ = SkillIdOf(state_.Kind(), question);
  questionShownAt_ = services_.steadyMillis();
  if (IsOperatorFillKind(state_.Kind())) {
    // Later puzzles come from the board. On the first call, a custom exercise re-reads its
    // settings with the terms (xms) emptied in the defaults, so the terms and slot count come only
    // from the stored settings.
    if (!first) return board_.NextPuzzle();
    if (state_.Kind() == DrillKind::CustomOperatorFill) {
      operatorfill::OperatorFillSettings defaults = state_.operatorFill;
      defaults.xms.clear();
      state_.operatorFill = operatorfill::ReadOperatorFillSettings(settings_, defaults);
      state_.slotCount = operatorfill::SlotCountForTerms(state_.operatorFill.xms);
    }
    // When sj is "0", the order dx is stored under kLastDrillOrderKey.
    if (state_.operatorFill.sj == "0") settings_.Write(operatorfill::kLastDrillOrderKey, state_.operatorFill.dx);
    board_.BeginExercise(state_.operatorFill, state_.slotCount);
  } else {
    // On later questions the text is set by SubmitAnswer itself. Both branches return early then,
    // so the level tooltip below is written only once per exercise.
    if (!first) return;
    state_.levelOffset = state_.drillType->levelOffset;
    view_.SetText(C(ctl::kQuestion), state_.QuestionText());
  }
  SetPanelTip(panel::kLevel, "单击此处选关,目前此关最低速度为每分钟" +
                                 FormatNumber(MinimumSpeed(state_.level, state_.levelOffset)) + "道题");
}

// Green text is a shown answer (see ShowAnswer), so the first release clears it. After Escape or
// Enter, any release other than a digit or Backspace empties the box: key codes 48 to 57 are the
// main-row digits and 96 to 105 the keypad digits. For example, releasing "A" after typing "12"
// leaves the box empty.
void MainForm::AnswerKeyUp(int code) {
  const Ctl answer = C(ctl::kAnswer);
  if (view_.ForeColour(answer) == kGreen) view_.SetText(answer, "");
  if (code == keys::kEscape) AskGiveUp();
  if (code == keys::kEnter) SubmitAnswer();
  view_.SetForeColour(answer, kBlack);
  const bool digit = (code >= 48 && code <= 57) || code == keys::kBackspace || (code >= 96 && code <= 105);
  if (!digit) view_.SetText(answer, "");
}

void MainForm::AskGiveUp() {
  const int serial = exerciseSerial_;
  const Answer a = view_.MessageBox("真的要放弃练习吗?", Icon::Question, Buttons::YesNo, "放弃练习");
  // The clock may have ended this exercise (or a next one may have started) while the
  // question was open: a late Yes gives up nothing.
  if (a == Answer::Yes && exercise_ == ExerciseState::Running && serial == exerciseSerial_) GiveUp();
}

// Does nothing unless an exercise is running, so a late Enter or a board callback after the end is
// ignored.
void MainForm::SubmitAnswer() {
  if (exercise_ != ExerciseState::Running) return;
  if (IsOperatorFillKind(state_.Kind())) {
    // The puzzle is copied before CheckAnswer, so the kept equation and solution belong to the
    // puzzle that was answered.
    const operatorfill::OperatorFillPuzzle puzzle = board_.Puzzle();
    const operatorfill::OperatorFillBoard::Verdict verdict = board_.CheckAnswer();
    KeepAnswer(operatorfill::EquationText(puzzle), verdict.entered, operatorfill::SolutionText(puzzle),
               verdict.correct);
    if (verdict.correct)
      ++state_.correctCount;
    else
      log_.Append(verdict.wrongAnswerText);
    // The next question is generated before answeredCount is incremented. The tally written below
    // therefore counts the answer just given.
    GenerateQuestion(false);
    ++state_.answeredCount;
    view_.SetText(C(ctl::kTally), TallyText(state_.correctCount, state_.answeredCount));
    view_.SetText(C(ctl::kAccuracy), AccuracyText(state_.correctCount, state_.answeredCount));
    return;
  }
  const Ctl answer = C(ctl::kAnswer);
  if (view_.ForeColour(answer) == kGreen) view_.SetText(answer, "");
  state_.pupilAnswer = LenientNumber(view_.Text(answer));
  const int result = RightAnswer(state_);
  KeepAnswer(state_.QuestionText(), FormatNumber(state_.pupilAnswer), std::to_string(result),
             state_.pupilAnswer == result);
  // The planner is given the answer just kept, with its time in milliseconds and its timestamp.
  if (IsPracticeKind(state_.Kind()) && practice_) {
    const history::AnsweredQuestion& kept = answers_.back();
    practice_->Record(practiceQuestion_, kept.answer, kept.right, kept.millis, AnswerTimeOf(kept.at));
  }
  if (state_.pupilAnswer == result) {
    ++state_.correctCount;
  } else {
    // For an answer of 6 where 7 was right, the record reads the question text, then "6错！", a line
    // break, and "正确答案是:7".
    log_.Append(state_.QuestionText() + FormatNumber(state_.pupilAnswer) +
                "错！\r正确答案是:" + std::to_string(result));
  }
  // The box is cleared for typing: black again, or the first key of the next answer would
  // be taken for the release that clears a shown answer.
  view_.SetForeColour(answer, kBlack);
  view_.SetText(answer, "");
  view_.SetFocus(answer);
  GenerateQuestion(false);
  ++state_.answeredCount;
  view_.SetText(C(ctl::kTally), TallyText(state_.correctCount, state_.answeredCount));
  // GenerateQuestion(false) does not write the question for these kinds, so the text is set here.
  view_.SetText(C(ctl::kQuestion), state_.QuestionText());
  view_.SetText(C(ctl::kAccuracy), AccuracyText(state_.correctCount, state_.answeredCount));
}

// The answer is shown in green. AnswerKeyUp and SubmitAnswer clear green text, so submitting right
// after showing the answer counts as an empty entry, not the shown one.
void MainForm::ShowAnswer() {
  if (exercise_ != ExerciseState::Running) return;
  if (IsOperatorFillKind(state_.Kind())) return board_.ShowAnswer();
  view_.SetForeColour(C(ctl::kAnswer), kGreen);
  view_.SetText(C(ctl::kAnswer), state_.answerText);
}

// The log is closed before the record is written and before the review can reopen it for reading.
// While the messages are open, the GivenUp state offers nothing but the exit commands. A review is
// offered only when at least one answer was wrong.
void MainForm::GiveUp() {
  if (exercise_ != ExerciseState::Running) return;
  log_.Close();
  RecordExercise(history::Ending::GivenUp, false);
  ShowState(ExerciseState::GivenUp);
  view_.Beep();
  view_.SetTimer(kForm1, timer::kClock, 0);
  view_.MessageBox("不要轻易放弃练习哟！", Icon::Exclamation, Buttons::Ok, "放弃练习");
  if (homework_) TellNothingHandedIn();
  TellRecordingNotice();
  SetPanelTip(panel::kClock, "计时时间");
  if (state_.answeredCount != state_.correctCount &&
      view_.MessageBox("是否查看分析做错的题目？", Icon::Question, Buttons::YesNo, "分析错题") == Answer::Yes) {
    ShowState(ExerciseState::ReviewingAfterGiveUp);
    OpenReview();
    return;
  }
  ReturnToIdle();
}

// Showing the Idle state also clears the question text and hides the board, because answering is
// false in that state.
void MainForm::ReturnToIdle() {
  ShowState(ExerciseState::Idle);
  view_.SetText(C(ctl::kTally), "");
  view_.SetText(C(ctl::kAccuracy), "");
  state_.ClearQuestion();
}

// An exercise still running when the program is closed is kept as ended by quitting, with
// the answers given so far.
void MainForm::ExitProgram() {
  // The exercise is recorded as quit, not passed, before the program ends. No record is written in
  // any other state.
  if (exercise_ == ExerciseState::Running) RecordExercise(history::Ending::Quit, false);
  view_.EndProgram();
}

// ---- clock and verdicts ----

void MainForm::Tick() {
  // A firing that arrives after the exercise has left Running stops the clock timer and changes
  // nothing else.
  if (exercise_ != ExerciseState::Running) {
    view_.SetTimer(kForm1, timer::kClock, 0);
    return;
  }
  ExerciseClock clock{state_.clockHours, state_.clockMinutes, state_.clockSeconds};
  clock.Advance();
  state_.clockHours = clock.hours;
  state_.clockMinutes = clock.minutes;
  state_.clockSeconds = clock.seconds;
  // The target is read again on every tick. The target box is disabled while running, so the value
  // stays the one set at the start.
  state_.target = LenientNumber(view_.Text(C(ctl::kTarget)));
  TickInput in;
  in.countMode = CountMode();
  in.target = state_.target;
  in.answered = state_.answeredCount;
  in.correct = state_.correctCount;
  in.clock = clock;
  in.level = state_.level;
  in.levelOffset = state_.levelOffset;
  // An assignment's minimum speed replaces the level's; without homework, EvaluateTick gets no
  // minimum speed from here.
  if (homework_) in.minimumSpeed = homework_->minimumSpeed;
  const TickOutcome out = EvaluateTick(in);
  SetPanel(panel::kClock, out.clockText);
  view_.SetToolTip(C(ctl::kGauge), out.gaugeToolTip);
  view_.SetForeColour(C(ctl::kGaugeScale), out.tooSlow ? kRed : kSysHighlight);
  view_.SetValue(C(ctl::kGauge), out.gaugeValue);
  SetPanelTip(panel::kClock, out.remainingToolTip);
  if (!out.ended) return;
  view_.SetTimer(kForm1, timer::kClock, 0);
  view_.Beep();
  EndExercise(out.verdict);
}

// The Ended state keeps the running look while the verdict is open. FinishHomework runs before
// RecordExercise, and the hand-in is delivered only after the verdict box is closed. A count-mode
// end is recorded as AtTarget, a time-mode end as TimeUp.
void MainForm::EndExercise(const Verdict& verdict) {
  ShowState(ExerciseState::Ended);
  const std::optional<HomeworkResult> handIn = FinishHomework(verdict);
  RecordExercise(CountMode() ? history::Ending::AtTarget : history::Ending::TimeUp, verdict.passed);
  // 巩固练习 names the facts it made fluent, and gives the 奖状 of an operation it brought to 100.
  const bool practice = IsPracticeKind(state_.Kind()) && practice_;
  const std::string learnt = practice ? practice_->VerdictText() : "";
  view_.MessageBox(learnt.empty() ? verdict.text : verdict.text + "\n" + learnt, verdict.icon, Buttons::Ok);
  if (handIn) DeliverHomework(*handIn);
  // Only the first completed operation gets its certificate shown here.
  if (practice && !practice_->Completed().empty()) progress::ShowCertificate(view_, practice_->Completed().front());
  TellRecordingNotice();
  state_.levelPassed = verdict.passed ? 1 : 0;
  log_.Close();
  ShowState(ExerciseState::Idle);
  state_.ClearQuestion();
  view_.SetValue(C(ctl::kGauge), 0);
  SetPanelTip(panel::kClock, "计时时间");
  // A passed level outside homework offers the next level. If the pupil accepts, a new exercise
  // starts at once and the review is skipped.
  if (state_.levelPassed == 1 && !homework_ && LevelUp()) return;
  OfferReview();
}

// ---- levels ----

bool MainForm::LevelUp() {
  // The reward for the level just passed is shown whether or not the pupil goes on. Yes raises the
  // level by one and starts the next exercise.
  SetPanel(panel::kReward, RewardSymbols(state_.level));
  if (view_.MessageBox("继续闯下一关吗？", Icon::Question, Buttons::YesNo, "闯关") != Answer::Yes) return false;
  ++state_.level;
  StartExercise();
  return true;
}

void MainForm::StartLevel(int level) {
  EndHomework();
  state_.level = level;
  SetPanel(panel::kLevel, LevelText(state_.level));
  if (view_.MessageBox(LevelAnnouncement(state_.level), Icon::Information, Buttons::OkCancel, "闯关") == Answer::Ok) {
    StartExercise();
  }
}

// An empty answer leaves kNoLevel, which StartExercise turns into 1. Values from 1 to 99 are
// accepted; anything else asks again. Typing 3.7 gives level 3. The homework ends only once a
// valid level is chosen.
void MainForm::ChooseLevel() {
  while (true) {
    const std::string answer = view_.InputBox("请输入你攻的关数", "关数", "1");
    view_.SetPanelBevel(kForm1, kStatusBar, panel::kLevel, Bevel::Raised);
    if (answer.empty()) {
      state_.level = kNoLevel;
      return;
    }
    const double value = LenientNumber(answer);
    if (value < 1 || value > 99) {
      view_.MessageBox("请输入1～99之间的数!", Icon::Exclamation, Buttons::Ok, "闯关");
      continue;
    }
    // Levels are whole numbers: a typed fraction keeps its whole part, which the question
    // below names.
    state_.level = static_cast<int>(value);
    EndHomework();
    if (view_.MessageBox(LevelAnnouncement(state_.level), Icon::Information, Buttons::OkCancel, "闯关") == Answer::Ok) {
      StartExercise();
    }
    return;
  }
}

// ---- review ----

void MainForm::OfferReview() {
  // With no wrong answers there is nothing to review, so the window returns straight to idle.
  if (state_.answeredCount == state_.correctCount) return ReturnToIdle();
  if (view_.MessageBox("是否查看分析做错的题目？", Icon::Question, Buttons::YesNo, "分析错题") != Answer::Yes) {
    return ReturnToIdle();
  }
  ShowState(ExerciseState::ReviewingAfterEnd);
  OpenReview();
  view_.SetValue(C(ctl::kGauge), 0);
}

// nextc becomes the default button, so Enter reads the next record. OnKeyPress lets Escape end the
// review.
void MainForm::OpenReview() {
  log_.OpenForReading();
  view_.SetDefaultButton(kForm1, ctl::kNextReview);
  view_.SetFocus(C(ctl::kNextReview));
  view_.SetText(C(ctl::kReview), kReviewWaiting);
}

// Each call shows one record. Reaching the end closes the review and returns to idle.
void MainForm::NextReviewRecord() {
  if (!log_.Reading()) return;
  if (log_.AtEnd()) {
    CloseReview();
    view_.MessageBox("查看完毕!", Icon::Information, Buttons::Ok, "分析错题");
    ReturnToIdle();
    return;
  }
  view_.SetText(C(ctl::kReview), log_.ReadNext());
}

// The default button is cleared so that Enter no longer reaches nextc once the review is over.
void MainForm::CloseReview() {
  log_.Close();
  view_.SetVisible(C(ctl::kNextReview), false);
  view_.SetVisible(C(ctl::kReview), false);
  view_.SetDefaultButton(kForm1, "");
}

// ---- progress history ----

bool MainForm::OnRecordsMenu(const std::string& item) {
  // The notebook drill item is checked before the window items. The history, export and clear
  // items are consumed even without a history service; they just do nothing then.
  if (item == NotebookType().item) {
    ChooseNotebookDrill();
    return true;
  }
  if (item == menu::kMastery || item == menu::kNotebook) {
    view_.ShowWindow(item == menu::kMastery ? windows::kMastery : windows::kNotebook);
    return true;
  }
  if (item != menu::kHistory && item != menu::kExportRecords && item != menu::kClearRecords) return false;
  if (!services_.history) return true;
  // Records that met a locked file go to it now, if it takes them.
  services_.history->WritePending();
  if (item == menu::kHistory) view_.ShowWindow(windows::kHistory);
  if (item == menu::kExportRecords) {
    // Without a pupils service the export is labelled with an empty name.
    history::ExportRecords(view_, *services_.history, services_.pupils ? services_.pupils->CurrentPupil().name : "");
  }
  if (item == menu::kClearRecords) history::ClearRecords(view_, *services_.history);
  return true;
}

// ---- pupils ----

// The name plate shows who practises while the account has two or more pupils; with one it
// stays hidden and the window looks as it always did.
void MainForm::ShowPupil() {
  // With no pupils service the plate counts as a single pupil and stays hidden.
  const bool several = services_.pupils && services_.pupils->Several();
  view_.SetVisible(C(ctl::kPupilPicture), several);
  view_.SetVisible(C(ctl::kPupilName), several);
  if (!several) return;
  const pupils::Pupil pupil = services_.pupils->CurrentPupil();
  view_.SetPicture(C(ctl::kPupilPicture), pupils::PictureFile(pupil.picture));
  view_.SetText(C(ctl::kPupilName), pupils::ShownName(pupil));
  view_.SetToolTip(C(ctl::kPupilName),
                   pupil.className.empty() ? "正在练习的学生" : "正在练习的学生，" + pupil.className);
}

void MainForm::SwitchPupil() {
  if (!services_.pupils) return;
  if (!services_.pupils->Several()) {
    view_.MessageBox("现在只有一位学生。请先在“学生管理”里添加学生。", Icon::Information, Buttons::Ok, "换一位学生");
    return;
  }
  view_.ShowWindow(windows::kPupilChooser);
}

// The notebook drill is chosen like a menu drill, once the notebook has a question.
void MainForm::ChooseNotebookDrill() {
  // The empty-notebook message has the notebook type's title as its caption. A non-empty notebook
  // is chosen through the same path as a menu click.
  if (!services_.history || services_.history->Notebook().empty()) {
    view_.MessageBox(kEmptyNotebook, Icon::Information, Buttons::Ok, NotebookType().title);
    return;
  }
  SelectMenuType(NotebookType().item);
}

// Without a history service the attempts are empty.
std::vector<mastery::Attempt> MainForm::KeptAttempts() {
  if (!services_.history) return {};
  return PupilAttempts(*services_.history);
}

// Without a history service this is a value-initialised Day.
mastery::Day MainForm::Today() const {
  if (!services_.history) return {};
  return mastery::DayOf(AnswerTimeOf(history::FormatTime(services_.history->Now())));
}

// The drill's title, and the days practised in a row when there are a few.
std::string MainForm::PracticeAnnouncement() {
  // The streak goes on a second line only when StreakText returns something.
  const std::string streak =
      StreakText(PracticeStreak(KeptAttempts(), pupils::CurrentThreshold(services_.store), Today()));
  return "请准备好,马上开始" + state_.drillTitle + "!" + (streak.empty() ? "" : "\n" + streak);
}

// The time is measured from questionShownAt_ and clamped to the int range: a negative difference
// becomes 0, and a huge one becomes INT_MAX. The timestamp is empty without a history service.
void MainForm::KeepAnswer(std::string question, std::string answer, std::string rightAnswer, bool right) {
  const long long took = services_.steadyMillis() - questionShownAt_;
  const int millis = static_cast<int>(std::clamp<long long>(took, 0, std::numeric_limits<int>::max()));
  const std::string at = services_.history ? history::FormatTime(services_.history->Now()) : "";
  answers_.push_back(
      {std::move(question), std::move(answer), std::move(rightAnswer), right, questionSkill_, millis, at});
}

// The figures of the exercise that has just ended; the store never throws, and a store that
// cannot write keeps the record in memory.
void MainForm::RecordExercise(history::Ending ending, bool passed) {
  if (!services_.history) return;
  history::FinishedExercise e;
  e.kind = state_.drillType->id;
  e.countMode = CountMode();
  e.target = LenientNumber(view_.Text(C(ctl::kTarget)));
  e.ending = ending;
  e.answered = state_.answeredCount;
  e.right = state_.correctCount;
  // The whole minutes times 60 plus the seconds: with WholeMinutes() at 62 and 5 on the seconds,
  // elapsedSeconds is 3725.
  e.elapsedSeconds = ExerciseClock{state_.clockHours, state_.clockMinutes, state_.clockSeconds}.WholeMinutes() * 60 +
                     state_.clockSeconds;
  e.level = state_.level;
  e.minimumSpeed = homework_ ? homework_->minimumSpeed : MinimumSpeed(state_.level, state_.levelOffset);
  e.passed = passed;
  // answers_ is moved into the record and then cleared, because a moved-from vector is left in a
  // valid but unspecified state.
  e.answers = std::move(answers_);
  answers_.clear();
  services_.history->RecordExercise(e);
}

void MainForm::TellRecordingNotice() {
  if (services_.history) history::TellRecordingNotice(view_, *services_.history);
}

// ---- other windows and programs ----

void MainForm::OpenBesideDisabled(const std::string& window) {
  // The main window is disabled before the other window is shown, so it cannot be used while that
  // window is open.
  view_.SetWindowEnabled(kForm1, false);
  view_.ShowWindow(window);
  // A window that could not be opened cannot enable the main window again.
  if (!view_.WindowLoaded(window)) view_.SetWindowEnabled(kForm1, true);
}

void MainForm::OpenLifePuzzles() {
  // The main window is unloaded before the puzzle window opens, and shown again if the puzzle
  // window did not load.
  view_.UnloadWindow(kForm1);
  view_.ShowWindow(windows::kLifePuzzles);
  // Without the puzzle window the pupil would be left with no window at all.
  if (!view_.WindowLoaded(windows::kLifePuzzles)) view_.ShowWindow(kForm1);
}

void MainForm::StartGame24() {
  std::string error;
  // The error text from StartProgram is added below the message.
  if (!view_.StartProgram(ProgramFile(kGame24Program), &error)) {
    view_.MessageBox("无法启动二十四点游戏。\n" + error, Icon::Exclamation, Buttons::Ok);
  }
}

}  // namespace drill
