// SPDX-License-Identifier: GPL-3.0-or-later
// 班级汇总 on FakeView over a folder of real result files: an assignment's class, a pupil's
// assignments, the class list, skipped files and the export.
#include "homework/class_window.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "common/testing/fake_view.h"
#include "common/testing/temp_folder.h"
#include "mastery/facts.h"

namespace homework {
namespace {

using common::Answer;
using common::testing::FakeView;
namespace ctl = classctl;

// Each call makes one pupil's result for the same assignment. The static counter gives resultId 24
// 'f' characters plus a number from 10000001 upward, so every result written in a run has its own
// 32-character id.
HandIn Result(const std::string& name, const std::string& endedAt, int right, int answered) {
  static int results = 0;
  HandIn h;
  h.resultId = std::string(24, 'f') + std::to_string(10000000 + ++results);
  h.assignmentId = std::string(32, 'a');
  h.assignmentTitle = "第3周口算作业";
  h.pupilName = name;
  h.startedAt = "2026-12-14 18:00:00";
  h.endedAt = endedAt;
  // Question i asks 7+(i%3), so ten answers ask 7+0 four times and 7+1 and 7+2 three times each.
  // Only the first `right` answers count as right, so 7 of 10 leaves i=7, 8 and 9 (7+1, 7+2, 7+0)
  // wrong.
  for (int i = 0; i < answered; ++i) h.items.push_back({"7+" + std::to_string(i % 3) + "=", "", "", i < right, 900});
  h.answered = answered;
  h.right = right;
  h.elapsedSeconds = 125;
  // With the fixed 125 seconds, ten answers give 10*60/125 = 4.8 a minute, the speed both table
  // rows expect next to 2分05秒.
  h.speed = answered * 60.0 / 125;
  h.passed = right == answered;
  h.verdict = right == answered ? "全对！" : "继续努力";
  h.programVersion = "6.0.1";
  return h;
}

class ClassWindowTest : public ::testing::Test {
 protected:
  // Every test starts with two readable results, 小明 all right and 小红 7 of 10, and c.xsmjg, which
  // does not parse and is the one skipped file the notes expect. No folder has been read yet.
  void SetUp() override {
    RegisterClassWindow(registry_);
    Write("a.xsmjg", WriteHandIn(Result("小明", "2026-12-14 18:05:00", 10, 10)));
    Write("b.xsmjg", WriteHandIn(Result("小红", "2026-12-14 19:05:00", 7, 10)));
    Write("c.xsmjg", "{ not quite");
    view_.ShowWindow(kClassWindow);
  }
  void Write(const std::string& name, const std::string& bytes) { std::ofstream(folder_.File(name)) << bytes; }
  common::Ctl C(const char* name) { return {kClassWindow, name}; }
  // Holds the pupil names when an assignment is shown, and the assignment titles when a pupil is
  // shown.
  std::vector<std::string> Column0() {
    std::vector<std::string> names;
    for (const auto& row : view_.GetTableRows(C(ctl::kTable))) names.push_back(row[0]);
    return names;
  }

  common::testing::TempFolder folder_{"class"};
  common::WindowRegistry registry_;
  FakeView view_{&registry_};
};

TEST_F(ClassWindowTest, AFolderShowsTheClassOfEachAssignmentAndEachPupilsAssignments) {
  EXPECT_FALSE(view_.Enabled(C(ctl::kExport)));
  view_.ExpectSaveDialog(folder_.path().string());
  ASSERT_TRUE(view_.Click(C(ctl::kChooseFolder)));
  EXPECT_EQ(view_.SaveDialogs().back().kind, common::FileDialogKind::Folder);
  EXPECT_EQ(view_.ListItems(C(ctl::kShow)),
            (std::vector<std::string>{"作业：第3周口算作业（交了2/2人）", "学生：小明", "学生：小红"}));
  const common::TableRows rows = view_.GetTableRows(C(ctl::kTable));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1], (std::vector<std::string>{"小红", "已交", "7/10", "70%", "4.8", "2分05秒", "继续努力"}));
  // Over both pupils, 7+1 and 7+2 were asked 6 times and 7+0 8 times, each wrong once. So the two
  // 1-in-6 facts are expected before 7+0 at 1 in 8.
  EXPECT_EQ(view_.Text(C(ctl::kMissed)),
            "错得最多的题：7+1=（6次错1次）、7+2=（6次错1次）、7+0=（8次错1次）\n最弱的口算：7+1、7+2、7+0");
  EXPECT_EQ(view_.Text(C(ctl::kNotes)), "1个文件没有读：c.xsmjg：这不是小树苗数学的作业结果文件。");

