// The record of the main window: the selected drill, the question on screen, the counters,
// the clock, the target and the level.
#pragma once

#include <string>

namespace drill {

// Drill kinds as shown in status panel 1.
inline constexpr const char* kSingleAddition = "单项加法";
inline constexpr const char* kSingleSubtraction = "单项减法";
inline constexpr const char* kChainedAddition = "连加";
inline constexpr const char* kChainedSubtraction = "连减";
inline constexpr const char* kAddOrSubtract = "单项加减";
inline constexpr const char* kMixed = "混合加减法";
inline constexpr const char* kMultiplication = "乘法";
inline constexpr const char* kOperatorFill = "巧填符号";
inline constexpr const char* kCustomOperatorFill = "自定义方式";

// Extra rules of the 100 range.
inline constexpr const char* kRulePlain = "101";
inline constexpr const char* kRuleCarry = "100";       // with carrying or borrowing
inline constexpr const char* kRuleNoCarry = "100w";    // without carrying or borrowing

inline bool IsOperatorFillKind(const std::string& kind) {
  return kind == kOperatorFill || kind == kCustomOperatorFill;
}

struct DrillState {
  std::string drillKind = kSingleAddition;
  std::string drillTitle = "20以内单项加法";
  std::string rangeRule;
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
  std::string level = "1";
  int levelPassed = 0;

  // The 20 range: operands up to 19, 9 and 9, no extra rule.
  void SetRange20() {
    maxA = 19;
    maxB = 9;
    maxC = 9;
    rangeRule.clear();
  }
  void SetRange100(const std::string& rule) {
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
