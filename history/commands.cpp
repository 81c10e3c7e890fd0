// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/commands.h"

#include <filesystem>

#include "common/atomic_file.h"
#include "history/csv.h"
#include "history/report.h"

namespace history {

using namespace common;

namespace {

constexpr const char* kExportTitle = "导出记录";
constexpr const char* kClearTitle = "清除记录";

// A path without its extension, and the extension (".csv"; empty when it has none).
std::pair<std::string, std::string> SplitExtension(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {path, ""};
  return {path.substr(0, dot), path.substr(dot)};
}

// A file, a folder or anything else by that name; what cannot be told counts as there.
bool AnythingAt(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::path(path), error) || error;
}

// "记录-错题(2).csv": the first of the numbered names beside `path` that nothing has.
std::string FreeName(const std::string& path) {
  const auto [stem, extension] = SplitExtension(path);
  for (int n = 2;; ++n) {
    const std::string name = stem + "(" + std::to_string(n) + ")" + extension;
    if (!AnythingAt(name)) return name;
  }
}

// Where the wrong answers go: beside the exercises, or, when a file of that name is there
// already and the user keeps it, under a name that nothing has. The save dialog asked about
// the exercises' file only.
std::string WrongAnswersFile(View& view, const std::string& exercisesPath) {
  const std::string path = WrongAnswersPath(exercisesPath);
  if (!AnythingAt(path)) return path;
  const std::string other = FreeName(path);
  const Answer replace =
      view.MessageBox("“" + path + "”已经存在。\n要用这次导出的错题替换它吗？\n选“否”，错题就导出到“" + other + "”。",
                      Icon::Question, Buttons::YesNoDefaultNo, kExportTitle);
  return replace == Answer::Yes ? path : other;
}

void CannotWrite(View& view, const std::string& path, const FileReplacement& file) {
  view.MessageBox("无法写入文件“" + path + "”。\n" + file.Error(), Icon::Exclamation, Buttons::Ok, kExportTitle);
}

}  // namespace

std::string WrongAnswersPath(const std::string& exercisesPath) {
  const auto [stem, extension] = SplitExtension(exercisesPath);
  return stem + "-错题" + extension;
}

std::string ExportFileName(const std::string& pupilName) {
  if (pupilName.empty()) return "练习记录.csv";
  std::string name = pupilName;
  for (char& c : name) {
    if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|')
      c = '_';
  }
  return "练习记录-" + name + ".csv";
}

void ExportRecords(View& view, HistoryStore& store, const std::string& pupilName) {
  const std::vector<ExerciseRow> exercises = store.Exercises({});
  if (exercises.empty()) {
    view.MessageBox("还没有练习记录可以导出。", Icon::Information, Buttons::Ok, kExportTitle);
    return;
  }
  SaveDialogOptions options;
  options.title = kExportTitle;
  options.filter = "CSV 表格文件|*.csv";
  options.fileName = ExportFileName(pupilName);
  options.defaultExt = "csv";
  const std::optional<std::string> path = view.SaveFileDialog(options);
  if (!path) return;
  const std::vector<WrongAnswerRow> wrong = store.WrongAnswers();
  const std::string wrongPath = WrongAnswersFile(view, *path);
  // Both files are written before either takes the place of what was there, so that a
  // failure leaves both as they were.
  FileReplacement exercisesFile, wrongFile;
  if (!exercisesFile.Write(*path, CsvText(ExerciseSheet(exercises)))) return CannotWrite(view, *path, exercisesFile);
  if (!wrongFile.Write(wrongPath, CsvText(WrongAnswerSheet(wrong)))) return CannotWrite(view, wrongPath, wrongFile);
  if (!exercisesFile.Commit()) return CannotWrite(view, *path, exercisesFile);
  if (!wrongFile.Commit()) return CannotWrite(view, wrongPath, wrongFile);
  view.MessageBox("已把" + std::to_string(exercises.size()) + "次练习导出到“" + *path + "”，\n" +
                      std::to_string(wrong.size()) + "道错题导出到“" + wrongPath + "”。\n用WPS表格或Excel可以打开。",
                  Icon::Information, Buttons::Ok, kExportTitle);
}

void ClearRecords(View& view, HistoryStore& store) {
  if (view.MessageBox("真的要清除全部练习记录和错题本吗？清除以后不能恢复。", Icon::Question, Buttons::YesNoDefaultNo,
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
