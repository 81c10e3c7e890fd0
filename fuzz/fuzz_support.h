// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz harnesses share: failures of the test doubles end the run (so that libFuzzer
// reports them with the input), a random source fed by the input, a scratch program folder,
// and a pupil driven by the input who clicks, types, presses keys, answers boxes and lets
// timers fire in the windows of a program on FakeView.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "common/form_design.h"
#include "common/random.h"
#include "common/testing/fake_view.h"

namespace fuzz {

// Makes every GoogleTest failure abort the process: FakeView reports a control the logic
// addresses but no window declares, or a box nobody answers, that way. Call once, from
// LLVMFuzzerInitialize.
void AbortOnTestFailure();

// Draws from the input while it lasts, then from a generator seeded by what was drawn, so
// that a loop which draws until it likes a value always ends.
class FuzzRandom : public common::Random {
 public:
  explicit FuzzRandom(FuzzedDataProvider& data) : data_(data) {}
  double Next() override;

 private:
  FuzzedDataProvider& data_;
  std::mt19937_64 fallback_{20240601};
};

// A folder of this process for what the harnesses write; made once.
const std::string& ScratchFolder();
// Removes the scratch folder with everything in it, at the end of a replay.
void RemoveScratchFolder();
// Replaces the file at `path` with `bytes`.
void WriteBytes(const std::string& path, std::string_view bytes);
// A fresh program folder below the scratch folder holding the shipped data files of the
// build (siwei.dat, daan.dat, the tips file), which ProgramFolder() answers with from now.
std::string FreshProgramFolder();

// An empty main window "Form1", the owner that a harness's window is shown over.
void AddEmptyMainWindow(common::WindowRegistry& registry);

// A text a pupil could type or paste: pieces of digits, signs, blanks, Chinese, characters
// GBK cannot hold and control characters, always valid UTF-8.
std::string PupilText(FuzzedDataProvider& data, int maxPieces = 6);

// FakeView whose boxes and dialogs are answered from the input; while a box is open the
// pupil may go on acting (timers fire under modal boxes on the real platform).
class FuzzView : public common::testing::FakeView {
 public:
  FuzzView(const common::WindowRegistry& registry, std::string programTitle, FuzzedDataProvider& data);

  // Acts up to `steps` times, as long as input is left and a window is loaded.
  void Run(int steps);

  common::Answer MessageBox(const std::string& text, common::Icon icon, common::Buttons buttons,
                            const std::string& title = "") override;
  std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override;
  std::optional<std::string> SaveFileDialog(const common::SaveDialogOptions& options) override;
  bool PrintDialog(const std::string& documentName) override;
  common::PrintReport PrintSheets(const common::PrintJob& job) override;
  bool StartProgram(const std::string& path, std::string* error) override;

 private:
  // One gesture in a loaded window; false when nothing is loaded.
  bool Step();
  // What a window declares, collected once per window.
  struct Parts {
    std::vector<common::Ctl> controls, textBoxes;
    std::vector<std::string> menuItems, timers;
    std::vector<std::pair<std::string, std::string>> toolButtons, panels;  // (bar, key)
    std::map<common::Ctl, std::pair<int, bool>> maxLengths;                // (limit, in GBK bytes)
  };
  const Parts& PartsOf(const std::string& window);
  std::function<void()> MaybeActWhileOpen();

  const common::WindowRegistry& registry_;
  FuzzedDataProvider& data_;
  std::map<std::string, Parts> parts_;
  int depth_ = 0;
};

}  // namespace fuzz
