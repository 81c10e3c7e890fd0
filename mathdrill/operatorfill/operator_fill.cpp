// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/operatorfill/operator_fill.h"

#include <algorithm>
#include <climits>

#include "common/numbers.h"

namespace operatorfill {

namespace {

// The thirds as the draw is compared with them: a single-precision value against these
// double constants, so a draw just below 2/3 in double precision may still combine.
constexpr double kOneThird = 0.3333333333333333;
constexpr double kTwoThirds = 0.6666666666666666;

// Brings a gap count into 2..8, so 1 becomes 2 and 9 becomes 8, and a puzzle has 3 to 9 numbers.
int SlotCountOf(int slotCount) { return std::clamp(slotCount, kMinSlotCount, kMaxSlotCount); }

// The largest random number, kept to one digit so that every number fills one character.
int LargestRandomNumber(const OperatorFillSettings& settings) {
  // Text that does not read as a number gives 0, which is raised to 1; "12" is lowered to 9. The
  // result is passed to Whole for each random term.
  return std::clamp(common::LenientInt(settings.sjs), 1, 9);
}

// Numbers kept from an earlier puzzle are reused only when there are exactly slotCount + 1 of them
// and each is a single digit from 1 to 9.
bool TermsFit(const std::vector<int>& terms, int slotCount) {
  if (static_cast<int>(terms.size()) != slotCount + 1) return false;
  return std::all_of(terms.begin(), terms.end(), [](int t) { return t >= 1 && t <= 9; });
}

// Needs at least one term. Every operator starts empty and the running result is the first number,
// as DrawOperatorStep expects before k = 0.
void ResetChain(OperatorFillPuzzle& puzzle, int slotCount) {
  puzzle.operators.assign(static_cast<size_t>(slotCount), std::string());
  puzzle.lastStepCombined = 0;
  puzzle.result = puzzle.terms[0];
  puzzle.previousResult = puzzle.result;
}

void DrawChain(OperatorFillPuzzle& puzzle, int slotCount, bool combiningAllowed, common::Random& random) {
  ResetChain(puzzle, slotCount);
  for (int k = 0; k < slotCount; ++k) {
    // DrawOperatorStep needs previousResult equal to result on entry, because a rejected
    // combination or "-" falls back to that value.
    puzzle.previousResult = puzzle.result;
    DrawOperatorStep(puzzle, k, combiningAllowed, random);
  }
}

// Every chain the operator step can produce on the current numbers, as operator lists with
// their results, in a fixed order.
struct Chain {
  std::vector<std::string> operators;
  int result = 0, previousResult = 0, lastStepCombined = 0;
};

// Works depth-first over the gaps, trying "+", then a combination, then "-". It keeps the same
// rules as DrawOperatorStep: combine only when allowed and not right after another combination,
// and never let the result go below 0. current is restored from saved after each branch, and 8
// gaps give at most 3^8 = 6561 chains.
void EnumerateChains(const std::vector<int>& terms, bool combiningAllowed, int k, Chain& current,
                     std::vector<Chain>& out) {
  const int n = static_cast<int>(terms.size()) - 1;
  if (k == n) {
    out.push_back(current);
    return;
  }
  const Chain saved = current;
  const int running = current.result;
  // "+"
  current.operators[static_cast<size_t>(k)] = "+";
  current.previousResult = running;
  current.result = running + terms[static_cast<size_t>(k) + 1];
  current.lastStepCombined = 0;
  EnumerateChains(terms, combiningAllowed, k + 1, current, out);
  current = saved;
  // combining
  if (combiningAllowed && current.lastStepCombined == 0) {
    const int a = terms[static_cast<size_t>(k)], b = terms[static_cast<size_t>(k) + 1];
    int value = 10 * a + b;
    if (k > 0) {
      const int s = current.operators[static_cast<size_t>(k) - 1] == "-" ? -1 : 1;
      // Takes back a, which op(k-1) added or subtracted, and applies the same sign to the
      // two-digit number. For 5 2 3 with op(0) "+", running 7 gives 7 - 2 + 23 = 28. With op(0)
      // "-", running 3 gives 3 + 2 - 23 = -18, which is skipped.
      value = running - s * a + s * (10 * a + b);
    }
    if (value >= 0) {
      current.operators[static_cast<size_t>(k)] = "";
      current.previousResult = running;
      current.result = value;
      current.lastStepCombined = 1;
      EnumerateChains(terms, combiningAllowed, k + 1, current, out);
      current = saved;
    }
  }
  // "-"
  if (running - terms[static_cast<size_t>(k) + 1] >= 0) {
    current.operators[static_cast<size_t>(k)] = "-";
    current.previousResult = running;
    current.result = running - terms[static_cast<size_t>(k) + 1];
    current.lastStepCombined = 0;
    EnumerateChains(terms, combiningAllowed, k + 1, current, out);
    current = saved;
  }
}

// The way out when drawing keeps missing the bound: one of the chains within the bound,
// chosen at random; when the numbers admit none, the chain with the smallest result, so the
// pupil still gets a sound puzzle (its result is then above the bound).
void SearchChain(OperatorFillPuzzle& puzzle, int slotCount, bool combiningAllowed, int bound, common::Random& random) {
  Chain start;
  start.operators.assign(static_cast<size_t>(slotCount), std::string());
  start.result = puzzle.terms[0];
  std::vector<Chain> chains;
  EnumerateChains(puzzle.terms, combiningAllowed, 0, start, chains);
  std::vector<const Chain*> within;
  // The "+" branch is always taken, so chains is never empty and front() exists.
  const Chain* smallest = &chains.front();
  for (const Chain& c : chains) {
    if (c.result <= bound) within.push_back(&c);
    if (c.result < smallest->result) smallest = &c;
  }
  const Chain* chosen = smallest;
  if (!within.empty()) {
    // The clamp keeps the index inside within, whatever range Whole returns.
    int pick = random.Whole(static_cast<int>(within.size())) - 1;
    chosen = within[static_cast<size_t>(std::clamp(pick, 0, static_cast<int>(within.size()) - 1))];
  }
  puzzle.operators = chosen->operators;
  puzzle.result = chosen->result;
  puzzle.previousResult = chosen->previousResult;
  puzzle.lastStepCombined = chosen->lastStepCombined;
}

}  // namespace

OperatorFillSettings ReadOperatorFillSettings(const common::Settings& store, const OperatorFillSettings& defaults) {
  OperatorFillSettings s;
  s.sj = store.Read(settingkeys::kSj, defaults.sj);
  s.dx = store.Read(settingkeys::kDx, defaults.dx);
  s.hb = store.Read(settingkeys::kHb, defaults.hb);
  s.sjs = store.Read(settingkeys::kSjs, defaults.sjs);
  s.jgs = store.Read(settingkeys::kJgs, defaults.jgs);
  s.xms = store.Read(settingkeys::kXms, defaults.xms);
  return s;
}

bool CombiningAllowed(const OperatorFillSettings& settings) { return common::LenientInt(settings.hb) == 1; }

std::string DefaultOperatorText(bool combiningAllowed) { return combiningAllowed ? "" : "+"; }

void DrawOperatorStep(OperatorFillPuzzle& puzzle, int k, bool combiningAllowed, common::Random& random) {
  const auto gap = static_cast<size_t>(k);
  // Grows operators so op(k) can be written even when the caller has not sized it.
  if (puzzle.operators.size() <= gap) puzzle.operators.resize(gap + 1);
  const int here = puzzle.terms[gap];
  const int next = puzzle.terms[gap + 1];
  // The generator is seeded once and draws on; every attempt below is a fresh draw.
  for (;;) {
    const double x = random.NextSingle();
    if (x <= kOneThird) {
      puzzle.operators[gap] = "+";
      puzzle.result += next;
      puzzle.lastStepCombined = 0;
      return;
    }
    if (x < kTwoThirds) {
      if (!combiningAllowed || puzzle.lastStepCombined == 1) continue;
      puzzle.operators[gap] = "";
      if (k == 0) {
        // At the first gap nothing came before, so 1 and 2 simply give 12, which is never
        // negative.
        puzzle.result = 10 * here + next;
      } else {
        const int s = puzzle.operators[gap - 1] == "-" ? -1 : 1;
        puzzle.result = puzzle.previousResult - s * here + s * (10 * here + next);
        if (puzzle.result < 0) {
          puzzle.result = puzzle.previousResult;
          continue;
        }
      }
      puzzle.lastStepCombined = 1;
      return;
    }
    puzzle.operators[gap] = "-";
    puzzle.result -= next;
    // For a running 3 and next 5, 3 - 5 = -2, so the result goes back to 3 and the step draws
    // again; a chain never passes below 0.
    if (puzzle.result < 0) {
      puzzle.result = puzzle.previousResult;
      continue;
    }
    puzzle.lastStepCombined = 0;
    return;
  }
}

int SlotCountForTerms(const std::string& termCount) {
  const long long terms = common::LenientInt(termCount);
  // Computed in long long so that subtracting 1 cannot wrap: "5" gives 4, "" or "1" gives 2, and
  // "20" gives 8.
  return static_cast<int>(std::clamp<long long>(terms - 1, kMinSlotCount, kMaxSlotCount));
}

void DrawOperatorFillTerms(std::vector<int>& terms, const OperatorFillSettings& settings, int slotCount,
                           common::Random& random) {
  const int n = SlotCountOf(slotCount);
  if (settings.sj == "1") {
    const int largest = LargestRandomNumber(settings);
    terms.assign(static_cast<size_t>(n) + 1, 1);
    for (int& t : terms) t = random.Whole(largest);
    return;
  }
  const bool descending = settings.sj == "0" && settings.dx == "1";
  const bool ascending = settings.sj == "0" && settings.dx == "0";
  if (!descending && !ascending && TermsFit(terms, n)) return;  // other values: the numbers stay
  terms.assign(static_cast<size_t>(n) + 1, 1);
  // For n = 4, descending gives 5 4 3 2 1; ascending, and any other case that reaches here, gives
  // 1 2 3 4 5.
  for (int i = 0; i <= n; ++i) terms[static_cast<size_t>(i)] = descending ? n + 1 - i : i + 1;
}

void GenerateOperatorFillPuzzle(OperatorFillPuzzle& puzzle, const OperatorFillSettings& settings, int slotCount,
                                common::Random& random) {
  const int n = SlotCountOf(slotCount);
  const bool combining = CombiningAllowed(settings);
  const int bound = common::LenientInt(settings.jgs);
  const bool randomNumbers = settings.sj == "1";
  DrawOperatorFillTerms(puzzle.terms, settings, n, random);
  // failed counts every chain over the bound. failedOnTheseNumbers counts only chains on the
  // present numbers and is reset when random numbers are drawn anew. Sequence numbers are never
  // redrawn, since the same settings give the same sequence.
  int failed = 0, failedOnTheseNumbers = 0;
  for (;;) {
    DrawChain(puzzle, n, combining, random);
    if (puzzle.result <= bound) break;
    ++failed;
    ++failedOnTheseNumbers;
    if (failed >= kChainBudget) {
      // After 5000 failures the full search either picks a chain within the bound or settles for
      // the smallest result.
      SearchChain(puzzle, n, combining, bound, random);
      break;
    }
    if (randomNumbers && failedOnTheseNumbers >= kChainsPerNumbers) {
      DrawOperatorFillTerms(puzzle.terms, settings, n, random);
      failedOnTheseNumbers = 0;
    }
  }
}

std::string EquationText(const OperatorFillPuzzle& puzzle) {
  std::string text;
  for (size_t i = 0; i < puzzle.terms.size(); ++i) {
    // A single blank between numbers gives each gap one character cell, which the board's boxes
    // cover.
    if (i > 0) text += ' ';
    text += std::to_string(puzzle.terms[i]);
  }
  return text + "=" + std::to_string(puzzle.result);
}

std::string SolutionText(const OperatorFillPuzzle& puzzle) { return EnteredText(puzzle, puzzle.operators); }

std::string EnteredText(const OperatorFillPuzzle& puzzle, const std::vector<std::string>& boxTexts) {
  std::string text;
  for (size_t k = 0; k < puzzle.terms.size(); ++k) {
    text += std::to_string(puzzle.terms[k]);
    // An empty operator joins digits: terms 1 2 3 with texts "" and "-" and result 9 give 12-3=9.
    // Missing box texts add nothing.
    if (k + 1 < puzzle.terms.size() && k < boxTexts.size()) text += boxTexts[k];
  }
  return text + "=" + std::to_string(puzzle.result);
}

// Each sign closes the number before it, so "12-3+45=54" adds 12, subtracts 3, adds 45 and stops
// at "=" with 54. A number after the last sign is counted only when "=" follows it.
long long EvaluateEnteredText(std::string_view text) {
  long long sum = 0;
  int sign = 1;
  std::string number;
  for (char c : text) {
    if (c != '+' && c != '-' && c != '=') {
      number += c;
      continue;
    }
    sum += sign * static_cast<long long>(common::LenientInt(number));
    number.clear();
    sign = c == '-' ? -1 : 1;
    if (c == '=') break;
  }
  return sum;
}

OperatorFillJudgement CheckOperatorFillAnswer(const OperatorFillPuzzle& puzzle, std::vector<std::string> boxTexts,
                                              const std::vector<bool>& revealed) {
  const size_t n = puzzle.operators.size();
  // Padded with empty texts or cut to the number of gaps, so texts of extra boxes are ignored.
  boxTexts.resize(n);
  bool match = true;
  for (size_t k = 0; k < n; ++k) {
    if ((k < revealed.size() && revealed[k]) || boxTexts[k] == " ") boxTexts[k].clear();
    if (boxTexts[k] != puzzle.operators[k]) match = false;
  }
  OperatorFillJudgement verdict;
  verdict.boxTexts = boxTexts;
  if (match) {
    verdict.correct = true;
    return verdict;
  }
  const std::string entered = EnteredText(puzzle, boxTexts);
  // Any other filling that reaches the result is also right: for 2 2 2=2 with stored "+", "-", the
  // entry "-", "+" is accepted.
  if (EvaluateEnteredText(entered) == puzzle.result) {
    verdict.correct = true;
    return verdict;
  }
  // The wrong-answer text shows the entry with blank and revealed boxes emptied, followed by the
  // stored solution.
  verdict.wrongAnswerText = entered + "错！" + "\r" + "答案:" + SolutionText(puzzle);
  return verdict;
}

std::string InstructionText(bool combiningAllowed) {
  if (combiningAllowed) {
    return "    在下列数之间添上“+”号、“-”号或不填写任何符号（位置相邻的两个数可组合成一个数），"
           "使算式成立。如， 1 2-3+4 5=54，则可以看成12-3+45=54";
  }
  return "    在下列数之间添上“+”或“-”号，使算式成立。";
}

}  // namespace operatorfill
