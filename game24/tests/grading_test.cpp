// SPDX-License-Identifier: GPL-3.0-or-later
// The judgement of an entry line, apart from the window: the step taken from it, the texts
// shown with the judgement, and right or wrong by the step's presence in the listing.
#include "game24/grading.h"

#include <gtest/gtest.h>

namespace game24 {
namespace {

TEST(JudgeAnswer, TheStepMustOccurInTheListing) {
  struct Case {
    Cards cards;
    const char* line;
    const char* entry;
    bool correct;
    const char* resultLine;
  } cases[] = {
      {{6, 4, 7, 7}, "请计算:4×6＝", "4×6", true, "共有198组解!正确!"},
      {{6, 4, 7, 7}, "请计算:6×4＝", "6×4", true, "共有198组解!正确!"},
      {{6, 4, 7, 7}, "请计算:7+7＝", "7+7", true, "共有198组解!正确!"},
      {{6, 4, 7, 7}, "请计算:7÷7＝", "7÷7", true, "共有198组解!正确!"},
      {{6, 4, 7, 7}, "请计算:7×7＝", "7×7", false, "共有198组解!错误!"},
      // Only the text counts: ((6+4)+7)+7 holds 6+4, and 4×6+7 occurs nowhere.
      {{6, 4, 7, 7}, "请计算:6+4＝", "6+4", true, "共有198组解!正确!"},
      {{6, 4, 7, 7}, "请计算:4×6+7＝", "4×6+7", false, "共有198组解!错误!"},
      {{1, 1, 1, 1}, "请计算:无解＝", "无解", true, "无解!正确!"},
      {{6, 4, 7, 7}, "请计算:无解＝", "无解", false, "共有198组解!错误!"},
      // Too short to be a step: judged as "错误", which nothing holds.
      {{6, 4, 7, 7}, "请计算:＝", "错误", false, "共有198组解!错误!"},
      {{6, 4, 7, 7}, "请计算:13＝", "错误", false, "共有198组解!错误!"},
      {{6, 4, 7, 7}, "请计算:4×＝", "错误", false, "共有198组解!错误!"},
      {{1, 1, 1, 1}, "请计算:1+1＝", "1+1", false, "无解!错误!"},
      {{6, 4, 7, 7}, "请计", "错误", false, "共有198组解!错误!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Judgement j = JudgeAnswer(c.cards, c.line);
    EXPECT_EQ(j.entry, c.entry);
    EXPECT_EQ(j.correct, c.correct);
    EXPECT_EQ(j.texts.resultLine, c.resultLine);
    const SearchResult result = SearchSolutions(c.cards);
    EXPECT_EQ(j.texts.shown, result.noSolution ? "此牌无解!" : result.listing);
  }
}

TEST(DescribeSolutions, CountOrTheTextForNone) {
  const SolutionTexts some = DescribeSolutions(SearchSolutions({6, 4, 7, 7}), "unused");
  EXPECT_EQ(some.resultLine, "共有198组解!");
  EXPECT_EQ(some.shown, SearchSolutions({6, 4, 7, 7}).listing);
  const SolutionTexts none = DescribeSolutions(SearchSolutions({1, 1, 1, 1}), "此牌无解!请重新洗牌!");
  EXPECT_EQ(none.resultLine, "无解!");
  EXPECT_EQ(none.shown, "此牌无解!请重新洗牌!");
}

}  // namespace
}  // namespace game24
