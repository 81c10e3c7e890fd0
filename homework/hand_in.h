// SPDX-License-Identifier: GPL-3.0-or-later
// Where a pupil's result goes and under which name: into the assignment's result folder when
// this process may write there, otherwise into 小树苗作业 in the pupil's documents folder. The
// file is written whole (a temporary name, then a rename), so that a teacher collecting the
// folder never reads half a file, and never over another pupil's result.
#pragma once

#include <functional>
#include <string>

#include "homework/homework_files.h"

namespace homework {

inline constexpr const char* kHomeworkFolderName = "小树苗作业";

// The result of a pupil's exercise of assignment `a`: the totals counted from the items, the
// speed over the time taken, passed when every question was right and the speed reached the
// assignment's. A result id of its own (NewId) unless given.
struct FinishedHomework {
  std::string pupilName, pupilClass;
  std::string startedAt, endedAt;
  long long elapsedSeconds = 0;
  std::vector<AnsweredItem> items;
  std::string verdict;
  std::string programVersion;
};
HandIn MakeHandIn(const Assignment& a, const FinishedHomework& done, std::string resultId = NewId());

// The file name of a result: the assignment's title, the pupil's name and the time it ended
// ("第3周口算作业-小明-20261213-103000.xsmjg"), each part cut to a length and rid of what
// a file name cannot hold (separators, control characters, a leading dot).
std::string HandInFileName(const HandIn& h);

// A part of a file name made safe: "/", "\\", ":", "*", "?", "\"", "<", ">", "|" and control
// characters become "_", leading dots and blanks go, at most `maxLength` characters; empty
// becomes "_".
std::string SafeNamePart(const std::string& text, int maxLength);

struct HandInPlace {
  std::string folder;
  bool resultFolder = false;  // the assignment's folder; false: the documents folder's
};

// The folder a result goes to. `writable` tells whether this process may write in a folder.
HandInPlace ChooseHandInFolder(const Assignment& a, const std::string& documentsFolder,
                               const std::function<bool(const std::string&)>& writable);

// Writes the result whole into `folder` under HandInFileName, or the same name with "-2",
// "-3", … when that is taken. A name is taken only when it is free at that moment for every
// program writing into the folder (common::CreateFileWhole), so that two pupils' programs
// saving at once never write over each other. `makeFolder`: the folder is made when missing
// (the documents folder's); otherwise a missing folder (a shared folder that went away) is an
// error. The path written, or empty with `error` set.
std::string SaveHandIn(const HandIn& h, const std::string& folder, std::string* error, bool makeFolder = true);

}  // namespace homework
