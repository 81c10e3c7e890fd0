// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the operator-fill tests: a main window holding just the controls the board and
// the dialog address, and a reproducible random source.
#pragma once

#include <cstdint>
#include <random>

#include "common/form_design.h"
#include "common/random.h"
#include "mathdrill/operatorfill/board.h"

namespace operatorfill::testing {

// "Form1" with tjjlb, tjjlat, tjjtx(0..7), Text2, bds and the timer zdytime, placed as the
// main window places them (equation at 1200 twentieths of a point, box k at 1560 + 720·k).
common::FormDesign TestMainWindowDesign();
// The board in that window, covering the question and the answer box as in the main window.
inline const BoardHost kTestHost{"Form1", {"bds", "Text2"}};

// Uniform draws from a fixed seed, so that a failing case can be replayed.
class SeededRandom : public common::Random {
 public:
  explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
  double Next() override {
    ++draws_;
    return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0);
  }
  long long Draws() const { return draws_; }

 private:
  std::mt19937_64 engine_;
  long long draws_ = 0;
};

}  // namespace operatorfill::testing
