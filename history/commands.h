// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of the 记录 menu that act at once: 导出记录… and 清除记录…. The main window
// calls them with its view and the program's history.
#pragma once

#include <string>

#include "common/view.h"
#include "history/store.h"

namespace history {

// Asks where to save, writes the exercises there and the wrong answers beside it
// ("练习记录.csv" and "练习记录-错题.csv"), and says what it wrote. The file offered carries the
// name of the pupil whose history it is (ExportFileName).
void ExportRecords(common::View& view, HistoryStore& store, const std::string& pupilName = "");
// The file name the export offers: "练习记录.csv" for a pupil without a name (the account's
// first, as before there were pupils), "练习记录-小明.csv" for 小明 (characters a file name
// cannot hold on every system become "_").
std::string ExportFileName(const std::string& pupilName);
// Asks for confirmation, then forgets every exercise and wrong answer.
void ClearRecords(common::View& view, HistoryStore& store);

// The file of the wrong answers beside the file of the exercises.
std::string WrongAnswersPath(const std::string& exercisesPath);

}  // namespace history
