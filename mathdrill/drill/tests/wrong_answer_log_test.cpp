// SPDX-License-Identifier: GPL-3.0-or-later
// The wrong-answer log: exact bytes on disk, reading back, truncation, a folder that cannot
// be written.
#include "mathdrill/drill/wrong_answer_log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/testing/temp_folder.h"
#include "common/textfile.h"

namespace drill {
namespace {

class WrongAnswerLogTest : public ::testing::Test {
 protected:
  std::string Bytes() const { return common::ReadFileBytes(path_).value_or("<missing>"); }

  common::testing::TempFolder folder_{"drill_log"};
  const std::string path_ = folder_.File("chuoti.dat");
};

// 7+8=14错！ CR 正确答案是:15, in GBK between quotes, then CR LF.
const std::string kRecord7Plus8 = "\"7+8=14\xB4\xED\xA3\xA1\r\xD5\xFD\xC8\xB7\xB4\xF0\xB0\xB8\xCA\xC7:15\"\r\n";

TEST_F(WrongAnswerLogTest, RecordsHaveTheExactBytes) {
  WrongAnswerLog log(path_);
  log.Reset();
  EXPECT_EQ(Bytes(), "");
  log.Append("7+8=14错！\r正确答案是:15");
  // Written at once, while the exercise still runs.
  EXPECT_EQ(Bytes(), kRecord7Plus8);
  log.Append("3+4=0错！\r正确答案是:7");
  log.Close();
  EXPECT_EQ(Bytes(), kRecord7Plus8 + "\"3+4=0\xB4\xED\xA3\xA1\r\xD5\xFD\xC8\xB7\xB4\xF0\xB0\xB8\xCA\xC7:7\"\r\n");
  EXPECT_FALSE(log.WriteFailed());
}

TEST_F(WrongAnswerLogTest, ReadsTheRecordsBackInOrderAndResetEmptiesTheFile) {
  WrongAnswerLog log(path_);
  log.Reset();
  const std::vector<std::string> texts = {"7+8=14错！\r正确答案是:15", "9-3=5错！\r正确答案是:6",
                                          "1+2+3+4+5=8错！\r答案:12-3+4-5=8"};
  for (const auto& t : texts) log.Append(t);
  log.Close();
  log.OpenForReading();
  EXPECT_TRUE(log.Reading());
  for (const auto& t : texts) {
    ASSERT_FALSE(log.AtEnd());
    EXPECT_EQ(log.ReadNext(), t);
  }
  EXPECT_TRUE(log.AtEnd());
  log.Close();
  EXPECT_FALSE(log.Reading());
  EXPECT_EQ(WrongAnswerLog::ParseRecords(Bytes()), texts);
  log.Reset();
  log.Close();
  EXPECT_EQ(Bytes(), "");
}

TEST_F(WrongAnswerLogTest, TextsCannotBreakTheRecordFormat) {
  WrongAnswerLog log(path_);
  log.Reset();
  log.Append("1\"+2=3错！\r答案:1\n+2=3");
  log.Close();
  EXPECT_EQ(Bytes(), "\"1\xA3\xA2+2=3\xB4\xED\xA3\xA1\r\xB4\xF0\xB0\xB8:1+2=3\"\r\n");
  log.OpenForReading();
  EXPECT_EQ(log.ReadNext(), "1＂+2=3错！\r答案:1+2=3");
}

TEST(WrongAnswerLogUnwritable, KeepsTheRecordsOfTheExerciseInMemory) {
  WrongAnswerLog log("/nonexistent-folder-of-the-drill-test/chuoti.dat");
  log.Reset();
  log.Append("7+8=14错！\r正确答案是:15");
  log.Append("9-3=5错！\r正确答案是:6");
  log.Close();
  EXPECT_TRUE(log.WriteFailed());
  log.OpenForReading();
  EXPECT_EQ(log.ReadNext(), "7+8=14错！\r正确答案是:15");
  EXPECT_EQ(log.ReadNext(), "9-3=5错！\r正确答案是:6");
  EXPECT_TRUE(log.AtEnd());
  EXPECT_EQ(log.ReadNext(), "");
}

// chuoti.dat made a link to a pupil's essay: starting an exercise leaves the essay and the
// link alone, says so, and the review still shows the wrong answers.
TEST_F(WrongAnswerLogTest, ALinkAtTheLogsNameIsLeftAloneAndTheRecordsKeptInMemory) {
  const std::string essay = folder_.File("essay.txt");
  { std::ofstream(essay, std::ios::binary) << "my essay"; }
  std::filesystem::create_symlink(essay, path_);
  WrongAnswerLog log(path_);
  log.Reset();
  log.Append("7+8=14错！\r正确答案是:15");
  log.Close();
  EXPECT_TRUE(log.LinkRefused());
  EXPECT_TRUE(log.WriteFailed());
  EXPECT_NE(log.LinkRefusedText().find("是一个链接"), std::string::npos);
  EXPECT_EQ(common::ReadFileBytes(essay).value_or(""), "my essay");
  EXPECT_TRUE(std::filesystem::is_symlink(path_));
  log.OpenForReading();
  EXPECT_EQ(log.ReadNext(), "7+8=14错！\r正确答案是:15");

  // Once the link is gone the log is an ordinary file again.
  std::filesystem::remove(path_);
  log.Reset();
  EXPECT_FALSE(log.LinkRefused());
  log.Append("7+8=14错！\r正确答案是:15");
  EXPECT_EQ(Bytes(), kRecord7Plus8);
  log.Close();
}

// Nothing but chuoti.dat is left in the folder: no temporary file stays behind.
TEST_F(WrongAnswerLogTest, EachRecordReplacesTheFileWhole) {
  WrongAnswerLog log(path_);
  { std::ofstream(path_, std::ios::binary) << "\"old\"\r\n"; }
  log.Reset();
  EXPECT_EQ(Bytes(), "");
  for (int i = 0; i < 3; ++i) log.Append("7+8=14错！\r正确答案是:15");
  EXPECT_EQ(Bytes(), kRecord7Plus8 + kRecord7Plus8 + kRecord7Plus8);
  log.Close();
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder_.path()))
    names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"chuoti.dat"});
}

}  // namespace
}  // namespace drill
