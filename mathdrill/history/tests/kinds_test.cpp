// The kinds the history knows are the drill types of the main window (their table gives the
// ids and labels) and the 24-point game.
#include <gtest/gtest.h>

#include <set>

#include "mathdrill/drill/drill_types.h"
#include "mathdrill/history/kinds.h"

namespace history {
namespace {

TEST(KindsTest, EveryDrillTypeIsAKindWithTheLabelOfItsRow) {
  for (const drill::DrillType& t : drill::kDrillTypes) {
    SCOPED_TRACE(t.id);
    const Kind* k = FindKind(t.id);
    ASSERT_NE(k, nullptr);
    EXPECT_STREQ(k->label, t.label);
    EXPECT_EQ(KindLabel(t.id), t.label);
    // The notebook takes the wrong answers of the arithmetic drills and of itself, never the
    // rows of an operator-fill puzzle.
    EXPECT_EQ(k->arithmetic, !drill::IsOperatorFillKind(t.kind));
  }
  EXPECT_STREQ(drill::NotebookType().id, kNotebookKind);
  EXPECT_EQ(KindLabel(kNotebookKind), "错题重练");
  EXPECT_EQ(KindLabel("fill_custom"), "巧填符号（自定义）");
  ASSERT_NE(FindKind(kGame24Kind), nullptr);
  EXPECT_EQ(KindLabel(kGame24Kind), "二十四点");
  EXPECT_FALSE(FindKind(kGame24Kind)->arithmetic);
  EXPECT_EQ(Kinds().size(), std::size(drill::kDrillTypes) + 1);
}

TEST(KindsTest, IdsAndLabelsAreUniqueAndAnUnknownIdShowsAsItIs) {
  std::set<std::string> ids, labels;
  for (const Kind& k : Kinds()) {
    ids.insert(k.id);
    labels.insert(k.label);
  }
  EXPECT_EQ(ids.size(), Kinds().size());
  EXPECT_EQ(labels.size(), Kinds().size());
  EXPECT_EQ(FindKind("future-kind"), nullptr);
  EXPECT_EQ(KindLabel("future-kind"), "future-kind");
}

}  // namespace
}  // namespace history
