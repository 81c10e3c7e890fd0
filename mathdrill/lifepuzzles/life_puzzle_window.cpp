// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/lifepuzzles/life_puzzle_window.h"

#include <utility>

#include "common/numbers.h"
#include "common/paths.h"
#include "common/settings.h"

namespace lifepuzzles {

using common::ControlDesign;
using common::ControlKind;
using common::Ctl;
using common::MakeControl;

namespace {

constexpr const char* kTipBack = "单击或按Esc键返回主系统";
constexpr const char* kTipBackToMain = "双击或按Esc键返回主系统";
constexpr const char* kTipNextPuzzle = "单击或按Enter键继续做下一题";
constexpr const char* kTipShowAnswer = "单击或按空格键显示答案";
constexpr const char* kTipNextCommand = "单击或按Enter键出下一道题";

constexpr const char* kAnswerPrefix = "答案是：";
constexpr const char* kAnswerMissing = "对不起,答案没找到!";

std::string PuzzlesDamagedText() { return std::string("“") + common::kProductName + "”系统被破坏,请重新(下载)安装!"; }
std::string AnswersDamagedText() {
  return std::string("“") + common::kProductName + "”解答系统被破坏,请重新(下载)安装!";
}

// The three commands are drawn into the background picture; the click areas lie over them.
constexpr common::Rect kAnswerCommand{56, 396, 160, 60};
constexpr common::Rect kNextCommand{240, 396, 160, 60};
constexpr common::Rect kBackCommand{424, 396, 160, 60};

// What the window offers in each state: the two commands besides "back" (a damaged one is
// covered by its "unavailable" mark), and what a click on the puzzle and on the answer does
// as their tooltips say it.
struct Offers {
  bool nextPuzzle;
  bool showAnswer;
  const char* puzzleTip;
  const char* answerTip;
};
constexpr std::pair<PuzzleWindowState, Offers> kStates[] = {
    {PuzzleWindowState::Normal, {true, true, kTipNextPuzzle, kTipShowAnswer}},
    {PuzzleWindowState::AnswersDamaged, {true, false, kTipNextPuzzle, kTipBack}},
    {PuzzleWindowState::PuzzlesDamaged, {false, false, kTipBack, kTipBack}},
};

}  // namespace

PuzzleAction RouteGesture(Gesture gesture, PuzzleWindowState state) {
  const bool normal = state == PuzzleWindowState::Normal;
  const bool puzzlesWork = state != PuzzleWindowState::PuzzlesDamaged;
  switch (gesture) {
    case Gesture::ClickPuzzle: return puzzlesWork ? PuzzleAction::NextPuzzle : PuzzleAction::Back;
    case Gesture::ClickAnswer: return normal ? PuzzleAction::ShowAnswer : PuzzleAction::Back;
    case Gesture::DblClickBackground:
    case Gesture::EscKey: return PuzzleAction::Back;
    case Gesture::EnterKey: return puzzlesWork ? PuzzleAction::NextPuzzle : PuzzleAction::None;
    case Gesture::SpaceKey: return normal ? PuzzleAction::ShowAnswer : PuzzleAction::None;
  }
  return PuzzleAction::None;
}

common::FormDesign LifePuzzleDesign() {
  common::FormDesign d;
  d.name = kWindowName;
  d.caption = std::string(common::kProgramTitle) + "-思维训练之生活趣题";
  d.width = 640;
  d.height = 480;
  d.frame = common::FrameStyle::Fixed;
  d.minimizeButton = false;
  d.maximizeButton = false;
  d.controlBox = false;
  d.keyPreview = true;
  d.icon = "xiaoshumiao.png";

  ControlDesign c = MakeControl(ctl::kBackground, ControlKind::Picture, {0, 0, 640, 480});
  c.picture = kBackgroundPicture;
  c.toolTip = kTipBackToMain;
  d.controls.push_back(c);

  // The puzzle and its answer, in word-wrapped text over the picture: the puzzle above the
  // dashed line of the drawn page, the answer below it and clear of the sprout at the right.
  // A text too long for its place is drawn smaller (the binding's word-wrapped labels).
  const struct {
    const char* name;
    common::Rect rect;
    common::Colour fore;
    const char* tip;
  } texts[] = {{ctl::kPuzzle, {60, 74, 520, 214}, common::kRed, kTipNextPuzzle},
               {ctl::kAnswer, {60, 298, 490, 90}, common::kDarkCyan, kTipShowAnswer}};
  for (const auto& text : texts) {
    c = MakeControl(text.name, ControlKind::Label, text.rect);
    c.transparent = true;
    c.fore = text.fore;
    c.font = {"宋体", 15.75, false};
    c.wordWrap = true;
    c.toolTip = text.tip;
    d.controls.push_back(c);
  }

  const struct {
    const char* name;
    common::Rect rect;
    const char* tip;
  } commands[] = {{ctl::kShowAnswer, kAnswerCommand, kTipShowAnswer},
                  {ctl::kNextPuzzle, kNextCommand, kTipNextCommand},
                  {ctl::kBack, kBackCommand, kTipBack}};
  for (const auto& cmd : commands) {
    c = MakeControl(cmd.name, ControlKind::ClickArea, cmd.rect);
    c.transparent = true;
    c.handCursor = true;
    c.toolTip = cmd.tip;
    d.controls.push_back(c);
  }

  // The "unavailable" marks lie over their commands and are shown in the damaged states.
  c = MakeControl(ctl::kAnswerUnavailable, ControlKind::Picture, kAnswerCommand);
  c.picture = kAnswerUnavailablePicture;
  c.visible = false;
  d.controls.push_back(c);
  c.name = ctl::kNextUnavailable;
  c.rect = kNextCommand;
  c.picture = kNextUnavailablePicture;
  d.controls.push_back(c);
  return d;
}

LifePuzzleForm::LifePuzzleForm(common::View& view, common::Random& random) : view_(view), random_(random) {}

PuzzleWindowState LifePuzzleForm::State() const {
  if (puzzlesDamaged_) return PuzzleWindowState::PuzzlesDamaged;
  if (answersDamaged_) return PuzzleWindowState::AnswersDamaged;
  return PuzzleWindowState::Normal;
}

void LifePuzzleForm::OnLoad() {
  // The window only reads: a missing file stays missing and reads as damaged data, so
  // opening the puzzles never alters the installation.
  puzzles_.Open(common::ProgramFile(kPuzzleFileName));
  answers_.Open(common::ProgramFile(kAnswerFileName));
  puzzleCount_ = ReadRecordText(puzzles_, 1);
  answerCount_ = ReadRecordText(answers_, 1);
  view_.SetCaption(kWindowName, std::string(common::kProgramTitle) + "-思维训练之生活趣题");
  random_.Reseed();

  // A count below 3 leaves no puzzle record at all, and a file shorter than its count would
  // show blank puzzles: either way the puzzles are damaged (the worksheet checks the same).
  int n = 0;
  if (CheckPuzzleFile(puzzles_, n) == DataFileState::Usable) {
    currentRecord_ = DrawPuzzleRecordNumber(n, random_);
    view_.SetText(w_(ctl::kPuzzle), ReadRecordText(puzzles_, currentRecord_));
  } else {
    view_.SetText(w_(ctl::kPuzzle), PuzzlesDamagedText());
    puzzlesDamaged_ = true;
    answersDamaged_ = true;
  }
  if (CheckAnswerFile(answers_, n) != DataFileState::Usable) {
    view_.SetText(w_(ctl::kAnswer), AnswersDamagedText());
    answersDamaged_ = true;
  }
  ShowState(State());
}

void LifePuzzleForm::ShowState(PuzzleWindowState state) {
  Offers o{};
  for (const auto& [row, offers] : kStates) {
    if (row == state) o = offers;
  }
  view_.SetEnabled(w_(ctl::kNextPuzzle), o.nextPuzzle);
  view_.SetEnabled(w_(ctl::kShowAnswer), o.showAnswer);
  view_.SetVisible(w_(ctl::kAnswerUnavailable), !o.showAnswer);
  view_.SetVisible(w_(ctl::kNextUnavailable), !o.nextPuzzle);
  view_.SetToolTip(w_(ctl::kPuzzle), o.puzzleTip);
  view_.SetToolTip(w_(ctl::kAnswer), o.answerTip);
}

void LifePuzzleForm::NextPuzzle() {
  if (puzzlesDamaged_) return;
  view_.SetText(w_(ctl::kAnswer), "");
  currentRecord_ = DrawPuzzleRecordNumber(common::LenientInt(puzzleCount_), random_);
  view_.SetText(w_(ctl::kPuzzle), ReadRecordText(puzzles_, currentRecord_));
}

void LifePuzzleForm::ShowAnswer() {
  if (answersDamaged_) return;
  const std::string answer = ReadRecordText(answers_, currentRecord_);
  view_.SetText(w_(ctl::kAnswer), answer.empty() ? std::string(kAnswerMissing) : kAnswerPrefix + answer);
}

void LifePuzzleForm::Back() {
  puzzles_.Close();
  answers_.Close();
  view_.UnloadWindow(kWindowName);
  view_.ShowWindow(mathdrill::windows::kMain);
}

void LifePuzzleForm::Do(PuzzleAction action) {
  switch (action) {
    case PuzzleAction::NextPuzzle: NextPuzzle(); break;
    case PuzzleAction::ShowAnswer: ShowAnswer(); break;
    case PuzzleAction::Back: Back(); break;
    case PuzzleAction::None: break;
  }
}

void LifePuzzleForm::OnClick(const std::string& control, int /*index*/) {
  // The command areas are disabled in the damaged states; their own guards keep a click
  // that reaches a disabled area from doing anything.
  if (control == ctl::kPuzzle)
    Do(RouteGesture(Gesture::ClickPuzzle, State()));
  else if (control == ctl::kAnswer)
    Do(RouteGesture(Gesture::ClickAnswer, State()));
  else if (control == ctl::kShowAnswer)
    ShowAnswer();
  else if (control == ctl::kNextPuzzle)
    NextPuzzle();
  else if (control == ctl::kBack)
    Back();
}

void LifePuzzleForm::OnDblClick(const std::string& control, int /*index*/) {
  if (control == ctl::kBackground) Do(RouteGesture(Gesture::DblClickBackground, State()));
}

bool LifePuzzleForm::OnKeyPress(const std::string& control, int /*index*/, int character) {
  if (control != kWindowName) return false;
  switch (character) {
    case 27: Do(RouteGesture(Gesture::EscKey, State())); return true;
    case 13: Do(RouteGesture(Gesture::EnterKey, State())); return true;
    case 32: Do(RouteGesture(Gesture::SpaceKey, State())); return true;
    default: return false;
  }
}

bool LifePuzzleForm::OnQueryClose() {
  Back();
  return true;
}

void RegisterLifePuzzleWindows(common::WindowRegistry& registry, mathdrill::Services& services) {
  common::Random& random = services.random;
  registry.Add(kWindowName, {LifePuzzleDesign, [&random](common::View& view) -> std::unique_ptr<common::FormLogic> {
                               return std::make_unique<LifePuzzleForm>(view, random);
                             }});
}

}  // namespace lifepuzzles
