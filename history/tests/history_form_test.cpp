// SPDX-License-Identifier: GPL-3.0-or-later
// The 练习记录 window and the commands of the 记录 menu on FakeView, over a real history
// file in a temporary folder.
#include "history/history_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "common/testing/fake_view.h"
#include "common/testing/temp_folder.h"
#include "common/textfile.h"
#include "history/commands.h"
#include "history/tests/history_fixture.h"

namespace history {
namespace {

using common::Answer;
using common::Ctl;
using common::testing::FakeView;
using testing::At;
using testing::Exercise;

const LocalTime kNow{2024, 3, 6, 15, 0, 0};  // a Wednesday

class HistoryWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterHistoryWindows(registry_, store_); }
  void TearDown() override { EXPECT_EQ(view_.PendingScripts(), 0u) << "a scripted box was never shown"; }

  static Ctl H(const std::string& name, int index = -1) { return Ctl(kHistoryWindow, name, index); }
  HistoryForm& Form() { return *view_.Logic<HistoryForm>(kHistoryWindow); }
  void Open() { view_.ShowWindow(kHistoryWindow); }
  common::TableRows Rows() { return view_.GetTableRows(H("grdExercises")); }
  std::vector<std::string> Column(int column) {
    std::vector<std::string> out;
    for (const auto& row : Rows()) out.push_back(row.at(static_cast<size_t>(column)));
    return out;
  }
  void ChooseKind(const std::string& label) {
    const std::vector<std::string> items = view_.ListItems(H("cboKind"));
    const auto it = std::find(items.begin(), items.end(), label);
    ASSERT_NE(it, items.end()) << label;
    ASSERT_TRUE(view_.PickListItem(H("cboKind"), static_cast<int>(it - items.begin())));
  }
  void ChoosePeriod(int index) { ASSERT_TRUE(view_.Click(H("optPeriod", index))); }
  void Record(const std::string& time, const std::string& kind, int answered = 20, int right = 20, int seconds = 200) {
    store_.RecordExercise(Exercise(time, kind, answered, right, seconds));
  }
  // A small history: two kinds over this week and last, and a game of 24.
  void RecordWeeks() {
    Record("2024-02-28 10:00:00", "add20", 20, 16, 300);
    Record("2024-03-01 10:00:00", "add20", 20, 18, 240);
    Record("2024-03-04 10:00:00", "add20", 20, 19, 200);
    Record("2024-03-05 10:00:00", "times", 30, 30, 180);
    Record("2024-03-06 09:00:00", "add20", 20, 20, 160);
    store_.RecordGame24({"2024-03-06 11:00:00", 9, 2, 1, 300});
  }

  common::testing::TempFolder folder_{"history_window"};
  HistoryStore store_{folder_.File(kHistoryFileName), At(kNow)};
  common::WindowRegistry registry_;
  FakeView view_{&registry_};
};

TEST_F(HistoryWindowTest, OpensWithEveryExerciseNewestFirstAndTheWeeksTotals) {
  RecordWeeks();
  Open();
  EXPECT_EQ(view_.Caption(kHistoryWindow), "练习记录");
  EXPECT_EQ(Column(0), (std::vector<std::string>{"2024-03-06 11:00", "2024-03-06 09:00", "2024-03-05 10:00",
                                                 "2024-03-04 10:00", "2024-03-01 10:00", "2024-02-28 10:00"}));
  EXPECT_EQ(Rows()[1], (std::vector<std::string>{"2024-03-06 09:00", "20以内单项加法", "20", "20/0", "100.0%", "7.5",
                                                 "第2关", "过关", "2分40秒"}));
  EXPECT_EQ(view_.ListItems(H("cboKind")),
            (std::vector<std::string>{"全部类别", "20以内单项加法", "乘法口诀训练", "二十四点"}));
  EXPECT_EQ(view_.ListIndex(H("cboKind")), 0);
  EXPECT_EQ(view_.Value(H("optPeriod", 3)), 1);
  EXPECT_FALSE(view_.Visible(H("lblEmpty")));
  // The deals of 24 are not added to the drills' questions.
  EXPECT_EQ(view_.Text(H("lblThisWeek")),
            "本周合计：练习3次，做题70道，用时9分00秒，正确率98.6%；二十四点1局，用时5分00秒，12副牌算对9副");
  EXPECT_EQ(view_.Text(H("lblLastWeek")), "上周合计：练习2次，做题40道，用时9分00秒，正确率85.0%");
  // With every kind the chart shows the kind of the newest exercise.
  EXPECT_EQ(Form().ChartKind(), "game24");
  EXPECT_EQ(view_.GetChart(H("chtDaily")).title, "最近练的二十四点：每天的速度和正确率");
}

