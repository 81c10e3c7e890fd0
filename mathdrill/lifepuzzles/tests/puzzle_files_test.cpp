// SPDX-License-Identifier: GPL-3.0-or-later
// The record layout of the puzzle files and the rule by which a puzzle record is drawn.
#include "mathdrill/lifepuzzles/puzzle_files.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <set>

#include "common/gbk.h"
#include "common/recordfile.h"
#include "common/testing/scripted_random.h"
#include "common/testing/temp_folder.h"

namespace lifepuzzles {
namespace {

using common::testing::ScriptedRandom;

// Each test gets its own temporary folder; Path names a file inside it.
class RecordFiles : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return folder_.File(name); }
  common::testing::TempFolder folder_{"puzzle_files"};
};

// 199 Chinese characters take 398 bytes in GBK.
std::string Chinese(int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += "题";
  return s;
}

// A puzzle record leaves 398 bytes for text after its two length bytes, so 199 characters fit and
// one more byte is refused; the answers' 200-byte records take 99 characters, 198 bytes.
TEST_F(RecordFiles, TextsFitTheirRecordsUpToTwoBytesLess) {
  ASSERT_EQ(common::GbkLength(Chinese(199)), 398);
  common::RecordFile puzzles(kPuzzleRecordLength);
  ASSERT_TRUE(puzzles.Open(Path("siwei.dat"), true));
  EXPECT_TRUE(puzzles.Write(3, Chinese(199)));
  EXPECT_FALSE(puzzles.Write(4, Chinese(199) + "x"));
  EXPECT_EQ(ReadRecordText(puzzles, 3), Chinese(199));

  common::RecordFile answers(kAnswerRecordLength);
  ASSERT_TRUE(answers.Open(Path("daan.dat"), true));
  EXPECT_TRUE(answers.Write(3, Chinese(99)));
  EXPECT_FALSE(answers.Write(4, Chinese(99) + "x"));  // 199 bytes
  EXPECT_EQ(ReadRecordText(answers, 3), Chinese(99));
  EXPECT_EQ(ReadRecordText(answers, 4), "");  // beyond the end
}

TEST_F(RecordFiles, ZeroLengthRecordsAndMissingFilesReadEmpty) {
  // Record 1 "12", record 2 with a zero length field but leftover bytes behind it.
  std::string bytes(2 * kPuzzleRecordLength, 'x');
  // Record 1 by hand: the little-endian length 2, then the text; the rest stays 'x' filler.
  bytes[0] = 2;
  bytes[1] = 0;
  bytes[2] = '1';
  bytes[3] = '2';
  // Record 2's length field is zero, so its 'x' bytes must not be read as text.
  bytes[kPuzzleRecordLength] = 0;
  bytes[kPuzzleRecordLength + 1] = 0;
  // The temporary stream is flushed and closed at the end of this statement, before the file is
  // opened.
  std::ofstream(Path("siwei.dat"), std::ios::binary) << bytes;
  common::RecordFile file(kPuzzleRecordLength);
  ASSERT_TRUE(file.Open(Path("siwei.dat")));
  EXPECT_EQ(ReadRecordText(file, 1), "12");
  EXPECT_EQ(ReadRecordText(file, 2), "");
  // The file holds only two records, so record 3 lies beyond its end, and record 0 does not exist.
  EXPECT_EQ(ReadRecordText(file, 3), "");
  EXPECT_EQ(ReadRecordText(file, 0), "");

  common::RecordFile missing(kAnswerRecordLength);
  // Open without the second argument does not create a missing file.
  EXPECT_FALSE(missing.Open(Path("daan.dat")));
  EXPECT_EQ(ReadRecordText(missing, 1), "");
  EXPECT_FALSE(std::filesystem::exists(Path("daan.dat")));  // reading never creates it
}

TEST(PuzzleRecords, OnlyRecordsFromThreeExceptEighteenAndTwentyToTwentyFourHoldPuzzles) {
  std::set<int> free;
  for (int r = -1; r <= 40; ++r) {
    if (!IsPuzzleRecord(r)) free.insert(r);
  }
  EXPECT_EQ(free, (std::set<int>{-1, 0, 1, 2, 18, 20, 21, 22, 23, 24}));
}

TEST(DrawPuzzleRecordNumber, ThreeRecordsAlwaysGiveRecordThree) {
  // With n = 3, Int(x * 1) + 3 is 3 for any x below 1.
  ScriptedRandom random{0.0, 0.5, 0.999999};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(DrawPuzzleRecordNumber(3, random), 3);
}

TEST(DrawPuzzleRecordNumber, ThirtyRecordsGiveEveryPuzzleRecordAndNoOther) {
  std::set<int> seen;
  // x = i/2800 runs over [0, 1), so Int(x * 28) takes each value 0 to 27 a hundred times.
  for (int i = 0; i < 2800; ++i) {
    // A free record is drawn again; the second value (giving record 3) then decides.
    ScriptedRandom random{i / 2800.0, 0.0};
    seen.insert(DrawPuzzleRecordNumber(30, random));
  }
  std::set<int> expected;
  for (int r = 3; r <= 30; ++r) {
    if (r != 18 && (r < 20 || r > 24)) expected.insert(r);
  }
  EXPECT_EQ(seen, expected);
}

TEST(DrawPuzzleRecordNumber, FreeRecordsAreDrawnAgain) {
  // x = 15.5/28 gives 18, x = 18.5/28 gives 21, x = 0.99 gives 30.
  ScriptedRandom random{15.5 / 28, 18.5 / 28, 0.99};
  // Two free records are drawn again before 30 is kept, three draws in all.
  EXPECT_EQ(DrawPuzzleRecordNumber(30, random), 30);
  EXPECT_EQ(random.Draws(), 3);
}

TEST(DrawPuzzleRecordNumber, CountsBelowThreeHoldNoPuzzleAndDrawNothing) {
  ScriptedRandom random;
  // Zero and negative counts take the same path as 1 and 2.
  for (int n : {2, 1, 0, -7}) EXPECT_EQ(DrawPuzzleRecordNumber(n, random), 0) << n;
  EXPECT_EQ(random.Draws(), 0);
}

TEST(DrawPuzzleRecordNumber, HugeCountsStayInRange) {
  // x * (INT_MAX - 2) is about 2147483644.8, Int gives 2147483644, plus 3 is INT_MAX itself; a sum
  // that wrapped round would be negative and fail the lower bound.
  ScriptedRandom random{0.9999999999};
  const int r = DrawPuzzleRecordNumber(INT_MAX, random);
  EXPECT_GE(r, 25);
  EXPECT_LE(r, INT_MAX);
}

}  // namespace
}  // namespace lifepuzzles
