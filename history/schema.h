// SPDX-License-Identifier: GPL-3.0-or-later
// The tables of history.sqlite and the steps that bring a file of any earlier version to
// the current one. The version lives in PRAGMA user_version; the steps run in one write
// transaction together with the new version number, so a file is always at one version,
// and of two programs that open an old file at the same moment one brings it up to date
// while the other waits and then finds nothing left to do.
#pragma once

#include "history/sqlite_db.h"

namespace history {

// Version 1: exercises and their wrong answers.
// Version 2: 24-point games (unanswered deals), the minimum speed of the level, the order
// of answers within an exercise, the right answers that take questions out of the
// notebook, and notices for the history window.
// Version 3: every answer, right ones too, with its skill, the milliseconds it took and its
// time; the questions the parent took out of the notebook.
inline constexpr int kSchemaVersion = 3;

// The file was written by a newer program than this one.
class NewerSchema : public SqliteError {
 public:
  explicit NewerSchema(int version);
};

// An SQLite file that holds something else than a history: tables of another program, or
// not the tables its version has. It is set aside like a damaged file.
class NotAHistory : public SqliteError {
 public:
  explicit NotAHistory(const std::string& what);
};

// Brings the database to kSchemaVersion; a new, empty database runs every step. A file of a
// newer version throws NewerSchema; one of a negative version, which no program writes,
// throws the error of a damaged file; one that is no history throws NotAHistory.
void Migrate(Database& db);

}  // namespace history
