// SPDX-License-Identifier: GPL-3.0-or-later
// The windows of a pupil's progress on FakeView: the 掌握情况 window's grids, cell details,
// months, streak, scores, print and export; the 错题本's table, removal and print job; the
// 奖状 for an operation all fluent.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "common/textfile.h"
#include "mastery/tests/answers.h"
#include "mathdrill/progress/mastery_window.h"
#include "mathdrill/progress/notebook_window.h"
#include "mathdrill/progress/progress_looks.h"
#include "mathdrill/progress/progress_print.h"
#include "mathdrill/progress/progress_windows.h"
#include "mathdrill/testing/window_test.h"

namespace progress {
namespace {

using namespace common;
using namespace mastery;
using mastery::testing::Fast;
using mastery::testing::Slow;
using mastery::testing::TimeOn;
using mastery::testing::Wrong;

// Facts shared by the tests. 7+8 and 3+4 both lie on the 20以内加法 grid picked at list index 1, and
// 13−5 belongs to subtraction, so several tests can check one fact of each operation.
const Fact k7Plus8{Operator::Plus, 7, 8};
const Fact k3Plus4{Operator::Plus, 3, 4};
const Fact k13Minus5{Operator::Minus, 13, 5};

// Every fact of an operation answered fast twice, on day `day`.
void AllFluent(std::vector<Attempt>& attempts, Operator op, int day) {
  // Two fast answers per fact are what the grid test shows to be enough for Fluent with 7+8. The
  // certificate tests need every fact of `op` in that state.
  for (const Fact& f : FactsOf(op)) {
    attempts.push_back(Fast(f, TimeOn(day)));
    attempts.push_back(Fast(f, TimeOn(day, 1)));
  }
}

// The fixture's fields are what the Sources callbacks hand to the windows. A test sets them before
// calling Open, and the callbacks read them each time they are called, so changes made by
// removeFromNotebook show in later reads of notebook_.
class ProgressTest : public mathdrill::testing::WindowTest {
 protected:
  // Builds Sources with every callback bound to this fixture, registers the windows into
  // registry_, then opens the view and shows `window`. The fields must already hold the test's
  // data, since the window reads them through the callbacks as it opens.
  void Open(const std::string& window) {
    Sources s;
    s.attempts = [this] { return attempts_; };
    s.thresholdMillis = [this] { return threshold_; };
    s.pupilName = [this] { return name_; };
    s.notebook = [this] { return notebook_; };
    // Records every question asked for, even a refused one. This lets tests tell a box answered No
    // (nothing recorded) from a store that refuses (recorded, notebook unchanged).
    s.removeFromNotebook = [this](const std::string& q) {
      removed_.push_back(q);
      // With removable_ false the item stays and false goes back, as from a store that cannot keep
      // the change.
      if (!removable_) return false;
      // Every item with that question is erased, so a repeated question would go all at once.
      std::erase_if(notebook_, [&q](const NotebookItem& i) { return i.question == q; });
      return true;
    };
    s.today = [this] { return today_; };
    // Stands in for the designer. It only keeps the questions handed over, in their order, after
    // dropping any earlier handover, so a test can compare the whole list.
    s.designSheet = [this](common::View&, const std::vector<NotebookItem>& items) {
      designed_.clear();
      for (const NotebookItem& item : items) designed_.push_back(item.question);
    };
    RegisterProgressWindows(registry_, s);
    OpenView();
    view_->ShowWindow(window);
  }
  // M, N and K name a control of the mastery, notebook and certificate windows. Only M passes an
  // index, defaulting to -1, for the controls kept in arrays such as kLegend and kScores.
  Ctl M(const std::string& name, int index = -1) const { return Ctl(kMasteryWindow, name, index); }
  Ctl N(const std::string& name) const { return Ctl(kNotebookWindow, name); }
  Ctl K(const std::string& name) const { return Ctl(kCertificateWindow, name); }
  // The cell of the shown grid that holds a fact.
  int CellOf(const Fact& f) const {
    const FactGrid grid = GridOf(ComputeMastery(attempts_, threshold_), GridKindShown());
    for (size_t i = 0; i < grid.cells.size(); ++i) {
      if (grid.cells[i].isFact && grid.cells[i].fact == f) return static_cast<int>(i);
    }
    return -1;
  }
  // Looks up the kind in kGrids by the picked index of the grids list, so an item must be picked
  // when this is called.
  GridKind GridKindShown() const { return kGrids[view_->ListIndex(M(masteryctl::kGrids))].kind; }

