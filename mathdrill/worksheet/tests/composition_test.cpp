// SPDX-License-Identifier: GPL-3.0-or-later
// A whole run as the main window's timer starts it: settings from the store, GBK files with
// CR LF in a temporary folder or lines on FakeView's printer, the closing message, and what
// happens when a file or the printer fails.
#include "mathdrill/worksheet/composition.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "common/gbk.h"
#include "common/testing/fake_view.h"
#include "common/testing/scripted_random.h"
#include "common/testing/temp_folder.h"
#include "common/textfile.h"
#include "mathdrill/worksheet/composer.h"
#include "mathdrill/worksheet/sheet_printing.h"
#include "mathdrill/worksheet/tests/test_support.h"
#include "mathdrill/worksheet/worksheet_settings.h"

namespace worksheet {
namespace {

using common::Answer;
using common::Icon;
using common::testing::FakeView;
using common::testing::ScriptedRandom;

// Fixture for a whole run: each test gets a fresh temporary folder, an in-memory settings store, a
// scripted random source and a FakeView that records message boxes and print jobs. Members are
// constructed in declaration order, so services_ must stay declared after store_ and random_,
// which it is built from.
class CompositionTest : public ::testing::Test {
 public:
  // Writes each pair into the store with SetSuite, in the order given.
  void Store(std::initializer_list<std::pair<const char*, std::string>> values) {
    for (const auto& [key, value] : values) store_.SetSuite(key, value);
  }
  // The settings the dialog stores for a sheet of `type` (file mode, no answers).
  // clang-format off
  void StoreSheet(const std::string& type, int count, int columns, int width, int blankLines, bool answers,
                  const std::string& file) {
    // Every value goes in as a string: stwjname is the output path, stwjts the count, stwjrx the
    // sheet type, stwjda "及答案" only when answers are wanted, stwjhs the blank lines, stwjls the
    // columns and stwjlk the width. stwjdy is left empty here; the print tests set it to
    // "stwjprint" afterwards, and the remaining keys are fixed.
    Store({{"stwjdy", ""}, {"stwjname", file}, {"stwjts", std::to_string(count)}, {"stwjrx", type},
           {"stwjda", answers ? "及答案" : ""}, {"stwjhs", std::to_string(blankLines)},
           {"stwjls", std::to_string(columns)}, {"stwjlk", std::to_string(width)}, {"stwjdxz", "19"},
           {"stwjdxtj", "0"}, {"stwjdxtjw", "0"}, {"hb", "1"}, {"sj", "1"}, {"sjs", "9"}, {"jgs", "100"},
           {"xms", "5"}});
  }
  // clang-format on
  void Run() { RunWorksheetComposition(view_, services_); }
  std::vector<std::string> Lines(const std::string& path) {
    return common::ReadTextLines(path).value_or(std::vector<std::string>{"<none>"});
  }

