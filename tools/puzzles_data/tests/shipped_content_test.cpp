// SPDX-License-Identifier: GPL-3.0-or-later
// The content the build put into the program folder: the puzzle files and the tips file.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/gbk.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/recordfile.h"
#include "common/textfile.h"
#include "common/utf8.h"
#include "mathdrill/lifepuzzles/puzzle_files.h"

namespace {

// kProgram is the folder holding the shipped files, taken from SUITE_PROGRAM_DIR.
const std::string kProgram = SUITE_PROGRAM_DIR;

TEST(ShippedContent, EveryPuzzleHasAnAnswerAndTheFreeRecordsAreEmpty) {
  common::RecordFile siwei(lifepuzzles::kPuzzleRecordLength), daan(lifepuzzles::kAnswerRecordLength);
  ASSERT_TRUE(siwei.Open(common::JoinPath(kProgram, lifepuzzles::kPuzzleFileName)));
  ASSERT_TRUE(daan.Open(common::JoinPath(kProgram, lifepuzzles::kAnswerFileName)));
  // n is the last record number stored in record 1; the answer file's record 1 only has to parse
  // to a nonzero number.
  const int n = common::LenientInt(lifepuzzles::ReadRecordText(siwei, 1));
  EXPECT_NE(common::LenientNumber(lifepuzzles::ReadRecordText(daan, 1)), 0);
  // The last record must itself hold a puzzle, so no free record trails the content.
  EXPECT_TRUE(lifepuzzles::IsPuzzleRecord(n));
  // The puzzle file must be exactly n records of 400 bytes, with nothing left beyond record n.
  EXPECT_EQ(std::filesystem::file_size(common::JoinPath(kProgram, lifepuzzles::kPuzzleFileName)),
            static_cast<uintmax_t>(n) * 400);
  int puzzles = 0;
  for (int r = 2; r <= n; ++r) {
    const std::string puzzle = lifepuzzles::ReadRecordText(siwei, r);
    const std::string answer = lifepuzzles::ReadRecordText(daan, r);
    if (lifepuzzles::IsPuzzleRecord(r)) {
      ++puzzles;
      EXPECT_FALSE(puzzle.empty()) << r;
      EXPECT_FALSE(answer.empty()) << r;
      // No replacement characters: every text was valid GBK.
      EXPECT_EQ(puzzle.find("\xEF\xBF\xBD"), std::string::npos) << r;
      // These are the same limits the parser enforces: 398 bytes for a puzzle and 198 for an
      // answer.
      EXPECT_LE(common::GbkLength(puzzle), 398) << r;
      EXPECT_LE(common::GbkLength(answer), 198) << r;
    } else {
      EXPECT_EQ(puzzle, "") << r;
      EXPECT_EQ(answer, "") << r;
    }
  }
  EXPECT_GE(puzzles, 40);
  // Reading past the last record gives empty text.
  EXPECT_EQ(lifepuzzles::ReadRecordText(siwei, n + 1), "");
}

TEST(ShippedContent, TheTipsFileHoldsShortGbkLinesEndedByCrLf) {
  const std::string path = common::JoinPath(kProgram, "晨晖提示.txt");
  auto bytes = common::ReadFileBytes(path);
  ASSERT_TRUE(bytes.has_value());
  ASSERT_GE(bytes->size(), 2u);
  EXPECT_EQ(bytes->substr(bytes->size() - 2), "\r\n");
  auto lines = common::ReadTextLines(path);
  ASSERT_TRUE(lines.has_value());
  EXPECT_GE(lines->size(), 20u);
  size_t crlf = 0;
  for (size_t i = 0; i + 1 < bytes->size(); ++i) crlf += (*bytes)[i] == '\r' && (*bytes)[i + 1] == '\n';
  // Every line, the last one included, must be ended by exactly one CRLF, with no extra pairs.
  EXPECT_EQ(crlf, lines->size());
  for (const std::string& tip : *lines) {
    EXPECT_FALSE(tip.empty());
    EXPECT_GT(common::GbkLength(tip), 0) << tip;
    // 54 bytes is 27 two-byte GBK characters.
    EXPECT_LE(common::GbkLength(tip), 54) << tip;
    // The tip label is laid out for 27 characters, digits and signs counting as one each.
    EXPECT_LE(common::Utf8Length(tip), 27) << tip;
  }
}

}  // namespace
