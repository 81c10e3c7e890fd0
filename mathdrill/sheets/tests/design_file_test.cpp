// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/sheets/design_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/testing/memory_settings.h"
#include "common/testing/temp_folder.h"

namespace sheets {
namespace {

using drill::CarryRule;
using drill::DrillKind;

// Every option away from its default, and a section of every form.
Design Full(const std::string& name) {
  // Starts from the defaults, then moves each option away from its default.
  Design d;
  d.name = name;
  d.title = "第三周 口算=练习";
  d.subtitle = "限时十分钟";
  d.header = {HeaderField::ParentSignature, HeaderField::Name, HeaderField::Number, HeaderField::Time};
  d.noRepeat = false;
  d.nameOnEveryPage = true;
  d.paper = PaperSize::Kai16Small;
  d.landscape = true;
  d.answerKey = false;
  d.keyAfterEachSheet = true;
  d.columns = 3;
  // A custom bound of 50 with the Every carry rule, and a Mixed kind, check that arithmetic
  // sections keep kinds and bounds away from the defaults.
  d.sections = {{Form::Arithmetic, DrillKind::SingleSubtraction, 50, CarryRule::Every, 12},
                {Form::Arithmetic, DrillKind::Mixed, kBoundTwenty, CarryRule::Any, 7}};
  int count = 1;
  for (const FormRow& row : kForms)
    d.sections.push_back({row.form, DrillKind::SingleAddition, kBoundHundred, CarryRule::None, count++});
  return d;
}

TEST(DesignFile, EveryOptionAndSectionReadsBackAsWritten) {
  const std::vector<Design> designs = {Full("二年级 第一周"), Design{.name = "空白"}};
  // A full design and a blank one are written, then read back, and must come out equal field for
  // field.
  const ReadDesigns read = ReadDesignText(WriteDesigns(designs));
  EXPECT_EQ(read.problem, "");
  EXPECT_EQ(read.linesLeftOut, 0);
  EXPECT_EQ(read.designs, designs);
}

TEST(DesignFile, LinesThatDoNotReadAreLeftOutAndCounted) {
  const std::string text =
      "小树苗数学练习卷 1\n"
      "orphan=1\n"  // before any design
      "[甲]\n"
      "section=arithmetic 单项加法 10 any 5\n"
      "section=arithmetic 错题重练 10 any 5\n"  // a kind no rule draws
      "section=no-such-form - 10 any 5\n"
      "section=division - 10 sometimes 5\n"
      "section=division - 10 any\n"
      "section=division - 10 any 9999\n"  // brought to the most
      "section=comparison - 3 any 5\n"    // a bound below ten: ten
      "columns=99\n"                      // brought to the most
      "paper=letter\n"
      "header=name shoe\n"
      "landscape=yes\n"
      "colour=red\n"
      "[甲]\n"  // a second design of the same name
      "title=second\n";
  const ReadDesigns read = ReadDesignText(text);
  EXPECT_EQ(read.problem, "");
  // The eleven left out: the orphan line, the undrawn kind, the unknown form, the unknown carry
  // rule, the missing count, the unknown paper, the unknown header field, the non-boolean
  // landscape, the unknown key, the duplicate design heading, and the title under it.
  EXPECT_EQ(read.linesLeftOut, 11);
  // The lines after the duplicate heading are left out, so only one design is read and its title
  // stays empty.
  ASSERT_EQ(read.designs.size(), 1u);
  const Design& d = read.designs[0];
  EXPECT_EQ(d.name, "甲");
  EXPECT_EQ(d.title, "");
  EXPECT_EQ(d.columns, kMostColumns);
  EXPECT_EQ(d.paper, PaperSize::A4);
  // A header line with one unknown field is left out whole, not read in part, so the header stays
  // at its default.
  EXPECT_EQ(d.header, Design{}.header);
  EXPECT_FALSE(d.landscape);
  const std::vector<Section> sections = {{Form::Arithmetic, DrillKind::SingleAddition, 10, CarryRule::Any, 5},
                                         {Form::Division, DrillKind::SingleAddition, 10, CarryRule::Any, 200},
                                         {Form::Comparison, DrillKind::SingleAddition, 10, CarryRule::Any, 5}};
  EXPECT_EQ(d.sections, sections);
}

TEST(DesignFile, OnlyADesignFileOfThisVersionOrEarlierIsRead) {
  // An empty text, a text with no first line, a first line without a version, and version 0 are
  // all not design files; version 2 is refused as newer. Not one case gives any design.
  const std::pair<const char*, const char*> cases[] = {
      {"", "这不是练习卷文件。"},
      {"[甲]\ntitle=x\n", "这不是练习卷文件。"},
      {"小树苗数学练习卷\n", "这不是练习卷文件。"},
      {"小树苗数学练习卷 0\n", "这不是练习卷文件。"},
      {"小树苗数学练习卷 2\n[甲]\n", "这个练习卷文件是较新版本的程序保存的，请升级程序后再打开。"},
  };
  for (const auto& [text, problem] : cases) {
    const ReadDesigns read = ReadDesignText(text);
    EXPECT_EQ(read.problem, problem) << text;
    EXPECT_TRUE(read.designs.empty());
  }
}

TEST(DesignFile, NamesAreOneLineWithoutBracketsAndOfLimitedLength) {
  // Names are trimmed, brackets are removed and a line break becomes a space.
  EXPECT_EQ(DesignName("  [周一]\n练习 "), "周一 练习");
  // A name of only brackets and spaces cleans to nothing.
  EXPECT_EQ(DesignName(" ] [ "), "");
  EXPECT_EQ(DesignName(std::string(60, 'a')), std::string(kMostNameCharacters, 'a'));
  Design titled = Full("x");
  titled.title = "两行\n标题";
  // A title's line break reads back as a space, so the saved file keeps one line per option.
  EXPECT_EQ(ReadDesignText(WriteDesigns({titled})).designs.at(0).title, "两行 标题");
}

TEST(DesignBook, DesignsAreSavedReplacedAndRemovedByName) {
  common::testing::TempFolder folder("sheets_book");
  const std::string path = folder.File(kDesignFileName);
  std::string problem;
  {
    DesignBook book(path);
    ASSERT_TRUE(book.Open(&problem)) << problem;  // no file yet: an empty book
    EXPECT_TRUE(book.Designs().empty());
    // Saved with spaces around the name, the design is stored under the trimmed name.
    ASSERT_TRUE(book.Save(Full(" 第一周 "), &problem)) << problem;
    ASSERT_TRUE(book.Save(Full("第二周"), &problem)) << problem;
    Design changed = Full("第一周");
    changed.columns = 5;
    // Saving under a name already in the book replaces that design, so the book still has two
    // names and the later column count.
    ASSERT_TRUE(book.Save(changed, &problem)) << problem;
    // A name that cleans to nothing is refused with a request for a name.
    EXPECT_FALSE(book.Save(Full(" [] "), &problem));
    EXPECT_EQ(problem, "请给练习卷起个名字。");
  }
  DesignBook reopened(path);
  ASSERT_TRUE(reopened.Open(&problem)) << problem;
  EXPECT_EQ(reopened.Names(), (std::vector<std::string>{"第一周", "第二周"}));
  EXPECT_EQ(reopened.Find("第一周")->columns, 5);
  EXPECT_EQ(*reopened.Find("第二周"), Full("第二周"));
  EXPECT_FALSE(reopened.Find("第三周"));
  ASSERT_TRUE(reopened.Remove("第一周", &problem)) << problem;
  DesignBook third(path);
  ASSERT_TRUE(third.Open(&problem));
  EXPECT_EQ(third.Names(), (std::vector<std::string>{"第二周"}));
}

TEST(DesignBook, AFileThatIsNotOneOrTooBigIsRefusedAndKept) {
  common::testing::TempFolder folder("sheets_book");
  const std::string path = folder.File(kDesignFileName);
  { std::ofstream(path) << "不是练习卷\n"; }
  DesignBook book(path);
  std::string problem;
  EXPECT_FALSE(book.Open(&problem));
  // The problem names the file on a second line, after the reason.
  EXPECT_EQ(problem, "这不是练习卷文件。\n" + path);
  { std::ofstream(path) << std::string(kMostDesignFileBytes + 1, ' '); }
  EXPECT_FALSE(book.Open(&problem));
  EXPECT_EQ(problem, "练习卷文件太大，没有打开:\n" + path);
  EXPECT_TRUE(book.Designs().empty());
}

TEST(DesignBook, AFailedSaveLeavesTheBookAsItWas) {
  common::testing::TempFolder folder("sheets_book");
  { std::ofstream(folder.File("a-file")) << "x"; }  // where the folder would have to be
  DesignBook book(folder.File("a-file/" + std::string(kDesignFileName)));
  std::string problem;
  EXPECT_FALSE(book.Save(Full("甲"), &problem));
  // rfind at position 0 checks that the problem starts with the save-failure prefix.
  EXPECT_EQ(problem.rfind("无法保存练习卷:\n", 0), 0u) << problem;
  EXPECT_TRUE(book.Designs().empty());
}

// A new account has no data folder yet: the first save makes it.
TEST(DesignBook, TheFirstSaveMakesTheDataFolder) {
  common::testing::TempFolder folder("sheets_book");
  // The file lies several folders deep, none of which exists before the save.
  const std::string path = folder.File("share/晨晖工作室/小树苗数学/" + std::string(kDesignFileName));
  DesignBook book(path);
  std::string problem;
  ASSERT_TRUE(book.Open(&problem)) << problem;
  ASSERT_TRUE(book.Save(Full("周一"), &problem)) << problem;
  DesignBook again(path);
  ASSERT_TRUE(again.Open(&problem)) << problem;
  EXPECT_EQ(again.Names(), std::vector<std::string>{"周一"});
}

TEST(DesignBook, TheLastDesignUsedIsOpenedWhileTheBookHasIt) {
  common::testing::TempFolder folder("sheets_book");
  DesignBook book(folder.File(kDesignFileName));
  common::testing::MemorySettings store;
  common::Settings settings(store);
  EXPECT_FALSE(LastDesign(book, settings));
  std::string problem;
  ASSERT_TRUE(book.Save(Full("甲"), &problem));
  ASSERT_TRUE(book.Save(Full("乙"), &problem));
  // The name is stored under kLastDesignKey in the settings, and LastDesign looks that name up in
  // the book.
  RememberLastDesign(settings, "乙");
  EXPECT_EQ(settings.Read(kLastDesignKey), "乙");
  EXPECT_EQ(LastDesign(book, settings), Full("乙"));
  ASSERT_TRUE(book.Remove("乙", &problem));
  // Once the design is removed, the remembered name no longer finds one, so nothing is returned.
  EXPECT_FALSE(LastDesign(book, settings));
}

}  // namespace
}  // namespace sheets
