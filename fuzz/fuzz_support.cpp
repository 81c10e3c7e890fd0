// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/fuzz_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "common/gbk.h"
#include "common/paths.h"
#include "common/utf8.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

// Turns each failed gtest assertion into a crash the fuzzer records: a passing part result is
// ignored, a failed one is printed to stderr as "file:line: message" (with "?" when no file name
// is given) and the process aborts.
class AbortOnFailure : public ::testing::EmptyTestEventListener {
  void OnTestPartResult(const ::testing::TestPartResult& result) override {
    if (!result.failed()) return;
    std::fprintf(stderr, "%s:%d: %s\n", result.file_name() ? result.file_name() : "?", result.line_number(),
                 result.message());
    std::abort();
  }
};

// Keys a pupil presses, with the character each gives; 0 lets the input choose one.
constexpr struct {
  int code, character;
} kKeys[] = {{13, 13},  {27, 27},  {32, 32},  {8, 8},    {9, 9},    {46, 0},  {37, 0},  {38, 0},  {39, 0},
             {40, 0},   {48, 48},  {49, 49},  {50, 50},  {53, 53},  {57, 57}, {96, 48}, {97, 49}, {105, 57},
             {107, 43}, {109, 45}, {187, 61}, {187, 43}, {189, 45}, {65, 97}, {112, 0}, {0, 0}};

// Pieces of what a pupil types or pastes.
// clang-format off
constexpr const char* kPieces[] = {"0", "1", "2", "5", "9", "10", "19", "20", "21", "24", "99", "100", "300",
                                   "-", "+", ".", " ", "\t", "　", "abc", "１２", "汉", "加法", "😀", "€",
                                   "\x01", "\x7f", "\r\n", "99999999999999999999", "2147483648", "-0", "1e9",
                                   "=", "/", "\\", "\"", ";", "%", "@"};
// clang-format on

// Where the save dialog may point: nowhere (cancelled), a plain file, a Chinese name, a
// missing folder, a folder, a full disk, a path through a file.
std::vector<std::optional<std::string>> SaveChoices() {
  // The same "out" folder FreshProgramFolder recreates; because it puts a file named plain.txt
  // there, the choice "out/plain.txt/x.txt" leads through a file, and "out" and "out/." name a
  // folder rather than a file.
  const std::string out = ScratchFolder() + "/out";
  // clang-format off
  return {std::nullopt,
          out + "/sheet.txt",
          out + "/小树苗数学《单项加法》试题.doc",
          out + "/no/such/folder/x.txt",
          out,
          std::string("/dev/full"),
          out + "/plain.txt/x.txt",
          out + "/.",
          std::string()};
  // clang-format on
}

}  // namespace

// The listener is added once per process; gtest's listener list takes ownership of the object.
void AbortOnTestFailure() { ::testing::UnitTest::GetInstance()->listeners().Append(new AbortOnFailure); }

// While at least four bytes remain, the input decides: a uint32 over 2^32 lies in [0, 1), e.g.
// 0x80000000 gives 0.5. The fallback is reseeded with that same integer XORed with its own next
// output, so the values that follow once the input runs out still depend on what was consumed.
// With fewer than four bytes left, the generator's output is shifted right 11 bits and divided by
// 2^53.
double FuzzRandom::Next() {
  if (data_.remaining_bytes() >= 4) {
    const double x = data_.ConsumeIntegral<std::uint32_t>() / 4294967296.0;
    fallback_.seed(static_cast<std::uint64_t>(x * 4294967296.0) ^ fallback_());
    return x;
  }
  return static_cast<double>(fallback_() >> 11) / 9007199254740992.0;
}

// Built once per process, as a function-local static, and named with the process id, so fuzzing
// processes running side by side each get their own folder.
const std::string& ScratchFolder() {
  static const std::string folder = [] {
    const fs::path p = fs::temp_directory_path() / ("suite_fuzz_" + std::to_string(::getpid()));
    fs::create_directories(p);
    return p.string();
  }();
  return folder;
}

// The error_code overload reports a failed removal in `ec` instead of throwing.
void RemoveScratchFolder() {
  std::error_code ec;
  fs::remove_all(ScratchFolder(), ec);
}

// The stream is a temporary, closed at the end of the statement, so the file is complete when this
// returns; any earlier content is truncated.
void WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Registers a window "Form1" whose design has only its name (no controls or menus) and whose logic
// is the plain FormLogic base.
void AddEmptyMainWindow(common::WindowRegistry& registry) {
  registry.Add("Form1", {[] {
                           common::FormDesign d;
                           d.name = "Form1";
                           return d;
                         },
                         [](common::View&) { return std::make_unique<common::FormLogic>(); }});
}