TEST_F(HistoryWindowTest, AKindAndAPeriodNarrowTheTableTotalsAndChart) {
  RecordWeeks();
  Open();
  ChooseKind("20以内单项加法");
  EXPECT_EQ(Column(0),
            (std::vector<std::string>{"2024-03-06 09:00", "2024-03-04 10:00", "2024-03-01 10:00", "2024-02-28 10:00"}));
  EXPECT_EQ(view_.Text(H("lblThisWeek")), "本周合计：练习2次，做题40道，用时6分00秒，正确率97.5%");
  EXPECT_EQ(Form().ChartKind(), "add20");
  common::Chart chart = view_.GetChart(H("chtDaily"));
  ASSERT_EQ(chart.panes.size(), 2u);
  ASSERT_EQ(chart.panes[0].series.size(), 2u);
  EXPECT_EQ(chart.notes.size(), 4u);  // four days of practice over all time
  EXPECT_EQ(chart.panes[0].series[1].name, "第2关最低速度（6题/分钟）");

  ChoosePeriod(1);  // 本周
  EXPECT_EQ(Form().ChosenPeriod(), Period::ThisWeek);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"2024-03-06 09:00", "2024-03-04 10:00"}));
  chart = view_.GetChart(H("chtDaily"));
  // Monday and Wednesday, not joined across Tuesday.
  EXPECT_EQ(chart.panes[0].series[0].runs, (std::vector<common::ChartPoints>{{{0, 6}}, {{2, 7.5}}}));
  EXPECT_EQ(chart.xTicks.size(), 7u);

  ChoosePeriod(0);  // 今天, and then another kind with nothing today
  EXPECT_EQ(Rows().size(), 1u);
  ChooseKind("乘法口诀训练");
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(view_.Visible(H("lblEmpty")));
  EXPECT_EQ(view_.Text(H("lblEmpty")), "这段时间没有这样的练习。");
  EXPECT_EQ(view_.GetChart(H("chtDaily")).emptyText, "这段时间没有乘法口诀训练的练习。");
}

// The focus is where it shows: in the table (on the Qt binding its first row is selected).
TEST_F(HistoryWindowTest, OpensWithTheFocusInTheTable) {
  RecordWeeks();
  Open();
  EXPECT_EQ(view_.FocusedControl(kHistoryWindow), ctl::kExercises);
  ASSERT_TRUE(view_.Click(H(ctl::kClose)));
  store_.ClearAll();
  Open();
  EXPECT_EQ(view_.FocusedControl(kHistoryWindow), ctl::kKinds);
}

// The line of the minimum speed on each day is at that day's level, not at the newest one.
TEST_F(HistoryWindowTest, TheChartDrawsEachDaysLevel) {
  FinishedExercise monday = Exercise("2024-03-04 10:00:00", "add20", 20, 20, 200);
  monday.level = 1;
  monday.minimumSpeed = 5;
  store_.RecordExercise(monday);
  Record("2024-03-06 09:00:00", "add20");  // level 2, 6 a minute
  Open();
  ChoosePeriod(1);
  const common::Chart chart = view_.GetChart(H(ctl::kChart));
  ASSERT_EQ(chart.panes.size(), 2u);
  ASSERT_EQ(chart.panes[0].series.size(), 2u);
  EXPECT_EQ(chart.panes[0].series[1].runs,
            (std::vector<common::ChartPoints>{{{-0.5, 5}, {0.5, 5}}, {{1.5, 6}, {2.5, 6}}}));
}

