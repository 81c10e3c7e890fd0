// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/drill/pupil_answers.h"

#include <chrono>

#include "history/calendar.h"
#include "history/store.h"

namespace drill {

std::string SkillIdOf(DrillKind kind, const Question& question) {
  // Every operator-fill answer gets the same skill, category Other with no further part, whatever
  // its operands are.
  if (IsOperatorFillKind(kind)) return mastery::SkillId(mastery::Skill{mastery::Category::Other, std::nullopt});
  // A notebook question keeps only its text, so its skill is read from the expression rather than
  // from operands and operators.
  if (IsNotebookKind(kind)) return mastery::SkillId(mastery::ClassifyExpression(question.Expression()));
  return mastery::SkillId(mastery::Classify(question));
}

mastery::AnswerTime AnswerTimeOf(const std::string& text) {
  using namespace std::chrono;
  const std::optional<history::LocalTime> t = history::ParseTime(text);
  // An unreadable time gives a default AnswerTime, the one the header counts as the earliest.
  if (!t) return {};
  // The calendar day comes first and the clock time is added to it, giving one local time point
  // with a resolution of seconds.
  const local_days day{year{t->year} / t->month / t->day};
  return mastery::AnswerTime{day + hours{t->hour} + minutes{t->minute} + seconds{t->second}};
}

mastery::Attempt AttemptOfRow(const history::AnswerRow& row) {
  mastery::Attempt a;
  const std::optional<mastery::Skill> kept = mastery::SkillOfId(row.skill);
  // When the kept skill id no longer reads as a skill, the stored question text is classified
  // again.
  a.skill = kept ? *kept : mastery::ClassifyExpression(row.question);
  a.question = row.question;
  a.answer = row.answer;
  a.right = row.right;
  a.millis = row.millis;
  a.at = AnswerTimeOf(row.at);
  return a;
}

std::vector<mastery::Attempt> PupilAttempts(history::HistoryStore& store) {
  std::vector<mastery::Attempt> attempts;
  // The attempts keep the order in which store.Answers() gives the rows.
  for (const history::AnswerRow& row : store.Answers()) attempts.push_back(AttemptOfRow(row));
  return attempts;
}

}  // namespace drill
