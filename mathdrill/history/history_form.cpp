/*
 * Drives the history window. Each Refresh rereads the store through the chosen kind and period,
 * then fills the table, the empty-table label, the two weekly totals and the chart. Refresh runs
 * on load, on a click in the kind list or a period option, and on tmrRefresh when the store's
 * change count differs from the one seen at the last refresh. kindIds_ runs parallel to the list's
 * labels, and index 0 holds "" for every kind. A notice taken from the store is shown once,
 * through a one-shot timer started on load.
 */
#include "mathdrill/history/history_form.h"

#include <algorithm>

#include "mathdrill/history/kinds.h"
#include "mathdrill/history/report.h"

namespace history {

using namespace common;

namespace {

constexpr const char* kAllKinds = "全部类别";
// Index i matches optPeriod(i) in the window's design.
constexpr Period kPeriods[kPeriodOptions] = {Period::Today, Period::ThisWeek, Period::ThisMonth, Period::All};

}  // namespace

HistoryForm::HistoryForm(View& view, HistoryStore& store) : view_(view), store_(store) {}

void HistoryForm::OnLoad() {
  Refresh();
  // The notice waits until the window is on screen.
  notice_ = store_.TakeNotice();
  // Starts a 100 ms one-shot so the message box appears after the window does.
  if (!notice_.empty()) view_.SetTimer(kHistoryWindow, "tmrNotice", 100);
}

void HistoryForm::OnClick(const std::string& control, int index) {
  (void)index;
  if (control == "cboKind" || control == "optPeriod") return Refresh();
  if (control == "cmdClose") return view_.UnloadWindow(kHistoryWindow);
}

void HistoryForm::OnTimer(const std::string& timer) {
  if (timer == "tmrNotice") {
    // Stops the timer first, so it does not fire again while the box is open. Moving notice_ out
    // and clearing it means the notice is shown only once.
    view_.SetTimer(kHistoryWindow, "tmrNotice", 0);
    const std::string text = std::move(notice_);
    notice_.clear();
    if (!text.empty()) view_.MessageBox(text, Icon::Exclamation, Buttons::Ok, "练习记录");
    return;
  }
  if (timer == "tmrRefresh" && store_.ChangeCount() != seenChanges_) Refresh();
}

// The first option with a non-zero value wins. If none is set, the period is All.
Period HistoryForm::ChosenPeriod() const {
  for (int i = 0; i < kPeriodOptions; ++i) {
    if (view_.Value(C("optPeriod", i)) != 0) return kPeriods[i];
  }
  return Period::All;
}

std::string HistoryForm::ChosenKind() const {
  // No selection (-1) or an index past kindIds_ yields "", meaning every kind.
  const int index = view_.ListIndex(C("cboKind"));
  return index >= 0 && index < static_cast<int>(kindIds_.size()) ? kindIds_[static_cast<size_t>(index)] : "";
}

// The list offers every kind that has exercises, in menu order, and keeps the choice.
void HistoryForm::FillKinds() {
  // Read before the list is replaced, then selected again by id below. A kind no longer present
  // falls back to index 0.
  const std::string chosen = ChosenKind();
  const std::vector<std::string> present = store_.KindsPresent();
  kindIds_ = {""};
  std::vector<std::string> labels = {kAllKinds};
  for (const Kind& k : Kinds()) {
    if (std::find(present.begin(), present.end(), k.id) == present.end()) continue;
    kindIds_.push_back(k.id);
    labels.push_back(k.label);
  }
  // Kinds of a newer program, which this one has no label for, come last.
  for (const std::string& id : present) {
    if (!FindKind(id)) {
      kindIds_.push_back(id);
      labels.push_back(id);
    }
  }
  view_.SetListItems(C("cboKind"), labels);
  const auto it = std::find(kindIds_.begin(), kindIds_.end(), chosen);
  view_.SetListIndex(C("cboKind"), it == kindIds_.end() ? 0 : static_cast<int>(it - kindIds_.begin()));
}

void HistoryForm::Refresh() {
  // Taken before the store is read, so a change made during this refresh triggers another one on
  // the next tick.
  seenChanges_ = store_.ChangeCount();
  FillKinds();
  // The store's Now is used rather than the clock, so periods follow whatever time the store
  // reports.
  const LocalTime now = store_.Now();
  const Period period = ChosenPeriod();
  const Filter filter{ChosenKind(), PeriodRange(period, now)};
  const std::vector<ExerciseRow> rows = store_.Exercises(filter);
  view_.SetTableRows(C("grdExercises"), TableRowsOf(rows));
  view_.SetVisible(C("lblEmpty"), rows.empty());
  if (rows.empty()) {
    view_.SetText(C("lblEmpty"), filter.kind.empty() && period == Period::All
                                     ? "还没有练习记录。做完一次练习，这里就会记下来。"
                                     : "这段时间没有这样的练习。");
  }
  // The weekly totals follow the kind filter but ignore the chosen period: always this week and
  // the one before.
  view_.SetText(C("lblThisWeek"), TotalsText("本周合计", store_.TotalsOf({filter.kind, WeekRange(now, 0)})));
  view_.SetText(C("lblLastWeek"), TotalsText("上周合计", store_.TotalsOf({filter.kind, WeekRange(now, 1)})));
  ShowChart(rows, filter, now);
}

void HistoryForm::ShowChart(const std::vector<ExerciseRow>& rows, const Filter& filter, const LocalTime& now) {
  // Uses the chosen kind, otherwise the first row's kind. With no rows and no kind, the chart
  // shows only its empty text.
  chartKind_ = !filter.kind.empty() ? filter.kind : rows.empty() ? "" : rows.front().kind;
  if (chartKind_.empty()) {
    view_.SetChart(C("chtDaily"), EmptyChart("有了练习记录，这里会画出每天的速度和正确率。"));
    return;
  }
  const std::vector<DayFigures> days = store_.Days({chartKind_, filter.range});
  // SpanOf returns nullopt only for All with no parseable days, which gives the empty chart below.
  const std::optional<DaySpan> span = SpanOf(ChosenPeriod(), now, days);
  const std::string label = KindLabel(chartKind_);
  if (!span) {
    view_.SetChart(C("chtDaily"), EmptyChart("这段时间没有" + label + "的练习。"));
    return;
  }
  Chart chart = DailyChart(label, days, *span, store_.NewestLevel(chartKind_));
  // Which kind the chart shows when every kind is listed.
  if (filter.kind.empty() && !chart.series.empty()) chart.title = "最近练的" + chart.title;
  view_.SetChart(C("chtDaily"), chart);
}

// The lambda keeps a reference to store, so the store must outlive every window the factory
// creates.
WindowFactory HistoryWindowFactory(HistoryStore& store) {
  return {HistoryDesign, [&store](View& view) -> std::unique_ptr<FormLogic> {
            return std::make_unique<HistoryForm>(view, store);
          }};
}

void RegisterHistoryWindows(WindowRegistry& registry, HistoryStore& store) {
  registry.Add(kHistoryWindow, HistoryWindowFactory(store));
}

}  // namespace history
