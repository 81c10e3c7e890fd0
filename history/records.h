// SPDX-License-Identifier: GPL-3.0-or-later
// What the history records and what its queries return.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "history/calendar.h"

namespace history {

// Quit: the program was closed while the exercise ran. Such an exercise is kept with its
// answers (its wrong ones reach the notebook) but never counts as a finished one: the totals,
// the daily figures and the level leave it out.
enum class Ending { AtTarget, TimeUp, GivenUp, Quit };

// One answer of an exercise, as the pupil saw it.
struct AnsweredQuestion {
  std::string question;     // as shown: "7+8=" (an operator-fill puzzle: its row)
  std::string answer;       // the pupil's answer
  std::string rightAnswer;  // the right one
  bool right = false;
  std::string skill = {};  // what it practises, as the program names it; empty: not known
  int millis = -1;         // from the question appearing to the answer; -1: not known
  std::string at = {};     // local time of the answer; empty: the exercise's start
};

// An exercise of the main window that has ended.
struct FinishedExercise {
  std::string startedAt;  // local time "2024-03-05 18:20:07"; empty: now less the elapsed time
  std::string kind;       // a Kind id (kinds.h)
  bool countMode = true;  // a number of questions (else a number of minutes)
  double target = 0;      // questions or minutes
  Ending ending = Ending::AtTarget;
  int answered = 0, right = 0;
  int elapsedSeconds = 0;
  int level = 1;
  double minimumSpeed = 0;  // questions per minute the level asked for
  bool passed = false;
  // Every answer in the order given.
  std::vector<AnsweredQuestion> answers;
};

// A timed game of 24: deals answered right, answered wrong, and shown without an answer
// (告诉我答案!), and how long it ran.
struct TimedGame {
  std::string startedAt;  // empty: now less the time it ran
  int right = 0, wrong = 0, unanswered = 0;
  int durationSeconds = 300;
  // A game ended by closing the program: the seconds it had run.
  std::optional<int> quitAfterSeconds;
};

// A kept exercise or 24-point game.
struct ExerciseRow {
  long long id = 0;
  std::string startedAt;
  std::string kind;
  bool countMode = true;
  double target = 0;
  Ending ending = Ending::AtTarget;
  int answered = 0, right = 0, wrong = 0, unanswered = 0;
  int elapsedSeconds = 0;
  double speed = 0;          // questions per minute
  std::optional<int> level;  // none for 24
  std::optional<double> minimumSpeed;
  std::optional<bool> passed;  // none for 24
};

// Which exercises a query takes: one kind (empty: every kind) within a time range.
struct Filter {
  std::string kind;
  TimeRange range;
};

struct Totals {
  int exercises = 0;
  long long questions = 0, right = 0, seconds = 0;
  bool operator==(const Totals&) const = default;
};

// The figures of one day ("2024-03-05").
struct DayFigures {
  std::string day;
  long long answered = 0, right = 0, seconds = 0;
  bool operator==(const DayFigures&) const = default;
};

// The level and minimum speed of the newest exercise of a kind.
struct LevelLine {
  int level = 1;
  double minimumSpeed = 0;
};

// A question of the wrong-answer notebook.
struct NotebookEntry {
  std::string question, rightAnswer;
  int misses = 0;
  std::string lastMissed;  // when it was last answered wrong
  int rightSince = 0;      // the exercises in which it was answered right since then
};

// A kept answer of any exercise, with what is known of it.
struct AnswerRow {
  long long exercise = 0;
  std::string at;  // local time of the answer ("2024-03-05 18:20:07"); older files: the exercise's start
  std::string question, answer, rightAnswer;
  bool right = false;
  int millis = -1;    // -1: not known
  std::string skill;  // empty: not known
};

// A kept wrong answer with its exercise's time and kind.
struct WrongAnswerRow {
  std::string startedAt, kind, question, answer, rightAnswer;
};

}  // namespace history
