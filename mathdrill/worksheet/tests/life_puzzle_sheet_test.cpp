// SPDX-License-Identifier: GPL-3.0-or-later
// "生活趣题" sheets: puzzles from siwei.dat with their "解答:" lines from daan.dat, and the
// message instead of a sheet when the files are missing, damaged or short.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/paths.h"
#include "common/recordfile.h"
#include "common/testing/fake_view.h"
#include "common/testing/scripted_random.h"
#include "common/textfile.h"
#include "mathdrill/worksheet/composer.h"
#include "mathdrill/worksheet/composition.h"
#include "mathdrill/worksheet/tests/test_support.h"

namespace worksheet {
namespace {

using common::Answer;
using common::testing::FakeView;
using common::testing::ScriptedRandom;

// SetUp points the program folder at the temporary folder, so the composer reads siwei.dat and
// daan.dat from there. TearDown empties it again so later tests do not see this folder.
class LifePuzzleSheetTest : public ::testing::Test {
 public:
  void SetUp() override { common::SetProgramFolderForTesting(folder_.Path()); }
  void TearDown() override { common::SetProgramFolderForTesting(""); }

  // siwei.dat announcing `last` with `records` records written; daan.dat alike.
  void WriteFiles(int last, int puzzleRecords, int answerRecords, const std::string& answerCount = "1") {
    // Both files are removed first, so each call starts from new files instead of records left by
    // an earlier call.
    std::filesystem::remove(folder_.File("siwei.dat"));
    std::filesystem::remove(folder_.File("daan.dat"));
    common::RecordFile puzzles(400), answers(200);
    ASSERT_TRUE(puzzles.Open(folder_.File("siwei.dat"), true));
    ASSERT_TRUE(answers.Open(folder_.File("daan.dat"), true));
    // Record 1 of siwei.dat announces the puzzle count `last`. Record 1 of daan.dat holds
    // answerCount, which the "answers marked damaged" case sets to "0".
    puzzles.Write(1, std::to_string(last));
    answers.Write(1, answerCount);
    for (int r = 2; r <= puzzleRecords; ++r)
      puzzles.Write(r, r >= 3 ? "第" + std::to_string(r) + "题:小明有几个苹果?" : "");
    for (int r = 2; r <= answerRecords; ++r) answers.Write(r, r >= 3 ? std::to_string(r) + "个" : "");
  }
  // clang-format off
  void StoreSheet(bool print, bool answers, int count, int blankLines, const std::string& file) {
    for (auto [key, value] : std::initializer_list<std::pair<const char*, std::string>>{
             {"stwjdy", print ? "stwjprint" : ""}, {"stwjname", file}, {"stwjts", std::to_string(count)},
             {"stwjrx", "生活趣题"}, {"stwjda", answers ? "及答案" : ""}, {"stwjhs", std::to_string(blankLines)},
             {"stwjls", "1"}, {"stwjlk", "10"}, {"stwjdxz", "19"}, {"stwjdxtj", "0"}, {"stwjdxtjw", "0"}}) {
      // The keys are the same as in the composition tests, with the type fixed to "生活趣题".
      store_.SetSuite(key, value);
    }
  }
  // clang-format on
  // The draw that gives puzzle record r when record 1 announces 30.
  static double Record(int r) { return (r - 3 + 0.5) / 28.0; }
  void Run() { RunWorksheetComposition(view_, services_); }
  std::vector<std::string> Lines(const std::string& path) {
    return common::ReadTextLines(path).value_or(std::vector<std::string>{"<none>"});
  }

