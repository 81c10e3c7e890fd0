// SPDX-License-Identifier: GPL-3.0-or-later
// The window 谁来练习？ for a computer room of 30 pupils, from the list on the disk until it is
// laid out and painted (offscreen), with the pupils' pictures of the build's program folder.
// Run by hand: QT_QPA_PLATFORM=offscreen build/pupils/pupils_chooser_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include "common/paths.h"
#include "common/qt/app.h"
#include "common/qt/qt_view.h"
#include "common/testing/temp_folder.h"
#include "pupils/chooser.h"

namespace {

constexpr const char* kChooser = "frmPupils";
constexpr const char* kMain = "Form1";

// A data folder whose list has `count` pupils, every picture in turn.
void FillBook(pupils::PupilBook& book, int count) {
  for (int i = 1; i < count; ++i) {
    std::string error;
    book.Add("学生" + std::to_string(i + 1) + "号", "一年级二班", pupils::kPictures[i % pupils::kPictureCount].id,
             &error);
  }
}

void BM_ChooserFirstPaint(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  common::testing::TempFolder folder("pupils_chooser_bench");
  {
    pupils::PupilBook book(folder.Path());
    FillBook(book, count);
  }
  for (auto _ : state) {
    pupils::PupilBook book(folder.Path());
    pupils::PupilSession session(book);
    common::WindowRegistry registry;
    registry.Add(kChooser, pupils::ChooserWindowFactory(session, {kChooser, kMain, "xstime"}));
    common::FormDesign main;
    main.name = kMain;
    common::ControlDesign timer = common::MakeControl("xstime", common::ControlKind::Timer, {});
    main.controls.push_back(timer);
    registry.Add(kMain, {[main] { return main; }, [](common::View&) { return std::make_unique<common::FormLogic>(); }});
    common::qt::QtView view(registry, "晨晖系列学习软件");
    view.ShowWindow(kChooser);
    benchmark::DoNotOptimize(view.Widget(kChooser)->grab());
    state.PauseTiming();
    view.UnloadWindow(kChooser);
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ChooserFirstPaint)->Arg(3)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  common::qt::PrepareApplication();
  common::SetProgramFolderForTesting(SUITE_PROGRAM_DIR);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
