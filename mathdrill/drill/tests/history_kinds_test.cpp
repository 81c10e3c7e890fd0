// SPDX-License-Identifier: GPL-3.0-or-later
// The kinds mathdrill hands the history, and the kind of each of the main window's drills as
// the real window sets its figures: every menu drill, every toolbar kind and every
// operator-fill kind maps to its own id.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "common/testing/fake_view.h"
#include "common/testing/memory_settings.h"
#include "common/testing/scripted_random.h"
#include "common/testing/temp_folder.h"
#include "history/kinds.h"
#include "mathdrill/drill/drill_windows.h"
#include "mathdrill/drill/form1_design.h"
#include "mathdrill/drill/form1_names.h"
#include "mathdrill/drill/main_form.h"

namespace history {
namespace {

using common::Answer;
using common::testing::FakeView;

class KindOfDrillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    drill::RegisterDrillWindows(registry_, services_);  // hands the history the drills' kinds
    view_.ShowWindow("Form1");
  }
  std::string KindNow() {
    const drill::DrillState& s = view_.Logic<drill::MainForm>("Form1")->State();
    return s.drillType->id;
  }
  // Chooses a menu item and declines the announcement.
  std::string AfterMenu(const std::string& item) {
    view_.ExpectBox(Answer::Cancel);
    EXPECT_TRUE(view_.ClickMenu("Form1", item)) << item;
    return KindNow();
  }

  common::testing::TempProgramFolder folder_{"history_kinds"};
  common::testing::MemorySettings store_;
  common::testing::ScriptedRandom random_;
  mathdrill::Services services_{store_, random_};
  common::WindowRegistry registry_;
  FakeView view_{&registry_};
};

// clang-format off
TEST_F(KindOfDrillTest, EveryMenuDrillHasItsOwnKind) {
  const std::pair<const char*, const char*> menus[] = {
      {"jfdj", "add20"},          {"jflj", "addchain20"},         {"bjjfdj", "add100nocarry"},
      {"bjfdj", "add100carry"},   {"bjjdjf", "add100"},           {"jjdj", "sub20"},
      {"jjlj", "subchain20"},     {"btjjdj", "sub100noborrow"},   {"bjjdj", "sub100borrow"},
      {"bjjdjjf", "sub100"},      {"jjffdx", "addsub20"},         {"jjhhhj", "mixed20"},
      {"bjjffdx", "addsub100"},   {"cfkj", "times"},              {"tjjjy", "fill-seq-join"},
      {"tjjjb", "fill-seq-nojoin"}, {"tjjsb", "fill-rand-nojoin"}, {"tjjsy", "fill-rand-join"},
  };
  std::set<std::string> seen;
  for (const auto& [item, kind] : menus) {
    EXPECT_EQ(AfterMenu(item), kind) << item;
    ASSERT_NE(FindKind(kind), nullptr) << kind;
    seen.insert(kind);
  }
  EXPECT_EQ(seen.size(), std::size(menus));
}
// clang-format on

TEST_F(KindOfDrillTest, ToolbarKindsAreThoseOfThe20Range) {
  AfterMenu("bjjdjf");  // a 100-range drill first: the toolbar returns to the 20 range
  const std::pair<const char*, const char*> buttons[] = {
      {"dj", "add20"},    {"djj", "sub20"},    {"lj", "addchain20"}, {"ljj", "subchain20"},
      {"jj", "addsub20"}, {"fhjj", "mixed20"}, {"cf", "times"},
  };
  for (const auto& [key, kind] : buttons) {
    EXPECT_TRUE(view_.ClickToolbar("Form1", "Toolbar1", key));
    EXPECT_EQ(KindNow(), kind) << key;
  }
}

TEST(KindsTest, TheCustomKindAndEveryDrillType) {
  SetKinds(drill::HistoryKinds());
  drill::DrillState custom;
  custom.Choose(drill::CustomType());
  EXPECT_STREQ(custom.drillType->id, "fill-custom");
  // Every type the main window can choose is a kind of the history.
  for (const drill::DrillType& t : drill::kDrillTypes) EXPECT_NE(FindKind(t.id), nullptr) << t.id;
  EXPECT_EQ(FindKind("除法"), nullptr);
  EXPECT_EQ(KindLabel("fill-custom"), "巧填符号（自定义）");
  EXPECT_EQ(KindLabel("future-kind"), "future-kind");
  std::set<std::string> ids, labels;
  for (const Kind& k : Kinds()) {
    ids.insert(k.id);
    labels.insert(k.label);
  }
  EXPECT_EQ(ids.size(), Kinds().size());
  EXPECT_EQ(labels.size(), Kinds().size());
}

// The notebook drill is a row of the drill types' table like the others; 二十四点 is the one
// kind of its own. The notebook takes the wrong answers of the arithmetic drills and of
// itself, never the rows of an operator-fill puzzle.
TEST(KindsTest, EveryDrillTypeIsAKindWithTheLabelOfItsRow) {
  SetKinds(drill::HistoryKinds());
  for (const drill::DrillType& t : drill::kDrillTypes) {
    SCOPED_TRACE(t.id);
    const Kind* k = FindKind(t.id);
    ASSERT_NE(k, nullptr);
    EXPECT_STREQ(k->label, t.label);
    EXPECT_EQ(k->arithmetic, !drill::IsOperatorFillKind(t.kind));
  }
  EXPECT_EQ(KindLabel(drill::NotebookType().id), "错题重练");
  EXPECT_TRUE(FindKind(drill::NotebookType().id)->arithmetic);
  ASSERT_NE(FindKind(kGame24Kind), nullptr);
  EXPECT_EQ(KindLabel(kGame24Kind), "二十四点");
  EXPECT_FALSE(FindKind(kGame24Kind)->arithmetic);
  EXPECT_EQ(Kinds().size(), std::size(drill::kDrillTypes) + 1);
}

// The 24 program hands the game alone: the drills' ids show as they are, and none of them
// counts as arithmetic (its notebook, if it had one, would take nothing).
TEST(KindsTest, AProgramKnowsOnlyTheKindsItHands) {
  SetKinds({kGameKind});
  EXPECT_EQ(KindLabel(kGame24Kind), "二十四点");
  EXPECT_EQ(KindLabel("add20"), "add20");
  EXPECT_EQ(FindKind("add20"), nullptr);
  SetKinds(drill::HistoryKinds());
  EXPECT_EQ(KindLabel("add20"), "20以内单项加法");
}

// Every command of the 记录 menu can be reached by its key, each by its own.
TEST(RecordsMenu, EveryItemHasItsOwnAccessKey) {
  const common::FormDesign main = drill::Form1Design();
  const auto records = std::find_if(main.menus.begin(), main.menus.end(),
                                    [](const common::MenuDesign& m) { return m.name == drill::menu::kRecords; });
  ASSERT_NE(records, main.menus.end());
  std::set<char> menuKeys;
  size_t commands = 0;
  for (const common::MenuDesign& item : records->items) {
    if (item.separator) continue;
    EXPECT_NE(common::AccessKey(item.caption), 0) << item.caption;
    menuKeys.insert(common::AccessKey(item.caption));
    ++commands;
  }
  EXPECT_GE(commands, 6u);  // 练习记录, 掌握情况, 错题本, 错题重练, 导出记录, 清除记录
  EXPECT_EQ(menuKeys.size(), commands) << "two commands share a key";
}

}  // namespace
}  // namespace history