  // Index 2 is 学生：小红. Her view has one row per assignment and an empty missed-facts text.
  view_.SetListIndex(C(ctl::kShow), 2);
  ASSERT_TRUE(view_.Click(C(ctl::kShow)));
  EXPECT_EQ(Column0(), (std::vector<std::string>{"第3周口算作业"}));
  EXPECT_EQ(view_.Text(C(ctl::kMissed)), "");
}

TEST_F(ClassWindowTest, TheClassListAddsThoseWhoDidNotHandIn) {
  // The heading 姓名 is not counted: the note says three pupils. The .txt list is not reported as a
  // skipped result file.
  std::ofstream(folder_.File("名单.txt")) << "姓名\n小红\n小刚\n小明\n";
  view_.SetText(C(ctl::kFolder), folder_.path().string());
  view_.ExpectSaveDialog(folder_.File("名单.txt"));
  ASSERT_TRUE(view_.Click(C(ctl::kClassList)));
  EXPECT_EQ(view_.SaveDialogs().back().kind, common::FileDialogKind::Open);
  EXPECT_EQ(view_.ListItems(C(ctl::kShow))[0], "作业：第3周口算作业（交了2/3人）");
  // Pupils who handed in come first, in list order (小红 before 小明), then the rest, marked 未交.
  EXPECT_EQ(Column0(), (std::vector<std::string>{"小红", "小明", "小刚"}));
  EXPECT_EQ(view_.GetTableRows(C(ctl::kTable))[2][1], "未交");
  EXPECT_EQ(view_.Text(C(ctl::kNotes)), "名单上有3个学生。1个文件没有读：c.xsmjg：这不是小树苗数学的作业结果文件。");
}

TEST_F(ClassWindowTest, ExportsWhatTheTableShows) {
  view_.SetText(C(ctl::kFolder), folder_.path().string());
  ASSERT_TRUE(view_.Click(C(ctl::kRead)));
  const std::string path = folder_.File("汇总.csv");
  view_.ExpectSaveDialog(path);
  view_.ExpectBox(Answer::Ok);
  ASSERT_TRUE(view_.Click(C(ctl::kExport)));
  // The suggested name is the shown item's caption, with the slash in 2/2 turned into an
  // underscore.
  EXPECT_EQ(view_.SaveDialogs().back().fileName, "作业：第3周口算作业（交了2_2人）.csv");
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // The file starts with the UTF-8 byte order mark, ends lines with CRLF and holds exactly the
  // table's rows.
  EXPECT_EQ(text.str(),
            "\xEF\xBB\xBF姓名 / 作业,交了吗,对/做,正确率,速度(道/分),用时,评语\r\n"
            "小明,已交,10/10,100%,4.8,2分05秒,全对！\r\n"
            "小红,已交,7/10,70%,4.8,2分05秒,继续努力\r\n");
}

TEST_F(ClassWindowTest, AResultEditedByHandIsShownAsSuch) {
  HandIn edited = Result("小刚", "2026-12-14 20:05:00", 3, 10);
  // The totals claim 10 of 10 while only 3 items are right. Since right does not exceed answered,
  // the file still reads, and the mismatch shows in the verdict column and the notes.
  edited.right = 10;
  Write("d.xsmjg", WriteHandIn(edited));
  view_.SetText(C(ctl::kFolder), folder_.path().string());
  ASSERT_TRUE(view_.Click(C(ctl::kRead)));
  const common::TableRows rows = view_.GetTableRows(C(ctl::kTable));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][0], "小刚");
  EXPECT_EQ(rows[0].back(), "合计与题目不符");
  EXPECT_NE(view_.Text(C(ctl::kNotes)).find("1份结果的合计和题目对不上"), std::string::npos);
}

