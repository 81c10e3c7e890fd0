// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/sheets/design.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace sheets {
namespace {

using drill::CarryRule;
using drill::DrillKind;

Design Mixed() {
  Design d;
  d.sections = {{Form::Arithmetic, DrillKind::SingleAddition, kBoundTen, CarryRule::Any, 15},
                {Form::MissingAddend, DrillKind::SingleAddition, kBoundTen, CarryRule::Any, 15},
                {Form::Comparison, DrillKind::SingleAddition, kBoundTwenty, CarryRule::Any, 20},
                {Form::VerticalSubtraction, DrillKind::SingleAddition, kBoundTen, CarryRule::Every, 10},
                {Form::Division, DrillKind::SingleAddition, kBoundTen, CarryRule::Any, 30},
                {Form::Division, DrillKind::SingleAddition, kBoundTen, CarryRule::Any, 30},
                {Form::DivisionWithRemainder, DrillKind::SingleAddition, kBoundTen, CarryRule::Any, 20}};
  return d;
}

std::vector<std::string> Texts(const Version& v) {
  std::vector<std::string> texts;
  for (const DrawnSection& s : v.sections) {
    for (const Item& item : s.items) texts.push_back(item.text);
  }
  return texts;
}

TEST(SheetDesign, NoItemRepeatsOnASheetAcrossItsSections) {
  const Design design = Mixed();
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    const Drawn drawn = DrawVersion(design, "", seed, {});
    ASSERT_EQ(drawn.problem, "");
    const std::vector<std::string> texts = Texts(drawn.version);
    ASSERT_EQ(texts.size(), 140u);
    EXPECT_EQ(std::set<std::string>(texts.begin(), texts.end()).size(), texts.size()) << seed;
    for (size_t i = 0; i < design.sections.size(); ++i) {
      EXPECT_EQ(drawn.version.sections[i].section, design.sections[i]);
      EXPECT_EQ(static_cast<int>(drawn.version.sections[i].items.size()), design.sections[i].count);
    }
  }
}

TEST(SheetDesign, WithRepeatsAllowedASmallFormFillsItsCount) {
  Design design;
  design.noRepeat = false;
  design.sections = {{Form::MissingFactor, DrillKind::SingleAddition, kBoundTen, CarryRule::Any, 200}};
  const Drawn drawn = DrawVersion(design, "", 5, {});
  ASSERT_EQ(drawn.problem, "");
  const std::vector<std::string> texts = Texts(drawn.version);
  EXPECT_EQ(texts.size(), 200u);
  EXPECT_LT(std::set<std::string>(texts.begin(), texts.end()).size(), 200u);
}

// The forms' distinct items counted by hand: y+z within ten, y and z from 1, is 45 sums; the
// multiplication table 81 products; a second section of the same form finds what the first left.
TEST(SheetDesign, TooFewDistinctItemsIsToldWithTheSectionAndTheCounts) {
  const struct {
    std::vector<Section> sections;
    int found;  // what the last section can have
    const char* problem;
  } cases[] = {
      {{{Form::Arithmetic, DrillKind::SingleAddition, kBoundTen, CarryRule::Any, 50}},
       45,
       "第一部分「10以内单项加法」只能出 45 道不同的题，少于要求的 50 道。请减少题数、放宽范围，或者允许重复。"},
      {{{Form::MissingFactor, DrillKind::SingleAddition, kBoundTen, CarryRule::Any, 100}},
       81,
       "第一部分「填空: 求因数」只能出 81 道不同的题，少于要求的 100 道。请减少题数、放宽范围，或者允许重复。"},
      {{{Form::Arithmetic, DrillKind::SingleAddition, kBoundTen, CarryRule::Any, 40},
        {Form::Arithmetic, DrillKind::SingleAddition, kBoundTen, CarryRule::Any, 10}},
       5,
       "第二部分「10以内单项加法」只能出 5 道不同的题，少于要求的 10 道。请减少题数、放宽范围，或者允许重复。"},
  };
  for (const auto& c : cases) {
    Design design;
    design.sections = c.sections;
    for (std::uint64_t seed : {1u, 2u, 3u}) {
      const Drawn drawn = DrawVersion(design, "", seed, {});
      EXPECT_EQ(drawn.problem, c.problem);
      EXPECT_TRUE(drawn.version.sections.empty());
    }
    design.sections.back().count = c.found;  // exactly what there is
    EXPECT_EQ(DrawVersion(design, "", 1, {}).problem, "");
  }
}

