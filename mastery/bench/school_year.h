// SPDX-License-Identifier: GPL-3.0-or-later
// A pupil's school year of answers for the benchmarks: `perDay` a day for kSchoolDays days
// from 1 September 2026, of every fact and some two-digit questions, right nine times in ten,
// in 0.8 to 8 seconds. The same answers every time.
#pragma once

#include <chrono>
#include <vector>

#include "common/random.h"
#include "mastery/mastery.h"

namespace mastery::bench {

inline constexpr int kSchoolDays = 300;
inline constexpr Day kFirstSchoolDay{std::chrono::year{2026} / std::chrono::September / 1};

inline std::vector<Attempt> SchoolYear(int perDay) {
  using namespace std::chrono_literals;
  common::SeededRandom random(2026);
  const std::vector<Fact>& facts = AllFacts();
  std::vector<Attempt> attempts;
  attempts.reserve(static_cast<size_t>(kSchoolDays) * perDay);
  for (int day = 0; day < kSchoolDays; ++day) {
    const AnswerTime start = AnswerTime{kFirstSchoolDay + std::chrono::days{day}} + 18h;
    for (int i = 0; i < perDay; ++i) {
      Attempt a;
      if (random.Next() < 0.9) {
        const Fact& f = facts[random.Whole(static_cast<int>(facts.size())) - 1];
        a.skill = SkillOf(f);
        a.question = FactText(f) + "=";
      } else {
        a.skill = ClassifyExpression("25+37=");
        a.question = "25+37=";
      }
      a.right = random.Next() < 0.9;
      a.answer = a.right ? "62" : "52";
      a.millis = 800 + random.Whole(7200);
      a.at = start + std::chrono::seconds{4 * i};
      attempts.push_back(std::move(a));
    }
  }
  return attempts;
}

}  // namespace mastery::bench
