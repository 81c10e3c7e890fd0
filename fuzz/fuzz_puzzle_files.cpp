// SPDX-License-Identifier: GPL-3.0-or-later
// The life-puzzle files: siwei.dat and daan.dat of any shape (counts, lengths fields,
// texts, a cut end) read by the life-puzzle window under a pupil's gestures and by the
// worksheet's life-puzzle sheet.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "common/paths.h"
#include "common/testing/memory_settings.h"
#include "fuzz/fuzz_support.h"
#include "mathdrill/lifepuzzles/life_puzzle_window.h"
#include "mathdrill/lifepuzzles/puzzle_files.h"
#include "mathdrill/services.h"
#include "mathdrill/worksheet/composer.h"
#include "mathdrill/worksheet/puzzle_files.h"

namespace {

constexpr const char* kCounts[] = {"",   "0",  "1",          "2",  "3",   "4",   "18",  "24",   "25",
                                   "30", "40", "2147483647", "-5", "abc", "3.9", " 30", "30abc"};

// A data file of records of `length`: record 1 holds a count, then records whose length field
// and bytes the input chooses, and the file may end in the middle of a record.
std::string DataFile(FuzzedDataProvider& data, int length) {
  std::string file;
  auto record = [&](const std::string& text, int lengthField) {
    std::string r(static_cast<size_t>(length), ' ');
    r[0] = static_cast<char>(lengthField & 0xFF);
    r[1] = static_cast<char>((lengthField >> 8) & 0xFF);
    r.replace(2, std::min(text.size(), r.size() - 2), text.substr(0, r.size() - 2));
    file += r;
  };
  const std::string count = data.ConsumeBool() ? data.PickValueInArray(kCounts) : data.ConsumeRandomLengthString(8);
  record(count, static_cast<int>(count.size()));
  const int records = data.ConsumeIntegralInRange(0, 40);
  for (int r = 2; r <= records; ++r) {
    const std::string text = data.ConsumeRandomLengthString(static_cast<size_t>(length));
    record(text, data.ConsumeBool() ? static_cast<int>(text.size()) : data.ConsumeIntegral<uint16_t>());
  }
  if (data.ConsumeBool() && !file.empty()) file.resize(data.ConsumeIntegralInRange<size_t>(0, file.size()));
  return file;
}

struct Sink : worksheet::LineSink {
  bool WriteLine(const std::string& text) override {
    lines += text.size();
    return true;
  }
  size_t lines = 0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::AbortOnTestFailure();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  const std::string folder = fuzz::FreshProgramFolder();
  const std::string puzzles = common::ProgramFile(lifepuzzles::kPuzzleFileName);
  const std::string answers = common::ProgramFile(lifepuzzles::kAnswerFileName);
  std::filesystem::remove(puzzles);
  std::filesystem::remove(answers);
  if (data.ConsumeIntegralInRange(0, 5) > 0)
    fuzz::WriteBytes(puzzles, DataFile(data, lifepuzzles::kPuzzleRecordLength));
  if (data.ConsumeIntegralInRange(0, 5) > 0)
    fuzz::WriteBytes(answers, DataFile(data, lifepuzzles::kAnswerRecordLength));

  fuzz::FuzzRandom random(data);
  // The worksheet: a sheet of puzzles with answers, from files that passed the check.
  {
    worksheet::PuzzleFiles files;
    std::string problem;
    const bool withAnswers = data.ConsumeBool();
    if (files.Open(folder, withAnswers, &problem)) {
      worksheet::WorksheetSettings settings;
      settings.typeName = "生活趣题";
      settings.questionCount = data.ConsumeIntegralInRange(10, 30);
      settings.answersText = withAnswers ? "及答案" : "";
      Sink questions, answerSheet;
      worksheet::ComposeWorksheet(settings, random, {&questions, withAnswers ? &answerSheet : nullptr, nullptr},
                                  &files);
    } else if (problem.empty()) {
      std::abort();
    }
  }
  // The window.
  common::testing::MemorySettings store;
  mathdrill::Services services{store, random};
  common::WindowRegistry registry;
  lifepuzzles::RegisterLifePuzzleWindows(registry, services);
  fuzz::AddEmptyMainWindow(registry);
  fuzz::FuzzView view(registry, "晨晖系列学习软件", data);
  view.ShowWindow(lifepuzzles::kWindowName);
  auto* form = view.Logic<lifepuzzles::LifePuzzleForm>(lifepuzzles::kWindowName);
  // A usable window never shows a blank puzzle.
  if (form && form->State() != lifepuzzles::PuzzleWindowState::PuzzlesDamaged &&
      view.Text(common::Ctl(lifepuzzles::kWindowName, "ct")).empty()) {
    const int r = form->CurrentRecord();
    // A record may hold an empty text on purpose (length field 0); only one the file does
    // not reach is a fault.
    common::RecordFile f(lifepuzzles::kPuzzleRecordLength);
    if (!f.Open(puzzles) || f.RecordCount() < r) std::abort();
  }
  view.Run(60);
  return 0;
}
