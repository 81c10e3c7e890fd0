// SPDX-License-Identifier: GPL-3.0-or-later
// 班级汇总: the teacher opens the folder the results were handed into (and, optionally, the
// class list) and sees, for each assignment, who handed in and who did not with each pupil's
// accuracy, speed, time and verdict and the questions the class missed most; or, for one
// pupil, every assignment. 导出… writes what the table shows as CSV.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/form_design.h"
#include "common/printed_sheet.h"
#include "common/view.h"
#include "homework/class_summary.h"
#include "homework/homework_names.h"

namespace homework {

inline constexpr const char* kClassTitle = "班级汇总";

namespace classctl {
inline constexpr const char* kFolderLabel = "lblFolder";
inline constexpr const char* kFolder = "txtFolder";
inline constexpr const char* kChooseFolder = "cmdFolder";
inline constexpr const char* kClassList = "cmdList";
inline constexpr const char* kRead = "cmdRead";
inline constexpr const char* kShowLabel = "lblShow";
inline constexpr const char* kShow = "cboShow";  // each assignment, then each pupil
inline constexpr const char* kTable = "grdPupils";
inline constexpr const char* kMissed = "lblMissed";  // the questions the class missed most
inline constexpr const char* kNotes = "lblNotes";    // files skipped, the class list read
inline constexpr const char* kExport = "cmdExport";
inline constexpr const char* kPrintReport = "cmdPrint";  // the table as a printed report
inline constexpr const char* kPrintSheet = "cmdSheet";   // a practice sheet of the weakest facts
// While a large folder is read: how far it is, the button that stops it, the timer that asks.
inline constexpr const char* kProgress = "prgRead";
inline constexpr const char* kStop = "cmdStop";
inline constexpr const char* kReadTimer = "tmrRead";
inline constexpr const char* kClose = "cmdClose";
}  // namespace classctl

common::FormDesign ClassDesign();

// A folder of more result files than this is read while the window shows how far it is and
// offers to stop; a smaller one at once.
inline constexpr size_t kReadAtOnce = 200;
inline constexpr int kReadTickMs = 100;

// The rows of the table for an assignment (a pupil a row) and for a pupil (an assignment a
// row), as the window shows and exports them.
common::TableRows AssignmentRows(const AssignmentSummary& a);
common::TableRows PupilRows(const std::vector<std::pair<std::string, PupilResult>>& results);
// "错得最多的题：7+8=（3次错2次）、8+5=（2次错1次）", or that none was missed; then the
// weakest facts, when there are any: "最弱的口算：7+8、3×7".
std::string MissedText(const AssignmentSummary& a);
std::string WeakFactsText(const std::vector<WeakFact>& facts);

// The table as a printed report: `title` over one line per row.
common::PrintedSheet ReportSheet(const std::string& title, const common::TableRows& rows);
// A practice sheet of `facts` (each asked kAskedPerFact times, spread over the sheet) and its
// key, one job.
inline constexpr int kAskedPerFact = 2;
common::PrintJob WeakFactsSheets(const std::string& title, const std::vector<WeakFact>& facts);

// What 薄弱题练习卷 does with the weakest facts when the program offers more than printing
// them at once (mathdrill hands them to its 练习卷 designer): the view, the sheet's title, the
// facts, and how many items they make (kAskedPerFact each).
using DesignWeakFacts =
    std::function<void(common::View& view, const std::string& title, const std::vector<WeakFact>& facts, int count)>;

class ClassWindow : public common::FormLogic {
 public:
  // Without `design`, 薄弱题练习卷 prints WeakFactsSheets at once.
  explicit ClassWindow(common::View& view, DesignWeakFacts design = {});
  void OnLoad() override;
  void OnClick(const std::string& control, int index) override;
  void OnTimer(const std::string& timer) override;

 private:
  void ChooseFolder();
  void ChooseClassList();
  void Read();
  void ShowReading(bool on);  // the progress and the stop button in place of the notes
  void TakeReading();         // the reading has finished: summarize what it read
  void Show();
  void Export();
  void PrintReport();
  void PrintWeakFacts();
  // The assignment shown; none while a pupil (or nothing) is shown.
  const AssignmentSummary* ShownAssignment() const;
  // The item of kShow shown, for titles and file names.
  std::string ShownItem() const;
  void Print(const std::string& document, const common::PrintJob& job);
  // The pupils' names in the summary and the class list, in the order they first appear.
  std::vector<std::string> PupilNames() const;

  common::View& view_;
  DesignWeakFacts design_;
  common::WindowRef w_{kClassWindow};
  std::vector<std::string> classList_;
  std::string classListNote_;
  std::unique_ptr<FolderReading> reading_;  // while a large folder is read
  FolderResults read_;
  ClassSummary summary_;
  std::vector<std::string> pupils_;  // the pupils after the assignments in kShow
};

void RegisterClassWindow(common::WindowRegistry& registry, DesignWeakFacts design = {});

}  // namespace homework
