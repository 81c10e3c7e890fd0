// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/schema.h"

#include <sqlite3.h>

#include <string>

namespace history {

namespace {

// Step n brings version n to version n + 1. Steps are never changed once shipped; a new
// version adds a step.
const char* const kSteps[] = {
    R"(CREATE TABLE exercises(
         id INTEGER PRIMARY KEY,
         started_at TEXT NOT NULL,
         kind TEXT NOT NULL,
         count_mode INTEGER NOT NULL,
         target REAL NOT NULL,
         ending TEXT NOT NULL,
         answered INTEGER NOT NULL,
         right_count INTEGER NOT NULL,
         wrong_count INTEGER NOT NULL,
         elapsed_seconds INTEGER NOT NULL,
         speed REAL NOT NULL,
         level INTEGER,
         passed INTEGER);
       CREATE INDEX exercises_by_time ON exercises(started_at);
       CREATE TABLE wrong_answers(
         id INTEGER PRIMARY KEY,
         exercise_id INTEGER NOT NULL REFERENCES exercises(id) ON DELETE CASCADE,
         question TEXT NOT NULL,
         answer TEXT NOT NULL,
         right_answer TEXT NOT NULL);
       CREATE INDEX wrong_answers_by_exercise ON wrong_answers(exercise_id);)",

    R"(ALTER TABLE exercises ADD COLUMN unanswered INTEGER NOT NULL DEFAULT 0;
       ALTER TABLE exercises ADD COLUMN minimum_speed REAL;
       ALTER TABLE wrong_answers ADD COLUMN seq INTEGER NOT NULL DEFAULT 0;
       CREATE INDEX exercises_by_kind ON exercises(kind, started_at);
       CREATE INDEX wrong_answers_by_question ON wrong_answers(question);
       CREATE TABLE right_answers(
         exercise_id INTEGER NOT NULL REFERENCES exercises(id) ON DELETE CASCADE,
         seq INTEGER NOT NULL,
         question TEXT NOT NULL);
       CREATE INDEX right_answers_by_question ON right_answers(question);
       CREATE INDEX right_answers_by_exercise ON right_answers(exercise_id);
       CREATE TABLE notices(
         id INTEGER PRIMARY KEY,
         noticed_at TEXT NOT NULL,
         text TEXT NOT NULL,
         shown INTEGER NOT NULL DEFAULT 0);)",

    // Every answer is kept, right ones too, with the skill it practises, the milliseconds it
    // took and its local time; rows of older files have none of these (NULL, empty skill).
    // Their kept right answers were all of questions missed before: the right answer is that
    // of the miss, and the pupil gave it.
    R"(ALTER TABLE wrong_answers ADD COLUMN skill TEXT NOT NULL DEFAULT '';
       ALTER TABLE wrong_answers ADD COLUMN millis INTEGER;
       ALTER TABLE wrong_answers ADD COLUMN answered_at TEXT;
       ALTER TABLE right_answers ADD COLUMN answer TEXT NOT NULL DEFAULT '';
       ALTER TABLE right_answers ADD COLUMN right_answer TEXT NOT NULL DEFAULT '';
       ALTER TABLE right_answers ADD COLUMN skill TEXT NOT NULL DEFAULT '';
       ALTER TABLE right_answers ADD COLUMN millis INTEGER;
       ALTER TABLE right_answers ADD COLUMN answered_at TEXT;
       UPDATE right_answers SET right_answer = COALESCE((SELECT w.right_answer FROM wrong_answers w
                                                         WHERE w.question = right_answers.question
                                                         ORDER BY w.id DESC LIMIT 1), '');
       UPDATE right_answers SET answer = right_answer;
       CREATE TABLE notebook_removals(
         question TEXT PRIMARY KEY,
         last_miss INTEGER NOT NULL);)",
};
static_assert(std::size(kSteps) == kSchemaVersion);

// Every table of the current version with every column the program reads or writes.
const char* const kTables[] = {
    "SELECT id, started_at, kind, count_mode, target, ending, answered, right_count, wrong_count, unanswered,"
    " elapsed_seconds, speed, level, minimum_speed, passed FROM exercises",
    "SELECT id, exercise_id, seq, question, answer, right_answer, skill, millis, answered_at FROM wrong_answers",
    "SELECT exercise_id, seq, question, answer, right_answer, skill, millis, answered_at FROM right_answers",
    "SELECT question, last_miss FROM notebook_removals",
    "SELECT id, noticed_at, text, shown FROM notices",
};

int Version(Database& db) {
  const int version = static_cast<int>(db.QueryInt("PRAGMA user_version"));
  if (version > kSchemaVersion) throw NewerSchema(version);
  // No version of the program writes a negative one: the file is not a history it knows.
  if (version < 0) throw SqliteError(SQLITE_NOTADB, "history file of schema version " + std::to_string(version));
  return version;
}

// A file of the current version has the tables; a failing statement is SQLITE_ERROR ("no
// such table", "no such column").
void CheckTables(Database& db) {
  for (const char* table : kTables) {
    try {
      db.Prepare(table);
    } catch (const SqliteError& e) {
      if (e.code() != SQLITE_ERROR) throw;
      throw NotAHistory(e.what());
    }
  }
}

}  // namespace

NewerSchema::NewerSchema(int version)
    : SqliteError(SQLITE_READONLY, "history file of schema version " + std::to_string(version)) {}

NotAHistory::NotAHistory(const std::string& what) : SqliteError(SQLITE_NOTADB, "not a history file: " + what) {}

void Migrate(Database& db) {
  // The version never goes down: a file at the current one needs no write lock.
  if (Version(db) < kSchemaVersion) {
    // The version is read again under the write lock: another program may have brought the
    // file up to date while this one waited for it.
    Transaction t(db);
    const int version = Version(db);
    // Version 0 is a new file: one with tables in it belongs to another program.
    if (version == 0 && db.QueryInt("SELECT COUNT(*) FROM sqlite_master") > 0) {
      throw NotAHistory("tables of another program");
    }
    for (int v = version; v < kSchemaVersion; ++v) {
      try {
        db.Exec(kSteps[v]);
      } catch (const SqliteError& e) {
        // A step fails on tables other than those of the version before it.
        if (e.code() != SQLITE_ERROR) throw;
        throw NotAHistory(e.what());
      }
      db.Exec("PRAGMA user_version = " + std::to_string(v + 1));
    }
    t.Commit();
  }
  CheckTables(db);
}

}  // namespace history
