// A whole run as the main window's timer starts it: settings from the store, GBK files with
// CR LF in a temporary folder or lines on FakeView's printer, the closing message, and what
// happens when a file or the printer fails.
#include "mathdrill/worksheet/composition.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/gbk.h"
#include "common/textfile.h"
#include "common/testing/fake_view.h"
#include "common/testing/scripted_random.h"
#include "mathdrill/worksheet/composer.h"
#include "mathdrill/worksheet/tests/test_support.h"

namespace worksheet {
namespace {

using common::Answer;
using common::Icon;
using common::testing::FakeView;
using common::testing::ScriptedRandom;

class CompositionTest : public ::testing::Test {
 public:
  void Store(std::initializer_list<std::pair<const char*, std::string>> values) {
    for (const auto& [key, value] : values) store_.SetSuite(key, value);
  }
  // The settings the dialog stores for a sheet of `type` (file mode, no answers).
  void StoreSheet(const std::string& type, int count, int columns, int width, int blankLines, bool answers,
                  const std::string& file) {
    Store({{"stwjdy", ""}, {"stwjname", file}, {"stwjts", std::to_string(count)}, {"stwjrx", type},
           {"stwjda", answers ? "及答案" : ""}, {"stwjhs", std::to_string(blankLines)},
           {"stwjls", std::to_string(columns)}, {"stwjlk", std::to_string(width)}, {"stwjdxz", "19"},
           {"stwjdxtj", "0"}, {"stwjdxtjw", "0"}, {"hb", "1"}, {"sj", "1"}, {"sjs", "9"}, {"jgs", "100"},
           {"xms", "5"}});
  }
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

void AddSingleAddition(ScriptedRandom& random, int b, int c) {
  random.Add({0.0, ScriptedRandom::ForWhole(b, 9), ScriptedRandom::ForWhole(c, 9)});
}

TEST_F(CompositionTest, WritesQuestionAndAnswerFilesInGbkWithCrLf) {
  const std::string file = folder_.File("sheet.doc");
  StoreSheet("单项加法", 10, 3, 10, 1, true, file);
  for (int i = 0; i < 10; ++i) AddSingleAddition(random_, 1 + i % 9, 9 - i % 9);
  view_.ExpectBox(Answer::Ok);
  Run();
  ASSERT_EQ(view_.Boxes().size(), 1u);
  EXPECT_EQ(view_.Boxes()[0].text, "文件输出完毕!");
  EXPECT_EQ(view_.Boxes()[0].icon, Icon::Information);
  EXPECT_EQ(view_.Boxes()[0].title, "晨晖系列学习软件");

  std::vector<std::string> questions = Lines(file);
  std::vector<std::string> answers = Lines(folder_.File("sheet及答案.doc"));
  ASSERT_EQ(questions.size(), 10u);
  ASSERT_EQ(answers.size(), 6u);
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
    EXPECT_EQ(common::ReadFileBytes(path).value_or(""), expected);
  }
  std::string title;
  common::Utf8ToGbk("晨晖系列学习软件-小树苗数学《单项加法》试题\r\n", title);
  EXPECT_EQ(common::ReadFileBytes(file).value_or("").substr(0, title.size()), title);
}

TEST_F(CompositionTest, OverwritesExistingFilesAndWritesNoAnswerFileUnasked) {
  const std::string file = folder_.File("a.text");
  const std::string answerFile = folder_.File("a.及答案text");
  for (const std::string& path : {file, answerFile}) {
    common::TextFileWriter old;
    old.Open(path, common::TextFileWriter::Mode::Truncate);
    for (int i = 0; i < 50; ++i) old.WriteLine("旧的内容");
  }
  StoreSheet("简单乘法", 2, 1, 10, 0, true, file);
  random_.Add({0.0, ScriptedRandom::ForWhole(6, 9), ScriptedRandom::ForWhole(7, 9)});
  random_.Add({0.0, ScriptedRandom::ForWhole(9, 9), ScriptedRandom::ForWhole(1, 9)});
  view_.ExpectBox(Answer::Ok);
  Run();
  EXPECT_EQ(Lines(file), (std::vector<std::string>{"晨晖系列学习软件-小树苗数学《简单乘法》试题", "",
                                                   "1.  6×7=(  )", "2.  9×1=(  )"}));
  EXPECT_EQ(Lines(answerFile), (std::vector<std::string>{"晨晖系列学习软件-小树苗数学《简单乘法》试题及答案", "",
                                                         "1.  6×7=(42)", "2.  9×1=(9)"}));

  // Without answers the answer file is not touched.
  std::filesystem::remove(answerFile);
  store_.SetSuite("stwjda", "");
  random_.Add({0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
  view_.ExpectBox(Answer::Ok);
  Run();
  EXPECT_EQ(Lines(file).size(), 4u);
  EXPECT_FALSE(std::filesystem::exists(answerFile));
}

TEST_F(CompositionTest, PrintsTheAnswerSheetOnThePrinter) {
  StoreSheet("单项加法", 3, 2, 10, 1, true, "小树苗数学《单项加法》试题");
  store_.SetSuite("stwjdy", "stwjprint");
  AddSingleAddition(random_, 7, 8);
  AddSingleAddition(random_, 2, 3);
  AddSingleAddition(random_, 4, 4);
  view_.ExpectBox(Answer::Ok);
  Run();
  EXPECT_EQ(view_.PrintedLines(), (std::vector<std::string>{"晨晖系列学习软件-小树苗数学《单项加法》试题及答案", "",
                                                            "1.  7+8=(15)   2.  2+3=(5)    ", "",
                                                            "3.  4+4=(8)    ", ""}));
  EXPECT_EQ(view_.PrintJobsFinished(), 1);
  ASSERT_EQ(view_.Boxes().size(), 1u);
  EXPECT_EQ(view_.Boxes()[0].text, "试题打印完毕!");
  EXPECT_EQ(view_.Boxes()[0].icon, Icon::Information);
  EXPECT_FALSE(std::filesystem::exists("小树苗数学《单项加法》试题")) << "no file in print mode";
}

TEST_F(CompositionTest, PrinterFailuresAreReportedNotCelebrated) {
  struct Case {
    int failAfter;
    std::string expectInText;
  };
  for (const Case& c : {Case{0, "打印机未连接"}, Case{3, "测试打印机"}}) {
    SCOPED_TRACE(c.failAfter);
    FakeView view;
    StoreSheet("单项加法", 10, 1, 10, 0, false, "x");
    store_.SetSuite("stwjdy", "stwjprint");
    random_.AllowExhaust();
    view.SetPrinterFailure(c.failAfter, "打印机未连接");
    view.ExpectBox(Answer::Ok);
    RunWorksheetComposition(view, services_);
    ASSERT_EQ(view.Boxes().size(), 1u);
    EXPECT_EQ(view.Boxes()[0].icon, Icon::Exclamation);
    EXPECT_NE(view.Boxes()[0].text.find(c.expectInText), std::string::npos) << view.Boxes()[0].text;
    EXPECT_NE(view.Boxes()[0].text.find("打印机未连接"), std::string::npos) << view.Boxes()[0].text;
    EXPECT_EQ(view.PrintJobsFinished(), 0);
  }
}

TEST_F(CompositionTest, FileFailuresAreReportedWithTheFileAndTheReason) {
  std::filesystem::create_directories(folder_.File("taken及答案.txt"));
  std::ofstream(folder_.File("plain.txt")) << "x";
  struct Case {
    std::string name, file, named, reason;
  };
  const Case cases[] = {
      {"missing folder", folder_.File("nowhere/sheet.txt"), folder_.File("nowhere/sheet.txt"), "文件夹不存在"},
      {"answer file is a folder", folder_.File("taken.txt"), folder_.File("taken及答案.txt"), "同名的文件夹已经存在"},
      {"disk full", "/dev/full", "/dev/full", "磁盘空间不足"},
      // Reasons come from the error number, so every one of them is worded in Chinese.
      {"a file where a folder should be", folder_.File("plain.txt/sheet.txt"), folder_.File("plain.txt/sheet.txt"),
       "原因: 路径中有一项不是文件夹"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.file == "/dev/full" && !std::filesystem::exists("/dev/full")) continue;
    FakeView view;
    StoreSheet("简单乘法", 30, 3, 10, 0, true, c.file);
    random_.AllowExhaust();
    view.ExpectBox(Answer::Ok);
    RunWorksheetComposition(view, services_);
    ASSERT_EQ(view.Boxes().size(), 1u);
    const std::string& text = view.Boxes()[0].text;
    EXPECT_EQ(view.Boxes()[0].icon, Icon::Exclamation);
    EXPECT_NE(text.find(c.named), std::string::npos) << text;
    EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    EXPECT_EQ(text.find("文件输出完毕"), std::string::npos);
  }
}

TEST_F(CompositionTest, NoSecondRunWhileTheFirstMessageIsOpen) {
  const std::string file = folder_.File("once.txt");
  StoreSheet("简单乘法", 1, 1, 10, 0, false, file);
  random_.Add({0.0, ScriptedRandom::ForWhole(2, 9), ScriptedRandom::ForWhole(3, 9)});
  view_.ExpectBox(Answer::Ok, [&] {
    // The timer fires again under the message box: nothing happens (no box, no draws).
    store_.SetSuite("stwjname", folder_.File("twice.txt"));
    Run();
  });
  Run();
  EXPECT_EQ(view_.Boxes().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(folder_.File("twice.txt")));
  // Once the message is closed, a new run goes ahead.
  random_.Add({0.0, ScriptedRandom::ForWhole(2, 9), ScriptedRandom::ForWhole(3, 9)});
  view_.ExpectBox(Answer::Ok);
  Run();
  EXPECT_TRUE(std::filesystem::exists(folder_.File("twice.txt")));
}

TEST_F(CompositionTest, AnUnknownTypeMakesNoSheet) {
  const std::string file = folder_.File("x.txt");
  StoreSheet("除法", 10, 1, 10, 0, false, file);
  view_.ExpectBox(Answer::Ok);
  Run();
  ASSERT_EQ(view_.Boxes().size(), 1u);
  EXPECT_EQ(view_.Boxes()[0].icon, Icon::Exclamation);
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace worksheet