TEST_F(ClassWindowTest, PrintsTheReportAndAPracticeSheetOfTheWeakestFactsWithItsKey) {
  view_.SetText(C(ctl::kFolder), folder_.path().string());
  ASSERT_TRUE(view_.Click(C(ctl::kRead)));
  view_.ExpectPrintDialog(true);
  ASSERT_TRUE(view_.Click(C(ctl::kPrintReport)));
  ASSERT_EQ(view_.PrintedJobs().size(), 1u);
  const common::PrintedSheet& report = view_.PrintedJobs()[0].at(0);
  EXPECT_EQ(report.title, "班级汇总：作业：第3周口算作业（交了2/2人）");
  ASSERT_EQ(report.items.size(), 2u);
  EXPECT_EQ(report.items[1].parts[0].text,
            "小红：交了吗 已交，对/做 7/10，正确率 70%，速度(道/分) 4.8，用时 2分05秒，评语 继续努力");

  view_.ExpectPrintDialog(true);
  ASSERT_TRUE(view_.Click(C(ctl::kPrintSheet)));
  ASSERT_EQ(view_.PrintedJobs().size(), 2u);
  const common::PrintJob& job = view_.PrintedJobs()[1];
  ASSERT_EQ(job.size(), 2u);  // the sheet, then its key
  EXPECT_FALSE(job[0].answersShown);
  EXPECT_TRUE(job[1].answersShown);
  std::vector<std::string> asked;
  for (const common::SheetItem& item : job[1].items) asked.push_back(item.parts[0].text + item.parts[1].text);
  // Six questions for the three weakest facts, in the missed-facts order twice. In the key, each
  // item's second part is the answer.
  EXPECT_EQ(asked, (std::vector<std::string>{"7+1=8", "7+2=9", "7+0=7", "7+1=8", "7+2=9", "7+0=7"}));
  EXPECT_EQ(job[0].items, job[1].items);  // the same questions, shown without answers

  view_.ExpectPrintDialog(false);  // cancelled: nothing printed
  ASSERT_TRUE(view_.Click(C(ctl::kPrintSheet)));
  EXPECT_EQ(view_.PrintedJobs().size(), 2u);
}

TEST_F(ClassWindowTest, WithADesignerTheWeakestFactsGoThereInsteadOfToThePrinter) {
  std::string title;
  std::vector<std::string> facts;
  int count = 0;
  common::WindowRegistry registry;
  // Given a callback, the window passes it the sheet title, the weak facts and the question count
  // instead of opening a print dialog.
  RegisterClassWindow(registry, [&](common::View&, const std::string& t, const std::vector<WeakFact>& f, int n) {
    title = t;
    for (const WeakFact& fact : f) facts.push_back(mastery::FactText(fact.fact));
    count = n;
  });
  FakeView view(&registry);
  view.ShowWindow(kClassWindow);
  view.SetText(C(ctl::kFolder), folder_.path().string());
  ASSERT_TRUE(view.Click(C(ctl::kRead)));
  ASSERT_TRUE(view.Click(C(ctl::kPrintSheet)));
  EXPECT_EQ(title, "第3周口算作业：薄弱题练习");
  EXPECT_EQ(facts, (std::vector<std::string>{"7+1", "7+2", "7+0"}));
  EXPECT_EQ(count, 3 * kAskedPerFact);
  EXPECT_EQ(view.PrintDialogs(), 0);
}

TEST_F(ClassWindowTest, ALargeFolderIsReadWhileTheWindowShowsHowFarItIs) {
  // With kReadAtOnce more results the folder is read in steps: right after the click, progress and
  // stop show, Read is disabled and the table is still empty.
  for (size_t i = 0; i < kReadAtOnce; ++i) {
    Write("p" + std::to_string(i) + ".xsmjg",
          WriteHandIn(Result("学生" + std::to_string(i), "2026-12-14 18:05:00", 1, 1)));
  }
  view_.SetText(C(ctl::kFolder), folder_.path().string());
  ASSERT_TRUE(view_.Click(C(ctl::kRead)));
  EXPECT_TRUE(view_.Visible(C(ctl::kProgress)));
  EXPECT_TRUE(view_.Visible(C(ctl::kStop)));
  EXPECT_FALSE(view_.Enabled(C(ctl::kRead)));
  EXPECT_TRUE(view_.GetTableRows(C(ctl::kTable)).empty());
  // Fires the read timer until it returns false or 3000 ticks pass, which is at most about 15
  // seconds with the 5 ms pauses. Afterwards the interval is 0 and all kReadAtOnce + 2 results are
  // rows, c.xsmjg still skipped.
  for (int tick = 0; tick < 3000 && view_.FireTimer(kClassWindow, ctl::kReadTimer); ++tick) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(view_.TimerInterval(kClassWindow, ctl::kReadTimer), 0);
  EXPECT_FALSE(view_.Visible(C(ctl::kProgress)));
  EXPECT_TRUE(view_.Enabled(C(ctl::kRead)));
  EXPECT_EQ(view_.GetTableRows(C(ctl::kTable)).size(), kReadAtOnce + 2);
}

TEST_F(ClassWindowTest, ReadingWithoutAFolderAsksForOne) {
  // With no folder entered, Read only shows a box asking for one.
  view_.ExpectBox(Answer::Ok);
  ASSERT_TRUE(view_.Click(C(ctl::kRead)));
  EXPECT_EQ(view_.LastBox()->text, "请先选择学生交作业的文件夹。");
}

}  // namespace
}  // namespace homework