// Each run starts from empty "program" and "out" folders: both are removed, then recreated along
// with program/remover. The three data files are copied in, with any copy error left in `ec` and
// skipped. Only then is the program folder pointed at the copy.
std::string FreshProgramFolder() {
  const std::string program = ScratchFolder() + "/program";
  const std::string out = ScratchFolder() + "/out";
  std::error_code ec;
  fs::remove_all(program, ec);
  fs::remove_all(out, ec);
  fs::create_directories(program + "/remover");
  fs::create_directories(out);
  WriteBytes(out + "/plain.txt", "x");
  for (const char* name : {"siwei.dat", "daan.dat", "晨晖提示.txt"}) {
    fs::copy_file(fs::path(SUITE_PROGRAM_DIR) / name, fs::path(program) / name, ec);
  }
  common::SetProgramFolderForTesting(program);
  return program;
}

// Zero pieces yields an empty text. Each piece is either one of kPieces or one printable ASCII
// character (0x20 to 0x7E); e.g. two pieces could give "１２" followed by "a".
std::string PupilText(FuzzedDataProvider& data, int maxPieces) {
  std::string text;
  const int pieces = data.ConsumeIntegralInRange(0, maxPieces);
  for (int i = 0; i < pieces; ++i) {
    if (data.ConsumeBool()) {
      text += data.PickValueInArray(kPieces);
    } else {
      text += common::Utf8FromCodePoint(data.ConsumeIntegralInRange(0x20, 0x7E));
    }
  }
  return text;
}

// Holds references to the registry and the data provider, so both must outlive the view.
FuzzView::FuzzView(const common::WindowRegistry& registry, std::string programTitle, FuzzedDataProvider& data)
    : FakeView(&registry, std::move(programTitle)), registry_(registry), data_(data) {}

// Stops after `steps` actions, when the input is used up, when the program has ended, or when Step
// finds no loaded window.
void FuzzView::Run(int steps) {
  for (int i = 0; i < steps && data_.remaining_bytes() > 0 && !Ended(); ++i) {
    if (!Step()) return;
  }
}

// Built from the window's design on the first call, then served from the parts_ cache.
const FuzzView::Parts& FuzzView::PartsOf(const std::string& window) {
  auto it = parts_.find(window);
  if (it != parts_.end()) return it->second;
  Parts p;
  const common::FormDesign design = registry_.Find(window)->design();
  // Timers, toolbar buttons and status panels are kept apart from `controls`, so they are only
  // reached through their own actions; text boxes are in both lists, with their length limits
  // stored alongside.
  for (const common::ControlDesign& c : design.controls) {
    const common::Ctl ctl(window, c.name, c.index);
    switch (c.kind) {
      case common::ControlKind::Timer: p.timers.push_back(c.name); break;
      case common::ControlKind::ToolBar:
        for (const auto& b : c.buttons) {
          if (!b.key.empty()) p.toolButtons.emplace_back(c.name, b.key);
        }
        break;
      case common::ControlKind::StatusBar:
        for (const auto& panel : c.panels) {
          if (!panel.key.empty()) p.panels.emplace_back(c.name, panel.key);
        }
        break;
      case common::ControlKind::TextBox:
        p.textBoxes.push_back(ctl);
        p.maxLengths[ctl] = {c.maxLength, c.maxLengthInBytes};
        p.controls.push_back(ctl);
        break;
      default: p.controls.push_back(ctl);
    }
  }
  // Recurses into submenus. Separators and nameless items are not clickable, but their subitems
  // are still walked.
  std::function<void(const std::vector<common::MenuDesign>&)> collect = [&](const auto& menus) {
    for (const common::MenuDesign& m : menus) {
      if (!m.separator && !m.name.empty()) p.menuItems.push_back(m.name);
      collect(m.items);
    }
  };
  collect(design.menus);
  return parts_.emplace(window, std::move(p)).first->second;
}

namespace {

// Consumes no input when the list is empty and returns null; otherwise returns a pointer into
// `items`.
template <class T>
const T* Pick(FuzzedDataProvider& data, const std::vector<T>& items) {
  if (items.empty()) return nullptr;
  return &items[data.ConsumeIntegralInRange<size_t>(0, items.size() - 1)];
}

// A typed text cut to a box's length limit, as the box itself would refuse more.
std::string FitBox(std::string text, std::pair<int, bool> limit) {
  // A limit of zero or less means no limit. In bytes, each prefix counts as the larger of its GBK
  // length and its UTF-8 size; e.g. with a limit of 3, "汉a" keeps "汉" (3 UTF-8 bytes) and stops at
  // "a", because "汉a" needs 4. Characters after the first one that overflows are dropped even if
  // they would fit.
  const auto [length, inBytes] = limit;
  if (length <= 0) return text;
  if (!inBytes) return common::Utf8Left(text, length);
  std::string fitted;
  for (const std::string& ch : common::Utf8Chars(text)) {
    const int bytes = std::max(common::GbkLength(fitted + ch), static_cast<int>((fitted + ch).size()));
    if (bytes > length) break;
    fitted += ch;
  }
  return fitted;
}

}  // namespace