TEST_F(HistoryWindowTest, AnEmptyHistorySaysHowItFills) {
  Open();
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(view_.Visible(H("lblEmpty")));
  EXPECT_EQ(view_.Text(H("lblEmpty")), "还没有练习记录。做完一次练习，这里就会记下来。");
  EXPECT_EQ(view_.Text(H("lblThisWeek")), "本周合计：没有练习");
  EXPECT_EQ(view_.ListItems(H("cboKind")), std::vector<std::string>{"全部类别"});
  EXPECT_TRUE(view_.GetChart(H("chtDaily")).panes.empty());
  EXPECT_FALSE(view_.GetChart(H("chtDaily")).emptyText.empty());
}

TEST_F(HistoryWindowTest, WhatRecordedMeanwhileShowsAtTheNextRefreshTick) {
  Record("2024-03-06 09:00:00", "add20");
  Open();
  ChooseKind("20以内单项加法");
  // Nothing new: the tick leaves the table as it is.
  view_.SetTableRows(H("grdExercises"), {{"marker"}});
  ASSERT_TRUE(view_.FireTimer(kHistoryWindow, "tmrRefresh"));
  EXPECT_EQ(Rows(), (common::TableRows{{"marker"}}));
  // Another program (24) writes; the tick shows it, the chosen kind stays chosen.
  HistoryStore other(folder_.File(kHistoryFileName), At(kNow));
  other.RecordExercise(Exercise("2024-03-06 14:00:00", "add20", 10, 10, 60));
  other.RecordGame24({"2024-03-06 14:30:00", 1, 1, 1, 300});
  ASSERT_TRUE(view_.FireTimer(kHistoryWindow, "tmrRefresh"));
  EXPECT_EQ(Column(0), (std::vector<std::string>{"2024-03-06 14:00", "2024-03-06 09:00"}));
  EXPECT_EQ(view_.ListItems(H("cboKind")).size(), 3u);
  EXPECT_EQ(view_.ListItems(H("cboKind"))[static_cast<size_t>(view_.ListIndex(H("cboKind")))], "20以内单项加法");
}

TEST_F(HistoryWindowTest, AFaultIsToldOnceWhenTheWindowIsOnScreen) {
  // The file was damaged before this run (the store opens it at its first use).
  std::ofstream(folder_.File(kHistoryFileName), std::ios::binary) << std::string(2000, 'z');
  Open();
  EXPECT_TRUE(view_.Boxes().empty());
  EXPECT_EQ(view_.TimerInterval(kHistoryWindow, "tmrNotice"), 100);
  view_.ExpectBox(Answer::Ok);
  ASSERT_TRUE(view_.FireTimer(kHistoryWindow, "tmrNotice"));
  ASSERT_EQ(view_.Boxes().size(), 1u);
  EXPECT_NE(view_.Boxes()[0].text.find("history.sqlite.damaged-20240306-150000"), std::string::npos);
  EXPECT_EQ(view_.Boxes()[0].title, "练习记录");
  EXPECT_EQ(view_.TimerInterval(kHistoryWindow, "tmrNotice"), 0);
  // Closed and opened again: nothing more to say.
  ASSERT_TRUE(view_.Click(H("cmdClose")));
  EXPECT_FALSE(view_.WindowLoaded(kHistoryWindow));
  Open();
  EXPECT_EQ(view_.TimerInterval(kHistoryWindow, "tmrNotice"), 0);
}

