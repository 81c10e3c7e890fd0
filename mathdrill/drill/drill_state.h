// The record of the main window: the selected drill, the question on screen, the counters,
// the clock, the target and the level.
#pragma once

#include <string>
#include <vector>

#include "mathdrill/drill/drill_types.h"
#include "mathdrill/operatorfill/operator_fill.h"

namespace drill {

// A question of the pupil's notebook as it was shown ("7+8=") and its right answer.
struct RecalledQuestion {
  std::string question;
  std::string answer;
};

struct DrillState {
  // The type chosen last: from the menu, a toolbar button (its 20-range type) or the custom
  // dialog. The progress history records it.
  const DrillType* drillType = &DefaultType();
  DrillKind drillKind = DrillKind::SingleAddition;
  std::string drillTitle = DefaultType().title;
  RangeRule rangeRule = RangeRule::None;
  int maxA = 19, maxB = 9, maxC = 9;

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
  int level = 1;            // kNoLevel (scoring.h) after a cancelled level choice
  int levelPassed = 0;

  // The operator-fill puzzles: their settings and the number of gaps (terms − 1).
  operatorfill::OperatorFillSettings operatorFill;
  int slotCount = operatorfill::kMenuSlotCount;

  // The notebook drill: the notebook as it stood at the start, and the place of the next
  // question in it (the drill goes round it again until the target is reached).
  std::vector<RecalledQuestion> notebook;
  size_t notebookNext = 0;

  // Takes the kind, range and rule of a type; the title is the caller's (a toolbar button
  // leaves it as it is).
  void Choose(const DrillType& type) {
    drillType = &type;
    drillKind = type.kind;
    if (type.range == 100) SetRange100(type.rule);
    else SetRange20();
  }
  // The 20 range: operands up to 19, 9 and 9, no extra rule.
  void SetRange20() {
    maxA = 19;
    maxB = 9;
    maxC = 9;
    rangeRule = RangeRule::None;
  }
  void SetRange100(RangeRule rule) {
    maxA = maxB = maxC = 99;
    rangeRule = rule;
  }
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
