// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/operatorfill/board.h"

#include <algorithm>

#include "common/numbers.h"

namespace operatorfill {

using common::Ctl;
namespace keys = common::keys;

OperatorFillBoard::OperatorFillBoard(common::View& view, common::Random& random, std::function<void()> submitAnswer,
                                     std::function<void()> askGiveUp, BoardHost host)
    : view_(view),
      random_(random),
      submitAnswer_(std::move(submitAnswer)),
      askGiveUp_(std::move(askGiveUp)),
      window_(std::move(host.window)),
      covered_(std::move(host.covered)) {}

bool OperatorFillBoard::Revealed(int index) const { return view_.ForeColour(Box(index)) == common::kGreen; }

bool OperatorFillBoard::IsModifierKey(int code) {
  return code == keys::kShift || code == 17 /* Ctrl */ || code == 18 /* Alt */;
}

void OperatorFillBoard::BeginExercise(const OperatorFillSettings& settings, int slotCount) {
  settings_ = settings;
  slotCount_ = std::clamp(slotCount, kMinSlotCount, kMaxSlotCount);
  downCode_ = -1;
  const bool combining = Combining();
  common::Font font = view_.GetFont(Equation());
  font.name = kEquationFontName;
  view_.SetFont(Equation(), font);
  view_.SetToolTip(Equation(), kEquationToolTip);
  for (int k = 0; k < kMaxSlotCount; ++k) {
    if (k < slotCount_) {
      view_.SetToolTip(Box(k), kBoxToolTip);
      view_.SetBorderStyle(Box(k), combining ? 0 : 1);
    } else {
      view_.SetVisible(Box(k), false);  // left over from a longer puzzle
    }
  }
  view_.SetText(Instruction(), InstructionText(combining));
  NextPuzzle();
}

void OperatorFillBoard::NextPuzzle() {
  for (const std::string& control : covered_) view_.SetVisible(Ctl(window_, control), false);
  view_.SetVisible(Equation(), true);
  view_.SetVisible(Instruction(), true);
  view_.SetText(Equation(), "");
  GenerateOperatorFillPuzzle(puzzle_, settings_, slotCount_, random_);
  const std::string defaultText = DefaultOperatorText(Combining());
  for (int k = 0; k < slotCount_; ++k) {
    view_.SetVisible(Box(k), true);
    view_.SetText(Box(k), defaultText);
    view_.SetForeColour(Box(k), common::kBlack);  // nothing revealed in a new puzzle
  }
  view_.SetText(Equation(), EquationText(puzzle_));
  view_.SetFocus(Box(0));
}

void OperatorFillBoard::Hide() {
  view_.SetVisible(Equation(), false);
  view_.SetVisible(Instruction(), false);
  for (int k = 0; k < kMaxSlotCount; ++k) view_.SetVisible(Box(k), false);
}

bool OperatorFillBoard::OnBoxKeyDown(int index, int code, int shift) {
  if (!InPuzzle(index)) return false;
  // Shift, Ctrl or Alt alone only prepare the next key: pressing Shift before "=" must not
  // cost the box its text, nor count as a key of its own. Enter submits what the boxes
  // hold, so it leaves the box as it is.
  if (IsModifierKey(code) || code == keys::kEnter) return false;
  downCode_ = code;
  downShift_ = shift;
  view_.SetText(Box(index), "");
  return false;
}

void OperatorFillBoard::OnBoxKeyUp(int index, int code, int shift) {
  if (!InPuzzle(index) || IsModifierKey(code)) return;
  // The key counts with the shift state it was typed with, whichever of the two keys the
  // pupil lets go first.
  if (code == downCode_) shift = downShift_;
  downCode_ = -1;
  if (code == keys::kEnter) {
    // The boxes are judged as they stand; a revealed box stays revealed, so the judge
    // empties it like every other box of a shown answer.
    if (submitAnswer_) submitAnswer_();
    return;
  }
  const bool combining = Combining();
  const bool operatorKey = (code == keys::kNumpadPlus && shift == 0) || (code == keys::kEquals && shift == 1) ||
                           code == keys::kNumpadMinus || code == keys::kMinus || (combining && code == keys::kSpace);
  if (operatorKey) {
    // On to the next gap, from the last one back to the first.
    view_.SetFocus(Box(index + 1 < slotCount_ ? index + 1 : 0));
  } else {
    view_.SetText(Box(index), DefaultOperatorText(combining));
  }
  if (Revealed(index)) view_.SetForeColour(Box(index), common::kBlack);
  if (code == keys::kEscape && askGiveUp_) askGiveUp_();
}

void OperatorFillBoard::OnBoxClick(int index) {
  if (!InPuzzle(index)) return;
  const Ctl box = Box(index);
  if (Revealed(index)) {
    view_.SetText(box, "+");
    view_.SetForeColour(box, common::kBlack);
    return;
  }
  const std::string text = view_.Text(box);
  if (text == "+") {
    view_.SetText(box, "-");
  } else if (text == "-") {
    view_.SetText(box, Combining() ? "" : "+");
  } else if (Combining() && common::LenientNumber(text) == 0) {
    view_.SetText(box, "+");
  }
}

OperatorFillBoard::Verdict OperatorFillBoard::CheckAnswer() {
  std::vector<std::string> texts;
  std::vector<bool> revealed;
  for (int k = 0; k < slotCount_; ++k) {
    texts.push_back(view_.Text(Box(k)));
    revealed.push_back(Revealed(k));
  }
  OperatorFillJudgement judgement = CheckOperatorFillAnswer(puzzle_, texts, revealed);
  for (int k = 0; k < slotCount_; ++k) {
    if (judgement.boxTexts[static_cast<size_t>(k)] != texts[static_cast<size_t>(k)]) {
      view_.SetText(Box(k), judgement.boxTexts[static_cast<size_t>(k)]);
    }
    view_.SetForeColour(Box(k), common::kBlack);
  }
  return Verdict{judgement.correct, judgement.wrongAnswerText, operatorfill::EnteredText(puzzle_, judgement.boxTexts)};
}

void OperatorFillBoard::ShowAnswer() {
  for (int k = 0; k < slotCount_ && k < static_cast<int>(puzzle_.operators.size()); ++k) {
    view_.SetText(Box(k), puzzle_.operators[static_cast<size_t>(k)]);
    view_.SetForeColour(Box(k), common::kGreen);
  }
}

}  // namespace operatorfill
