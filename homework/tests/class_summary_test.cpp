// SPDX-License-Identifier: GPL-3.0-or-later
// The class summary: who handed in and who did not, each pupil's latest result, the
// questions missed most, class lists as teachers save them, and a folder of any files.
#include "homework/class_summary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/gbk.h"
#include "common/testing/temp_folder.h"

namespace homework {
namespace {

// Builds a hand-in whose totals agree with its answers: each answer is "1" when right and "2" when
// wrong, against the right answer "1".
HandIn Result(const std::string& assignment, const std::string& name, const std::string& endedAt,
              std::vector<std::pair<std::string, bool>> answers, int millis = 1000) {
  // The static counter gives each result a distinct id: 24 hex digits followed by 8 decimal digits
  // from 10000001 upwards, 32 hex digits in all.
  static int results = 0;
  HandIn h;
  h.resultId = "fedcba9876543210fedcba98" + std::to_string(10000000 + ++results);
  h.assignmentId = assignment;
  h.assignmentTitle = assignment == std::string(32, 'a') ? "第3周" : "第4周";
  h.pupilName = name;
  h.startedAt = "2026-12-14 18:00:00";
  h.endedAt = endedAt;
  for (const auto& [q, right] : answers) h.items.push_back({q, right ? "1" : "2", "1", right, millis});
  h.answered = static_cast<int>(h.items.size());
  h.right = static_cast<int>(std::count_if(answers.begin(), answers.end(), [](auto& a) { return a.second; }));
  h.elapsedSeconds = 60;
  // With elapsedSeconds fixed at 60, questions a minute equals the number answered.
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
  // 小刚 is on the class list but handed in nothing; 转学生 handed in but is not on the list.
  const ClassSummary s = Summarize(results, {"小红", "小刚", "小明"});
  ASSERT_EQ(s.assignments.size(), 2u);
  EXPECT_EQ(s.assignments[0].title, "第4周");  // the most recent first
  const AssignmentSummary& week3 = s.assignments[1];
  // Three pupils, although 小明 handed in twice.
  EXPECT_EQ(week3.handedIn, 3);
  std::vector<std::string> order;
  for (const PupilResult& p : week3.pupils) order.push_back(p.name + (p.handedIn ? "" : "（未交）"));
  EXPECT_EQ(order, (std::vector<std::string>{"小红", "小明", "转学生", "小刚（未交）"}));
  // 小明 handed in twice: the table says so, and only the later result counts, in his
  // figures and in the questions the class missed.
  EXPECT_EQ(week3.pupils[1].attempts, 2);
  EXPECT_EQ(week3.pupils[1].right, 3);
  EXPECT_DOUBLE_EQ(week3.pupils[1].accuracy, 100);
  // 小红's latest result has one right of three.
  EXPECT_DOUBLE_EQ(week3.pupils[0].accuracy, 100.0 / 3);
  // 7+8 and 8+5 missed once in two latest results; 9+6 never missed and is not listed.
  ASSERT_EQ(week3.mostMissed.size(), 2u);
  EXPECT_EQ(week3.mostMissed[0].question, "7+8=");
  EXPECT_EQ(week3.mostMissed[0].wrong, 1);
  EXPECT_EQ(week3.mostMissed[0].asked, 2);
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

TEST(ClassSummary, NamesDifferingOnlyByBlanksAreOnePupil) {
  const std::vector<HandIn> results = {
      Result(kWeek3, "小 明", "2026-12-14 18:05:00", {{"7+8=", false}}),
      Result(kWeek3, "小明", "2026-12-15 18:05:00", {{"7+8=", true}}),
  };
  // The class list writes the name with a trailing blank and the first result with a blank in the
  // middle; all three count as one pupil.
  const ClassSummary s = Summarize(results, {"小明\xE3\x80\x80", "小红"});
  const AssignmentSummary& a = s.assignments[0];
  EXPECT_EQ(a.handedIn, 1);
  ASSERT_EQ(a.pupils.size(), 2u);
  // The name shown is the class list's spelling, not the result's.
  EXPECT_EQ(a.pupils[0].name, "小明\xE3\x80\x80");  // as the class list writes it
  EXPECT_EQ(a.pupils[0].attempts, 2);
  EXPECT_EQ(a.pupils[0].right, 1);
  // Only the later result counts, and its 7+8 is right, so nothing was missed.
  EXPECT_TRUE(a.mostMissed.empty());
  // Lookups by name ignore blanks too, here two of them.
  EXPECT_EQ(PupilAssignments(s, "小  明").size(), 1u);
}

TEST(ClassSummary, TheWeakestFactsAreTheMissedAndTheSlowOnes) {
  const std::vector<HandIn> results = {
      Result(kWeek3, "小明", "2026-12-14 18:05:00", {{"7+8=", false}, {"9+6=", true}, {"23+45=", false}}),
      Result(kWeek3, "小红", "2026-12-14 19:00:00", {{"7+8=", false}, {"9+6=", true}, {"3×7=", true}}, 5000),
      Result(kWeek4, "小红", "2026-12-21 19:00:00", {{"8+5=", false}, {"7+8=", true}}),
  };
  const ClassSummary s = Summarize(results, {});
  const auto texts = [](const std::vector<WeakFact>& facts) {
    std::vector<std::string> out;
    for (const WeakFact& f : facts)
      out.push_back(mastery::FactText(f.fact) + " " + std::to_string(f.wrong) + "/" + std::to_string(f.asked) + " " +
                    std::to_string(f.MeanMillis()));
    return out;
  };
  // 7+8 missed by both; 3×7 right but slow; 9+6 right and, on the mean, quick enough; 23+45 is
  // no fact.
  EXPECT_EQ(texts(s.assignments[1].weakestFacts), (std::vector<std::string>{"7+8 2/2 0", "3×7 0/1 5000"}));
  // Across all assignments 8+5, missed 1 of 1, comes before 7+8, missed 2 of 3.
  EXPECT_EQ(texts(s.weakestFacts), (std::vector<std::string>{"8+5 1/1 0", "7+8 2/3 1000", "3×7 0/1 5000"}));
}

TEST(ClassSummary, AResultWhoseTotalsDisagreeWithItsQuestionsIsMarked) {
  HandIn edited = Result(kWeek3, "小明", "2026-12-14 18:05:00", {{"7+8=", false}, {"9+6=", true}});
  // One answer of two is right, so claiming 2 right contradicts the items.
  edited.right = 2;
  const HandIn honest = Result(kWeek3, "小红", "2026-12-14 18:05:00", {{"7+8=", false}, {"9+6=", true}});
  EXPECT_FALSE(TotalsAgree(edited));
  EXPECT_TRUE(TotalsAgree(honest));
  const ClassSummary s = Summarize({edited, honest}, {});
  // The edited result is still counted, only marked.
  EXPECT_TRUE(s.assignments[0].pupils[0].totalsDisagree);
  EXPECT_FALSE(s.assignments[0].pupils[1].totalsDisagree);
}

TEST(ClassList, ReadsTheListsTeachersSave) {
  const std::string gbk = [] {
    std::string out;
    // A GBK file with a heading row, a name between spaces, an empty line and 小红 a second time.
    common::Utf8ToGbk("姓名,学号\r\n小红,1\r\n 小刚 ,2\r\n\r\n小红,3\r\n", out);
    return out;
  }();
  // Each case expects the heading and the other columns gone, names trimmed, empty lines skipped,
  // and each name kept once in first-seen order.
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
  // c.txt is not named in the notes: only .xsmjg files are read.
  std::ofstream(folder.File("c.txt")) << "not a result";
  // One byte more than kMaxFileBytes gets the too-large message even though it is only spaces.
  std::ofstream(folder.File("d.xsmjg")) << std::string(kMaxFileBytes + 1, ' ');
  // The same result copied under another name counts once.
  std::filesystem::copy_file(folder.File("a.xsmjg"), folder.File("e.xsmjg"));
  const FolderResults r = ReadResultsFolder(folder.path().string());
  ASSERT_EQ(r.results.size(), 1u);
  EXPECT_EQ(r.results[0].pupilName, "小明");
  // b is not valid JSON and so gets the not-our-result message; the notes follow the files' names.
  EXPECT_EQ(r.notes, (std::vector<std::string>{"b.xsmjg：这不是小树苗数学的作业结果文件。",
                                               "d.xsmjg：文件太大，不是小树苗数学写的作业文件。",
                                               "e.xsmjg：和a.xsmjg是同一份结果，只算一次。"}));
  // A folder that does not exist yields a note, not an empty silence.
  EXPECT_FALSE(ReadResultsFolder(folder.File("missing")).notes.empty());
}

TEST(ResultsFolder, AStoppedReadingSaysHowManyFilesItLeft) {
  common::testing::TempFolder folder("results");
  for (int i = 0; i < 5; ++i) {
    std::ofstream(folder.File(std::to_string(i) + ".xsmjg"))
        << WriteHandIn(Result(kWeek3, "小明" + std::to_string(i), "2026-12-14 18:05:00", {}));
  }
  // Total counts the files before any is read.
  FolderReading stopped(folder.path().string());
  EXPECT_EQ(stopped.Total(), 5u);
  // Cancelling before Start leaves all five files unread, and the reading still counts as
  // finished.
  stopped.Cancel();
  const FolderResults none = stopped.Take();
  EXPECT_TRUE(none.results.empty());
  EXPECT_EQ(none.unread, 5u);
  EXPECT_TRUE(stopped.Finished());

  FolderReading whole(folder.path().string());
  whole.Start();
  // After Start, Take returns every result and leaves none unread.
  const FolderResults all = whole.Take();
  EXPECT_EQ(all.results.size(), 5u);
  EXPECT_EQ(all.unread, 0u);
}

}  // namespace
}  // namespace homework
