// SPDX-License-Identifier: GPL-3.0-or-later
// The logic of the 练习记录 window: the exercises newest first, filtered by kind and period,
// this week's and last week's totals, and the daily chart of one kind. It refreshes itself
// when mathdrill or 24 records something while it is open. It opens with the focus in the
// table, on the newest exercise.
#pragma once

#include <string>
#include <vector>

#include "common/view.h"
#include "history/calendar.h"
#include "history/history_design.h"
#include "history/report.h"
#include "history/store.h"

namespace history {

class HistoryForm : public common::FormLogic {
 public:
  HistoryForm(common::View& view, HistoryStore& store);

  void OnLoad() override;
  void OnClick(const std::string& control, int index) override;
  void OnTimer(const std::string& name) override;

  // Reads the history again and shows it with the chosen filters.
  void Refresh();
  Period ChosenPeriod() const;
  // The kind id chosen in the list; empty for every kind.
  std::string ChosenKind() const;
  // The kind the chart shows: the chosen one, or with every kind the newest exercise's.
  const std::string& ChartKind() const { return chartKind_; }

 private:
  common::Ctl C(const std::string& name, int index = -1) const { return common::Ctl(kHistoryWindow, name, index); }
  void FillKinds(const std::vector<std::string>& present);
  // The totals of the chosen kind, or of every kind this version knows, in a week.
  GroupedTotals WeekTotals(const std::string& kind, const std::vector<std::string>& present, const TimeRange& week);
  void ShowChart(const std::vector<ExerciseRow>& rows, const Filter& filter, const LocalTime& now);

  common::View& view_;
  HistoryStore& store_;
  std::vector<std::string> kindIds_;  // per entry of cboKind; "" for 全部类别
  std::string chartKind_;
  bool tableEmpty_ = true;
  long long seenChanges_ = -1;
  std::string notice_;
};

// The window for a program's registry, on `store`.
common::WindowFactory HistoryWindowFactory(HistoryStore& store);
void RegisterHistoryWindows(common::WindowRegistry& registry, HistoryStore& store);

}  // namespace history
