// SPDX-License-Identifier: GPL-3.0-or-later
// The record of the main window: the selected drill, the question on screen, the counters,
// the clock, the target and the level.
#pragma once

#include <string>
#include <vector>

#include "mathdrill/kinds/arithmetic.h"
#include "mathdrill/kinds/drill_kinds.h"
#include "mathdrill/operatorfill/operator_fill.h"

namespace drill {

// A question of the pupil's 错题本 as it was shown ("7+8=") and its right answer.
struct RecalledQuestion {
  std::string question;
  std::string answer;
};

struct DrillState {
  // The type chosen last: from the menu, a toolbar button or the custom dialog. Its kind,
  // range, rule and limits are those of its rows; the progress history records its id.
  const DrillType* drillType = &DefaultType();
  // The title shown for the drill: the type's, except that a toolbar button leaves the one
  // before.
  std::string drillTitle = DefaultType().title;

  // The question on screen.
  int operandA = 0, operandB = 0, operandC = 0;
  std::string textA, textB, textC;
  std::string op1, op2;
  std::string answerText;

  int levelOffset = 0;
  double pupilAnswer = 0;
  int answeredCount = 0, correctCount = 0;
  int clockHours = 0, clockMinutes = 0, clockSeconds = 0;
  double target = 0;
  int level = 1;  // kNoLevel (scoring.h) after a cancelled level choice
  int levelPassed = 0;

  // The operator-fill puzzles: their settings and the number of gaps (terms − 1).
  operatorfill::OperatorFillSettings operatorFill;
  int slotCount = operatorfill::kMenuSlotCount;

  // The notebook drill: the 错题本 as it stood at the start, the place of the next question
  // in it (the drill goes round it again until the target is reached) and the question posed
  // last, which the next one is not while another is due.
  std::vector<RecalledQuestion> notebook;
  size_t notebookNext = 0;
  std::string notebookLast;

  DrillKind Kind() const { return drillType->kind; }
  const DrillKindRow& Row() const { return KindRow(drillType->kind); }
  drill::Limits Limits() const { return TypeLimits(*drillType); }

  void Choose(const DrillType& type) { drillType = &type; }
  void ClearQuestion() {
    textA.clear();
    textB.clear();
    textC.clear();
    op1.clear();
    op2.clear();
  }
  // The question as shown: "7+8=".
  std::string QuestionText() const { return textA + op1 + textB + op2 + textC + "="; }
};

}  // namespace drill
