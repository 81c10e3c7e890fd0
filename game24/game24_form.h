// SPDX-License-Identifier: GPL-3.0-or-later
// The logic of the 24-point window: phases, shuffle and deal, answer entry and checking, the
// five-minute clock and the verdict. It works only through the view interface.
#pragma once

#include <memory>
#include <string>

#include "common/form_design.h"
#include "common/random.h"
#include "common/view.h"
#include "game24/form1_design.h"
#include "game24/game_state.h"
#include "game24/grading.h"

namespace history {
class HistoryStore;
}

namespace game24 {

class Game24Form : public common::FormLogic {
 public:
  // Each timed game that runs out, or is cut short by closing the window, is recorded in
  // `history`, when there is one.
  Game24Form(common::View& view, common::Random& random, history::HistoryStore* history = nullptr);

  void OnLoad() override { LoadWindow(); }
  void OnClick(const std::string& control, int index) override;
  void OnTimer(const std::string& name) override;
  bool OnQueryClose() override;

  // The operations of the window, each as the pupil's event would run it.
  void LoadWindow();
  void AdvancePhase();  // the phase button, and the automatic flip
  void ShuffleCards();
  void DealCards();
  void ClickButton(int index);
  void CheckAnswer();
  void RevealAnswers();
  void StartGame();
  void TickClock();
  void EndGame();

  const GameState& State() const { return state_; }

  // What the window shows the pupil, phase by phase; a game that ran out is Waiting again,
  // but looks unlike the start.
  enum class Screen { Start, Shuffling, Solving, Resolved, GameOver };

 private:
  void FlipTimer();     // Timer2: one shot after the shuffle display
  void ReleaseTimer();  // Timer3: releases the phase button after a deal
  // Applies the screen's row of the window's one table of screens.
  void ShowScreen(Screen screen);
  void SetButtonsEnabled(int from, int to, bool on);
  void SetOperatorFonts();
  void ShowSolutions(const SolutionTexts& texts);
  void RecordGame(bool quit = false);

  common::View& view_;
  common::Random& random_;
  history::HistoryStore* history_;
  common::WindowRef w_{kForm1};
  GameState state_;
};

// The window for a program's registry: its declaration and its logic on `random`.
// `pupilName`, when not empty, shows on the window's name plate (Form1Design).
common::WindowFactory Form1Factory(common::Random& random, history::HistoryStore* history = nullptr,
                                   const std::string& pupilName = "");

// "mm:ss" with two digits each.
std::string ClockText(int minutes, int seconds);
// "√R+×W=★A".
std::string TallyText(int correct, int wrong, int answered);

}  // namespace game24
