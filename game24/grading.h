// SPDX-License-Identifier: GPL-3.0-or-later
// The judgement of an answer in the 24-point game, apart from the window: the step taken
// from the entry line, the solutions shown with it, and whether the step is among them.
#pragma once

#include <string>

#include "game24/solver.h"

namespace game24 {

// What the window shows of a deal's solutions: the result line of Label1 ("共有198组解!" or
// "无解!") and the text of Text1 (the listing, or `noSolutionText`).
struct SolutionTexts {
  std::string resultLine;
  std::string shown;
};
SolutionTexts DescribeSolutions(const SearchResult& result, const std::string& noSolutionText);

// The pupil's step from the entry line "请计算:" + captions + "＝": the captions between the
// prompt and the final "＝". A step of fewer than three characters other than "无解" becomes
// "错误", which no listing holds: it is judged wrong.
std::string EntryOf(const std::string& entryLine);

struct Judgement {
  std::string entry;    // the step as judged
  SolutionTexts texts;  // what the window shows; the result line ends in "正确!" or "错误!"
  bool correct = false;
};
// Judges the entry line for the cards: right when the step occurs, character for character,
// in the text shown (the listing, or "此牌无解!" for cards without a solution).
Judgement JudgeAnswer(const Cards& cards, const std::string& entryLine);

}  // namespace game24
