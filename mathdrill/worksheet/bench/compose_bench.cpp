// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of composing a sheet of 300 questions in 9 columns of each type, written to a
// question file and an answer file; run by hand, not a test.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "common/recordfile.h"
#include "common/textfile.h"
#include "mathdrill/worksheet/composer.h"
#include "mathdrill/worksheet/puzzle_files.h"

namespace {

// Each sink truncates its file when built, so every timed run writes both files from empty; a line
// fails when the writer reports failure.
class FileSink : public worksheet::LineSink {
 public:
  explicit FileSink(const std::string& path) { writer_.Open(path, common::TextFileWriter::Mode::Truncate); }
  bool WriteLine(const std::string& text) override { return writer_.WriteLine(text); }

 private:
  common::TextFileWriter writer_;
};

// Removes the folder and all it holds on destruction; the error_code overload keeps a removal
// failure from throwing.
struct TempFolder {
  std::filesystem::path path;
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

std::filesystem::path Folder() {
  // A function-local static, so the folder and its puzzle files are made once, on first call, and
  // removed at program exit; the process id keeps concurrent runs apart.
  static const TempFolder folder{[] {
    auto f = std::filesystem::temp_directory_path() / ("worksheet_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(f);
    // A small set of life puzzles, as the program ships them.
    common::RecordFile puzzles(400), answers(200);
    puzzles.Open((f / "siwei.dat").string(), true);
    answers.Open((f / "daan.dat").string(), true);
    // Record 1 gets "60", the number of the last record written below; record 2 is left unwritten.
    puzzles.Write(1, "60");
    answers.Write(1, "1");
    for (int r = 3; r <= 60; ++r) {
      puzzles.Write(r, "小明家有" + std::to_string(r) + "只鸡和若干只兔,一共有多少条腿?请仔细想一想再回答。");
      // Each answer is twice the record number, e.g. record 3 gives "6条腿".
      answers.Write(r, std::to_string(r * 2) + "条腿");
    }
    return f;
  }()};
  return folder.path;
}

void BM_ComposeWorksheet(benchmark::State& state) {
  // `state.range(0)` indexes SheetTypes; the DenseRange below runs each index once.
  const worksheet::SheetType& type = worksheet::SheetTypes()[state.range(0)];
  worksheet::WorksheetSettings settings;
  settings.typeName = type.name;
  settings.questionCount = 300;
  settings.columns = 9;
  settings.columnWidth = 10;
  settings.blankLines = 1;
  // The dialog stores 19 for every type but the three single-item ones.
  using drill::DrillKind;
  // Single-item arithmetic types get range 99, every other type 19.
  const bool single = type.source == worksheet::SheetType::Source::Arithmetic &&
                      (type.kind == DrillKind::SingleAddition || type.kind == DrillKind::SingleSubtraction ||
                       type.kind == DrillKind::AddOrSubtract);
  settings.range = single ? 99 : 19;
  settings.answersText = "及答案";
  settings.operatorFill = {.sj = "1", .dx = "1", .hb = "1", .sjs = "9", .jgs = "100", .xms = "5"};
  worksheet::PuzzleFiles puzzles;
  std::string problem;
  // The puzzle files are opened once, outside the timed loop; `problem` is not looked at.
  puzzles.Open(Folder().string(), true, &problem);
  common::ClockRandom random;
  const std::string questions = (Folder() / "sheet.txt").string();
  // Opening and truncating both files happens inside the loop, so it is part of each timing; the
  // third target is null, so no printed sheet is filled.
  for (auto _ : state) {
    FileSink q(questions), a(worksheet::AnswerFileName(questions));
    benchmark::DoNotOptimize(worksheet::ComposeWorksheet(settings, random, {&q, &a, nullptr}, &puzzles));
  }
  state.SetLabel(settings.typeName);
}
BENCHMARK(BM_ComposeWorksheet)
    ->DenseRange(0, static_cast<int>(worksheet::SheetTypes().size()) - 1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
