// SPDX-License-Identifier: GPL-3.0-or-later
// Assignment and result files: what is written reads back the same, and a file that is not
// ours, damaged, of a newer version or out of range is refused with one sentence.
#include "homework/homework_files.h"

#include <gtest/gtest.h>

#include <set>

namespace homework {
namespace {

// The kinds the reader accepts; any other kind, such as divide, is refused.
const std::vector<std::string> kKinds = {"add20", "times"};

// countMode is false, so the refusals below read target 5 as minutes, allowed from 1 to 60.
Assignment WeekThree() {
  Assignment a;
  a.id = "0123456789abcdef0123456789abcdef";
  a.title = "第3周口算作业";
  a.kind = "add20";
  a.countMode = false;
  a.target = 5;
  a.minimumSpeed = 8.5;
  a.due = "2026-12-20";
  a.resultFolder = "/srv/班级/一年级二班";
  a.createdAt = "2026-12-13 10:00:00";
  return a;
}

HandIn Result() {
  HandIn h;
  h.resultId = "fedcba9876543210fedcba9876543210";
  h.assignmentId = WeekThree().id;
  h.assignmentTitle = "第3周口算作业";
  h.pupilName = "小明";
  h.pupilClass = "一年级二班";
  h.startedAt = "2026-12-14 18:00:00";
  h.endedAt = "2026-12-14 18:05:00";
  // Quotes, a backslash, an empty answer with 0 ms and a -1 time must all read back unchanged.
  h.items = {{"7+8=", "15", "15", true, 2300},
             {"9+6=", "", "15", false, 0},
             {"\"引号\"", "a\\b", "1", false, 5},
             {"3+4=", "7", "7", true, -1}};  // a time not measured
  h.answered = 4;
  h.right = 2;
  h.elapsedSeconds = 300;
  h.speed = 0.6;
  h.verdict = "时间到！";
  h.programVersion = "6.0.1";
  return h;
}

TEST(AssignmentFile, ReadsBackAsWritten) {
  const std::string text = WriteAssignment(WeekThree());
  EXPECT_NE(text.find("\"format\": \"xiaoshumiao-assignment\""), std::string::npos);
  EXPECT_NE(text.find("第3周口算作业"), std::string::npos);  // UTF-8 as it reads, not escaped
  const ReadResult<Assignment> r = ReadAssignment(text, kKinds);
  ASSERT_TRUE(r.value) << r.error;
  EXPECT_EQ(*r.value, WeekThree());
}

TEST(AssignmentFile, RefusesWhatIsNotAGoodAssignment) {
  // Each case changes one spot of a good file after checking that the spot exists, so it carries
  // exactly one fault.
  const auto with = [](const std::string& from, const std::string& to) {
    std::string text = WriteAssignment(WeekThree());
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  // Version 2 counts as newer, but "1" or 0 as damage. Target 100000 is damage, while 90 only
  // breaks the minutes rule. A renamed title key is damage, not the empty-title sentence.
  // kMaxFileBytes+1 spaces get the size sentence, not a parse error.
  const struct {
    std::string bytes;
    std::string error;
  } cases[] = {
      {"", "这不是小树苗数学的作业文件。"},
      {"[1, 2]", "这不是小树苗数学的作业文件。"},
      {"{\"format\": \"xiaoshumiao-result\", \"version\": 1}", "这不是小树苗数学的作业文件。"},
      {with("\"version\": 1", "\"version\": 2"), "这个文件是更新版本的小树苗数学写的，请先更新程序再打开。"},
      {with("\"version\": 1", "\"version\": \"1\""), "文件已损坏（version）。"},
      {with("\"version\": 1", "\"version\": 0"), "文件已损坏（version）。"},
      {with("\"target\": 5", "\"target\": \"5\""), "文件已损坏（target）。"},
      {with("\"target\": 5", "\"target\": 5.5"), "文件已损坏（target）。"},
      {with("\"target\": 5", "\"target\": 100000"), "文件已损坏（target）。"},
      {with("\"target\": 5", "\"target\": 90"), "时间应在1到60分钟之间。"},
      {with("\"minimum_speed\": 8.5", "\"minimum_speed\": -1"), "文件已损坏（minimum_speed）。"},
      {with("\"id\": \"0123456789abcdef0123456789abcdef\"", "\"id\": \"../x\""), "文件已损坏（id）。"},
      {with("\"kind\": \"add20\"", "\"kind\": \"divide\""), "这份作业的练习类别（divide）本程序不认识，请先更新程序。"},
      {with("2026-12-20", "2026-02-30"), "截止日期不是一个日期。"},
      {with("/srv/班级/一年级二班", "班级"), "交到文件夹应是一个完整的文件夹路径。"},
      {with("第3周口算作业", "第3周\\u0007作业"), "作业名称最多40个字，不能含有控制字符。"},
      {with("第3周口算作业", ""), "请给作业起个名字。"},
      {with("\"title\": ", "\"titel\": "), "文件已损坏（title）。"},
      {std::string(kMaxFileBytes + 1, ' '), "文件太大，不是小树苗数学写的作业文件。"},
  };
  for (const auto& c : cases) {
    const ReadResult<Assignment> r = ReadAssignment(c.bytes, kKinds);
    EXPECT_FALSE(r.value) << c.bytes;
    EXPECT_EQ(r.error, c.error) << c.bytes;
  }
}

// 100 new ids, each 32 lowercase hex characters, must all differ.
TEST(AssignmentFile, IdsAreNewEachTime) {
  std::set<std::string> ids;
  for (int i = 0; i < 100; ++i) {
    const std::string id = NewId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), 100u);
}

TEST(ResultFile, ReadsBackAsWritten) {
  const ReadResult<HandIn> r = ReadHandIn(WriteHandIn(Result()));
  ASSERT_TRUE(r.value) << r.error;
  EXPECT_EQ(*r.value, Result());
}

TEST(ResultFile, RefusesDamagedResults) {
  const auto with = [](const std::string& from, const std::string& to) {
    std::string text = WriteHandIn(Result());
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  // right 5 of 4 answered breaks the totals. ms -2 is refused, though the -1 in Result reads back.
  // A string where an array or object belongs, a time that is not one, and a newline in the name
  // each name the damaged part.
  const std::pair<std::string, std::string> cases[] = {
      {WriteAssignment(WeekThree()), "这不是小树苗数学的作业结果文件。"},
      {with("\"right\": 2,", "\"right\": 5,"), "文件已损坏（totals）。"},  // more right than answered
      {with("\"ms\": 2300", "\"ms\": -2"), "文件已损坏（answers）。"},
      {with("\"ms\": 2300", "\"ms\": \"slow\""), "文件已损坏（answers）。"},
      {with("\"answers\": [", "\"answers\": \"none\", \"x\": ["), "文件已损坏（answers）。"},
      {with("2026-12-14 18:05:00", "yesterday"), "文件已损坏（time）。"},
      {with("\"pupil\": {", "\"pupil\": 3, \"x\": {"), "文件已损坏（pupil）。"},
      {with("\"name\": \"小明\"", "\"name\": \"小\\n明\""), "文件已损坏（pupil）。"},
  };
  for (const auto& [bytes, error] : cases) {
    const ReadResult<HandIn> r = ReadHandIn(bytes);
    EXPECT_FALSE(r.value) << bytes;
    EXPECT_EQ(r.error, error) << bytes;
  }
}

}  // namespace
}  // namespace homework
