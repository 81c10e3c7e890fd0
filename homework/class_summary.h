// SPDX-License-Identifier: GPL-3.0-or-later
// What a teacher sees of a folder of results: for each assignment, who handed in and who did
// not (against a class list, when there is one), each pupil's accuracy, speed, time and
// verdict, and the questions the class missed most; for each pupil, all their assignments.
// Pure over the results read; ReadResultsFolder reads a folder (the school's shared folder)
// without trusting any file in it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "homework/homework_files.h"

namespace homework {

// The names of a class list: a text or CSV file, one pupil a line (the first field of a CSV
// line), in UTF-8 (with or without its byte-order mark) or GBK as spreadsheets and editors
// save them. Blanks at the ends go, empty lines and a heading 姓名 are skipped, a name given
// twice counts once.
std::vector<std::string> ParseClassList(std::string_view bytes);

struct FolderResults {
  std::vector<HandIn> results;
  std::vector<std::string> notes;  // "文件名：why it was not read", one per file skipped
};
// Every *.xsmjg file directly in `folder` (at most kMaxFileBytes each), in file-name order.
FolderResults ReadResultsFolder(const std::string& folder);

struct PupilResult {
  std::string name;
  std::string pupilClass;
  bool handedIn = false;
  int attempts = 0;  // results handed in for the assignment
  // Of the latest result:
  int answered = 0, right = 0;
  double accuracy = 0;  // percent
  double speed = 0;     // questions a minute
  long long elapsedSeconds = 0;
  bool passed = false;
  std::string verdict;
  std::string endedAt;
};

struct MissedQuestion {
  std::string question;
  int wrong = 0, asked = 0;
};

struct AssignmentSummary {
  std::string id, title;
  std::vector<PupilResult> pupils;  // handed in (by name), then those of the class list who did not
  int handedIn = 0;
  std::vector<MissedQuestion> mostMissed;  // most often wrong first; only questions missed
};

struct ClassSummary {
  std::vector<AssignmentSummary> assignments;  // the most recent first
};

// The summary of `results`; `classList` (may be empty) adds the pupils who did not hand in.
// `mostMissed` questions at most per assignment.
ClassSummary Summarize(const std::vector<HandIn>& results, const std::vector<std::string>& classList,
                       size_t mostMissed = 10);

// The results of one pupil across every assignment, the most recent first.
std::vector<std::pair<std::string, PupilResult>> PupilAssignments(const ClassSummary& summary, const std::string& name);

}  // namespace homework
