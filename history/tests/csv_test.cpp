// SPDX-License-Identifier: GPL-3.0-or-later
// The exports read back as a spreadsheet would read them: the mark, the encoding, the
// quoting and every figure.
#include "history/csv.h"

#include <gtest/gtest.h>

#include "common/testing/temp_folder.h"
#include "common/textfile.h"
#include "history/commands.h"
#include "history/report.h"
#include "history/tests/history_fixture.h"

namespace history {
namespace {

// A CSV reader after RFC 4180, as spreadsheets read the files.
common::TableRows ParseCsv(const std::string& text) {
  // Quoted text may hold commas and line breaks. Outside quotes only CRLF ends a record, so a bare
  // \n stays in the field.
  common::TableRows rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false, any = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // Inside quotes, a doubled quote is one literal quote and the second is skipped. A single
      // quote closes the quoting.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
      continue;
    }
    // `any` marks a begun row, so text ending in CRLF yields no extra empty row. For example,
    // "a,b\r\n" gives just {{"a","b"}}.
    any = true;
    if (c == '"')
      quoted = true;
    else if (c == ',')
      row.push_back(std::exchange(field, {}));
    else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      row.push_back(std::exchange(field, {}));
      rows.push_back(std::exchange(row, {}));
      any = false;
      ++i;
    } else
      field += c;
  }
  // A last row without a closing CRLF is still kept.
  if (any) {
    row.push_back(field);
    rows.push_back(row);
  }
  return rows;
}

// Valid UTF-8 throughout (what a reader told "UTF-8" by the mark needs).
bool ValidUtf8(const std::string& s) {
  // Each lead byte tells the sequence's length, and every byte after it must be a continuation
  // byte of the form 10xxxxxx. A sequence cut off at the end fails.
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The top bits decide the length: 0xxxxxxx gives 1, 110xxxxx gives 2, 1110xxxx gives 3 and
    // 11110xxx gives 4. Any other lead byte gives 0, which is rejected.
    const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (int k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    }
    i += static_cast<size_t>(n);
  }
  return true;
}

// A field holding a comma, a quote or CRLF is quoted, with its inner quotes doubled. An empty last
// field leaves a trailing comma before the CRLF. CsvText puts kUtf8Bom first, and the rest parses
// back to the same rows.
TEST(CsvTest, FieldsWithCommasQuotesAndLineBreaksAreQuoted) {
  EXPECT_EQ(CsvLine({"7+8=", "a,b", "说\"对\"", "两\r\n行", ""}), "7+8=,\"a,b\",\"说\"\"对\"\"\",\"两\r\n行\",\r\n");
  const common::TableRows rows = {{"a,b", "说\"对\""}, {"两\r\n行", "", "x"}};
  const std::string text = CsvText(rows);
  ASSERT_EQ(text.substr(0, 3), kUtf8Bom);
  EXPECT_EQ(ParseCsv(text.substr(3)), rows);
}

