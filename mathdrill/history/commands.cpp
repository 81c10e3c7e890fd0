/*
 * Handles the history's two menu commands, each reporting its outcome through the View's message
 * boxes. Export writes every exercise to a CSV file the user picks, and the wrong answers to a
 * second file next to it. Writing stops at the first file that fails, so no wrong-answer file is
 * written when the exercises file fails. Clearing asks first and clears only on Yes.
 */
#include "mathdrill/history/commands.h"

#include "mathdrill/history/csv.h"
#include "mathdrill/history/report.h"

namespace history {

using namespace common;

namespace {

constexpr const char* kExportTitle = "导出记录";
constexpr const char* kClearTitle = "清除记录";

}  // namespace

// Inserts "-错题" before the extension. A dot inside a folder name does not count as one.
// "d/练习记录.csv" becomes "d/练习记录-错题.csv", and "a.b/x" becomes "a.b/x-错题".
std::string WrongAnswersPath(const std::string& exercisesPath) {
  const size_t slash = exercisesPath.find_last_of("/\\");
  const size_t dot = exercisesPath.rfind('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  if (!hasExtension) return exercisesPath + "-错题";
  return exercisesPath.substr(0, dot) + "-错题" + exercisesPath.substr(dot);
}

void ExportRecords(View& view, HistoryStore& store) {
  const std::vector<ExerciseRow> exercises = store.Exercises({});
  if (exercises.empty()) {
    view.MessageBox("还没有练习记录可以导出。", Icon::Information, Buttons::Ok, kExportTitle);
    return;
  }
  SaveDialogOptions options;
  options.title = kExportTitle;
  options.filter = "CSV 表格文件|*.csv";
  options.fileName = "练习记录.csv";
  options.defaultExt = "csv";
  const std::optional<std::string> path = view.SaveFileDialog(options);
  if (!path) return;
  const std::vector<WrongAnswerRow> wrong = store.WrongAnswers();
  const std::string wrongPath = WrongAnswersPath(*path);
  std::string error;
  // The exercises file is written first. On a failure, any file already written stays.
  for (const auto& [file, sheet] : {std::pair{*path, ExerciseSheet(exercises)}, {wrongPath, WrongAnswerSheet(wrong)}}) {
    if (!WriteCsvFile(file, sheet, &error)) {
      view.MessageBox("无法写入文件“" + file + "”。\n" + error, Icon::Exclamation, Buttons::Ok, kExportTitle);
      return;
    }
  }
  view.MessageBox("已把" + std::to_string(exercises.size()) + "次练习导出到“" + *path + "”，\n" +
                      std::to_string(wrong.size()) + "道错题导出到“" + wrongPath + "”。\n用WPS表格或Excel可以打开。",
                  Icon::Information, Buttons::Ok, kExportTitle);
}

void ClearRecords(View& view, HistoryStore& store) {
  if (view.MessageBox("真的要清除全部练习记录和错题本吗？清除以后不能恢复。", Icon::Question, Buttons::YesNo,
                      kClearTitle) != Answer::Yes) {
    return;
  }
  if (store.ClearAll()) {
    view.MessageBox("练习记录已经清除。", Icon::Information, Buttons::Ok, kClearTitle);
  } else {
    view.MessageBox("练习记录文件无法改动，记录没有清除。", Icon::Exclamation, Buttons::Ok, kClearTitle);
  }
}

}  // namespace history
