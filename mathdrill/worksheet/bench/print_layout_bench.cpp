// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the printed page: a sheet of 300 questions laid out on A4 with the printer's
// faces (every text measured afresh, as each print does), and the same sheet printed into a
// PDF file; run by hand, not a test.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>

#include "common/qt/app.h"
#include "common/qt/print_page.h"
#include "common/random.h"
#include "mathdrill/worksheet/composer.h"
#include "mathdrill/worksheet/sheet_printing.h"

namespace {

// 300 questions of the type in 9 columns with answers; life puzzles of two sentences.
common::PrintedSheet Sheet(const worksheet::SheetType& type) {
  // The sheet is built before the timed loop, so only layout or printing is measured.
  worksheet::WorksheetSettings settings;
  settings.print = true;
  settings.typeName = type.name;
  settings.questionCount = 300;
  settings.columns = 9;
  settings.blankLines = 1;
  // Every type here uses range 99 and the default column width.
  settings.range = 99;
  settings.answersText = "及答案";
  settings.operatorFill = {.sj = "1", .dx = "1", .hb = "1", .sjs = "9", .jgs = "100", .xms = "5"};
  common::PrintedSheet sheet;
  common::ClockRandom random;
  // A non-puzzle sheet comes from ComposeWorksheet with `print` set, which fills only the printed
  // sheet and writes no text lines.
  if (type.source != worksheet::SheetType::Source::LifePuzzle) {
    worksheet::ComposeWorksheet(settings, random, {nullptr, nullptr, &sheet});
    return sheet;
  }
  sheet = worksheet::NewPrintedSheet(settings);
  // Life puzzles are made by hand, needing no puzzle files; item 5, for example, gets the solution
  // "解答:10条腿".
  for (int i = 1; i <= 300; ++i) {
    const std::string puzzle = "小明家有" + std::to_string(i) + "只鸡和若干只兔，一共有多少条腿？请仔细想一想再回答。";
    sheet.items.push_back(
        worksheet::PrintedItem(type.source, i, {puzzle, puzzle, 3}, "解答:" + std::to_string(i * 2) + "条腿"));
  }
  return sheet;
}

// The printer and its temporary folder are static, so they are made once; each call sets PDF
// output into the same bench.pdf on A4 again before handing the printer back.
QPrinter& Printer() {
  static QTemporaryDir folder;
  static QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QDir(folder.path()).filePath("bench.pdf"));
  printer.setPageSize(QPageSize(QPageSize::A4));
  return printer;
}

void BM_LayOutSheet(benchmark::State& state) {
  const worksheet::SheetType& type = worksheet::SheetTypes().at(state.range(0));
  const common::PrintedSheet sheet = Sheet(type);
  size_t pages = 0;
  for (auto _ : state) {
    // The layout is redone on every iteration, so every text is measured again.
    const common::SheetLayout layout = common::qt::LayOutForPrinter(sheet, Printer());
    // The page count is kept for the label only.
    pages = layout.pages.size();
    benchmark::DoNotOptimize(pages);
  }
  state.SetLabel(type.name + ", " + std::to_string(pages) + " pages");
}
BENCHMARK(BM_LayOutSheet)
    ->DenseRange(0, static_cast<int>(worksheet::SheetTypes().size()) - 1)
    ->Unit(benchmark::kMillisecond);

void BM_PrintSheetToPdf(benchmark::State& state) {
  const worksheet::SheetType& type = worksheet::SheetTypes().at(state.range(0));
  const common::PrintedSheet sheet = Sheet(type);
  // Each iteration writes the whole PDF again; the outcome goes through DoNotOptimize so the job
  // is not dropped.
  for (auto _ : state) benchmark::DoNotOptimize(common::qt::PrintJobOn(Printer(), {sheet}).outcome);
  state.SetLabel(type.name);
}
// Only two sheets are printed: type 0 and the life-puzzle type.
BENCHMARK(BM_PrintSheetToPdf)->Arg(0)->Arg(worksheet::kLifePuzzleIndex)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Without a chosen platform the run uses the offscreen one, so it needs no display; this must
  // precede constructing QApplication.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  common::qt::PrepareApplication();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
