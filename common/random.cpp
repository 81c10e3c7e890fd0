// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/random.h"

#include <chrono>

namespace common {

namespace {

// 53 random bits: exactly representable, always below 1.
double UnitDraw(std::uint64_t bits) { return static_cast<double>(bits >> 11) * (1.0 / 9007199254740992.0); }

}  // namespace

ClockRandom::ClockRandom() { Reseed(); }

// Both sources turn one 64-bit engine draw into a double in [0, 1) through UnitDraw.
double ClockRandom::Next() { return UnitDraw(engine_()); }

double SeededRandom::Next() { return UnitDraw(engine_()); }

// The seed is the clock's tick count mixed with a constant, so two sources seeded in the same tick
// produce the same values.
void ClockRandom::Reseed() {
  auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  engine_.seed(static_cast<std::uint64_t>(now) ^ 0x9E3779B97F4A7C15ULL);
}

}  // namespace common
