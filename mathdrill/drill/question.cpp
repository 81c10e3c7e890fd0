// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/drill/question.h"

#include "common/numbers.h"

namespace drill {

// The random source is seeded once from the clock and drawn continuously: a generator that
// does not repeat needs no re-seeding before each attempt.
Question GenerateQuestion(const DrillState& state, common::Random& random) {
  return DrawQuestion(state.Kind(), state.Limits(), random);
}

// The expression stands in textA, with no operator to compute from: the answer is the kept
// one.
Question NotebookQuestion(const std::vector<RecalledQuestion>& notebook, size_t position) {
  Question q;
  if (notebook.empty()) return q;
  const RecalledQuestion& r = notebook[position % notebook.size()];
  q.textA = r.question;
  if (!q.textA.empty() && q.textA.back() == '=') q.textA.pop_back();
  q.answer = static_cast<int>(common::LenientNumber(r.answer));
  return q;
}

size_t NextNotebookPlace(const std::vector<RecalledQuestion>& notebook, size_t next, const std::string& last) {
  for (size_t k = 0; k < notebook.size(); ++k) {
    if (notebook[(next + k) % notebook.size()].question != last) return next + k;
  }
  return next;
}

Question NextNotebookQuestion(DrillState& s) {
  const size_t place = NextNotebookPlace(s.notebook, s.notebookNext, s.notebookLast);
  s.notebookNext = place + 1;
  if (!s.notebook.empty()) s.notebookLast = s.notebook[place % s.notebook.size()].question;
  return NotebookQuestion(s.notebook, place);
}

void ApplyQuestion(DrillState& s, const Question& q) {
  s.operandA = q.operandA;
  s.operandB = q.operandB;
  s.operandC = q.operandC;
  s.textA = q.textA;
  s.textB = q.textB;
  s.textC = q.textC;
  s.op1 = q.op1;
  s.op2 = q.op2;
  s.answerText = std::to_string(q.answer);
}

int RightAnswer(const DrillState& s) {
  const int kept = static_cast<int>(common::LenientNumber(s.answerText));
  if (s.Row().rule == Rule::Notebook) return kept;
  // A drawn question always has operators its judge knows (drill_kinds_test holds every rule
  // to it); the kept answer only stands in for a question that has none.
  return ComputeResult(s.op1, s.op2, s.operandA, s.operandB, s.operandC).value_or(kept);
}

}  // namespace drill
