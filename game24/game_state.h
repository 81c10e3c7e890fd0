// SPDX-License-Identifier: GPL-3.0-or-later
// The one state record of the 24-point window.
#pragma once

#include <string>

#include "game24/solver.h"

namespace game24 {

enum class Phase { Waiting = 0, Shuffling = 1, Solving = 2, Resolved = 3 };

struct GameState {
  Phase phase = Phase::Waiting;
  Cards cards{};      // the dealt values, in the order of cardc(0) to cardc(3)
  std::string entry;  // the pupil's answer as taken at "＝"
  int correctCount = 0;
  int answeredCount = 0;
  int wrongCount = 0;
  int revealedCount = 0;  // deals answered by 告诉我答案! (in answeredCount, not correct)
  int minutesLeft = 0;
  int secondsLeft = 0;
};

}  // namespace game24
