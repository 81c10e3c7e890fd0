// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/random.h"

#include <chrono>

namespace common {

ClockRandom::ClockRandom() { Reseed(); }

double ClockRandom::Next() {
  // 53 random bits: exactly representable, always below 1.
  return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0);
}

double SeededRandom::Next() { return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0); }

void ClockRandom::Reseed() {
  auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  engine_.seed(static_cast<std::uint64_t>(now) ^ 0x9E3779B97F4A7C15ULL);
}

}  // namespace common
