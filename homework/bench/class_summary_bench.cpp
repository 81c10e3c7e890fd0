// SPDX-License-Identifier: GPL-3.0-or-later
// How long 班级汇总 takes to read a folder of results and summarize it: a class of 50 pupils
// who handed in 40 assignments of 30 questions (2,000 files), and ten such classes in one
// folder (20,000 files). The files are written once into a temporary folder; each iteration
// reads them all again (from the page cache, as on a second look at the same folder).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/random.h"
#include "homework/class_summary.h"

namespace {

namespace fs = std::filesystem;
using namespace homework;

constexpr int kPupils = 50, kAssignments = 40, kQuestions = 30;

std::string Hex(long long n) {
  char text[33];
  std::snprintf(text, sizeof text, "%032llx", n);
  return text;
}

// `classes` classes' results in a fresh folder.
fs::path WriteFolder(int classes) {
  const fs::path folder = fs::temp_directory_path() / ("class_summary_bench_" + std::to_string(classes));
  fs::remove_all(folder);
  fs::create_directories(folder);
  common::SeededRandom random(2026);
  long long id = 0;
  for (int c = 0; c < classes; ++c) {
    for (int a = 0; a < kAssignments; ++a) {
      for (int p = 0; p < kPupils; ++p) {
        HandIn h;
        h.resultId = Hex(++id);
        h.assignmentId = Hex(1000000 + c * kAssignments + a);
        h.assignmentTitle = "第" + std::to_string(a + 1) + "周口算作业";
        h.pupilName = "学生" + std::to_string(c) + "-" + std::to_string(p);
        h.pupilClass = "一年级" + std::to_string(c + 1) + "班";
        h.startedAt = "2026-12-14 18:00:00";
        h.endedAt = "2026-12-14 18:05:00";
        for (int q = 0; q < kQuestions; ++q) {
          const int x = random.Whole(9), y = random.Whole(9);
          const bool right = random.Next() < 0.9;
          h.items.push_back({std::to_string(x) + "+" + std::to_string(y) + "=", right ? std::to_string(x + y) : "0",
                             std::to_string(x + y), right, 800 + random.Whole(5000)});
          h.right += right;
        }
        h.answered = kQuestions;
        h.elapsedSeconds = 300;
        h.speed = 6;
        h.verdict = "不错";
        h.programVersion = "6.0.1";
        std::ofstream(folder / (h.pupilName + "-" + std::to_string(a) + ".xsmjg"), std::ios::binary) << WriteHandIn(h);
      }
    }
  }
  return folder;
}

void BM_ReadAndSummarizeFolder(benchmark::State& state) {
  const fs::path folder = WriteFolder(static_cast<int>(state.range(0)));
  size_t results = 0;
  for (auto _ : state) {
    const FolderResults read = ReadResultsFolder(folder.string());
    const ClassSummary summary = Summarize(read.results, {});
    results = read.results.size();
    benchmark::DoNotOptimize(summary.assignments.data());
  }
  state.counters["files"] = static_cast<double>(results);
  fs::remove_all(folder);
}
BENCHMARK(BM_ReadAndSummarizeFolder)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
