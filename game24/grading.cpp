// SPDX-License-Identifier: GPL-3.0-or-later
#include "game24/grading.h"

#include "common/utf8.h"

namespace game24 {
namespace {

constexpr int kPromptLength = 4;  // characters of "请计算:"
constexpr const char* kNoSolutionClaim = "无解";
constexpr const char* kTooShort = "错误";

}  // namespace

SolutionTexts DescribeSolutions(const SearchResult& result, const std::string& noSolutionText) {
  if (result.noSolution) return {"无解!", noSolutionText};
  return {"共有" + std::to_string(result.solutionCount) + "组解!", result.listing};
}

std::string EntryOf(const std::string& entryLine) {
  const int n = common::Utf8Length(entryLine);
  // "请计算:4×6＝" is eight characters, so the step is the three characters from index 4, "4×6". A
  // line of five characters or fewer yields an empty step, which the next line turns into
  // kTooShort.
  std::string entry = n > kPromptLength + 1 ? common::Utf8Mid(entryLine, kPromptLength, n - kPromptLength - 1) : "";
  if (entry != kNoSolutionClaim && common::Utf8Length(entry) < 3) entry = kTooShort;
  return entry;
}

Judgement JudgeAnswer(const Cards& cards, const std::string& entryLine) {
  Judgement j;
  j.entry = EntryOf(entryLine);
  j.texts = DescribeSolutions(SearchSolutions(cards), "此牌无解!");
  // A plain substring search in the shown text. "无解" is found in "此牌无解!" only for cards without a
  // solution, and never in a listing.
  j.correct = j.texts.shown.find(j.entry) != std::string::npos;
  j.texts.resultLine += j.correct ? "正确!" : "错误!";
  return j;
}

}  // namespace game24
