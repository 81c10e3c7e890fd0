// SPDX-License-Identifier: GPL-3.0-or-later
// The random source: uniform values in [0, 1) from one generator seeded from the clock (or, for
// computations that must repeat, from a given seed).
#pragma once

#include <cstdint>
#include <random>

namespace common {

class Random {
 public:
  virtual ~Random() = default;
  // Uniform in [0, 1).
  virtual double Next() = 0;
  // Seeds again from the clock (a no-op for scripted sources).
  virtual void Reseed() {}
  // A single-precision draw: Next() cut to 24 bits, so it is still below 1.
  float NextSingle() {
    double x = Next();
    return static_cast<float>(static_cast<double>(static_cast<std::uint32_t>(x * 16777216.0)) / 16777216.0);
  }
  // A whole number from 1 to k: the integer part of x * k, plus 1.
  int Whole(int k) { return static_cast<int>(Next() * k) + 1; }
};

class ClockRandom : public Random {
 public:
  ClockRandom();
  double Next() override;
  void Reseed() override;

 private:
  std::mt19937_64 engine_;
};

// A source seeded with a given number: the same seed gives the same values, for a computation
// that must repeat (a test, a benchmark).
class SeededRandom : public Random {
 public:
  explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
  double Next() override;

 private:
  std::mt19937_64 engine_;
};

}  // namespace common
