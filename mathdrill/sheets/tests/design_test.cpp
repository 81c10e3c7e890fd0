// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/sheets/design.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "mathdrill/sheets/design_file.h"
#include "mathdrill/sheets/tests/key_check.h"

namespace sheets {
namespace {

using drill::CarryRule;
using drill::DrillKind;

// Seven sections whose counts add up to 15+15+20+10+30+30+20 = 140 items. They mix forms, include
// one bound of twenty and one CarryRule::Every section, and repeat the Division section twice, so
// no-repeat drawing must reach across sections.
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

// Flattens a drawn version's item texts in section order, so that a whole sheet can be compared,
// or put in a set, as one value.
std::vector<std::string> Texts(const Version& v) {
  std::vector<std::string> texts;
  for (const DrawnSection& s : v.sections) {
    for (const Item& item : s.items) texts.push_back(item.text);
  }
  return texts;
}

// A default Design refuses repeats, as the next tests show. Over twenty seeds this checks that no
// text appears twice on a sheet, not even between the two identical Division sections.
TEST(SheetDesign, NoItemRepeatsOnASheetAcrossItsSections) {
  const Design design = Mixed();
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    const Drawn drawn = DrawVersion(design, "", seed, {});
    ASSERT_EQ(drawn.problem, "");
    const std::vector<std::string> texts = Texts(drawn.version);
    ASSERT_EQ(texts.size(), 140u);
    // A set as large as the list means every one of the 140 texts is distinct.
    EXPECT_EQ(std::set<std::string>(texts.begin(), texts.end()).size(), texts.size()) << seed;
    for (size_t i = 0; i < design.sections.size(); ++i) {
      // Each drawn section keeps the Section it came from and holds exactly that section's count
      // of items.
      EXPECT_EQ(drawn.version.sections[i].section, design.sections[i]);
      EXPECT_EQ(static_cast<int>(drawn.version.sections[i].items.size()), design.sections[i].count);
    }
  }
}

// MissingFactor has 81 distinct items, as counted in the next test, so 200 can only be filled by
// repeating. A set smaller than 200 shows that repeats were drawn rather than the count cut short.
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
  // Each case fails with every seed. It then draws once the last section's count is lowered to
  // what that section can really find.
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
    // The shortfall is counted, not met by chance, so all three seeds give the same message and an
    // empty version.
    for (std::uint64_t seed : {1u, 2u, 3u}) {
      const Drawn drawn = DrawVersion(design, "", seed, {});
      EXPECT_EQ(drawn.problem, c.problem);
      EXPECT_TRUE(drawn.version.sections.empty());
    }
    // In the third case the first section takes 40 of the 45 sums, which leaves 5 for the second
    // section, so asking exactly 5 succeeds.
    design.sections.back().count = c.found;  // exactly what there is
    EXPECT_EQ(DrawVersion(design, "", 1, {}).problem, "");
  }
}

// DesignProblem reports the same messages that DrawVersion gives, so a design that cannot be drawn
// is caught without drawing any item.
TEST(SheetDesign, DesignsThatCannotBeDrawnAreToldBeforeDrawing) {
  Design empty;
  Design tooMany;
  // One section past kMostSections; the message names 20 as the limit.
  tooMany.sections.assign(kMostSections + 1, Section{});
  Design zero;
  // The first, default Section passes the check, so the message points at the second section and
  // its count of 0.
  zero.sections = {Section{}, {Form::Division, DrillKind::SingleAddition, 20, CarryRule::Any, 0}};
  Design notebook;
  // A Notebook section is refused here by its form and kind alone.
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

// Version i gets seed VersionSeed(42, i). The three versions must come out the same from the same
// base seed, the same again from their own seeds, and all different from each other.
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
    // Drawing one version alone from its stored seed gives the same sheet, so one pupil's sheet
    // can be drawn again without the others.
    EXPECT_EQ(Texts(first.versions[i]), Texts(DrawVersion(design, "", first.versions[i].seed, {}).version));
    sheets.insert(Texts(first.versions[i]));
  }
  EXPECT_EQ(sheets.size(), 3u);
  // With no pupils, one unnamed version is still drawn.
  const DrawnVersions unnamed = DrawVersions(design, {}, 42, {});
  ASSERT_EQ(unnamed.versions.size(), 1u);
  EXPECT_EQ(unnamed.versions[0].pupil, "");
  std::set<std::uint64_t> seeds;
  // A thousand indexes from one base seed give a thousand distinct seeds, so no two versions share
  // a draw.
  for (int i = 0; i < 1000; ++i) seeds.insert(VersionSeed(7, i));
  EXPECT_EQ(seeds.size(), 1000u);
}

// A heading is the Chinese ordinal, then 、, then the section's name. The default title joins the
// names with 、 and names the two Division sections once, so seven sections give six names.
TEST(SheetDesign, HeadingsNumberTheSectionsAndTheTitleNamesThem) {
  Design design = Mixed();
  const Version v = DrawVersion(design, "", 1, {}).version;
  EXPECT_EQ(v.sections[0].heading, "一、10以内单项加法");
  // CarryRule::Every on a vertical subtraction shows as (借位) in the name.
  EXPECT_EQ(v.sections[3].heading, "四、竖式减法(借位)");
  EXPECT_EQ(SheetTitleOf(design),
            "10以内单项加法、10以内填空: 求加数、20以内比大小、竖式减法(借位)、表内除法、有余数的除法");
  // Twelve one-item sections check the ordinals past ten: index 9 becomes 十 and index 11 becomes
  // 十二.
  design.sections.assign(12, Section{Form::Division, DrillKind::SingleAddition, 20, CarryRule::Any, 1});
  design.noRepeat = false;
  const Version twelve = DrawVersion(design, "", 1, {}).version;
  EXPECT_EQ(twelve.sections[9].heading, "十、表内除法");
  EXPECT_EQ(twelve.sections[11].heading, "十二、表内除法");
  // A title set by the teacher replaces the one built from the section names.
  design.title = "第三周练习";
  EXPECT_EQ(SheetTitleOf(design), "第三周练习");
}

