// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/sheets/sheet_printing.h"

#include <gtest/gtest.h>

namespace sheets {
namespace {

using drill::CarryRule;
using drill::DrillKind;

// A two-section design on landscape Kai16Large paper with three columns. It has four
// missing-addend items within twenty and three vertical additions that must carry, enough to see
// grid and vertical flows side by side.
Design Small() {
  Design d;
  d.title = "第三周练习";
  d.subtitle = "限时十分钟";
  d.paper = PaperSize::Kai16Large;
  d.landscape = true;
  d.columns = 3;
  d.sections = {{Form::MissingAddend, DrillKind::SingleAddition, kBoundTwenty, CarryRule::Any, 4},
                {Form::VerticalAddition, DrillKind::SingleAddition, kBoundHundred, CarryRule::Every, 3}};
  return d;
}

// Fields appear in the order given, separated by a full-width space, each followed by a
// four-character line. Only the name field takes the pupil's name, after a space, and only when a
// name is given; an empty field list prints an empty line.
TEST(PracticeSheetPrinting, HeaderFieldsStandInTheirOrderWithThePupilsName) {
  using H = HeaderField;
  const struct {
    std::vector<HeaderField> fields;
    const char* pupil;
    const char* line;
  } cases[] = {
      {{}, "", ""},
      {{H::Name, H::Class}, "", "姓名＿＿＿＿　班级＿＿＿＿"},
      {{H::Name, H::Class}, "王小明", "姓名 王小明　班级＿＿＿＿"},
      {{H::ParentSignature, H::Score, H::Time, H::Date, H::Number},
       "王小明",
       "家长签字＿＿＿＿　得分/正确率＿＿＿＿　用时＿＿＿＿　日期＿＿＿＿　学号＿＿＿＿"},
  };
  for (const auto& c : cases) EXPECT_EQ(HeaderLine(c.fields, c.pupil), c.line);
}

// Two pupils drawn with seed 9. By default the job holds both question sheets first and then both
// keys, so sheet i belongs to version i % 2.
TEST(PracticeSheetPrinting, EachVersionsSheetThenEachKeyOnTheDesignsPaper) {
  const Design design = Small();
  const DrawnVersions drawn = DrawVersions(design, {"王小明", "李华"}, 9, {});
  ASSERT_EQ(drawn.problem, "");
  const common::PrintJob job = PracticeJob(design, drawn.versions);
  ASSERT_EQ(job.size(), 4u);
  for (size_t i = 0; i < job.size(); ++i) {
    const common::PrintedSheet& sheet = job[i];
    const bool key = i >= 2;
    const Version& version = drawn.versions[i % 2];
    SCOPED_TRACE(i);
    EXPECT_EQ(sheet.title, key ? "第三周练习（答案）" : "第三周练习");
    EXPECT_EQ(sheet.subtitle, "限时十分钟");
    EXPECT_EQ(sheet.answersShown, key);
    // A key's name line is only "姓名 " with the pupil's name, whatever header fields the design
    // asks for.
    EXPECT_EQ(sheet.nameLine, key ? "姓名 " + version.pupil : HeaderLine(design.header, version.pupil));
    // The paper keeps its portrait millimetres and carries landscape as a flag, rather than
    // swapping width and height.
    EXPECT_EQ(sheet.paper.widthMm, 210);
    EXPECT_EQ(sheet.paper.heightMm, 285);
    EXPECT_TRUE(sheet.paper.landscape);
    EXPECT_TRUE(sheet.items.empty());
    ASSERT_EQ(sheet.sections.size(), 2u);
    EXPECT_EQ(sheet.sections[0].heading, "一、20以内填空: 求加数");
    EXPECT_EQ(sheet.sections[0].flow, common::SheetFlow::Grid);
    EXPECT_EQ(sheet.sections[1].flow, common::SheetFlow::Vertical);
    EXPECT_EQ(sheet.sections[1].columns, 3);
    for (size_t s = 0; s < 2; ++s) {
      const std::vector<Item>& items = version.sections[s].items;
      ASSERT_EQ(sheet.sections[s].items.size(), items.size());
      for (size_t k = 0; k < items.size(); ++k) {
        const common::SheetItem& printed = sheet.sections[s].items[k];
        // Numbering restarts at "1." in each section.
        EXPECT_EQ(printed.number, std::to_string(k + 1) + ".");
        EXPECT_EQ(printed.parts, items[k].parts);
      }
    }
    const VerticalForm& v = version.sections[1].items[0].vertical;
    EXPECT_EQ(sheet.sections[1].items[0].vertical,
              (common::SheetVertical{std::to_string(v.top), "+", std::to_string(v.bottom), std::to_string(v.result)}));
  }
  Design noKey = design;
  noKey.answerKey = false;
  // Turning the key off leaves only the two question sheets.
  EXPECT_EQ(PracticeJob(noKey, drawn.versions).size(), 2u);
}

TEST(PracticeSheetPrinting, KeysAfterEachSheetFollowTheirOwnVersion) {
  Design design = Small();
  design.keyAfterEachSheet = true;
  // With keyAfterEachSheet, each sheet is followed by its own key: sheet v sits at 2v and its key
  // at 2v+1, six pages for three pupils.
  const DrawnVersions drawn = DrawVersions(design, {"王小明", "李华", "张三"}, 4, {});
  ASSERT_EQ(drawn.problem, "");
  const common::PrintJob job = PracticeJob(design, drawn.versions);
  ASSERT_EQ(job.size(), 6u);
  for (size_t v = 0; v < 3; ++v) {
    SCOPED_TRACE(v);
    const Version& version = drawn.versions[v];
    EXPECT_FALSE(job[2 * v].answersShown);
    EXPECT_EQ(job[2 * v].nameLine, HeaderLine(design.header, version.pupil));
    EXPECT_TRUE(job[2 * v + 1].answersShown);
    EXPECT_EQ(job[2 * v + 1].nameLine, "姓名 " + version.pupil);
    EXPECT_EQ(job[2 * v + 1].sections[0].items[0].parts, version.sections[0].items[0].parts);
  }
  design.answerKey = false;  // no key at all wins over where it would go
  EXPECT_EQ(PracticeJob(design, drawn.versions).size(), 3u);
}

TEST(PracticeSheetPrinting, TheHeaderRepeatsOnEveryPageOfThePupilsSheetOnlyWhenAsked) {
  Design design = Small();
  // Drawn with no pupil name and seed 1.
  const Version version = DrawVersion(design, "", 1, {}).version;
  EXPECT_FALSE(QuestionSheet(design, version).nameLineOnEveryPage);
  design.nameOnEveryPage = true;
  EXPECT_TRUE(QuestionSheet(design, version).nameLineOnEveryPage);
  // The repeat applies only to the pupil's sheet; a key never repeats its header.
  EXPECT_FALSE(KeySheet(design, version).nameLineOnEveryPage);
  // With an empty pupil name, the key's name line is empty rather than "姓名 ".
  EXPECT_EQ(KeySheet(design, version).nameLine, "");
}

}  // namespace
}  // namespace sheets
