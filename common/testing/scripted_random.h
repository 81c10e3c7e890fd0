// SPDX-License-Identifier: GPL-3.0-or-later
// A random source that returns the values a test gives, in order; when they run out it
// fails the test and repeats 0.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <vector>

#include "common/random.h"

namespace common::testing {

class ScriptedRandom : public Random {
 public:
  ScriptedRandom() = default;
  ScriptedRandom(std::initializer_list<double> values) : values_(values) {}
  void Add(double value) { values_.push_back(value); }
  void Add(std::initializer_list<double> values) { values_.insert(values_.end(), values); }
  // The draw that gives the whole number w (1..k) through Whole(k).
  static double ForWhole(int w, int k) { return (w - 0.5) / k; }
  double Next() override {
    ++draws_;
    if (values_.empty()) {
      if (!allowExhaust_) ADD_FAILURE() << "ScriptedRandom ran out of values";
      return 0;
    }
    double v = values_.front();
    values_.pop_front();
    return v;
  }
  void Reseed() override { ++reseeds_; }
  size_t Remaining() const { return values_.size(); }
  int Draws() const { return draws_; }
  int Reseeds() const { return reseeds_; }
  // After the script, return 0 without failing.
  void AllowExhaust(bool on = true) { allowExhaust_ = on; }

 private:
  std::deque<double> values_;
  int draws_ = 0;
  int reseeds_ = 0;
  bool allowExhaust_ = false;
};

// A clock-seeded source that keeps every value it gives, so that a test can hand the same
// draws to another generator (a ScriptedRandom made by Replay).
class RecordingRandom : public Random {
 public:
  double Next() override { return draws_.emplace_back(clock_.Next()); }
  ScriptedRandom Replay() const {
    ScriptedRandom replay;
    for (double d : draws_) replay.Add(d);
    return replay;
  }
  const std::vector<double>& Draws() const { return draws_; }

 private:
  ClockRandom clock_;
  std::vector<double> draws_;
};

}  // namespace common::testing
