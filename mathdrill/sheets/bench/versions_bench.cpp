// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of a class's practice sheets: 50 versions of a sheet of 100 items (ten of every form
// but the life puzzles, no repeats) drawn, and drawn and laid out with their keys on A4 in the
// printer's faces, as printing them does; and one long sheet of 300 items (100 口算, 100 填空,
// 100 竖式) with its key; run by hand, not a test.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>

#include "common/qt/app.h"
#include "common/qt/print_page.h"
#include "mathdrill/sheets/sheet_printing.h"

namespace {

constexpr int kVersions = 50;

sheets::Design HundredItems() {
  sheets::Design d;
  d.nameOnEveryPage = true;
  for (const sheets::FormRow& row : sheets::kForms) {
    if (row.form == sheets::Form::LifePuzzle || row.form == sheets::Form::Given) continue;
    d.sections.push_back({row.form, drill::DrillKind::SingleAddition, sheets::kBoundHundred, drill::CarryRule::Any, 0});
  }
  for (sheets::Section& s : d.sections) s.count = 100 / static_cast<int>(d.sections.size());
  return d;
}

std::vector<std::string> Pupils() {
  std::vector<std::string> pupils;
  for (int i = 1; i <= kVersions; ++i) pupils.push_back("学生" + std::to_string(i));
  return pupils;
}

sheets::Sources Sources() {
  sheets::Sources sources;
  sources.operatorFill = {.sj = "1", .dx = "1", .hb = "1", .sjs = "9", .jgs = "100", .xms = "5"};
  return sources;
}

QPrinter& Printer() {
  static QTemporaryDir folder;
  static QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QDir(folder.path()).filePath("bench.pdf"));
  printer.setPageSize(QPageSize(QPageSize::A4));
  return printer;
}

void BM_DrawVersions(benchmark::State& state) {
  const sheets::Design design = HundredItems();
  std::uint64_t seed = 1;
  for (auto _ : state) {
    const sheets::DrawnVersions drawn = sheets::DrawVersions(design, Pupils(), seed++, Sources());
    benchmark::DoNotOptimize(drawn.versions.size());
  }
}
BENCHMARK(BM_DrawVersions)->Unit(benchmark::kMillisecond);

void BM_DrawAndLayOutVersionsWithKeys(benchmark::State& state) {
  const sheets::Design design = HundredItems();
  std::uint64_t seed = 1;
  size_t pages = 0;
  for (auto _ : state) {
    const sheets::DrawnVersions drawn = sheets::DrawVersions(design, Pupils(), seed++, Sources());
    pages = common::qt::JobPages(sheets::PracticeJob(design, drawn.versions), Printer()).size();
    benchmark::DoNotOptimize(pages);
  }
  state.SetLabel(std::to_string(kVersions) + " versions and keys, " + std::to_string(pages) + " pages");
}
BENCHMARK(BM_DrawAndLayOutVersionsWithKeys)->Unit(benchmark::kMillisecond);

// The longest sheet a teacher is likely to ask for: three sections of a hundred, no repeats.
sheets::Design ThreeHundredItems() {
  sheets::Design d;
  d.sections = {
      {sheets::Form::Arithmetic, drill::DrillKind::AddOrSubtract, sheets::kBoundHundred, drill::CarryRule::Any, 100},
      {sheets::Form::MissingAddend, drill::DrillKind::SingleAddition, sheets::kBoundHundred, drill::CarryRule::Any,
       100},
      {sheets::Form::VerticalAddition, drill::DrillKind::SingleAddition, sheets::kBoundHundred, drill::CarryRule::Any,
       100}};
  return d;
}

void BM_DrawAndLayOutLongSheetWithKey(benchmark::State& state) {
  const sheets::Design design = ThreeHundredItems();
  std::uint64_t seed = 1;
  size_t pages = 0;
  for (auto _ : state) {
    const sheets::DrawnVersions drawn = sheets::DrawVersions(design, {"王小明"}, seed++, Sources());
    pages = common::qt::JobPages(sheets::PracticeJob(design, drawn.versions), Printer()).size();
    benchmark::DoNotOptimize(pages);
  }
  state.SetLabel("300 items and key, " + std::to_string(pages) + " pages");
}
BENCHMARK(BM_DrawAndLayOutLongSheetWithKey)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  common::qt::PrepareApplication();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
