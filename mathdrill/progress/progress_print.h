// SPDX-License-Identifier: GPL-3.0-or-later
// What the windows of a pupil's progress print and export: the page of the 掌握情况 window,
// the table of every fact for a spreadsheet, the notebook as a practice sheet with its key,
// and a certificate. Pure: the windows hand what comes back to the printer or a file.
#pragma once

#include <string>
#include <vector>

#include "common/printed_sheet.h"
#include "common/view.h"
#include "mastery/overview.h"
#include "mathdrill/progress/sources.h"

namespace progress {

// The pupil's page: the name, the score of each operation, and the grids within 20 and the
// multiplication table as tables of their facts, each marked by its state (kStateLooks),
// with the legend of the marks.
common::PrintedSheet MasterySheet(const std::string& pupilName, const mastery::MasteryTable& table, mastery::Day today);

// Every fact, a row each under a heading row: fact, state, attempts, right, fast right,
// last answered (empty when never).
common::TableRows FactRows(const mastery::MasteryTable& table);
// "掌握情况.csv", "掌握情况-小明.csv".
std::string FactsFileName(const std::string& pupilName);

// The notebook's questions with answer boxes, then the same with the answers shown: two
// sheets of one print job.
common::PrintJob NotebookJob(const std::vector<NotebookItem>& items, const std::string& pupilName);

// The certificate's words for a pupil who has made every fact of an operation fluent.
struct CertificateWords {
  std::string title;
  std::string greeting;  // 小明同学：
  std::string praise;
  std::string signature;
  std::string date;
};
CertificateWords CertificateWordsOf(const std::string& pupilName, mastery::Operator op, mastery::Day day);
// One landscape page with a border.
common::PrintedSheet CertificateSheet(const CertificateWords& words);

}  // namespace progress