// Only windows loaded right now are candidates; with none, false ends Run. Of the 16 action
// numbers, timers take three and clicks and control keys two each, so these happen more often.
bool FuzzView::Step() {
  std::vector<std::string> loaded;
  for (const std::string& name : registry_.Names()) {
    if (WindowLoaded(name)) loaded.push_back(name);
  }
  const std::string* window = Pick(data_, loaded);
  if (!window) return false;
  const std::string w = *window;
  const Parts& p = PartsOf(w);
  auto key = [&] {
    const auto k = data_.PickValueInArray(kKeys);
    int character = k.character;
    // A key with character 0 keeps it half the time; otherwise its character is drawn from 0 to
    // 0xD7FF, which is below the UTF-16 surrogate range.
    if (character == 0 && data_.ConsumeBool()) character = data_.ConsumeIntegralInRange(0, 0xD7FF);
    return std::pair{k.code, character};
  };
  switch (data_.ConsumeIntegralInRange(0, 15)) {
    case 0:
    case 1:
      if (auto c = Pick(data_, p.controls)) Click(*c);
      break;
    case 2:
      if (auto c = Pick(data_, p.controls)) DblClick(*c);
      break;
    case 3:
    case 4:
      if (auto c = Pick(data_, p.controls)) {
        const auto [code, character] = key();
        PressKey(*c, code, character, data_.ConsumeIntegralInRange(0, 1));
      }
      break;
    case 5:
      if (auto c = Pick(data_, p.textBoxes)) Type(*c, FitBox(PupilText(data_), p.maxLengths.at(*c)));
      break;
    case 6:
      if (auto item = Pick(data_, p.menuItems)) ClickMenu(w, *item);
      break;
    case 7:
      if (auto b = Pick(data_, p.toolButtons)) ClickToolbar(w, b->first, b->second);
      break;
    case 8:
      if (auto b = Pick(data_, p.panels)) ClickPanel(w, b->first, b->second);
      break;
    case 9:
    case 10:
    case 11:
      if (auto t = Pick(data_, p.timers)) FireTimer(w, *t);
      break;
    case 12: {
      const auto [code, character] = key();
      PressWindowKey(w, code, character, data_.ConsumeIntegralInRange(0, 1));
      break;
    }
    case 13:
      if (data_.ConsumeBool())
        PressEnter(w);
      else
        PressEscape(w);
      break;
    case 14: CloseByFrame(w); break;
    case 15:
      if (auto c = Pick(data_, p.controls)) MouseUp(*c, data_.ConsumeIntegralInRange(1, 2));
      break;
  }
  return true;
}

// Returns an empty function or one that runs 1 to 4 further steps while a dialog is open. Because
// depth_ is checked here, dialogs opened during those steps nest at most two levels deep.
std::function<void()> FuzzView::MaybeActWhileOpen() {
  if (depth_ >= 2 || !data_.ConsumeBool()) return {};
  const int steps = data_.ConsumeIntegralInRange(1, 4);
  return [this, steps] {
    ++depth_;
    Run(steps);
    --depth_;
  };
}

// A box with only an OK button is answered Ok without consuming input. The answer and the optional
// nested steps are handed to the fake before the base call shows the box.
common::Answer FuzzView::MessageBox(const std::string& text, common::Icon icon, common::Buttons buttons,
                                    const std::string& title) {
  common::Answer answer = common::Answer::Ok;
  if (buttons == common::Buttons::OkCancel) answer = data_.ConsumeBool() ? common::Answer::Ok : common::Answer::Cancel;
  if (buttons == common::Buttons::YesNo || buttons == common::Buttons::YesNoDefaultNo) {
    answer = data_.ConsumeBool() ? common::Answer::Yes : common::Answer::No;
  }
  ExpectBox(answer, MaybeActWhileOpen());
  return FakeView::MessageBox(text, icon, buttons, title);
}

// Half the time the dialog's default text, otherwise pupil text of up to three pieces.
std::string FuzzView::InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) {
  ExpectInput(data_.ConsumeBool() ? defaultText : PupilText(data_, 3), MaybeActWhileOpen());
  return FakeView::InputBox(prompt, title, defaultText);
}

// SaveChoices is never empty, so the dereference holds; a null choice means the dialog was
// cancelled.
std::optional<std::string> FuzzView::SaveFileDialog(const common::SaveDialogOptions& options) {
  const auto choices = SaveChoices();
  ExpectSaveDialog(*Pick(data_, choices));
  return FakeView::SaveFileDialog(options);
}

bool FuzzView::PrintDialog(const std::string& documentName) {
  ExpectPrintDialog(data_.ConsumeBool());
  return FakeView::PrintDialog(documentName);
}

// The outcome is one of the first three PrintOutcome values, with the given text as the message.
common::PrintReport FuzzView::PrintSheets(const common::PrintJob& job) {
  SetPrintOutcome(static_cast<common::PrintOutcome>(data_.ConsumeIntegralInRange(0, 2)), "打印机未连接");
  return FakeView::PrintSheets(job);
}

bool FuzzView::StartProgram(const std::string& path, std::string* error) {
  SetStartProgramResult(data_.ConsumeBool(), "找不到程序");
  return FakeView::StartProgram(path, error);
}

}  // namespace fuzz
