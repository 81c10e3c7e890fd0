// SPDX-License-Identifier: GPL-3.0-or-later
// The class summary: who handed in and who did not, each pupil's latest result, the
// questions missed most, class lists as teachers save them, and a folder of any files.
#include "homework/class_summary.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/gbk.h"
#include "common/testing/temp_folder.h"

namespace homework {
namespace {

HandIn Result(const std::string& assignment, const std::string& name, const std::string& endedAt,
              std::vector<std::pair<std::string, bool>> answers) {
  HandIn h;
  h.resultId = "fedcba9876543210fedcba9876543210";
  h.assignmentId = assignment;
  h.assignmentTitle = assignment == std::string(32, 'a') ? "第3周" : "第4周";
  h.pupilName = name;
  h.startedAt = "2026-12-14 18:00:00";
  h.endedAt = endedAt;
  for (const auto& [q, right] : answers) h.items.push_back({q, right ? "1" : "2", "1", right, 1000});
  h.answered = static_cast<int>(h.items.size());
  h.right = static_cast<int>(std::count_if(answers.begin(), answers.end(), [](auto& a) { return a.second; }));
  h.elapsedSeconds = 60;
  h.speed = h.answered;
  h.programVersion = "6.0.1";
  return h;
}

const std::string kWeek3(32, 'a'), kWeek4(32, 'b');

TEST(ClassSummary, WhoHandedInWhoDidNotAndWhatTheClassMissed) {
  const std::vector<HandIn> results = {
      Result(kWeek3, "小明", "2026-12-14 18:05:00", {{"7+8=", false}, {"9+6=", true}}),
      Result(kWeek3, "小明", "2026-12-15 18:05:00", {{"7+8=", true}, {"9+6=", true}, {"8+5=", true}}),
      Result(kWeek3, "小红", "2026-12-14 19:00:00", {{"7+8=", false}, {"8+5=", false}, {"9+6=", true}}),
      Result(kWeek3, "转学生", "2026-12-14 19:30:00", {{"9+6=", true}}),
      Result(kWeek4, "小红", "2026-12-21 19:00:00", {{"3×7=", true}}),
  };
  const ClassSummary s = Summarize(results, {"小红", "小刚", "小明"});
  ASSERT_EQ(s.assignments.size(), 2u);
  EXPECT_EQ(s.assignments[0].title, "第4周");  // the most recent first
  const AssignmentSummary& week3 = s.assignments[1];
  EXPECT_EQ(week3.handedIn, 3);
  std::vector<std::string> order;
  for (const PupilResult& p : week3.pupils) order.push_back(p.name + (p.handedIn ? "" : "（未交）"));
  EXPECT_EQ(order, (std::vector<std::string>{"小红", "小明", "转学生", "小刚（未交）"}));
  // 小明 handed in twice: the later result counts, and both are counted.
  EXPECT_EQ(week3.pupils[1].attempts, 2);
  EXPECT_EQ(week3.pupils[1].right, 3);
  EXPECT_DOUBLE_EQ(week3.pupils[1].accuracy, 100);
  EXPECT_DOUBLE_EQ(week3.pupils[0].accuracy, 100.0 / 3);
  // 7+8 missed 2 of 3 times, 8+5 1 of 2; 9+6 never missed and is not listed.
  ASSERT_EQ(week3.mostMissed.size(), 2u);
  EXPECT_EQ(week3.mostMissed[0].question, "7+8=");
  EXPECT_EQ(week3.mostMissed[0].wrong, 2);
  EXPECT_EQ(week3.mostMissed[0].asked, 3);
  EXPECT_EQ(week3.mostMissed[1].question, "8+5=");
  // All of 小红's assignments.
  const auto red = PupilAssignments(s, "小红");
  ASSERT_EQ(red.size(), 2u);
  EXPECT_EQ(red[0].first, "第4周");
  // 小刚 of the class list handed in neither.
  const auto gang = PupilAssignments(s, "小刚");
  ASSERT_EQ(gang.size(), 2u);
  EXPECT_FALSE(gang[0].second.handedIn || gang[1].second.handedIn);
}

TEST(ClassList, ReadsTheListsTeachersSave) {
  const std::string gbk = [] {
    std::string out;
    common::Utf8ToGbk("姓名,学号\r\n小红,1\r\n 小刚 ,2\r\n\r\n小红,3\r\n", out);
    return out;
  }();
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"小红\n小刚\n", {"小红", "小刚"}},
      {"\xEF\xBB\xBF小红\r\n\"小刚\"\r\n", {"小红", "小刚"}},              // UTF-8 with its mark, quoted
      {gbk, {"小红", "小刚"}},                                             // GBK CSV with a heading
      {"小红\t一年级\n\xE3\x80\x80小刚\xE3\x80\x80\n", {"小红", "小刚"}},  // tabs, full-width blanks
      {"", {}},
  };
  for (const auto& [bytes, names] : cases) EXPECT_EQ(ParseClassList(bytes), names) << bytes;
}

TEST(ResultsFolder, ReadsOurResultsAndSaysWhyOthersWereSkipped) {
  common::testing::TempFolder folder("results");
  std::ofstream(folder.File("a.xsmjg")) << WriteHandIn(Result(kWeek3, "小明", "2026-12-14 18:05:00", {}));
  std::ofstream(folder.File("b.xsmjg")) << "{ half a file";
  std::ofstream(folder.File("c.txt")) << "not a result";
  std::ofstream(folder.File("d.xsmjg")) << std::string(kMaxFileBytes + 1, ' ');
  const FolderResults r = ReadResultsFolder(folder.path().string());
  ASSERT_EQ(r.results.size(), 1u);
  EXPECT_EQ(r.results[0].pupilName, "小明");
  EXPECT_EQ(r.notes, (std::vector<std::string>{"b.xsmjg：这不是小树苗数学的作业结果文件。",
                                               "d.xsmjg：文件太大，不是小树苗数学写的作业文件。"}));
  EXPECT_FALSE(ReadResultsFolder(folder.File("missing")).notes.empty());
}

}  // namespace
}  // namespace homework