// Every command of the window can be reached by its key, each by its own.
TEST(HistoryDesign, TheWindowHasAccessKeys) {
  std::vector<char> keys;
  for (const common::ControlDesign& c : HistoryDesign().controls) {
    if (c.kind == common::ControlKind::Button || c.kind == common::ControlKind::OptionButton ||
        (c.kind == common::ControlKind::Label && c.name == ctl::kKindLabel)) {
      keys.push_back(common::AccessKey(c.text));
      EXPECT_NE(keys.back(), 0) << c.name << " " << c.text;
    }
  }
  EXPECT_EQ(keys.size(), 6u);
  EXPECT_EQ(std::set<char>(keys.begin(), keys.end()).size(), keys.size());
}

// ---- 导出记录… and 清除记录… ----

TEST_F(HistoryWindowTest, ExportWritesBothFilesWhereThePupilChose) {
  RecordWeeks();
  const std::string path = folder_.File("我的记录.csv");
  view_.ExpectSaveDialog(path);
  view_.ExpectBox(Answer::Ok);
  ExportRecords(view_, store_);
  ASSERT_EQ(view_.SaveDialogs().size(), 1u);
  EXPECT_EQ(view_.SaveDialogs()[0].title, "导出记录");
  EXPECT_EQ(view_.SaveDialogs()[0].fileName, "练习记录.csv");
  EXPECT_EQ(view_.SaveDialogs()[0].defaultExt, "csv");
  EXPECT_TRUE(common::FileExists(path));
  EXPECT_TRUE(common::FileExists(folder_.File("我的记录-错题.csv")));
  EXPECT_EQ(view_.LastBox()->text, "已把6次练习导出到“" + path + "”，\n7道错题导出到“" +
                                       folder_.File("我的记录-错题.csv") + "”。\n用WPS表格或Excel可以打开。");
}

TEST_F(HistoryWindowTest, ExportCancelledOrWithNothingToExportWritesNothing) {
  view_.ExpectBox(Answer::Ok);
  ExportRecords(view_, store_);
  EXPECT_EQ(view_.LastBox()->text, "还没有练习记录可以导出。");
  EXPECT_TRUE(view_.SaveDialogs().empty());
  RecordWeeks();
  view_.ExpectSaveDialog(std::nullopt);
  ExportRecords(view_, store_);
  EXPECT_EQ(view_.Boxes().size(), 1u);
}

TEST_F(HistoryWindowTest, ExportToAnUnwritablePlaceSaysSo) {
  RecordWeeks();
  view_.ExpectSaveDialog(folder_.File("没有这个文件夹") + "/记录.csv");
  view_.ExpectBox(Answer::Ok);
  ExportRecords(view_, store_);
  EXPECT_EQ(view_.LastBox()->text.rfind("无法写入文件", 0), 0u) << view_.LastBox()->text;
  EXPECT_EQ(view_.LastBox()->icon, common::Icon::Exclamation);
}

