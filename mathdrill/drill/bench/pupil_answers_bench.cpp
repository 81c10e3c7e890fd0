// SPDX-License-Identifier: GPL-3.0-or-later
// How long a pupil's mastery takes from the history file: 30,000 kept answers (1,500
// exercises of 20 over a school year) read from the file, handed to mastery and scored, as a
// window showing fact mastery does when it opens.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/random.h"
#include "common/testing/temp_folder.h"
#include "history/calendar.h"
#include "history/store.h"
#include "mathdrill/drill/pupil_answers.h"

namespace {

constexpr int kExercises = 1500;
constexpr int kAnswersEach = 20;
constexpr int kSchoolDays = 300;
const history::LocalTime kFirstDay{2026, 9, 1, 18, 0, 0};

// A history file of kExercises exercises of facts, right nine times in ten, in 0.8 to 8
// seconds, made once per run.
const std::string& SchoolYearFile() {
  static common::testing::TempFolder folder("pupil_answers_bench");
  static const std::string path = [] {
    const std::string p = folder.File(history::kHistoryFileName);
    history::HistoryStore store(p);
    common::SeededRandom random(2026);
    const std::vector<mastery::Fact>& facts = mastery::AllFacts();
    const long long firstDay = history::DayNumber(kFirstDay.year, kFirstDay.month, kFirstDay.day);
    for (int i = 0; i < kExercises; ++i) {
      history::LocalTime start =
          history::FromDayNumber(firstDay + static_cast<long long>(i) * kSchoolDays / kExercises);
      start.hour = 18;
      start.minute = i % 60;
      history::FinishedExercise e;
      e.startedAt = history::FormatTime(start);
      e.kind = "add20";
      e.elapsedSeconds = kAnswersEach * 4;
      for (int n = 0; n < kAnswersEach; ++n) {
        const mastery::Fact& f = facts[random.Whole(static_cast<int>(facts.size())) - 1];
        const bool right = random.Next() < 0.9;
        const int value = mastery::FactValue(f);
        e.answers.push_back({mastery::FactText(f) + "=", std::to_string(right ? value : value + 1),
                             std::to_string(value), right, mastery::SkillId(mastery::SkillOf(f)),
                             800 + random.Whole(7200), history::FormatTime(history::AddSeconds(start, 4 * n))});
        ++e.answered;
        e.right += right ? 1 : 0;
      }
      store.RecordExercise(e);
    }
    store.Close();
    return p;
  }();
  return path;
}

// Reading the answers alone.
void BM_ReadAnswers(benchmark::State& state) {
  const std::string& path = SchoolYearFile();
  for (auto _ : state) {
    history::HistoryStore store(path);
    benchmark::DoNotOptimize(store.Answers());
  }
  state.SetItemsProcessed(state.iterations() * kExercises * kAnswersEach);
}
BENCHMARK(BM_ReadAnswers)->Unit(benchmark::kMillisecond);

// From opening the file to the scores of the three operations.
void BM_MasteryFromTheFile(benchmark::State& state) {
  const std::string& path = SchoolYearFile();
  for (auto _ : state) {
    history::HistoryStore store(path);
    const std::vector<mastery::Attempt> attempts = drill::PupilAttempts(store);
    const mastery::MasteryTable table = mastery::ComputeMastery(attempts, mastery::kDefaultThresholdMillis);
    int scores = 0;
    for (mastery::Operator op : mastery::kOperations) scores += mastery::Score(table, op);
    benchmark::DoNotOptimize(scores);
  }
  state.SetItemsProcessed(state.iterations() * kExercises * kAnswersEach);
}
BENCHMARK(BM_MasteryFromTheFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
