// SPDX-License-Identifier: GPL-3.0-or-later
// The content tool: parsing the sources, the record layout it writes, and its refusals.
#include "tools/puzzles_data/puzzle_source.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/gbk.h"
#include "common/recordfile.h"
#include "common/testing/temp_folder.h"
#include "common/textfile.h"
#include "mathdrill/lifepuzzles/puzzle_files.h"

namespace puzzlesdata {
namespace {

// Concatenates n copies of s; a zero or negative n gives an empty string.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Fixture for tests that write files, giving each test a fresh temporary folder and resolving bare
// file names inside it.
class Folder : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return folder_.File(name); }
  common::testing::TempFolder folder_{"puzzles_data"};
};

TEST(ParseLifePuzzles, ReadsPairsAndSkipsCommentsAndBlankLines) {
  const std::string source =
      "\xEF\xBB\xBF# 说明\n"
      "\n"
      "题：3个苹果吃掉1个，还剩几个？\r\n"
      "答：2个。\n"
      "\n"
      "# 下一题\n"
      "题：  1+1=?  \n"
      "答：2\n";
  std::vector<LifePuzzle> puzzles;
  std::string error;
  // The comment lines and blank lines are skipped, the CRLF ending of the first puzzle line is
  // dropped, and the spaces around "1+1=?" are trimmed.
  ASSERT_TRUE(ParseLifePuzzles(source, puzzles, error)) << error;
  ASSERT_EQ(puzzles.size(), 2u);
  EXPECT_EQ(puzzles[0].puzzle, "3个苹果吃掉1个，还剩几个？");
  EXPECT_EQ(puzzles[0].answer, "2个。");
  // The recorded line is where the puzzle line sits, after one comment line and one blank line,
  // not where its answer sits.
  EXPECT_EQ(puzzles[0].line, 3);
  EXPECT_EQ(puzzles[1].puzzle, "1+1=?");
  EXPECT_EQ(puzzles[1].answer, "2");
}

// Limits are counted in GBK bytes, two per Chinese character: 199 characters make 398 bytes and
// fit, and one more ASCII byte makes 399 and is refused. Answers fit at 99 characters (198 bytes)
// and are refused at 100 (200 bytes).
TEST(ParseLifePuzzles, RefusesWhatWouldNotFitOrCannotBeWritten) {
  const struct {
    std::string source;
    std::string errorPart;
  } cases[] = {
      {"题：" + Repeat("题", 199) + "\n答：好\n", ""},  // fits exactly
      {"题：" + Repeat("题", 199) + "a\n答：好\n", "第1行：题目有399个字节"},
      {"题：好\n答：" + Repeat("答", 99) + "\n", ""},
      {"题：好\n答：" + Repeat("答", 100) + "\n", "第2行：答案有200个字节"},
      {"题：小猫🐱有几条腿？\n答：4条\n", "第1行：题目含有GBK无法表示的字符"},
      {"题：好\n\n\n", "第1行：题目后面缺少“答：”一行"},
      {"答：好\n", "第1行：应以“题：”开头"},
      {"题：好\n答：\n", "第2行：答案是空的"},
      {"# 只有说明\n", "没有任何题目"},
  };
  for (const auto& c : cases) {
    std::vector<LifePuzzle> puzzles;
    std::string error;
    const bool ok = ParseLifePuzzles(c.source, puzzles, error);
    // A case must succeed exactly when it expects no error text.
    EXPECT_EQ(ok, c.errorPart.empty()) << c.source;
    if (!c.errorPart.empty()) {
      // Only a substring of the error is checked, so the message may carry more text around it.
      EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
  }
}

// Records 1, 2, 18 and 20 to 24 are left out, so the 19th puzzle lands in record 27.
TEST(PuzzleRecordNumbers, SkipTheFreeRecords) {
  EXPECT_EQ(PuzzleRecordNumbers(19),
            (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 25, 26, 27}));
}