// The save dialog asks about the file chosen; the wrong answers' file beside it may be one
// of the user's own. Enter keeps it and puts the wrong answers under a new name.
TEST_F(HistoryWindowTest, ExportAsksBeforeReplacingTheWrongAnswersFileBesideIt) {
  RecordWeeks();
  const std::string path = folder_.File("我的记录.csv");
  const std::string own = folder_.File("我的记录-错题.csv");
  std::ofstream(folder_.File("我的记录-错题(2).csv"), std::ios::binary) << "also the user's";
  std::ofstream(own, std::ios::binary) << "the user's own notes";
  view_.ExpectSaveDialog(path);
  view_.ExpectEnter();
  view_.ExpectBox(Answer::Ok);
  ExportRecords(view_, store_);
  ASSERT_EQ(view_.Boxes().size(), 2u);
  EXPECT_EQ(view_.Boxes()[0].text, "“" + own + "”已经存在。\n要用这次导出的错题替换它吗？\n选“否”，错题就导出到“" +
                                       folder_.File("我的记录-错题(3).csv") + "”。");
  EXPECT_EQ(view_.Boxes()[0].buttons, common::Buttons::YesNoDefaultNo);
  EXPECT_EQ(common::ReadFileBytes(own), "the user's own notes");
  EXPECT_EQ(common::ReadFileBytes(folder_.File("我的记录-错题(2).csv")), "also the user's");
  EXPECT_NE(view_.LastBox()->text.find("7道错题导出到“" + folder_.File("我的记录-错题(3).csv") + "”"),
            std::string::npos)
      << view_.LastBox()->text;
  EXPECT_EQ(common::ReadFileBytes(folder_.File("我的记录-错题(3).csv")).value_or("").substr(0, 3), "\xEF\xBB\xBF");

  // Yes replaces it.
  view_.ClearBoxes();
  view_.ExpectSaveDialog(path);
  view_.ExpectBox(Answer::Yes);
  view_.ExpectBox(Answer::Ok);
  ExportRecords(view_, store_);
  EXPECT_EQ(common::ReadFileBytes(own).value_or("").substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_FALSE(common::FileExists(folder_.File("我的记录-错题(4).csv")));
}

// An export that does not fit on the disk leaves both files of the earlier one as they were.
TEST_F(HistoryWindowTest, AnExportThatDoesNotFitLeavesTheEarlierExport) {
  RecordWeeks();
  const std::string path = folder_.File("记录.csv");
  const std::string wrong = folder_.File("记录-错题.csv");
  view_.ExpectSaveDialog(path);
  view_.ExpectBox(Answer::Ok);
  ExportRecords(view_, store_);
  const std::optional<std::string> exercises = common::ReadFileBytes(path), wrongAnswers = common::ReadFileBytes(wrong);
  ASSERT_TRUE(exercises && wrongAnswers);
  for (int i = 0; i < 10; ++i) Record("2024-03-06 12:0" + std::to_string(i) + ":00", "add20", 20, 15, 200);

  view_.ExpectSaveDialog(path);
  view_.ExpectBox(Answer::Yes);  // the wrong answers' file of the earlier export is replaced
  view_.ExpectBox(Answer::Ok);
  {
    // Room for the earlier exercises' file, not for the new one.
    common::testing::FullDisk disk(static_cast<long long>(exercises->size()) + 10);
    ExportRecords(view_, store_);
  }
  EXPECT_EQ(view_.LastBox()->text.rfind("无法写入文件“" + path + "”。", 0), 0u) << view_.LastBox()->text;
  EXPECT_EQ(common::ReadFileBytes(path), exercises);
  EXPECT_EQ(common::ReadFileBytes(wrong), wrongAnswers);
  for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
    EXPECT_NE(entry.path().filename().string().front(), '.') << "left behind: " << entry.path();
  }
}

TEST_F(HistoryWindowTest, ClearingAsksFirstAndEnterKeepsTheRecords) {
  RecordWeeks();
  Open();
  view_.ExpectEnter();
  ClearRecords(view_, store_);
  EXPECT_EQ(view_.LastBox()->text, "真的要清除全部练习记录和错题本吗？清除以后不能恢复。");
  EXPECT_EQ(view_.LastBox()->buttons, common::Buttons::YesNoDefaultNo);
  EXPECT_EQ(store_.Exercises({}).size(), 6u);
  view_.ExpectBox(Answer::Yes);
  view_.ExpectBox(Answer::Ok);
  ClearRecords(view_, store_);
  EXPECT_EQ(view_.LastBox()->text, "练习记录已经清除。");
  EXPECT_TRUE(store_.Exercises({}).empty());
  // The open window empties at its next tick.
  ASSERT_TRUE(view_.FireTimer(kHistoryWindow, "tmrRefresh"));
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(view_.ListItems(H("cboKind")), std::vector<std::string>{"全部类别"});
}

}  // namespace
}  // namespace history