  std::vector<Attempt> attempts_;
  // Milliseconds. 3000 gives the rule text "3秒" checked in the grid test; the cell test sets 6000
  // and reads "6秒".
  int threshold_ = 3000;
  std::string name_ = "小明";
  std::vector<NotebookItem> notebook_;
  std::vector<std::string> removed_;
  std::vector<std::string> designed_;  // the questions handed to the designer
  bool removable_ = true;
  // Nine days after kFirstDay. The streak and calendar tests count back from here, and the
  // certificate date is formatted from it.
  Day today_ = Day{mastery::testing::kFirstDay} + std::chrono::days{9};  // 2026-09-10
};

TEST_F(ProgressTest, GridsShowEveryFactInTheColourOfItsState) {
  attempts_ = {Fast(k7Plus8, TimeOn(0)), Fast(k7Plus8, TimeOn(1)), Wrong(k3Plus4, TimeOn(1)),
               Slow(k13Minus5, TimeOn(2))};
  Open(kMasteryWindow);
  EXPECT_EQ(view_->Text(M(masteryctl::kTitle)), "小明的掌握情况");
  view_->PickListItem(M(masteryctl::kGrids), 1);  // 20以内加法
  const CellGrid cells = view_->GetCellGrid(M(masteryctl::kFacts));
  // 21 columns hold the values 0 to 20, from heading "0" to heading "20".
  ASSERT_EQ(cells.columns, 21);
  EXPECT_EQ(cells.corner, "+");
  EXPECT_EQ(cells.columnHeadings.front(), "0");
  EXPECT_EQ(cells.rowHeadings.back(), "20");
  struct Case {
    Fact fact;
    State state;
  };
  for (const Case& c :
       {Case{k7Plus8, State::Fluent}, Case{k3Plus4, State::Weak}, Case{{Operator::Plus, 9, 9}, State::Unseen}}) {
    // Each fact cell carries the back colour of its state and the fact's value as its text, so 7+8
    // shows "15". This holds for an unseen fact such as 9+9 as well.
    const GridCellLook& look = cells.cells[static_cast<size_t>(CellOf(c.fact))];
    EXPECT_EQ(look.back, LookOf(c.state).back) << FactText(c.fact);
    EXPECT_EQ(look.text, std::to_string(FactValue(c.fact)));
    EXPECT_TRUE(look.selectable);
  }
  // 15 + 6 is beyond 20: an empty place.
  EXPECT_FALSE(cells.cells[15 * 21 + 6].selectable);
  EXPECT_TRUE(cells.cells[15 * 21 + 6].text.empty());

  // Index 4 of the grids list is the multiplication table: nine columns, corner "×", and last cell
  // 81, the product 9×9.
  view_->PickListItem(M(masteryctl::kGrids), 4);  // the table
  const CellGrid table = view_->GetCellGrid(M(masteryctl::kFacts));
  EXPECT_EQ(table.columns, 9);
  EXPECT_EQ(table.corner, "×");
  EXPECT_EQ(table.cells.back().text, "81");
  // The legend says what each colour means, and what 熟练 takes for this pupil.
  for (int i = 0; i < kLegendEntries; ++i) {
    EXPECT_EQ(view_->Text(M(masteryctl::kLegend, i)), kStates[i].label);
    EXPECT_EQ(view_->BackColour(M(masteryctl::kLegend, i)), LookOf(kStates[i].state).back);
  }
  // The rule's seconds come from threshold_: 3000 ms reads as 3 seconds here.
  EXPECT_NE(view_->Text(M(masteryctl::kRule)).find("两次在3秒内答对"), std::string::npos);
}

TEST_F(ProgressTest, ASelectedFactShowsItsAnswers) {
  threshold_ = 6000;
  // One wrong, one slow and one fast answer give 3 answered, 2 right and 1 within the 6-second
  // threshold. A single fast answer leaves 7+8 short of fluent.
  attempts_ = {Wrong(k7Plus8, TimeOn(0, 5)), Slow(k7Plus8, TimeOn(1, 5)), Fast(k7Plus8, TimeOn(2, 7))};
  Open(kMasteryWindow);
  view_->PickListItem(M(masteryctl::kGrids), 1);
  // Before a cell is picked, the detail label holds a prompt instead of a fact.
  EXPECT_NE(view_->Text(M(masteryctl::kCell)).find("选一道口算"), std::string::npos);
  view_->PickListItem(M(masteryctl::kFacts), CellOf(k7Plus8));
  EXPECT_EQ(view_->Text(M(masteryctl::kCell)),
            "7+8=15（在学）：答过3次，对2次，其中1次在6秒内答对；最近一次在2026-09-03 18:07。");
  // The cell's tooltip is the same text as the detail label, so pointing at a fact and selecting
  // it say the same thing.
  EXPECT_EQ(view_->GetCellGrid(M(masteryctl::kFacts)).cells[static_cast<size_t>(CellOf(k7Plus8))].toolTip,
            view_->Text(M(masteryctl::kCell)));
  view_->PickListItem(M(masteryctl::kFacts), CellOf(k3Plus4));
  // A fact with no attempts reports only that it has not been practised.
  EXPECT_EQ(view_->Text(M(masteryctl::kCell)), "3+4=7（未练）：还没有练过。");
  // Another grid forgets the selection.
  view_->PickListItem(M(masteryctl::kGrids), 0);
  // Picking another grid clears the fact selection to -1 and puts the prompt back.
  EXPECT_EQ(view_->ListIndex(M(masteryctl::kFacts)), -1);
  EXPECT_NE(view_->Text(M(masteryctl::kCell)).find("选一道口算"), std::string::npos);
}

TEST_F(ProgressTest, TheCalendarGoesFromMonthToMonthAndCountsTheStreak) {
  // Aug 31 (a miss-heavy day), Sep 8, 9 and 10 (today); nothing between.
  attempts_ = {Wrong(k7Plus8, TimeOn(-1)), Fast(k3Plus4, TimeOn(-1, 1)), Fast(k7Plus8, TimeOn(7)),
               Fast(k7Plus8, TimeOn(8)), Fast(k3Plus4, TimeOn(9))};
  Open(kMasteryWindow);
  // The calendar opens on the month of today_.
  EXPECT_EQ(view_->Text(M(masteryctl::kMonth)), "2026年9月");
  // Today and the two days before it were practised, so the streak is 3. The day at offset -1 is
  // cut off by the gap before offset 7.
  EXPECT_EQ(view_->Text(M(masteryctl::kStreak)), "已经连续练习3天");
  // Empty places for the weekdays before the 1st come first, then one cell per day. Here that is 1
  // + 30 cells, so day d sits at index d.
  CellGrid month = view_->GetCellGrid(M(masteryctl::kCalendar));
  // 1 September 2026 is a Tuesday: one empty place before it.
  EXPECT_FALSE(month.cells[0].selectable);
  EXPECT_EQ(month.cells[1].text, "1");
  EXPECT_EQ(month.cells[1].back, LookOf(DayRating::None).back);
  // A day without answers takes the None look. Today, with one right fast answer, rates Great,
  // while the day at offset -1 (one wrong, one fast) rates Tried.
  EXPECT_EQ(month.cells[1 + 9].back, LookOf(DayRating::Great).back);
  EXPECT_EQ(month.cells.size(), size_t{1 + 30});
  // Picking a day cell shows that day's rating and its counts of questions done and answered
  // right.
  view_->PickListItem(M(masteryctl::kCalendar), 1 + 9);
  EXPECT_EQ(view_->Text(M(masteryctl::kDay)), "2026年9月10日：很棒，做题1道，对1道");

  view_->Click(M(masteryctl::kPrevMonth));
  EXPECT_EQ(view_->Text(M(masteryctl::kMonth)), "2026年8月");
  month = view_->GetCellGrid(M(masteryctl::kCalendar));
  EXPECT_EQ(month.cells.back().text, "31");
  EXPECT_EQ(month.cells.back().back, LookOf(DayRating::Tried).back);
  // With no day picked, the label sums up the month shown: one practice day, the one at offset -1.
  EXPECT_EQ(view_->Text(M(masteryctl::kDay)), "这个月练了1天。");
  view_->Click(M(masteryctl::kNextMonth));
  view_->Click(M(masteryctl::kNextMonth));
  EXPECT_EQ(view_->Text(M(masteryctl::kMonth)), "2026年10月");
  // Ten steps back from two months ahead cross the year boundary, so the year in the label must
  // fall with the month.
  for (int i = 0; i < 10; ++i) view_->Click(M(masteryctl::kPrevMonth));  // over the new year
  EXPECT_EQ(view_->Text(M(masteryctl::kMonth)), "2025年12月");
}

TEST_F(ProgressTest, ScoresCurveAndTheCertificateOfAnOperationAllFluent) {
  // Addition is all fluent on day 3. Subtraction is only answered once, fast, within kSmallRange
  // on day 5, so it is partly known and multiplication is not practised at all.
  AllFluent(attempts_, Operator::Plus, 3);
  for (const Fact& f : FactsOf(Operator::Minus)) {
    if (WithinRange(f, kSmallRange)) attempts_.push_back(Fast(f, TimeOn(5)));
  }
  Open(kMasteryWindow);
  // The grid of the weakest operation practised comes first.
  EXPECT_EQ(GridKindShown(), GridKind::SubtractionWithin10);
  // kScores runs in operation order, with index 2 being multiplication. Addition at 100 is drawn
  // in kGreen.
  EXPECT_EQ(view_->Text(M(masteryctl::kScores, 0)), "加法 100分");
  EXPECT_EQ(view_->ForeColour(M(masteryctl::kScores, 0)), kGreen);
  EXPECT_EQ(view_->Text(M(masteryctl::kScores, 2)), "乘法 0分");
  const Chart chart = view_->GetChart(M(masteryctl::kChart));
  ASSERT_EQ(chart.panes.size(), size_t{1});
  ASSERT_EQ(chart.panes[0].series.size(), size_t{3});
  // Two practice days, two days apart: addition at 100 on both.
  EXPECT_EQ(chart.panes[0].series[0].runs.front(), (ChartPoints{{0, 100}, {2, 100}}));
  // Subtraction starts at 0 on day 3 and rises with its day-5 answers.
  EXPECT_EQ(chart.panes[0].series[1].runs.front().front().second, 0);
  EXPECT_GT(chart.panes[0].series[1].runs.front().back().second, 0);

  // Usable only because addition is all fluent.
  ASSERT_TRUE(view_->Usable(M(masteryctl::kCertificate)));
  view_->Click(M(masteryctl::kCertificate));
  ASSERT_TRUE(view_->WindowVisible(kCertificateWindow));
  view_->FireTimer(kCertificateWindow, certtimer::kShow);
  // The certificate opens on index 0, addition, the operation that earned it.
  EXPECT_EQ(view_->ListIndex(K(certctl::kOperation)), 0);
  EXPECT_EQ(view_->Text(K(certctl::kGreeting)), "小明同学：");
  EXPECT_NE(view_->Text(K(certctl::kPraise)).find("全部20以内的加法口算"), std::string::npos);
  EXPECT_EQ(view_->Text(K(certctl::kDate)), "2026年9月10日");
  EXPECT_TRUE(view_->Usable(K(certctl::kPrint)));

  // Subtraction is not all fluent: no certificate, and what is left is said.
  view_->PickListItem(K(certctl::kOperation), 1);
  // Picking subtraction hides the paper, disables printing, and names the operation in the not-yet
  // text.
  EXPECT_FALSE(view_->Visible(K(certctl::kPaper)));
  EXPECT_FALSE(view_->Enabled(K(certctl::kPrint)));
  EXPECT_NE(view_->Text(K(certctl::kNotYet)).find("减法现在"), std::string::npos);
}

TEST_F(ProgressTest, ThereIsNoCertificateBeforeAnOperationIsAllFluent) {
  // Two fast answers make 7+8 fluent, but one fact is not a whole operation, so the certificate
  // button stays disabled.
  attempts_ = {Fast(k7Plus8, TimeOn(0)), Fast(k7Plus8, TimeOn(1))};
  Open(kMasteryWindow);
  EXPECT_FALSE(view_->Enabled(M(masteryctl::kCertificate)));
}

TEST_F(ProgressTest, APupilWithoutAnswersSeesWhatTheWindowWillShow) {
  // An empty name drops the name from the title.
  name_ = "";
  Open(kMasteryWindow);
  EXPECT_TRUE(view_->Visible(M(masteryctl::kEmpty)));
  EXPECT_EQ(view_->Text(M(masteryctl::kTitle)), "掌握情况");
  EXPECT_FALSE(view_->Enabled(M(masteryctl::kPrint)));
  EXPECT_FALSE(view_->Enabled(M(masteryctl::kExport)));
  EXPECT_FALSE(view_->Enabled(M(masteryctl::kCertificate)));
  EXPECT_TRUE(view_->GetChart(M(masteryctl::kChart)).panes.empty());
  EXPECT_FALSE(view_->GetChart(M(masteryctl::kChart)).emptyText.empty());
  EXPECT_EQ(view_->Text(M(masteryctl::kStreak)), "今天还没有练习");
  // With no answers, no grid is weakest, and the first kind, AdditionWithin10, is shown; the chart
  // has no panes but does have an empty-text message.
  EXPECT_EQ(GridKindShown(), GridKind::AdditionWithin10);
}

TEST_F(ProgressTest, ThePrintedPageMarksEveryFactOfTheGridsByItsState) {
  attempts_ = {Fast(k7Plus8, TimeOn(0)), Fast(k7Plus8, TimeOn(1)), Wrong(k13Minus5, TimeOn(1))};
  Open(kMasteryWindow);
  // The print dialog answer is queued before the click, so the job reaches PrintedJobs.
  view_->ExpectPrintDialog(true);
  view_->Click(M(masteryctl::kPrint));
  ASSERT_EQ(view_->PrintedJobs().size(), size_t{1});
  const PrintJob& job = view_->PrintedJobs()[0];
  ASSERT_EQ(job.size(), size_t{1});
  const PrintedSheet& sheet = job[0];
  EXPECT_EQ(sheet.nameLine, "姓名：小明");
  EXPECT_TRUE(sheet.paper.landscape);
  EXPECT_NE(sheet.subtitle.find("加法"), std::string::npos);
  // Each table: the operator and its column values, then a row value and a mark per column.
  // Every fact of the grids within 20 and of the table is marked by its state, once.
  const MasteryTable table = ComputeMastery(attempts_);
  // Counts (fact text, mark) pairs. A fact marked in two ways adds a key; a fact marked twice the
  // same way raises its count.
  std::map<std::pair<std::string, std::string>, int> marked;  // fact text, mark
  for (const SheetSection& section : sheet.sections) {
    // A section belongs to the kGrids row whose title starts its heading; rfind with position 0 is
    // a prefix test. A section with no such row is not allowed for.
    const GridRow& row = *std::find_if(std::begin(kGrids), std::end(kGrids),
                                       [&section](const GridRow& r) { return section.heading.rfind(r.title, 0) == 0; });
    // A section is a table of `side` columns. Its first row is the operator sign and then the
    // column values; each later row starts with a row value followed by one mark per column.
    const size_t side = static_cast<size_t>(section.columns);
    ASSERT_EQ(section.items.size() % side, 0u) << section.heading;
    // No section is wider than 12 columns, so the 21-column grids within 20 must be spread over
    // more than one section to mark all their facts.
    ASSERT_LE(side, 12u) << section.heading;
    EXPECT_EQ(section.items[0].parts[0].text, drill::OperatorRowOf(row.op).sign);
    // r starts at the second row and c at 1, skipping the row-value column. With side 12, item 12
    // is the first row value and items 13 to 23 are its marks.
    for (size_t r = side; r < section.items.size(); r += side) {
      const int a = std::stoi(section.items[r].parts[0].text);
      for (size_t c = 1; c < side; ++c) {
        const Fact f{row.op, a, std::stoi(section.items[c].parts[0].text)};
        const std::string& mark = section.items[r + c].parts[0].text;
        // A place outside the operation's facts or the grid's range must be blank; any other place
        // carries the mark of its fact's state.
        const bool fact = IsFact(f) && WithinRange(f, row.range);
        EXPECT_EQ(mark, fact ? LookOf(table.Of(f).state).mark : "") << FactText(f);
        if (fact) ++marked[{FactText(f), mark}];
      }
    }
  }
  // The number of distinct pairs equals all addition and subtraction facts plus the 81 of the
  // table. The next two lines check that two sample facts were each marked once.
  EXPECT_EQ(marked.size(), FactsOf(Operator::Plus).size() + FactsOf(Operator::Minus).size() + 81);
  EXPECT_EQ((marked[{"7+8", LookOf(State::Fluent).mark}]), 1);
  EXPECT_EQ((marked[{"13-5", LookOf(State::Weak).mark}]), 1);
}

TEST_F(ProgressTest, ExportWritesEveryFactWithItsAnswers) {
  attempts_ = {Wrong(k7Plus8, TimeOn(0)), Fast(k7Plus8, TimeOn(1, 30))};
  Open(kMasteryWindow);
  const std::string path = folder_->File("掌握情况.csv");
  view_->ExpectSaveDialog(path);
  view_->ExpectBox(Answer::Ok);
  view_->Click(M(masteryctl::kExport));
  // The suggested file name carries the pupil's name.
  EXPECT_EQ(view_->SaveDialogs().back().fileName, "掌握情况-小明.csv");
  const std::optional<std::string> bytes = ReadFileBytes(path);
  ASSERT_TRUE(bytes);
  const std::string& text = *bytes;
  // The file must begin with the UTF-8 byte order mark and then the header, and its lines end in
  // CR LF.
  EXPECT_EQ(text.rfind("\xEF\xBB\xBF口算,掌握情况,答过,答对,限时内答对,最近一次\r\n", 0), size_t{0});
  // 7+8, wrong and then fast, gives 2 answered, 1 right and 1 within the limit, and its state
  // reads as weak.
  EXPECT_NE(text.find("\r\n7+8=15,薄弱,2,1,1,2026-09-02 18:30\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n9×9=81,未练,0,0,0,\r\n"), std::string::npos);
  // One line per fact plus the header.
  EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')), AllFacts().size() + 1);
}

class NotebookTest : public ProgressTest {
 protected:
  void SetUp() override {
    // The fifth value is rightSince, shown in the last column as a count such as "1次".
    notebook_ = {{"7+8=", "15", 3, "2026-09-09 18:20:07", 1},
                 {"13-5=", "8", 1, "2026-09-08 18:00:00", 0},
                 {"25+37=", "62", 2, "2026-09-01 18:00:00", 0}};
  }
};

TEST_F(NotebookTest, TheTableShowsEveryQuestion) {
  Open(kNotebookWindow);
  const TableRows rows = view_->GetTableRows(N(notebookctl::kTable));
  ASSERT_EQ(rows.size(), size_t{3});
  EXPECT_EQ(rows[0], (std::vector<std::string>{"7+8=", "15", "3", "2026-09-09 18:20:07", "1次"}));
  // The first row is selected on opening.
  EXPECT_EQ(view_->ListIndex(N(notebookctl::kTable)), 0);
  EXPECT_FALSE(view_->Visible(N(notebookctl::kEmpty)));
}

TEST_F(NotebookTest, RemovingAsksAndTakesTheSelectedQuestionOnly) {
  Open(kNotebookWindow);
  view_->PickListItem(N(notebookctl::kTable), 1);
  view_->ExpectBox(Answer::No);
  view_->Click(N(notebookctl::kRemove));
  EXPECT_EQ(view_->LastBox()->text, "要把“13-5=”移出错题本吗？");
  EXPECT_EQ(view_->LastBox()->buttons, Buttons::YesNoDefaultNo);
  // Answering No leaves the store untouched.
  EXPECT_TRUE(removed_.empty());
  view_->ExpectBox(Answer::Yes);
  view_->Click(N(notebookctl::kRemove));
  EXPECT_EQ(removed_, std::vector<std::string>{"13-5="});
  const TableRows rows = view_->GetTableRows(N(notebookctl::kTable));
  ASSERT_EQ(rows.size(), size_t{2});
  EXPECT_EQ(rows[1][0], "25+37=");
  EXPECT_EQ(view_->ListIndex(N(notebookctl::kTable)), 1);  // the one that took its place
  // The last one: the selection goes to the one before.
  view_->ExpectBox(Answer::Yes);
  // Removing the last row moves the selection to the row before it: from 1 of 2 to 0.
  view_->Click(N(notebookctl::kRemove));
  EXPECT_EQ(view_->ListIndex(N(notebookctl::kTable)), 0);
}

TEST_F(NotebookTest, AStoreThatCannotKeepTheChangeSaysTheQuestionComesBack) {
  removable_ = false;
  Open(kNotebookWindow);
  view_->ExpectBox(Answer::Yes);
  // Two answers are queued: Yes for the question, Ok for the warning that follows the refusal.
  view_->ExpectBox(Answer::Ok);
  view_->Click(N(notebookctl::kRemove));
  EXPECT_EQ(view_->LastBox()->icon, Icon::Exclamation);
  EXPECT_NE(view_->LastBox()->text.find("下次打开程序它还会在错题本里"), std::string::npos);
  // The table shows what the store gives: here it kept the question.
  EXPECT_EQ(view_->GetTableRows(N(notebookctl::kTable)).size(), size_t{3});
}

TEST_F(NotebookTest, PrintingGivesTheQuestionsAndTheirKeyInOneJob) {
  Open(kNotebookWindow);
  view_->ExpectPrintDialog(true);
  view_->Click(N(notebookctl::kPrint));
  ASSERT_EQ(view_->PrintedJobs().size(), size_t{1});
  const PrintJob& job = view_->PrintedJobs()[0];
  // The questions come first and the key second. Both sheets hold the right answer in the boxed
  // part, and only answersShown tells them apart.
  ASSERT_EQ(job.size(), size_t{2});
  EXPECT_FALSE(job[0].answersShown);
  EXPECT_TRUE(job[1].answersShown);
  for (const PrintedSheet& sheet : job) {
    ASSERT_EQ(sheet.items.size(), notebook_.size());
    for (size_t i = 0; i < notebook_.size(); ++i) {
      const std::vector<SheetPart>& parts = sheet.items[i].parts;
      ASSERT_EQ(parts.size(), size_t{2});
      EXPECT_EQ(parts[0].text, notebook_[i].question);
      EXPECT_TRUE(parts[1].box);
      EXPECT_EQ(parts[1].text, notebook_[i].rightAnswer);
    }
  }
}

TEST_F(NotebookTest, WhatTheStoreCannotTellOrDoIsNotOffered) {
  notebook_[0].rightSince.reset();
  Open(kNotebookWindow);
  // An item without rightSince leaves the last column empty.
  EXPECT_EQ(view_->GetTableRows(N(notebookctl::kTable))[0][4], "");
  // Rebuilt with only notebook and pupilName. With no removal callback, Remove is disabled; with
  // no designSheet, Design is hidden.
  registry_ = {};
  Sources s;
  s.notebook = [this] { return notebook_; };
  s.pupilName = [] { return std::string(); };
  RegisterProgressWindows(registry_, s);
  OpenView();
  view_->ShowWindow(kNotebookWindow);
  EXPECT_EQ(view_->GetTableRows(N(notebookctl::kTable)).size(), size_t{3});
  EXPECT_FALSE(view_->Enabled(N(notebookctl::kRemove)));
  EXPECT_FALSE(view_->Visible(N(notebookctl::kDesign)));  // no designer to hand the questions to
}

TEST_F(NotebookTest, ItsQuestionsGoToTheDesignerWithoutPrinting) {
  Open(kNotebookWindow);
  EXPECT_TRUE(view_->Visible(N(notebookctl::kDesign)));
  view_->Click(N(notebookctl::kDesign));
  // Every question goes to the designer in the notebook's order, and nothing is printed.
  EXPECT_EQ(designed_, (std::vector<std::string>{"7+8=", "13-5=", "25+37="}));
  EXPECT_EQ(view_->PrintDialogs(), 0);
}

TEST_F(NotebookTest, AnEmptyNotebookSaysSo) {
  notebook_.clear();
  Open(kNotebookWindow);
  EXPECT_TRUE(view_->Visible(N(notebookctl::kEmpty)));
  // With nothing listed, none of the commands that act on the notebook can be used.
  EXPECT_FALSE(view_->Enabled(N(notebookctl::kRemove)));
  EXPECT_FALSE(view_->Enabled(N(notebookctl::kPrint)));
  EXPECT_FALSE(view_->Enabled(N(notebookctl::kDesign)));
}

TEST_F(ProgressTest, TheCertificatePrintsOneBorderedLandscapePage) {
  AllFluent(attempts_, Operator::Times, 0);
  Open(kMasteryWindow);
  // Opening the certificate on Times lands the operation list on index 2.
  ShowCertificate(*view_, Operator::Times);
  view_->FireTimer(kCertificateWindow, certtimer::kShow);
  EXPECT_EQ(view_->ListIndex(K(certctl::kOperation)), 2);
  EXPECT_NE(view_->Text(K(certctl::kPraise)).find("九九乘法口诀"), std::string::npos);
  view_->ExpectPrintDialog(true);
  view_->Click(K(certctl::kPrint));
  ASSERT_EQ(view_->PrintedJobs().size(), size_t{1});
  ASSERT_EQ(view_->PrintedJobs()[0].size(), size_t{1});
  const PrintedSheet& sheet = view_->PrintedJobs()[0][0];
  // The certificate is a single bordered landscape sheet with the spaced title.
  EXPECT_TRUE(sheet.border);
  EXPECT_TRUE(sheet.paper.landscape);
  EXPECT_EQ(sheet.title, "奖　状");
}

TEST(CertificateWords, NameTheOperationAndThePupilOrNone) {
  const Day day =
      Day{std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::December, std::chrono::day{13}}};
  const CertificateWords named = CertificateWordsOf("小明", Operator::Plus, day);
  EXPECT_EQ(named.greeting, "小明同学：");
  EXPECT_EQ(named.praise, "　　你已经熟练掌握了全部20以内的加法口算，又快又准！特发此状，以资鼓励。");
  EXPECT_EQ(named.date, "2026年12月13日");
  // With an empty name, the greeting falls back to a general form of address.
  EXPECT_EQ(CertificateWordsOf("", Operator::Minus, day).greeting, "小朋友：");
}

}  // namespace
}  // namespace progress