TEST_F(Folder, WritesBothFilesInTheRecordLayout) {
  std::vector<LifePuzzle> puzzles;
  // Each puzzle is built as puzzle text, answer text and source line, numbered so each record's
  // contents can be matched back to its puzzle.
  for (int i = 1; i <= 20; ++i) puzzles.push_back({"题目" + std::to_string(i), "答案" + std::to_string(i), i});
  std::string error;
  // Following the numbering above, the 20th puzzle takes record 28, so each file holds 28
  // fixed-length records.
  ASSERT_TRUE(WritePuzzleFiles(puzzles, Path("siwei.dat"), Path("daan.dat"), error)) << error;
  // 20 puzzles end in record 28.
  EXPECT_EQ(std::filesystem::file_size(Path("siwei.dat")), 28u * 400);
  EXPECT_EQ(std::filesystem::file_size(Path("daan.dat")), 28u * 200);
  common::RecordFile siwei(lifepuzzles::kPuzzleRecordLength), daan(lifepuzzles::kAnswerRecordLength);
  ASSERT_TRUE(siwei.Open(Path("siwei.dat")));
  ASSERT_TRUE(daan.Open(Path("daan.dat")));
  // Record 1 holds the last record number as text, 28 here, not the count of 20 puzzles.
  EXPECT_EQ(lifepuzzles::ReadRecordText(siwei, 1), "28");
  EXPECT_EQ(lifepuzzles::ReadRecordText(daan, 1), "28");
  int next = 1;
  for (int r = 2; r <= 28; ++r) {
    if (lifepuzzles::IsPuzzleRecord(r)) {
      EXPECT_EQ(lifepuzzles::ReadRecordText(siwei, r), "题目" + std::to_string(next)) << r;
      EXPECT_EQ(lifepuzzles::ReadRecordText(daan, r), "答案" + std::to_string(next)) << r;
      ++next;
    } else {
      EXPECT_EQ(lifepuzzles::ReadRecordText(siwei, r), "") << r;
      EXPECT_EQ(lifepuzzles::ReadRecordText(daan, r), "") << r;
    }
  }
  // The writer must leave no temporary file next to the puzzle file once it has succeeded.
  EXPECT_FALSE(std::filesystem::exists(Path("siwei.dat.tmp")));

  // Writing fewer puzzles replaces the files: nothing of the longer ones is left.
  puzzles.resize(2);
  ASSERT_TRUE(WritePuzzleFiles(puzzles, Path("siwei.dat"), Path("daan.dat"), error)) << error;
  // Two puzzles take records 3 and 4, so the file shrinks to 4 records of 400 bytes.
  EXPECT_EQ(std::filesystem::file_size(Path("siwei.dat")), 4u * 400);
}

TEST(ParseTips, TwentySevenChineseCharactersFitATipLineAndATwentyEighthDoesNot) {
  std::vector<std::string> tips;
  std::string error;
  // 27 Chinese characters are 54 GBK bytes and fit; the "# x" comment line and the blank line are
  // skipped, and "abc" is kept.
  EXPECT_TRUE(ParseTips(Repeat("提", 27) + "\n# x\n\nabc\n", tips, error)) << error;
  EXPECT_EQ(tips, (std::vector<std::string>{Repeat("提", 27), "abc"}));
  // The second line has 28 characters, 56 bytes, and the whole parse fails, with the error naming
  // that line.
  EXPECT_FALSE(ParseTips("abc\n" + Repeat("提", 28) + "\n", tips, error));
  EXPECT_NE(error.find("第2行：提示有56个字节"), std::string::npos) << error;
  EXPECT_FALSE(ParseTips("多练习😀\n", tips, error));
  EXPECT_NE(error.find("GBK无法表示"), std::string::npos) << error;
}

TEST_F(Folder, TipsAreWrittenInGbkWithCrLf) {
  std::string error;
  ASSERT_TRUE(WriteTipsFile({"凑十法", "ab"}, Path("晨晖提示.txt"), error)) << error;
  std::string gbk;
  ASSERT_TRUE(common::Utf8ToGbk("凑十法", gbk));
  // The file holds GBK bytes, and every line is ended by CRLF, the last one included.
  EXPECT_EQ(common::ReadFileBytes(Path("晨晖提示.txt")), gbk + "\r\nab\r\n");
}

}  // namespace
}  // namespace puzzlesdata
