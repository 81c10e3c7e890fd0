// SPDX-License-Identifier: GPL-3.0-or-later
// The puzzle side of the main window while an operator-fill exercise runs: the equation
// label tjjlb, the instruction label tjjlat and the operator boxes tjjtx(0..7) of Form1
// (the board's own names, below; the main window's design takes them from here).
// The main window owns the exercise (counters, clock, wrong-answer log) and forwards the
// boxes' events here; the board shows puzzles, takes the pupil's entry and judges it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/random.h"
#include "common/view.h"
#include "mathdrill/operatorfill/board_names.h"
#include "mathdrill/operatorfill/operator_fill.h"

namespace operatorfill {

// The window the board lives in, and the host's own controls that a puzzle covers (hidden
// while it shows).
struct BoardHost {
  std::string window;
  std::vector<std::string> covered;
};

// Texts of the main window's puzzle controls.
inline constexpr const char* kEquationToolTip = "请填入运算符\"+\",\"-\"号,使等式成立";
inline constexpr const char* kBoxToolTip = "单击多次或直接输入运算符";
// The fixed-pitch member of the Song family: every half-width character of the equation is
// one cell of half the font size (360 twentieths of a point at 36 pt), so that box k lies
// over the blank after the k-th number.
inline constexpr const char* kEquationFontName = "新宋体";

class OperatorFillBoard {
 public:
  // host is the main window; submitAnswer runs the main window's SubmitAnswer(); askGiveUp runs the
  // Esc question ("真的要放弃练习吗?", Yes -> GiveUp). Both are called from OnBoxKeyUp.
  OperatorFillBoard(common::View& view, common::Random& random, std::function<void()> submitAnswer,
                    std::function<void()> askGiveUp, BoardHost host);

  // The first question of an exercise: box tooltips and borders, the instruction text, then
  // the first puzzle. slotCount is brought into 2..8.
  void BeginExercise(const OperatorFillSettings& settings, int slotCount);
  // A new puzzle with the current settings, shown with every box at its default and the
  // focus in box 0.
  void NextPuzzle();
  // Hides tjjlb, tjjlat and all eight boxes.
  void Hide();

  // Box events, forwarded by the main window. KeyDown never swallows the key: the typed
  // character enters the emptied box.
  bool OnBoxKeyDown(int index, int code, int shift);
  void OnBoxKeyUp(int index, int code, int shift);
  void OnBoxClick(int index);

  struct Verdict {
    bool correct = false;
    std::string wrongAnswerText;  // "…错！" CR "答案:…"; empty when right
    std::string entered;          // the row as the pupil filled it: "1+2-3=0"
  };
  // Judges the boxes of the current puzzle and turns their text black.
  Verdict CheckAnswer();
  // Shows the stored solution in the boxes, in green (revealed).
  void ShowAnswer();

  const OperatorFillPuzzle& Puzzle() const { return puzzle_; }
  const OperatorFillSettings& Settings() const { return settings_; }

 private:
  common::Ctl Box(int index) const { return common::Ctl(window_, ctl::kOperatorBox, index); }
  common::Ctl Equation() const { return common::Ctl(window_, ctl::kEquation); }
  common::Ctl Instruction() const { return common::Ctl(window_, ctl::kInstruction); }
  bool InPuzzle(int index) const { return index >= 0 && index < slotCount_; }
  bool Revealed(int index) const;
  bool Combining() const { return CombiningAllowed(settings_); }
  static bool IsModifierKey(int code);

  common::View& view_;
  common::Random& random_;
  std::function<void()> submitAnswer_;
  std::function<void()> askGiveUp_;
  std::string window_;
  std::vector<std::string> covered_;
  OperatorFillSettings settings_;
  int slotCount_ = kMenuSlotCount;
  OperatorFillPuzzle puzzle_;
  // The key last pressed in a box and the shift state it was typed with.
  int downCode_ = -1, downShift_ = 0;
};

}  // namespace operatorfill