// What an edited history may hold: a text a spreadsheet would run as a formula is marked
// as text; numbers, and texts that merely contain such signs, are written as they are.
// clang-format off
TEST(CsvTest, TextsThatWouldRunAsFormulasAreMarkedAsText) {
  // The apostrophe goes before text that begins with =, +, -, @ or a tab, unless the whole text is
  // a number. So "-3", "+5", "-0.5" and "1e3" stay as they are, while "-" and "-1e" are marked.
  const std::pair<const char*, const char*> cases[] = {
      {"=1+2", "'=1+2"},
      {"=HYPERLINK(\"http://x\",\"点我\")", "'=HYPERLINK(\"http://x\",\"点我\")"},
      {"+1+2", "'+1+2"},
      {"-2+3", "'-2+3"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\t=1", "'\t=1"},
      {"-", "'-"},
      {"-3", "-3"},
      {"+5", "+5"},
      {"-0.5", "-0.5"},
      {"1e3", "1e3"},
      {"-1e", "'-1e"},
      {"7+8=", "7+8="},
      {"1 2 3=6", "1 2 3=6"},
      {"", ""},
      {"二十四点", "二十四点"},
  };
  for (const auto& [text, written] : cases) EXPECT_EQ(SafeField(text), written) << text;
  // Quoted after marking: the mark is inside the quotes, where a reader keeps it.
  EXPECT_EQ(CsvLine({"=1,2", "-3"}), "\"'=1,2\",-3\r\n");
}
// clang-format on

class ExportTest : public ::testing::Test {
 protected:
  common::testing::TempFolder folder_{"history_export"};
  HistoryStore store_{folder_.File("history.sqlite"), testing::At({2024, 3, 6, 15})};
};

// Rows come newest first, so the 12:00 game follows the header. Speed is questions per minute: 12
// in 300 s gives 2.4 and 20 in 210 s gives 5.7. Accuracy is right over total in percent: 9 of 12
// gives 75.0 and 2 of 3 gives 66.7.
TEST_F(ExportTest, TheExportedFilesReadBackWithEveryFigure) {
  FinishedExercise e = testing::Exercise("2024-03-06 10:00:00", "mixed20", 20, 18, 210);
  e.level = 2;
  e.minimumSpeed = 4;
  e.passed = false;
  store_.RecordExercise(e);
  FinishedExercise f = testing::Exercise("2024-03-06 11:00:00", "fill-seq-join", 3, 2, 100, Ending::GivenUp);
  f.answers[0] = {"1 2 3 4 5=15", "1+2+3+4-5=15错！", "1+2+3+4+5=15", false};
  store_.RecordExercise(f);
  store_.RecordGame24({"2024-03-06 12:00:00", 9, 2, 1, 300});

  const std::string path = folder_.File("练习记录.csv");
  std::string error;
  ASSERT_TRUE(WriteCsvFile(path, ExerciseSheet(store_.Exercises({})), &error)) << error;
  ASSERT_TRUE(WriteCsvFile(WrongAnswersPath(path), WrongAnswerSheet(store_.WrongAnswers()), &error)) << error;

  const std::string bytes = common::ReadFileBytes(path).value_or("");
  // The UTF-8 byte-order mark comes first, then valid UTF-8 throughout.
  ASSERT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
  ASSERT_TRUE(ValidUtf8(bytes.substr(3)));
  const common::TableRows sheet = ParseCsv(bytes.substr(3));
  ASSERT_EQ(sheet.size(), 4u);
  EXPECT_EQ(sheet[0][0], "开始时间");
  EXPECT_EQ(sheet[1], (std::vector<std::string>{"2024-03-06 12:00:00", "二十四点", "定时间", "5分钟", "时间到", "12",
                                                "9", "2", "1", "300", "2.4", "75.0", "", "", ""}));
  EXPECT_EQ(sheet[2], (std::vector<std::string>{"2024-03-06 11:00:00", "巧填符号（序列数字允许组合）", "定数量", "3道",
                                                "放弃", "3", "2", "1", "0", "100", "1.8", "66.7", "2", "6", "否"}));
  EXPECT_EQ(sheet[3], (std::vector<std::string>{"2024-03-06 10:00:00", "20以内混合加减", "定数量", "20道", "完成题量",
                                                "20", "18", "2", "0", "210", "5.7", "90.0", "2", "4", "否"}));
  // Every row is as wide as the header. The game fills its three trailing columns with empty
  // fields.
  for (const auto& row : sheet) EXPECT_EQ(row.size(), sheet[0].size());

  const std::string wrongBytes = common::ReadFileBytes(folder_.File("练习记录-错题.csv")).value_or("");
  ASSERT_EQ(wrongBytes.substr(0, 3), "\xEF\xBB\xBF");
  const common::TableRows wrong = ParseCsv(wrongBytes.substr(3));
  // The rows are the header, the given-up exercise's one wrong answer, and the mixed exercise's
  // two misses (18 of 20 right), newest exercise first.
  ASSERT_EQ(wrong.size(), 4u);
  EXPECT_EQ(wrong[0], (std::vector<std::string>{"练习时间", "类别", "题目", "你的答案", "正确答案"}));
  EXPECT_EQ(wrong[1], (std::vector<std::string>{"2024-03-06 11:00:00", "巧填符号（序列数字允许组合）", "1 2 3 4 5=15",
                                                "1+2+3+4-5=15错！", "1+2+3+4+5=15"}));
  EXPECT_EQ(wrong[2], (std::vector<std::string>{"2024-03-06 10:00:00", "20以内混合加减", "2+1=", "4", "3"}));
}

TEST(CsvPathTest, TheWrongAnswersFileLiesBesideTheExercises) {
  // The suffix goes before the file name's extension, which keeps its case. A dot in a folder name
  // is not taken as an extension, and backslash separators are kept.
  EXPECT_EQ(WrongAnswersPath("/home/a/练习记录.csv"), "/home/a/练习记录-错题.csv");
  EXPECT_EQ(WrongAnswersPath("/home/a.b/记录"), "/home/a.b/记录-错题");
  EXPECT_EQ(WrongAnswersPath("C:\\数据\\记录.CSV"), "C:\\数据\\记录-错题.CSV");
}

}  // namespace
}  // namespace history
