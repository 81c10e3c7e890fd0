// SPDX-License-Identifier: GPL-3.0-or-later
// Operator-fill puzzles (巧填符号): a row of one-digit numbers and a result, such as
// 1 2 3 4 5=15, whose gaps the pupil fills with "+", "-" or (where combining is allowed)
// nothing, so that neighbouring digits form one two-digit number.
//
// This header holds the pure side: the settings, the puzzle record, the operator step shared
// with the worksheet, the generator, the texts of a puzzle and the judge of an entry. Nothing
// here touches a window; OperatorFillBoard (board.h) shows puzzles in the main window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/random.h"
#include "common/settings.h"

namespace operatorfill {

// The six settings texts, stored under the keys of the same names.
//   sj   "0" a sequence of consecutive numbers, "1" random numbers
//   dx   sequence order: "1" descending, "0" ascending
//   hb   "1" neighbouring digits may be combined, "0" not
//   sjs  largest random number, "2" to "9"
//   jgs  largest result, "10" to "300"
//   xms  number of terms, "3" to "9"
// Numeric use takes the leading decimal number of a text (non-numeric text counts as 0).
struct OperatorFillSettings {
  std::string sj, dx, hb, sjs, jgs, xms;
};

// Their keys in the settings store, and "run": the custom dialog's pending start of an
// exercise, which the main window takes over.
namespace settingkeys {
inline constexpr const char* kSj = "sj";
inline constexpr const char* kDx = "dx";
inline constexpr const char* kHb = "hb";
inline constexpr const char* kSjs = "sjs";
inline constexpr const char* kJgs = "jgs";
inline constexpr const char* kXms = "xms";
inline constexpr const char* kRun = "run";
}  // namespace settingkeys

struct OperatorFillPuzzle {
  std::vector<int> terms;              // t(0..n), 1..9
  std::vector<std::string> operators;  // op(0..n-1): "+", "-" or "" (digits joined)
  int result = 0, previousResult = 0, lastStepCombined = 0;
};

// The settings of the four menu kinds: five terms, results up to 50.
inline constexpr int kMenuSlotCount = 4;
inline constexpr const char* kMenuResultBound = "50";
// Gaps the main window has boxes for, and the fewest a puzzle has.
inline constexpr int kMaxSlotCount = 8;
inline constexpr int kMinSlotCount = 2;

// The key under which the main window records the digit order ("1" descending, "0"
// ascending) of the last sequence operator-fill drill it started. A worksheet whose order was
// never chosen in the custom dialog (no dx stored) follows it.
inline constexpr const char* kLastDrillOrderKey = "tjjdx";

// The six settings from the store (keys sj, dx, hb, sjs, jgs, xms), each with the value of
// `defaults` when the key was never written. The custom kind passes the values it holds,
// with an empty xms.
OperatorFillSettings ReadOperatorFillSettings(const common::Settings& store, const OperatorFillSettings& defaults);

// Combining is allowed exactly when hb reads 1.
bool CombiningAllowed(const OperatorFillSettings& settings);

// The text a gap starts with: "+" where combining is forbidden, empty where it is allowed.
std::string DefaultOperatorText(bool combiningAllowed);

// Draws op(k) and updates result. Expects result = t(0) and lastStepCombined = 0 before
// k = 0, previousResult = result before each call, and k = 0, 1, ..., n-1 in this order.
// One single-precision draw x per attempt: x <= 1/3 gives "+", x < 2/3 combines t(k) and
// t(k+1) (taking the sign of op(k-1)), otherwise "-". A combination where it is not allowed
// or right after another one, and any result below 0, is drawn again; "+" always ends the
// step.
void DrawOperatorStep(OperatorFillPuzzle& puzzle, int k, bool combiningAllowed, common::Random& random);

// The number of gaps for a term count text (xms): terms − 1, brought into 2..8.
int SlotCountForTerms(const std::string& termCount);

// Draws the numbers of a puzzle: the sequence n+1 … 1 (sj "0", dx "1"), 1 … n+1 (sj "0",
// dx "0") or independent random numbers 1 … sjs (sj "1"). With other values of sj or dx the
// numbers already in `terms` stay when they fit the puzzle; otherwise they count upwards.
void DrawOperatorFillTerms(std::vector<int>& terms, const OperatorFillSettings& settings, int slotCount,
                           common::Random& random);

// Generates a puzzle: draws the numbers, then draws operator chains until the result is at
// most jgs. A bound the numbers cannot meet never hangs the program: after
// kChainsPerNumbers failed chains random numbers are drawn anew, and after kChainBudget
// failed chains in all every chain of the current numbers is searched (see the .cpp).
// slotCount is brought into 2..8.
void GenerateOperatorFillPuzzle(OperatorFillPuzzle& puzzle, const OperatorFillSettings& settings, int slotCount,
                                common::Random& random);
inline constexpr int kChainsPerNumbers = 100;
inline constexpr int kChainBudget = 5000;

// 1 2 3 4 5=15: the numbers joined by single blanks, "=" and the result.
std::string EquationText(const OperatorFillPuzzle& puzzle);
// 12-3+45=54: the numbers with the stored operators, "=" and the result.
std::string SolutionText(const OperatorFillPuzzle& puzzle);
// The same with the pupil's box texts in place of the stored operators.
std::string EnteredText(const OperatorFillPuzzle& puzzle, const std::vector<std::string>& boxTexts);
// The value of an entered text read up to its "=": numbers separated by "+" and "-",
// each read leniently (an empty number is 0); intermediate values may be negative.
long long EvaluateEnteredText(std::string_view text);

struct OperatorFillJudgement {
  bool correct = false;
  std::string wrongAnswerText;        // entered text "错！", CR, "答案:" solution text; empty when right
  std::vector<std::string> boxTexts;  // the box texts after judging (revealed and blank boxes emptied)
};

// Judges the entry of boxes 0 … n-1. A box that was revealed, or holds a single blank, counts
// as empty. Right when every box equals the stored operator, or when the entered text
// evaluates to the result.
OperatorFillJudgement CheckOperatorFillAnswer(const OperatorFillPuzzle& puzzle, std::vector<std::string> boxTexts,
                                              const std::vector<bool>& revealed);

// The instruction shown above the equation (both begin with four blanks).
std::string InstructionText(bool combiningAllowed);

}  // namespace operatorfill