// `n` questions "1+2=", "2+3=", … with their sums; a lone one without its "=".
std::vector<GivenQuestion> GivenList(int n) {
  // A single question is given without its "=", to check that the drawn item gets one added.
  if (n == 1) return {{"12+35", "47"}};
  std::vector<GivenQuestion> list;
  for (int i = 1; i <= n; ++i)
    list.push_back({std::to_string(i) + "+" + std::to_string(i + 1) + "=", std::to_string(2 * i + 1)});
  return list;
}

Design GivenDesign(int count) {
  Design d;
  // The questions for this section come from Sources at draw time, not from the design.
  d.sections = {{Form::Given, DrillKind::SingleAddition, kBoundHundred, CarryRule::Any, count}};
  return d;
}

// Over seeds 1 to 12, questions must come round in whole rounds and none may follow itself when
// there is more than one. With more than two questions, not every seed may give the same order.
TEST(GivenSection, AsksEachQuestionOnceBeforeAnyComesRoundAndNeverTwiceInARow) {
  const struct { int listed, count; } cases[] = {{6, 4}, {6, 6}, {6, 15}, {2, 7}, {3, 10}, {1, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.listed) + " questions, " + std::to_string(c.count) + " items");
    Sources sources;
    sources.given = GivenList(c.listed);
    std::set<std::string> listed;
    for (const GivenQuestion& g : sources.given)
      listed.insert(g.question.back() == '=' ? g.question : g.question + "=");
    std::set<std::vector<std::string>> orders;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
      const Drawn drawn = DrawVersion(GivenDesign(c.count), "", seed, sources);
      ASSERT_EQ(drawn.problem, "");
      const std::vector<Item>& items = drawn.version.sections.at(0).items;
      ASSERT_EQ(static_cast<int>(items.size()), c.count);
      for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        ASSERT_EQ(item.parts.size(), 2u);
        EXPECT_TRUE(listed.count(item.parts[0].text)) << item.text;
        // The second part holds the item's answer with its flag set.
        EXPECT_EQ(item.parts[1], (common::SheetPart{item.answer, true}));
        // The item's text and answer must pass the answer-key check helper.
        EXPECT_TRUE(sheets::testing::KeyAnswers(item.text, {item.answer})) << item.text << " " << item.answer;
        // With only one question, that question must follow itself, so that case skips this check.
        if (i > 0 && c.listed > 1) {
          EXPECT_NE(item.text, items[i - 1].text) << "item " << i;
        }
      }
      // Each round (c.listed items in a row from the first) holds every question once.
      for (size_t round = 0; round < items.size(); round += static_cast<size_t>(c.listed)) {
        std::set<std::string> texts;
        // The last round may be short: 15 items from 6 questions give rounds 0–5, 6–11 and 12–14.
        const size_t end = std::min(items.size(), round + static_cast<size_t>(c.listed));
        for (size_t i = round; i < end; ++i) texts.insert(items[i].text);
        EXPECT_EQ(texts.size(), end - round) << "round from item " << round;
      }
      std::vector<std::string> order;
      for (const Item& item : items) order.push_back(item.text);
      orders.insert(order);
    }
    // With two questions the checks above fix the sheet once its first item is known (a b a b …).
    // Only cases with more than two questions expect the order to vary across seeds.
    if (c.listed > 2) {
      EXPECT_GT(orders.size(), 1u) << "every version in the same order";
    }
  }
}

// The Arithmetic section within ten has 45 sums, and three of them are taken by the given section.
// That leaves 42 for its 30 items, none of which may be a given question in its "(  )" form.
TEST(GivenSection, LaterSectionsDoNotRepeatItsQuestions) {
  Sources sources;
  sources.given = {{"3+4=", "7"}, {"5+5=", "10"}, {"2+6=", "8"}};
  Design d = GivenDesign(5);
  d.sections.push_back({Form::Arithmetic, DrillKind::SingleAddition, kBoundTen, CarryRule::Any, 30});
  for (std::uint64_t seed = 1; seed <= 10; ++seed) {
    const Drawn drawn = DrawVersion(d, "", seed, sources);
    ASSERT_EQ(drawn.problem, "");
    for (const Item& item : drawn.version.sections.at(1).items) {
      EXPECT_TRUE(item.text != "3+4=(  )" && item.text != "5+5=(  )" && item.text != "2+6=(  )") << item.text;
    }
  }
}

// A saved design keeps the section of given questions but not the questions: read back, it
// draws nothing and says why.
TEST(GivenSection, ReadBackWithoutItsQuestionsItSaysWhyItCannotBeDrawn) {
  // The questions in Sources are never part of the design, so after writing and reading back, the
  // section has nothing to draw from.
  Design saved = GivenDesign(12);
  saved.name = "错题练习";
  const ReadDesigns read = ReadDesignText(WriteDesigns({saved}));
  ASSERT_EQ(read.designs.size(), 1u);
  // Read straight back from the written text, the sections compare equal to a fresh
  // GivenDesign(12).
  EXPECT_EQ(read.designs[0].sections, GivenDesign(12).sections);
  const Drawn drawn = DrawVersion(read.designs[0], "", 1, {});
  EXPECT_EQ(drawn.problem, "第一部分「指定的题」没有题可出：这部分的题要从错题本或班级汇总编排过来。");
  EXPECT_TRUE(drawn.version.sections.empty());
}

}  // namespace
}  // namespace sheets