  worksheet::testing::TempFolder folder_;
  common::testing::MemorySettings store_;
  ScriptedRandom random_;
  mathdrill::Services services_{store_, random_};
  FakeView view_;
};

TEST_F(LifePuzzleSheetTest, FileModeWritesPuzzlesAndTheirAnswers) {
  WriteFiles(30, 30, 30);
  const std::string file = folder_.File("趣题.txt");
  StoreSheet(false, true, 10, 1, file);
  // Four columns are stored, yet the expected lines below hold one puzzle each.
  store_.SetSuite("stwjls", "4");  // life puzzles take one column whatever is stored
  std::vector<std::string> questions = {"晨晖系列学习软件-小树苗数学《生活趣题》试题", ""};
  std::vector<std::string> answers = {"晨晖系列学习软件-小树苗数学《生活趣题》试题及答案", ""};
  for (int i = 1; i <= 10; ++i) {
    // The records drawn are 5, 17, then 2 + i for 5..12, so record 5 appears twice and a repeated
    // puzzle is accepted.
    const int r = i == 1 ? 5 : i == 2 ? 17 : 2 + i;
    random_.Add(Record(r));
    const std::string puzzle = ItemLabel(i) + "第" + std::to_string(r) + "题:小明有几个苹果?";
    // The question file puts one blank line after each puzzle, since stwjhs is 1. The answer file
    // puts each puzzle's "解答:" line right under it instead.
    questions.insert(questions.end(), {puzzle, ""});
    answers.insert(answers.end(), {puzzle, "解答:" + std::to_string(r) + "个"});
  }
  view_.ExpectBox(Answer::Ok);
  Run();
  EXPECT_EQ(view_.LastBox()->text, "文件输出完毕!");
  EXPECT_EQ(Lines(file), questions);
  EXPECT_EQ(Lines(folder_.File("趣题及答案.txt")), answers);
}

TEST_F(LifePuzzleSheetTest, PrintModeKeepsEachAnswerWithItsPuzzle) {
  WriteFiles(30, 30, 30);
  StoreSheet(true, true, 10, 2, "x");
  // The blank lines follow the answer, which stays under its own puzzle.
  std::vector<common::SheetItem> printed;
  for (int i = 1; i <= 10; ++i) {
    // The first six draws take the last records, 25..30; the rest wrap back to 3..6.
    const int record = i <= 6 ? 24 + i : i - 4;  // 25..30, then 3..6
    const std::string r = std::to_string(record);
    random_.Add(Record(record));
    // The answer goes into the item's solution field, not into a flagged part, so it stays with
    // its puzzle in Prose flow.
    printed.push_back({std::to_string(i) + ".", {{"第" + r + "题:小明有几个苹果?", false}}, "解答:" + r + "个"});
  }
  view_.ExpectBox(Answer::Ok);
  Run();
  ASSERT_EQ(view_.PrintedJobs().size(), 1u);
  ASSERT_EQ(view_.PrintedJobs()[0].size(), 2u);
  const common::PrintedSheet& sheet = view_.PrintedJobs()[0][1];
  EXPECT_EQ(sheet.title, "晨晖系列学习软件-小树苗数学《生活趣题》试题及答案");
  EXPECT_EQ(sheet.flow, common::SheetFlow::Prose);
  EXPECT_EQ(sheet.blankLines, 2);
  EXPECT_EQ(sheet.items, printed);
  // The question sheet before it holds the same puzzles without their answers.
  const common::PrintedSheet& questions = view_.PrintedJobs()[0][0];
  EXPECT_EQ(questions.title, "晨晖系列学习软件-小树苗数学《生活趣题》试题");
  EXPECT_EQ(questions.flow, common::SheetFlow::Prose);
  ASSERT_EQ(questions.items.size(), printed.size());
  for (size_t i = 0; i < printed.size(); ++i) {
    EXPECT_EQ(questions.items[i].parts, printed[i].parts);
    // The question sheet holds the same parts with the solution emptied.
    EXPECT_EQ(questions.items[i].solution, "");
  }
  EXPECT_EQ(view_.LastBox()->text, "试题打印完毕!");
}

TEST_F(LifePuzzleSheetTest, WithoutAnswersTheAnswerFileIsNotNeeded) {
  WriteFiles(30, 30, 30);
  // Without answers the run never needs daan.dat, so its absence must not stop the sheet.
  std::filesystem::remove(folder_.File("daan.dat"));
  StoreSheet(true, false, 10, 0, "x");
  // Every draw picks record 3, so all ten items are the same puzzle.
  for (int i = 0; i < 10; ++i) random_.Add(Record(3));
  view_.ExpectBox(Answer::Ok);
  Run();
  ASSERT_EQ(view_.PrintedJobs().size(), 1u);
  ASSERT_EQ(view_.PrintedJobs()[0].size(), 1u);
  ASSERT_EQ(view_.PrintedJobs()[0][0].items.size(), 10u);
  EXPECT_EQ(view_.PrintedJobs()[0][0].items.back(), (common::SheetItem{"10.", {{"第3题:小明有几个苹果?", false}}, ""}));
}

TEST_F(LifePuzzleSheetTest, UnavailablePuzzlesGiveAMessageInsteadOfASheet) {
  struct Case {
    std::string name;
    std::function<void(LifePuzzleSheetTest&)> prepare;
    std::string named;
  };
  // Each case starts from good files written at 490, then breaks one thing. named is the data file
  // the message must point to.
  const Case cases[] = {
      {"no puzzle file", [](LifePuzzleSheetTest& t) { std::filesystem::remove(t.folder_.File("siwei.dat")); },
       "siwei.dat"},
      {"no answer file", [](LifePuzzleSheetTest& t) { std::filesystem::remove(t.folder_.File("daan.dat")); },
       "daan.dat"},
      {"puzzle count 0", [](LifePuzzleSheetTest& t) { t.WriteFiles(0, 30, 30); }, "siwei.dat"},
      {"fewer puzzles than announced", [](LifePuzzleSheetTest& t) { t.WriteFiles(30, 12, 30); }, "siwei.dat"},
      {"fewer answers than puzzles", [](LifePuzzleSheetTest& t) { t.WriteFiles(30, 30, 12); }, "daan.dat"},
      {"answers marked damaged", [](LifePuzzleSheetTest& t) { t.WriteFiles(30, 30, 30, "0"); }, "daan.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rewriting both files each pass undoes the previous case's removal or damage.
    WriteFiles(30, 30, 30);
    c.prepare(*this);
    const std::string file = folder_.File("sheet.txt");
    StoreSheet(false, true, 10, 0, file);
    FakeView view;
    view.ExpectBox(Answer::Ok);
    RunWorksheetComposition(view, services_);
    ASSERT_EQ(view.Boxes().size(), 1u);
    EXPECT_EQ(view.Boxes()[0].icon, common::Icon::Exclamation);
    EXPECT_NE(view.Boxes()[0].text.find("生活趣题暂时无法使用"), std::string::npos) << view.Boxes()[0].text;
    EXPECT_NE(view.Boxes()[0].text.find(c.named), std::string::npos) << view.Boxes()[0].text;
    // The check covers no file at all, not merely an empty one.
    EXPECT_FALSE(std::filesystem::exists(file)) << "no sheet, not even an empty one";
  }
}

}  // namespace
}  // namespace worksheet
