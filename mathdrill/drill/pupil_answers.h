// SPDX-License-Identifier: GPL-3.0-or-later
// Between the drill, the history and fact mastery: what the drill records of each answer for
// mastery, and the pupil's kept answers as mastery reads them.
#pragma once

#include <string>
#include <vector>

#include "history/records.h"
#include "mastery/mastery.h"
#include "mathdrill/kinds/drill_kinds.h"

namespace history {
class HistoryStore;
}

namespace drill {

// The skill id the history keeps for an answer to `question`, posed by a drill of `kind`: the
// question's own (Classify) for a drawn question, that of its text for a notebook question
// (kept as text only), and the category Other for an operator-fill puzzle.
std::string SkillIdOf(DrillKind kind, const Question& question);

// A kept time ("2024-03-05 18:20:07") as mastery takes it; one the history cannot read counts
// as the earliest.
mastery::AnswerTime AnswerTimeOf(const std::string& text);
// A kept answer as mastery takes it: its skill from the kept id, else from the question's
// text; a time the history cannot read counts as the earliest; an unknown time it took stays
// negative, which mastery counts as slow.
mastery::Attempt AttemptOfRow(const history::AnswerRow& row);
// Every kept answer of the pupil whose history `store` is, oldest first.
std::vector<mastery::Attempt> PupilAttempts(history::HistoryStore& store);

}  // namespace drill
