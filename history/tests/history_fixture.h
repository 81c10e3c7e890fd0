// SPDX-License-Identifier: GPL-3.0-or-later
// Generated histories for tests, benchmarks and screenshots: exercises spread over the
// days before a given day, as a pupil practising a few times a day would leave them.
#pragma once

#include <string>
#include <vector>

#include "common/testing/temp_folder.h"
#include "history/calendar.h"
#include "history/kinds.h"
#include "history/records.h"
#include "history/store.h"

namespace history::testing {

// A fixed clock for a store or a window.
inline HistoryStore::Options At(LocalTime now, int busyTimeoutMs = 1500) {
  HistoryStore::Options o;
  o.clock = [now] { return now; };
  o.busyTimeoutMs = busyTimeoutMs;
  return o;
}

// A finished exercise of `kind` with `answered` answers of which `right` are right; the
// wrong ones are "a+b=" questions with the pupil one too high.
inline FinishedExercise Exercise(const std::string& startedAt, const std::string& kind, int answered, int right,
                                 int seconds, Ending ending = Ending::AtTarget) {
  FinishedExercise e;
  e.startedAt = startedAt;
  e.kind = kind;
  e.countMode = ending != Ending::TimeUp;
  e.target = e.countMode ? answered : seconds / 60;
  e.ending = ending;
  e.answered = answered;
  e.right = right;
  e.elapsedSeconds = seconds;
  e.level = 2;
  e.minimumSpeed = 6;
  e.passed = ending != Ending::GivenUp && right == answered && answered * 60.0 / seconds >= 6;
  for (int i = 0; i < answered; ++i) {
    const int a = 2 + (i * 7) % 9, b = 1 + (i * 5) % 8;
    const bool isRight = i >= answered - right;
    e.answers.push_back({std::to_string(a) + "+" + std::to_string(b) + "=", std::to_string(a + b + (isRight ? 0 : 1)),
                         std::to_string(a + b), isRight});
  }
  return e;
}

// `count` exercises over the `days` days up to `last`: several a day, rotating through the
// arithmetic kinds, getting a little faster and more accurate as the days go on.
inline void Generate(HistoryStore& store, const LocalTime& last, int days, int count) {
  const std::vector<Kind>& kinds = Kinds();
  const long long lastDay = DayNumber(last.year, last.month, last.day);
  for (int i = 0; i < count; ++i) {
    const int dayIndex = static_cast<int>(static_cast<long long>(i) * days / count);
    LocalTime t = FromDayNumber(lastDay - days + 1 + dayIndex);
    t.hour = 8 + (i * 5) % 12;
    t.minute = (i * 17) % 60;
    t.second = (i * 31) % 60;
    const Kind& kind = kinds[static_cast<size_t>(i % 3 == 0 ? 0 : (i * 5) % 14)];
    const int answered = 20;
    const int right = 20 - ((i * 13) % 7 == 0 ? 2 : (i * 11) % 5 == 0 ? 1 : 0);
    const int seconds = 240 - dayIndex * 90 / days - (i % 4) * 10;
    FinishedExercise e =
        Exercise(FormatTime(t), kind.id, answered, right, seconds, i % 23 == 0 ? Ending::GivenUp : Ending::AtTarget);
    e.level = 1 + dayIndex * 4 / days;
    e.minimumSpeed = e.level + 4;
    e.passed = e.ending != Ending::GivenUp && right == answered && answered * 60.0 / seconds >= e.minimumSpeed;
    store.RecordExercise(e);
  }
}

// A history file of 10,000 exercises over the year up to `now`, made once per program in a
// temporary folder (the benchmarks' fixture).
inline const std::string& TenThousandExercises(const LocalTime& now) {
  static common::testing::TempFolder folder("history_10000");
  static const std::string path = [&now] {
    const std::string p = folder.File(kHistoryFileName);
    HistoryStore store(p, At(now));
    Generate(store, now, 365, 10000);
    return p;
  }();
  return path;
}

}  // namespace history::testing
