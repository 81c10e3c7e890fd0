// SPDX-License-Identifier: GPL-3.0-or-later
// The 掌握情况 window: for the pupil practising, the fact grids coloured by state (one at a
// time, chosen from a list), the details of the selected fact, the score of each operation
// and its curve over the practice days, a month calendar of the practice days with the
// current streak, and 打印…, 导出… and 奖状… for an operation whose facts are all fluent.
#pragma once

#include <chrono>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "common/form_design.h"
#include "mastery/overview.h"
#include "mathdrill/progress/sources.h"
#include "mathdrill/windows.h"

namespace progress {

inline constexpr const char* kMasteryWindow = mathdrill::windows::kMastery;
inline constexpr int kLegendEntries = static_cast<int>(std::size(mastery::kStates));
inline constexpr int kRatingEntries = static_cast<int>(std::size(mastery::kRatings));

namespace masteryctl {
inline constexpr const char* kTitle = "lblTitle";
inline constexpr const char* kGridLabel = "lblGrid";
inline constexpr const char* kGrids = "cboGrid";     // the titles of mastery::kGrids
inline constexpr const char* kFacts = "grdFacts";    // the chosen grid
inline constexpr const char* kEmpty = "lblEmpty";    // over the grid for a pupil without answers
inline constexpr const char* kLegend = "lblLegend";  // lblLegend(0..3): the states
inline constexpr const char* kRule = "lblRule";      // what 熟练 means
inline constexpr const char* kCell = "lblCell";      // the selected fact's answers
inline constexpr const char* kScores = "lblScore";   // lblScore(0..2): by kOperations
inline constexpr const char* kChart = "chtScores";
inline constexpr const char* kPrevMonth = "cmdPrevMonth";
inline constexpr const char* kMonth = "lblMonth";
inline constexpr const char* kNextMonth = "cmdNextMonth";
inline constexpr const char* kCalendar = "grdCalendar";
inline constexpr const char* kRatings = "lblRating";  // lblRating(0..2): by mastery::kRatings
inline constexpr const char* kStreak = "lblStreak";
inline constexpr const char* kDay = "lblDay";  // the selected day's answers
inline constexpr const char* kCertificate = "cmdCertificate";
inline constexpr const char* kPrint = "cmdPrint";
inline constexpr const char* kExport = "cmdExport";
inline constexpr const char* kClose = "cmdClose";
}  // namespace masteryctl

common::FormDesign MasteryDesign();

class MasteryWindow : public common::FormLogic {
 public:
  MasteryWindow(common::View& view, Sources sources);

  void OnLoad() override;
  void OnClick(const std::string& control, int index) override;

  std::chrono::year_month ShownMonth() const { return month_; }

 private:
  common::Ctl C(const std::string& name, int index = -1) const { return common::Ctl(kMasteryWindow, name, index); }
  void ShowScores();
  void ShowGrid(int choice);
  void ShowCell();
  void ShowMonth();
  void ShowDay();
  void Print();
  void Export();
  void OpenCertificate();
  // The operation a certificate is for: the shown grid's when all fluent, else the first
  // that is; none while no operation is.
  std::optional<mastery::Operator> CertificateOperation() const;

  common::View& view_;
  Sources sources_;
  std::vector<mastery::Attempt> attempts_;
  mastery::MasteryTable table_;
  std::vector<mastery::PracticeDay> days_;
  mastery::FactGrid grid_;
  mastery::MonthCalendar calendar_;
  std::chrono::year_month month_{};
};

}  // namespace progress
