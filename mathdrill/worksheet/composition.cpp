// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/worksheet/composition.h"

#include "common/paths.h"
#include "common/settings.h"
#include "common/textfile.h"
#include "mathdrill/worksheet/composer.h"
#include "mathdrill/worksheet/sheet_printing.h"

namespace worksheet {
namespace {

// Adapts the text file writer to LineSink and adds what one run needs around it: opening, closing,
// discarding, and the path and reason used in the warnings.
class FileSink : public LineSink {
 public:
  // Truncate mode empties an existing file when it opens, so a shorter sheet leaves none of an
  // earlier sheet's lines behind.
  bool Open(const std::string& path) { return writer_.Open(path, common::TextFileWriter::Mode::Truncate); }
  bool WriteLine(const std::string& text) override { return writer_.WriteLine(text); }
  bool Close() { return writer_.Close(); }
  void Discard() { writer_.Discard(); }
  std::string Path() const { return writer_.Path(); }
  // The writer words its failures in Chinese from the error number.
  std::string Reason() const { return writer_.Error().empty() ? "未知错误" : writer_.Error(); }

 private:
  common::TextFileWriter writer_;
};

void Warn(common::View& view, const std::string& text) {
  view.MessageBox(text, common::Icon::Exclamation, common::Buttons::Ok);
}

// File mode opens the question file, and the answer file only when answers are wanted. It composes
// into them, closes both, and ends with exactly one message box. Every failure becomes a warning
// naming the file and the writer's reason.
void WriteFiles(common::View& view, const WorksheetSettings& settings, common::Random& random,
                const PuzzleFiles* puzzles) {
  FileSink questions, answers;
  if (!questions.Open(settings.fileName)) {
    Warn(view, "无法创建试题文件:\n" + settings.fileName + "\n原因: " + questions.Reason());
    return;
  }
  WorksheetTargets targets;
  targets.questions = &questions;
  if (settings.AnswersWanted()) {
    const std::string answerPath = AnswerFileName(settings.fileName);
    // The question file is already open and truncated at this point, so on failure it is discarded
    // rather than left empty before the warning.
    if (!answers.Open(answerPath)) {
      questions.Discard();  // the earlier question file stays as it was
      Warn(view, "无法创建答案文件:\n" + answerPath + "\n原因: " + answers.Reason());
      return;
    }
    targets.answers = &answers;
  }
  LineSink* failed = ComposeWorksheet(settings, random, targets, puzzles);
  // Both files are closed before any message, whatever happened.
  bool questionsClosed = questions.Close();
  bool answersClosed = answers.Close();
  // A write failure reported by ComposeWorksheet takes precedence over a close failure. When both
  // closes fail, the question file is the one named.
  if (!failed && !questionsClosed) failed = &questions;
  if (!failed && !answersClosed) failed = &answers;
  if (failed) {
    // failed can only point at one of the two local sinks, so anything that is not the question
    // sink is the answer sink.
    FileSink& file = failed == &questions ? questions : answers;
    Warn(view, "写入文件失败,试题没有完整输出:\n" + file.Path() + "\n原因: " + file.Reason());
    return;
  }
  view.MessageBox("文件输出完毕!", common::Icon::Information, common::Buttons::Ok);
}

// Print mode composes into an in-memory sheet. PrintJobOf then decides whether a question sheet
// goes in front of it, and the view prints the job and reports the outcome.
void PrintSheet(common::View& view, const WorksheetSettings& settings, common::Random& random,
                const PuzzleFiles* puzzles) {
  common::PrintedSheet sheet;
  WorksheetTargets targets;
  targets.sheet = &sheet;
  ComposeWorksheet(settings, random, targets, puzzles);
  // The composed sheet is moved into the job here and must not be read afterwards.
  const common::PrintReport report = view.PrintSheets(PrintJobOf(settings, std::move(sheet)));
  switch (report.outcome) {
    case common::PrintOutcome::Printed:
      view.MessageBox("试题打印完毕!", common::Icon::Information, common::Buttons::Ok);
      break;
    case common::PrintOutcome::Cancelled:  // closed in the preview: nothing was printed
      break;
    case common::PrintOutcome::Failed:
      Warn(view, "打印试题失败:\n打印机: " + report.printer + "\n原因: " + report.reason);
      break;
  }
}

}  // namespace

void RunWorksheetComposition(common::View& view, mathdrill::Services& services) {
  // This function-local flag guards against re-entry: a call that arrives while an earlier one is
  // still inside, for example during its message box, returns at once.
  static bool running = false;
  if (running) return;
  running = true;
  // Done clears the flag in its destructor, so every return path below, the early warnings
  // included, releases the guard.
  struct Done {
    ~Done() { running = false; }
  } done;

  const WorksheetSettings settings = ReadWorksheetSettings(common::Settings(services.store));
  // Type() is null when the stored type name matches no known sheet type, and then nothing is
  // written or printed.
  if (!settings.Type()) {
    Warn(view, "无法识别试题类型\"" + settings.typeName + "\",没有生成试题。");
    return;
  }
  // puzzleFiles stays open on this frame until composition ends. puzzles stays null for every
  // other type, because ComposeWorksheet needs it only for life puzzles.
  PuzzleFiles puzzleFiles;
  const PuzzleFiles* puzzles = nullptr;
  if (settings.Type()->source == SheetType::Source::LifePuzzle) {
    std::string problem;
    // The answer file is opened only when answers are wanted, so a question-only sheet does not
    // depend on it.
    if (!puzzleFiles.Open(common::ProgramFolder(), settings.AnswersWanted(), &problem)) {
      Warn(view, "生活趣题暂时无法使用,没有生成试题:\n" + problem);
      return;
    }
    puzzles = &puzzleFiles;
  }
  if (settings.print) {
    PrintSheet(view, settings, services.random, puzzles);
  } else {
    WriteFiles(view, settings, services.random, puzzles);
  }
}

}  // namespace worksheet
