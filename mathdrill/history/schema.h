// The tables of history.sqlite and the steps that bring a file of any earlier version to
// the current one. The version lives in PRAGMA user_version; each step runs in its own
// transaction together with the new version number, so a file is always at one version.
#pragma once

#include "mathdrill/history/sqlite_db.h"

namespace history {

// Version 1: exercises and their wrong answers.
// Version 2: 24-point games (unanswered deals), the minimum speed of the level, the order
// of answers within an exercise, the right answers that take questions out of the
// notebook, and notices for the history window.
inline constexpr int kSchemaVersion = 2;

// The file was written by a newer program than this one.
class NewerSchema : public SqliteError {
 public:
  explicit NewerSchema(int version);
};

// Brings the database to kSchemaVersion; a new, empty database runs every step. A file of a
// newer version throws NewerSchema; one of a negative version, which no program writes,
// throws the error of a damaged file.
void Migrate(Database& db);

}  // namespace history
