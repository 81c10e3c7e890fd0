// SPDX-License-Identifier: GPL-3.0-or-later
// The life-puzzle window swxlform (思维训练之生活趣题): one everyday word puzzle at a time,
// drawn from siwei.dat, and on request its answer from daan.dat. It replaces the main window
// while it is open; "back" unloads it and shows Form1, which is then loaded afresh.
#pragma once

#include <memory>
#include <string>

#include "common/form_design.h"
#include "common/random.h"
#include "common/recordfile.h"
#include "common/view.h"
#include "mathdrill/lifepuzzles/puzzle_files.h"
#include "mathdrill/services.h"
#include "mathdrill/windows.h"

namespace lifepuzzles {

inline constexpr const char* kWindowName = mathdrill::windows::kLifePuzzles;

// Pictures drawn for the window at build time (program folder).
inline constexpr const char* kBackgroundPicture = "swxl_bg.png";
inline constexpr const char* kAnswerUnavailablePicture = "swxl_dav.png";
inline constexpr const char* kNextUnavailablePicture = "swxl_ctv.png";

// The controls of swxlform (LifePuzzleDesign declares them).
namespace ctl {
inline constexpr const char* kBackground = "Image1";  // double-click: back
inline constexpr const char* kPuzzle = "ct";
inline constexpr const char* kAnswer = "da";
inline constexpr const char* kShowAnswer = "dacom";  // click areas over the drawn commands
inline constexpr const char* kNextPuzzle = "cmdNextTip";
inline constexpr const char* kBack = "cmdOK";
inline constexpr const char* kAnswerUnavailable = "dav";  // marks over the commands
inline constexpr const char* kNextUnavailable = "ctv";
}  // namespace ctl

// The state fixed at load.
enum class PuzzleWindowState {
  Normal,
  PuzzlesDamaged,  // no puzzle can be shown; only "back" works
  AnswersDamaged,  // puzzles work, answers are unavailable
};

// The gestures that do not go to a command of their own.
enum class Gesture { ClickPuzzle, ClickAnswer, DblClickBackground, EscKey, EnterKey, SpaceKey };
enum class PuzzleAction { None, NextPuzzle, ShowAnswer, Back };

// What a gesture does in each state.
PuzzleAction RouteGesture(Gesture gesture, PuzzleWindowState state);

common::FormDesign LifePuzzleDesign();

class LifePuzzleForm : public common::FormLogic {
 public:
  LifePuzzleForm(common::View& view, common::Random& random);

  void OnLoad() override;
  void OnClick(const std::string& control, int index) override;
  void OnDblClick(const std::string& control, int index) override;
  bool OnKeyPress(const std::string& control, int index, int character) override;
  // Closing through the frame (Alt+F4) leaves the puzzles as "back" does, so the main
  // window comes back instead of the program losing its last window.
  bool OnQueryClose() override;

  void NextPuzzle();
  void ShowAnswer();
  void Back();

  PuzzleWindowState State() const;
  int CurrentRecord() const { return currentRecord_; }

 private:
  // Applies the state's row of the window's table of states.
  void ShowState(PuzzleWindowState state);
  void Do(PuzzleAction action);

  common::View& view_;
  common::Random& random_;
  common::WindowRef w_{kWindowName};
  common::RecordFile puzzles_{kPuzzleRecordLength};
  common::RecordFile answers_{kAnswerRecordLength};
  std::string puzzleCount_;
  std::string answerCount_;
  int currentRecord_ = 0;
  bool puzzlesDamaged_ = false;
  bool answersDamaged_ = false;
};

void RegisterLifePuzzleWindows(common::WindowRegistry& registry, mathdrill::Services& services);

}  // namespace lifepuzzles