  // A per-test folder; File(name) gives a path inside it, so no test writes outside it.
  worksheet::testing::TempFolder folder_;
  common::testing::MemorySettings store_;
  ScriptedRandom random_;
  // Both the composition runs and the settings they read go through these two references.
  mathdrill::Services services_{store_, random_};
  FakeView view_;
};

// Queues the draws one 单项加法 item consumes: a leading 0.0, then ForWhole(b, 9) and ForWhole(c, 9)
// for operands that come out as b and c. Test 66 bears this out: b = 1 and c = 9 print as "1+9".
void AddSingleAddition(ScriptedRandom& random, int b, int c) {
  random.Add({0.0, ScriptedRandom::ForWhole(b, 9), ScriptedRandom::ForWhole(c, 9)});
}

TEST_F(CompositionTest, WritesQuestionAndAnswerFilesInGbkWithCrLf) {
  const std::string file = folder_.File("sheet.doc");
  StoreSheet("单项加法", 10, 3, 10, 1, true, file);
  // i % 9 takes b through 1..9 and back to 1 for the tenth item, with c = 10 - b. Every sum is 10,
  // and item 10 is again 1+9.
  for (int i = 0; i < 10; ++i) AddSingleAddition(random_, 1 + i % 9, 9 - i % 9);
  // Sets the reply FakeView gives to the one closing message box this run is expected to show.
  view_.ExpectBox(Answer::Ok);
  Run();
  ASSERT_EQ(view_.Boxes().size(), 1u);
  EXPECT_EQ(view_.Boxes()[0].text, "文件输出完毕!");
  EXPECT_EQ(view_.Boxes()[0].icon, Icon::Information);
  EXPECT_EQ(view_.Boxes()[0].title, "晨晖系列学习软件");

  // The answer file takes "及答案" before the last four characters of the question path. Here
  // sheet.doc gives sheet及答案.doc.
  std::vector<std::string> questions = Lines(file);
  std::vector<std::string> answers = Lines(folder_.File("sheet及答案.doc"));
  // 10 items in 3 columns make 4 rows. The question file is the title, an empty line, then each
  // row followed by one blank line (2 + 4×2 = 10). The answer file has no blank lines (2 + 4 = 6),
  // so answers[5] is the row holding item 10.
  ASSERT_EQ(questions.size(), 10u);
  ASSERT_EQ(answers.size(), 6u);
  // Labels are padded to four characters ("1.  ", "10. "), and the answer gap is left empty in the
  // question file.
  EXPECT_EQ(questions[2], "1.  1+9=(  )   2.  2+8=(  )   3.  3+7=(  )   ");
  EXPECT_EQ(answers[0], "晨晖系列学习软件-小树苗数学《单项加法》试题及答案");
  EXPECT_EQ(answers[5], "10. 1+9=(10)   ");

  // The bytes: every line in GBK, each ended by CR LF, nothing else.
  for (const auto& [path, lines] : {std::pair{file, questions}, {folder_.File("sheet及答案.doc"), answers}}) {
    std::string expected;
    for (const std::string& line : lines) {
      std::string gbk;
      ASSERT_TRUE(common::Utf8ToGbk(line, gbk));
      expected += gbk + "\r\n";
    }
    // A missing file reads as an empty string, which cannot equal the non-empty expected bytes.
    EXPECT_EQ(common::ReadFileBytes(path).value_or(""), expected);
  }
  std::string title;
  // Checks the title against the literal text at the very start of the raw bytes, so the check
  // does not rest on Lines decoding the file correctly.
  common::Utf8ToGbk("晨晖系列学习软件-小树苗数学《单项加法》试题\r\n", title);
  EXPECT_EQ(common::ReadFileBytes(file).value_or("").substr(0, title.size()), title);
}

// Both files first get 50 old lines. The run writes only 12 (title, empty line, 10 items in one
// column with no blank lines), so equality proves the old content was cut off rather than kept
// past the end. With a four-character tail of "text", a.text gives the answer file a.及答案text.
TEST_F(CompositionTest, OverwritesExistingFilesAndWritesNoAnswerFileUnasked) {
  const std::string file = folder_.File("a.text");
  const std::string answerFile = folder_.File("a.及答案text");
  for (const std::string& path : {file, answerFile}) {
    common::TextFileWriter old;
    old.Open(path, common::TextFileWriter::Mode::Truncate);
    for (int i = 0; i < 50; ++i) old.WriteLine("旧的内容");
  }
  StoreSheet("简单乘法", 10, 1, 10, 0, true, file);
  std::vector<std::string> questions = {"晨晖系列学习软件-小树苗数学《简单乘法》试题", ""};
  std::vector<std::string> answers = {"晨晖系列学习软件-小树苗数学《简单乘法》试题及答案", ""};
  for (int i = 1; i <= 10; ++i) {
    // i % 9 + 1 takes the first operand through 2..9, then 1, then 2. The second operand is always
    // 7, so the products run 14, 21, … 63, 7, 14.
    random_.Add({0.0, ScriptedRandom::ForWhole(i % 9 + 1, 9), ScriptedRandom::ForWhole(7, 9)});
    const std::string product = std::to_string(i % 9 + 1) + "×7=(";
    questions.push_back(ItemLabel(i) + product + "  )");
    answers.push_back(ItemLabel(i) + product + std::to_string((i % 9 + 1) * 7) + ")");
  }
  view_.ExpectBox(Answer::Ok);
  Run();
  EXPECT_EQ(Lines(file), questions);
  EXPECT_EQ(Lines(answerFile), answers);

  // Without answers the answer file is not touched.
  std::filesystem::remove(answerFile);
  // Turning stwjda off; the 30 zero draws give the ten items three draws each, as above.
  store_.SetSuite("stwjda", "");
  for (int i = 0; i < 30; ++i) random_.Add(0.0);
  view_.ExpectBox(Answer::Ok);
  Run();
  // Still 12 lines: title, empty line and the 10 items.
  EXPECT_EQ(Lines(file).size(), 12u);
  EXPECT_FALSE(std::filesystem::exists(answerFile));
}

// The answer file cannot be made (a folder stands at its name): the earlier question file
// stays as it was.
TEST_F(CompositionTest, AnAnswerFileThatCannotBeMadeLeavesTheEarlierQuestionFile) {
  const std::string file = folder_.File("b.text");
  // The question file already holds known bytes. A folder standing at b.及答案text makes the answer
  // file fail.
  ASSERT_TRUE(common::ReplaceFile(file, "earlier sheet"));
  std::filesystem::create_directory(folder_.File("b.及答案text"));
  StoreSheet("简单乘法", 10, 1, 10, 0, true, file);
  view_.ExpectBox(Answer::Ok);
  Run();
  ASSERT_EQ(view_.Boxes().size(), 1u);
  // rfind(text, 0) == 0 is a starts-with test: the message must begin with "无法创建答案文件".
  EXPECT_EQ(view_.Boxes()[0].text.rfind("无法创建答案文件", 0), 0u) << view_.Boxes()[0].text;
  // The question file keeps exactly its earlier bytes, so the failed answer file leaves it
  // untouched.
  EXPECT_EQ(common::ReadFileBytes(file).value_or(""), "earlier sheet");
}

// With stwjdy set to "stwjprint" the run prints instead of writing files, and stwjname only
// supplies text, not a path.
TEST_F(CompositionTest, PrintsTheQuestionSheetAndTheAnswerSheetOfTheSameQuestionsInOneJob) {
  StoreSheet("单项加法", 11, 2, 10, 1, true, "小树苗数学《单项加法》试题");
  store_.SetSuite("stwjdy", "stwjprint");
  AddSingleAddition(random_, 7, 8);
  AddSingleAddition(random_, 2, 3);
  // Items 3 through 11 all use the operands 4 and 4; items 1 and 2 are distinguishable so their
  // order can be checked.
  for (int i = 3; i <= 11; ++i) AddSingleAddition(random_, 4, 4);
  view_.ExpectBox(Answer::Ok);
  Run();
  ASSERT_EQ(view_.PrintedJobs().size(), 1u);
  // One job holding two sheets: the question sheet first, then the answer sheet.
  ASSERT_EQ(view_.PrintedJobs()[0].size(), 2u);
  const common::PrintedSheet& questions = view_.PrintedJobs()[0][0];
  const common::PrintedSheet& sheet = view_.PrintedJobs()[0][1];
  EXPECT_EQ(sheet.title, "晨晖系列学习软件-小树苗数学《单项加法》试题及答案");
  EXPECT_TRUE(sheet.answersShown);
  EXPECT_EQ(sheet.nameLine, "");
  EXPECT_EQ(sheet.columns, 2);
  EXPECT_EQ(sheet.blankLines, 1);
  ASSERT_EQ(sheet.items.size(), 11u);
  // A SheetItem is a label, a list of parts each flagged whether it is the answer, and a solution
  // line. Here the answer "15" is the flagged part.
  EXPECT_EQ(sheet.items[0], (common::SheetItem{"1.", {{"7+8=", false}, {"15", true}}, ""}));
  EXPECT_EQ(sheet.items[1], (common::SheetItem{"2.", {{"2+3=", false}, {"5", true}}, ""}));
  EXPECT_EQ(sheet.items[10], (common::SheetItem{"11.", {{"4+4=", false}, {"8", true}}, ""}));
  // First the question sheet of the very same items, laid out alike, its boxes empty.
  EXPECT_EQ(questions.title, "晨晖系列学习软件-小树苗数学《单项加法》试题");
  EXPECT_FALSE(questions.answersShown);
  EXPECT_EQ(questions.nameLine, kNameLine);
  EXPECT_EQ(questions.columns, 2);
  EXPECT_EQ(questions.blankLines, 1);
  // Equal items on both sheets show one set of draws serves both. The sheets differ only in
  // answersShown, the title and the name line.
  EXPECT_EQ(questions.items, sheet.items);
  ASSERT_EQ(view_.Boxes().size(), 1u);
  EXPECT_EQ(view_.Boxes()[0].text, "试题打印完毕!");
  EXPECT_EQ(view_.Boxes()[0].icon, Icon::Information);
  // The relative name would land in the working directory, so its absence shows no file was made.
  EXPECT_FALSE(std::filesystem::exists("小树苗数学《单项加法》试题")) << "no file in print mode";
}

TEST_F(CompositionTest, PrinterFailuresAreReportedAndACancelledPreviewIsQuiet) {
  struct Case {
    common::PrintOutcome outcome;
    std::string reason;
    std::vector<std::string> expectInMessage;  // empty: no message at all
  };
  // Each case gives the outcome FakeView reports and the reason it words, plus the fragments the
  // message must contain. An empty list means no message box at all.
  const Case cases[] = {
      {common::PrintOutcome::Failed, "打印机没有接受打印任务", {"测试打印机", "打印机没有接受打印任务"}},
      // A PDF file that cannot be written: the binding words the reason from errno.
      {common::PrintOutcome::Failed, "没有权限", {"测试打印机", "没有权限"}},
      {common::PrintOutcome::Cancelled, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    // A fresh view per case keeps boxes and jobs from piling up across cases, while the store and
    // random_ stay shared.
    FakeView view;
    StoreSheet("单项加法", 10, 1, 10, 0, false, "x");
    store_.SetSuite("stwjdy", "stwjprint");
    // No draws are queued for these runs.
    random_.AllowExhaust();
    view.SetPrintOutcome(c.outcome, c.reason);
    // A reply is queued only when a box is expected. A cancelled preview must show none.
    if (!c.expectInMessage.empty()) view.ExpectBox(Answer::Ok);
    RunWorksheetComposition(view, services_);
    // Without answers the job holds one sheet. It goes to the preview and, in every case here,
    // never to the printer.
    ASSERT_EQ(view.PreviewedJobs().size(), 1u);
    EXPECT_EQ(view.PreviewedJobs()[0].size(), 1u) << "a question sheet alone";
    EXPECT_TRUE(view.PrintedJobs().empty());
    if (c.expectInMessage.empty()) {
      EXPECT_TRUE(view.Boxes().empty());
      continue;
    }
    ASSERT_EQ(view.Boxes().size(), 1u);
    EXPECT_EQ(view.Boxes()[0].icon, Icon::Exclamation);
    EXPECT_EQ(view.Boxes()[0].text.rfind("打印试题失败", 0), 0u) << view.Boxes()[0].text;
    for (const std::string& part : c.expectInMessage) {
      EXPECT_NE(view.Boxes()[0].text.find(part), std::string::npos) << view.Boxes()[0].text;
    }
  }
}

TEST_F(CompositionTest, FileFailuresAreReportedWithTheFileAndTheReason) {
  // A folder standing at taken及答案.txt and a plain file at plain.txt set up the second and last
  // cases.
  std::filesystem::create_directories(folder_.File("taken及答案.txt"));
  std::ofstream(folder_.File("plain.txt")) << "x";
  struct Case {
    std::string name, file, named, reason;
    // room is handed to FullDisk, which exists only while the run inside the inner block lasts.
    long long room = -1;  // the disk is full past so many bytes; -1: not full
  };
  // named is the path the message must contain. In the folder and disk-full cases it is the answer
  // file, not the question file.
  const Case cases[] = {
      {"missing folder", folder_.File("nowhere/sheet.txt"), folder_.File("nowhere/sheet.txt"), "文件夹不存在"},
      {"answer file is a folder", folder_.File("taken.txt"), folder_.File("taken及答案.txt"), "同名的文件夹已经存在"},
      {"disk full", folder_.File("full.txt"), folder_.File("full及答案.txt"), "文件太大", 100},
      {"a device, not a file", "/dev/full", "/dev/full", "不是普通的文件"},
      // Reasons come from the error number, so every one of them is worded in Chinese.
      {"a file where a folder should be", folder_.File("plain.txt/sheet.txt"), folder_.File("plain.txt/sheet.txt"),
       "原因: 路径中有一项不是文件夹"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // On systems without /dev/full this case is skipped instead of failing.
    if (c.file == "/dev/full" && !std::filesystem::exists("/dev/full")) continue;
    FakeView view;
    StoreSheet("简单乘法", 30, 3, 10, 0, true, c.file);
    random_.AllowExhaust();
    view.ExpectBox(Answer::Ok);
    {
      // The optional is emplaced only for cases with room >= 0. It is destroyed when the block
      // closes, right after the run.
      std::optional<common::testing::FullDisk> disk;
      if (c.room >= 0) disk.emplace(c.room);
      RunWorksheetComposition(view, services_);
    }
    ASSERT_EQ(view.Boxes().size(), 1u);
    const std::string& text = view.Boxes()[0].text;
    EXPECT_EQ(view.Boxes()[0].icon, Icon::Exclamation);
    EXPECT_NE(text.find(c.named), std::string::npos) << text;
    EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    // A failed file run must not also claim success.
    EXPECT_EQ(text.find("文件输出完毕"), std::string::npos);
  }
}

TEST_F(CompositionTest, NoSecondRunWhileTheFirstMessageIsOpen) {
  const std::string file = folder_.File("once.txt");
  StoreSheet("简单乘法", 10, 1, 10, 0, false, file);
  for (int i = 0; i < 10; ++i) random_.Add({0.0, ScriptedRandom::ForWhole(2, 9), ScriptedRandom::ForWhole(3, 9)});
  // The callback runs while the first closing box is open. There the stored name changes to
  // twice.txt and a second run starts, which must show no box and write no file.
  view_.ExpectBox(Answer::Ok, [&] {
    // The timer fires again under the message box: nothing happens (no box, no draws).
    store_.SetSuite("stwjname", folder_.File("twice.txt"));
    Run();
  });
  Run();
  // One box in total proves the nested run showed none.
  EXPECT_EQ(view_.Boxes().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(folder_.File("twice.txt")));
  // Once the message is closed, a new run goes ahead.
  for (int i = 0; i < 10; ++i) random_.Add({0.0, ScriptedRandom::ForWhole(2, 9), ScriptedRandom::ForWhole(3, 9)});
  view_.ExpectBox(Answer::Ok);
  Run();
  EXPECT_TRUE(std::filesystem::exists(folder_.File("twice.txt")));
}

TEST_F(CompositionTest, AnUnknownTypeMakesNoSheet) {
  const std::string file = folder_.File("x.txt");
  // "除法" is not a sheet type the composer makes. No draws are queued and no file appears, only an
  // exclamation box.
  StoreSheet("除法", 10, 1, 10, 0, false, file);
  view_.ExpectBox(Answer::Ok);
  Run();
  ASSERT_EQ(view_.Boxes().size(), 1u);
  EXPECT_EQ(view_.Boxes()[0].icon, Icon::Exclamation);
  EXPECT_FALSE(std::filesystem::exists(file));
}

// A store edited by hand: every number is brought into the bounds the dialog accepts.
TEST(StoredSettingsTest, NumbersAreClampedToTheDialogsLimits) {
  // Each case stores one key in an otherwise empty store, reads the settings and renders one field
  // as text.
  const struct {
    const char* key;
    const char* stored;
    std::function<std::string(const WorksheetSettings&)> read;
    std::string expected;
  } cases[] = {
      {"stwjts", "5", [](const WorksheetSettings& s) { return std::to_string(s.questionCount); }, "10"},
      {"stwjts", "100000", [](const WorksheetSettings& s) { return std::to_string(s.questionCount); }, "300"},
      {"stwjts", "-3", [](const WorksheetSettings& s) { return std::to_string(s.questionCount); }, "10"},
      {"stwjhs", "-1", [](const WorksheetSettings& s) { return std::to_string(s.blankLines); }, "0"},
      {"stwjhs", "999", [](const WorksheetSettings& s) { return std::to_string(s.blankLines); }, "50"},
      {"stwjls", "0", [](const WorksheetSettings& s) { return std::to_string(s.columns); }, "1"},
      {"stwjls", "12", [](const WorksheetSettings& s) { return std::to_string(s.columns); }, "9"},
      {"stwjlk", "2", [](const WorksheetSettings& s) { return std::to_string(s.columnWidth); }, "10"},
      {"stwjlk", "1000", [](const WorksheetSettings& s) { return std::to_string(s.columnWidth); }, "150"},
      {"stwjdxz", "2000000000", [](const WorksheetSettings& s) { return std::to_string(s.range); }, "99"},
      {"stwjdxz", "100000", [](const WorksheetSettings& s) { return std::to_string(s.range); }, "99"},
      {"stwjdxz", "20", [](const WorksheetSettings& s) { return std::to_string(s.range); }, "19"},
      {"stwjdxz", "5", [](const WorksheetSettings& s) { return std::to_string(s.range); }, "19"},
      {"stwjdxz", "19", [](const WorksheetSettings& s) { return std::to_string(s.range); }, "19"},
      {"stwjdxz", "21", [](const WorksheetSettings& s) { return std::to_string(s.range); }, "21"},
      {"stwjdxz", "99", [](const WorksheetSettings& s) { return std::to_string(s.range); }, "99"},
      {"sjs", "0", [](const WorksheetSettings& s) { return s.operatorFill.sjs; }, "2"},
      {"sjs", "99", [](const WorksheetSettings& s) { return s.operatorFill.sjs; }, "9"},
      {"jgs", "5", [](const WorksheetSettings& s) { return s.operatorFill.jgs; }, "10"},
      {"jgs", "99999", [](const WorksheetSettings& s) { return s.operatorFill.jgs; }, "300"},
      {"xms", "1", [](const WorksheetSettings& s) { return s.operatorFill.xms; }, "3"},
      {"xms", "50", [](const WorksheetSettings& s) { return s.operatorFill.xms; }, "9"},
  };
  // A new store per case keeps one case's key from changing another's reading.
  for (const auto& c : cases) {
    common::testing::MemorySettings store;
    store.SetSuite(c.key, c.stored);
    EXPECT_EQ(c.read(ReadWorksheetSettings(common::Settings(store))), c.expected) << c.key << "=" << c.stored;
  }
}

// Two ranges near 2·10⁹ multiplied would overflow int; clamped, every product is right.
TEST_F(CompositionTest, AHugeStoredRangeStillGivesRightProducts) {
  const std::string file = folder_.File("big.txt");
  StoreSheet("简单乘法", 300, 1, 10, 0, true, file);
  store_.SetSuite("stwjdxz", "2000000000");
  // Real draws from the clock, not a script, so many operand pairs near the clamped bound 99 are
  // tried.
  common::ClockRandom random;
  mathdrill::Services services{store_, random};
  view_.ExpectBox(Answer::Ok);
  RunWorksheetComposition(view_, services);
  const std::vector<std::string> lines = Lines(folder_.File("big及答案.txt"));
  // 300 items in one column with no blank lines: title, empty line and 300 item lines.
  ASSERT_EQ(lines.size(), 302u);
  for (size_t i = 2; i < lines.size(); ++i) {
    long long b = 0, c = 0, product = 0;
    // substr(4) skips the four-character label ("1.  " through "300."). sscanf matches the
    // multibyte "×" literally and needs all three numbers.
    ASSERT_EQ(std::sscanf(lines[i].substr(4).c_str(), "%lld×%lld=(%lld)", &b, &c, &product), 3) << lines[i];
    EXPECT_TRUE(b >= 1 && b <= 99 && c >= 1 && c <= 99) << lines[i];
    // The products are compared in long long, so the check itself cannot overflow.
    EXPECT_EQ(product, b * c) << lines[i];
  }
}

}  // namespace
}  // namespace worksheet
