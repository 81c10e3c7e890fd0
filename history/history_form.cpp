// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/history_form.h"

#include <algorithm>
#include <iterator>

#include "history/kinds.h"

namespace history {

using namespace common;

namespace {

constexpr const char* kAllKinds = "全部类别";
// Index i of this array belongs to optPeriod(i), in the order the option labels are laid out in
// HistoryDesign.
constexpr Period kPeriods[kPeriodOptions] = {Period::Today, Period::ThisWeek, Period::ThisMonth, Period::All};

}  // namespace

HistoryForm::HistoryForm(View& view, HistoryStore& store) : view_(view), store_(store) {}

void HistoryForm::OnLoad() {
  // Refresh runs first because it sets tableEmpty_, which the focus choice below reads.
  Refresh();
  // The focus where it shows: in the table, whose first row it selects; in the list while
  // there is nothing in the table.
  view_.SetFocus(C(tableEmpty_ ? ctl::kKinds : ctl::kExercises));
  // The notice waits until the window is on screen.
  notice_ = store_.TakeNotice();
  if (!notice_.empty()) view_.SetTimer(kHistoryWindow, timer::kNotice, 100);
}

void HistoryForm::OnClick(const std::string& control, int index) {
  (void)index;
  // Picking a kind or a period rebuilds the list, table, totals and chart from the store.
  if (control == ctl::kKinds || control == ctl::kPeriods) return Refresh();
  if (control == ctl::kClose) return view_.UnloadWindow(kHistoryWindow);
}

void HistoryForm::OnTimer(const std::string& name) {
  if (name == timer::kNotice) {
    // The timer is stopped before the box opens; otherwise further ticks would arrive while the
    // modal box is up.
    view_.SetTimer(kHistoryWindow, timer::kNotice, 0);
    const std::string text = std::move(notice_);
    notice_.clear();
    if (!text.empty()) view_.MessageBox(text, Icon::Exclamation, Buttons::Ok, "练习记录");
    return;
  }
  // Without a change in the store's counter, a tick does nothing and the table is left as it is.
  if (name == timer::kRefresh && store_.ChangeCount() != seenChanges_) Refresh();
}

Period HistoryForm::ChosenPeriod() const {
  for (int i = 0; i < kPeriodOptions; ++i) {
    // The first option that is on decides; if none is on, the period falls back to All.
    if (view_.Value(C(ctl::kPeriods, i)) != 0) return kPeriods[i];
  }
  return Period::All;
}

std::string HistoryForm::ChosenKind() const {
  const int index = view_.ListIndex(C(ctl::kKinds));
  // An index of -1 (nothing chosen) or one beyond kindIds_ means "" and so every kind.
  return index >= 0 && index < static_cast<int>(kindIds_.size()) ? kindIds_[static_cast<size_t>(index)] : "";
}

// The list offers every kind that has exercises, in menu order, and keeps the choice.
void HistoryForm::FillKinds(const std::vector<std::string>& present) {
  // Read before kindIds_ is overwritten, since ChosenKind looks up the old entries.
  const std::string chosen = ChosenKind();
  kindIds_ = {""};
  std::vector<std::string> labels = {kAllKinds};
  for (const Kind& k : Kinds()) {
    if (std::find(present.begin(), present.end(), k.id) == present.end()) continue;
    kindIds_.push_back(k.id);
    labels.push_back(k.label);
  }
  // Kinds of a newer program, which this one has no label for, come last.
  for (const std::string& id : present) {
    // Ids that Kinds() does not know come after the known ones, in the order of present, with the
    // id itself as their label.
    if (!FindKind(id)) {
      kindIds_.push_back(id);
      labels.push_back(id);
    }
  }
  view_.SetListItems(C(ctl::kKinds), labels);
  const auto it = std::find(kindIds_.begin(), kindIds_.end(), chosen);
  // A kind that is no longer present, for example after the history was changed, falls back to
  // entry 0, 全部类别.
  view_.SetListIndex(C(ctl::kKinds), it == kindIds_.end() ? 0 : static_cast<int>(it - kindIds_.begin()));
}

GroupedTotals HistoryForm::WeekTotals(const std::string& kind, const std::vector<std::string>& present,
                                      const TimeRange& week) {
  GroupedTotals totals;
  // With every kind chosen, each present id is summed; AddKindTotals skips ids that FindKind does
  // not know, so their figures are left out.
  for (const std::string& id : kind.empty() ? present : std::vector<std::string>{kind}) {
    AddKindTotals(totals, id, store_.TotalsOf({id, week}));
  }
  return totals;
}

void HistoryForm::Refresh() {
  // The counter is read before the queries, so a change recorded while they run leaves it behind
  // and the next tick refreshes again.
  seenChanges_ = store_.ChangeCount();
  const std::vector<std::string> present = store_.KindsPresent();
  // The list is filled before the filter is built, so the filter uses the kept choice or its
  // fallback to every kind.
  FillKinds(present);
  const LocalTime now = store_.Now();
  const Period period = ChosenPeriod();
  const Filter filter{ChosenKind(), PeriodRange(period, now)};
  const std::vector<ExerciseRow> rows = store_.Exercises(filter);
  view_.SetTableRows(C(ctl::kExercises), TableRowsOf(rows));
  tableEmpty_ = rows.empty();
  view_.SetVisible(C(ctl::kEmpty), rows.empty());
  if (rows.empty()) {
    // The "no records yet" text appears only when both filters are at their widest; otherwise the
    // period or kind has emptied the table.
    view_.SetText(C(ctl::kEmpty), filter.kind.empty() && period == Period::All
                                      ? "还没有练习记录。做完一次练习，这里就会记下来。"
                                      : "这段时间没有这样的练习。");
  }
  view_.SetText(C(ctl::kThisWeek), TotalsText("本周合计", WeekTotals(filter.kind, present, WeekRange(now, 0))));
  view_.SetText(C(ctl::kLastWeek), TotalsText("上周合计", WeekTotals(filter.kind, present, WeekRange(now, 1))));
  ShowChart(rows, filter, now);
}

void HistoryForm::ShowChart(const std::vector<ExerciseRow>& rows, const Filter& filter, const LocalTime& now) {
  // This is the chosen kind; with every kind it is the kind of rows.front(), the newest exercise;
  // with no rows the chart is left empty.
  chartKind_ = !filter.kind.empty() ? filter.kind : rows.empty() ? "" : rows.front().kind;
  if (chartKind_.empty()) {
    view_.SetChart(C(ctl::kChart), EmptyChart("有了练习记录，这里会画出每天的速度和正确率。"));
    return;
  }
  const std::vector<DayFigures> days = store_.Days({chartKind_, filter.range});
  // For 全部 the span runs from the first to the last day returned, and there is none when no days
  // came back.
  const std::optional<DaySpan> span = SpanOf(ChosenPeriod(), now, days);
  const std::string label = KindLabel(chartKind_);
  if (!span) {
    view_.SetChart(C(ctl::kChart), EmptyChart("这段时间没有" + label + "的练习。"));
    return;
  }
  std::vector<ExerciseRow> ofKind;
  // Only rows of the charted kind feed DayLevels, so another kind's level never marks a day.
  std::copy_if(rows.begin(), rows.end(), std::back_inserter(ofKind),
               [this](const ExerciseRow& r) { return r.kind == chartKind_; });
  Chart chart = DailyChart(label, days, *span, DayLevels(ofKind));
  // Which kind the chart shows when every kind is listed.
  if (filter.kind.empty() && !chart.panes.empty()) chart.title = "最近练的" + chart.title;
  view_.SetChart(C(ctl::kChart), chart);
}

WindowFactory HistoryWindowFactory(HistoryStore& store) {
  return {HistoryDesign,
          [&store](View& view) -> std::unique_ptr<FormLogic> { return std::make_unique<HistoryForm>(view, store); }};
}

void RegisterHistoryWindows(WindowRegistry& registry, HistoryStore& store) {
  registry.Add(kHistoryWindow, HistoryWindowFactory(store));
}

}  // namespace history
