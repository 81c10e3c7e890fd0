// SPDX-License-Identifier: GPL-3.0-or-later
// Answers for the tests of mastery: a fact answered right or wrong, so many milliseconds after
// it was shown, at a local time of a day.
#pragma once

#include <chrono>
#include <string>

#include "mastery/mastery.h"

namespace mastery::testing {

using namespace std::chrono_literals;

inline constexpr std::chrono::year_month_day kFirstDay = 2026y / std::chrono::September / 1d;

inline Day DayAt(std::chrono::year_month_day date) { return Day{date}; }
// A time of a day: `day` days after kFirstDay, at a minute after 18:00.
inline AnswerTime TimeOn(int day, int minute = 0) {
  return AnswerTime{Day{kFirstDay} + std::chrono::days{day}} + 18h + std::chrono::minutes{minute};
}

inline Attempt Answer(const Fact& f, bool right, int millis, AnswerTime at) {
  const std::string text = FactText(f) + "=";
  return {SkillOf(f), text, right ? std::to_string(FactValue(f)) : "0", right, millis, at};
}
inline Attempt Fast(const Fact& f, AnswerTime at) { return Answer(f, true, 1500, at); }
inline Attempt Slow(const Fact& f, AnswerTime at) { return Answer(f, true, 8000, at); }
inline Attempt Wrong(const Fact& f, AnswerTime at) { return Answer(f, false, 2000, at); }

}  // namespace mastery::testing
