// SPDX-License-Identifier: GPL-3.0-or-later
// practice_demo HISTORY-FILE [LAST-DAY [SEED]]
//
// A week of a simulated first-grader's practice, written into HISTORY-FILE the way the drill
// writes it: every answer with its fact, the milliseconds it took and its time. The child
// practises in the evening on six of the seven days before and including LAST-DAY (default
// today), two or three exercises of 20 questions a day: addition and subtraction within 20 and
// the 2 to 5 times table. Each fact has its own difficulty (carrying and borrowing are harder,
// the easy facts easy); the child gets a little surer and quicker every day, and a fact it
// missed comes back in the next exercise, as the notebook would bring it back.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/random.h"
#include "history/calendar.h"
#include "history/store.h"
#include "mastery/facts.h"

namespace {

using mastery::Fact;
using mastery::Operator;

constexpr int kDays = 7;
constexpr int kSkippedDay = 2;  // days before the last without practice: the streak starts after it
constexpr int kQuestions = 20;

// The facts the child practises this week.
std::vector<Fact> WeekFacts() {
  std::vector<Fact> facts;
  for (const Fact& f : mastery::AllFacts()) {
    const bool table = f.op == Operator::Times;
    if ((table && f.a >= 2 && f.a <= 5 && f.b <= 9) || (!table && mastery::WithinRange(f, mastery::kFactRange))) {
      facts.push_back(f);
    }
  }
  return facts;
}

// How hard a fact is for this child, 0 (easy) to 1 (hard).
double Difficulty(const Fact& f) {
  if (mastery::IsEasyFact(f)) return 0.05;
  switch (mastery::CategoryOf(f)) {
    case mastery::Category::AdditionWithin10:
    case mastery::Category::SubtractionWithin10: return 0.25;
    case mastery::Category::AdditionWithin20:
    case mastery::Category::SubtractionWithin20: return 0.35;
    case mastery::Category::AdditionWithin20Carry: return 0.6;
    case mastery::Category::SubtractionWithin20Borrow: return 0.8;
    default: return 0.5 + 0.05 * std::max(f.a, f.b);  // the table: larger numbers are harder
  }
}

struct Answer {
  bool right;
  int millis;
};

// One answer of the child on day `day` (0 the first).
Answer Respond(const Fact& f, int day, common::Random& random) {
  const double d = Difficulty(f), practice = 0.08 * day;
  const bool right = random.Next() > std::clamp(0.45 * d - practice * d, 0.02, 0.6);
  const double base = 1200 + 6000 * d * (1 - 0.5 * practice);
  return {right, static_cast<int>(base * (0.6 + 0.8 * random.Next()))};
}

history::FinishedExercise Exercise(const std::vector<Fact>& facts, std::vector<Fact>& missed,
                                   const history::LocalTime& start, int day, common::Random& random) {
  history::FinishedExercise e;
  e.startedAt = history::FormatTime(start);
  e.kind = "addsub20";
  e.target = kQuestions;
  long long elapsedMs = 0;
  std::vector<Fact> again;
  for (int i = 0; i < kQuestions; ++i) {
    const bool recall = !missed.empty() && i % 4 == 3;
    const Fact f =
        recall ? missed.back() : facts[static_cast<size_t>(random.Whole(static_cast<int>(facts.size())) - 1)];
    if (recall) missed.pop_back();
    const Answer a = Respond(f, day, random);
    elapsedMs += a.millis + 800;
    const int value = mastery::FactValue(f);
    history::AnsweredQuestion q;
    q.question = mastery::FactText(f) + "=";
    q.rightAnswer = std::to_string(value);
    q.answer = std::to_string(a.right ? value : value + (random.Next() < 0.5 ? 1 : -1));
    q.right = a.right;
    q.skill = mastery::SkillId(mastery::SkillOf(f));
    q.millis = a.millis;
    q.at = history::FormatTime(history::AddSeconds(start, elapsedMs / 1000));
    e.answered += 1;
    e.right += a.right;
    if (!a.right) again.push_back(f);
    e.answers.push_back(std::move(q));
  }
  missed.insert(missed.end(), again.begin(), again.end());
  e.elapsedSeconds = static_cast<int>(elapsedMs / 1000);
  e.minimumSpeed = 8;
  e.passed = e.right == e.answered && e.answered * 60.0 / std::max(e.elapsedSeconds, 1) >= e.minimumSpeed;
  return e;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: practice_demo HISTORY-FILE [LAST-DAY YYYY-MM-DD [SEED]]\n");
    return 2;
  }
  history::LocalTime last = history::LocalNow();
  if (argc > 2) {
    const std::optional<history::LocalTime> parsed = history::ParseTime(argv[2]);
    if (!parsed) {
      std::fprintf(stderr, "practice_demo: not a day: %s\n", argv[2]);
      return 2;
    }
    last = *parsed;
  }
  common::SeededRandom random(argc > 3 ? std::stoull(argv[3]) : 2026);
  history::LocalTime clock;
  history::HistoryStore::Options options;
  options.clock = [&clock] { return clock; };
  history::HistoryStore store(argv[1], options);
  const std::vector<Fact> facts = WeekFacts();
  std::vector<Fact> missed;
  const long long lastDay = history::DayNumber(last.year, last.month, last.day);
  int exercises = 0;
  for (int day = 0; day < kDays; ++day) {
    if (kDays - 1 - day == kSkippedDay) continue;
    history::LocalTime start = history::FromDayNumber(lastDay - (kDays - 1) + day);
    start.hour = 18;
    start.minute = 30;
    const int count = 2 + (random.Next() < 0.5);
    for (int i = 0; i < count; ++i) {
      clock = start;
      history::FinishedExercise e = Exercise(facts, missed, start, day, random);
      clock = history::AddSeconds(start, e.elapsedSeconds);
      store.RecordExercise(e);
      start = history::AddSeconds(clock, 120);
      ++exercises;
    }
  }
  const std::string lost = store.Close();
  if (!lost.empty()) {
    std::fprintf(stderr, "practice_demo: %s\n", lost.c_str());
    return 1;
  }
  std::printf("practice_demo: %d exercises of %d questions written to %s\n", exercises, kQuestions, argv[1]);
  return 0;
}