TEST(SheetDesign, DesignsThatCannotBeDrawnAreToldBeforeDrawing) {
  Design empty;
  Design tooMany;
  tooMany.sections.assign(kMostSections + 1, Section{});
  Design zero;
  zero.sections = {Section{}, {Form::Division, DrillKind::SingleAddition, 20, CarryRule::Any, 0}};
  Design notebook;
  notebook.sections = {{Form::Arithmetic, DrillKind::Notebook}};
  const std::pair<Design, const char*> cases[] = {
      {empty, "练习卷还没有题目，请先添加一部分。"},
      {tooMany, "练习卷最多分 20 部分。"},
      {zero, "第二部分「表内除法」的题数应在 1～200 之间。"},
      {notebook, "第一部分「错题重练」出不了题。"},
  };
  for (const auto& [design, problem] : cases) {
    EXPECT_EQ(DesignProblem(design), problem);
    EXPECT_EQ(DrawVersion(design, "", 1, {}).problem, problem);
  }
  EXPECT_EQ(DesignProblem(Mixed()), "");
}

TEST(SheetDesign, EachPupilsVersionDiffersAndTheSameSeedDrawsItAgain) {
  const Design design = Mixed();
  const std::vector<std::string> pupils = {"王小明", "李华", "张三"};
  const DrawnVersions first = DrawVersions(design, pupils, 42, {});
  const DrawnVersions again = DrawVersions(design, pupils, 42, {});
  ASSERT_EQ(first.problem, "");
  ASSERT_EQ(first.versions.size(), 3u);
  std::set<std::vector<std::string>> sheets;
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(first.versions[i].pupil, pupils[i]);
    EXPECT_EQ(first.versions[i].seed, VersionSeed(42, static_cast<int>(i)));
    EXPECT_EQ(Texts(first.versions[i]), Texts(again.versions[i]));
    EXPECT_EQ(Texts(first.versions[i]), Texts(DrawVersion(design, "", first.versions[i].seed, {}).version));
    sheets.insert(Texts(first.versions[i]));
  }
  EXPECT_EQ(sheets.size(), 3u);
  const DrawnVersions unnamed = DrawVersions(design, {}, 42, {});
  ASSERT_EQ(unnamed.versions.size(), 1u);
  EXPECT_EQ(unnamed.versions[0].pupil, "");
  std::set<std::uint64_t> seeds;
  for (int i = 0; i < 1000; ++i) seeds.insert(VersionSeed(7, i));
  EXPECT_EQ(seeds.size(), 1000u);
}

TEST(SheetDesign, HeadingsNumberTheSectionsAndTheTitleNamesThem) {
  Design design = Mixed();
  const Version v = DrawVersion(design, "", 1, {}).version;
  EXPECT_EQ(v.sections[0].heading, "一、10以内单项加法");
  EXPECT_EQ(v.sections[3].heading, "四、竖式减法(借位)");
  EXPECT_EQ(SheetTitleOf(design),
            "10以内单项加法、10以内填空: 求加数、20以内比大小、竖式减法(借位)、表内除法、有余数的除法");
  design.sections.assign(12, Section{Form::Division, DrillKind::SingleAddition, 20, CarryRule::Any, 1});
  design.noRepeat = false;
  const Version twelve = DrawVersion(design, "", 1, {}).version;
  EXPECT_EQ(twelve.sections[9].heading, "十、表内除法");
  EXPECT_EQ(twelve.sections[11].heading, "十二、表内除法");
  design.title = "第三周练习";
  EXPECT_EQ(SheetTitleOf(design), "第三周练习");
}

}  // namespace
}  // namespace sheets
