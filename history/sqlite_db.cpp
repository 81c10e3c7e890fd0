// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/sqlite_db.h"

#include <sqlite3.h>

#include <cstdio>

namespace history {

namespace {

// Throws with only the low byte of the code, the primary result code, so an extended code such as
// SQLITE_BUSY_RECOVERY (261) arrives as SQLITE_BUSY (5). Without a connection there is no message
// to ask for, so the code's own text is used.
[[noreturn]] void Fail(sqlite3* db, int code) {
  throw SqliteError(code & 0xFF, db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
}

void Check(sqlite3* db, int code) {
  if (code != SQLITE_OK) Fail(db, code);
}

// "file:" and the path with the characters a URI gives a meaning escaped.
std::string FileUri(const std::string& path) {
  // Escapes these three because a URI would read them as an escape, the start of the query or a
  // fragment: "a#b" becomes "file:a%23b". The 4-byte buffer holds '%', two hex digits and the
  // terminator.
  std::string uri = "file:";
  for (const char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      uri += escaped;
    } else {
      uri += c;
    }
  }
  return uri;
}

}  // namespace

bool SqliteError::Damaged() const { return code_ == SQLITE_CORRUPT || code_ == SQLITE_NOTADB; }

Statement::Statement(sqlite3* db, const char* sql) : db_(db) {
  Check(db_, sqlite3_prepare_v2(db_, sql, -1, &stmt_, nullptr));
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::Bind(int index, long long value) {
  Check(db_, sqlite3_bind_int64(stmt_, index, value));
  return *this;
}

Statement& Statement::Bind(int index, double value) {
  Check(db_, sqlite3_bind_double(stmt_, index, value));
  return *this;
}

Statement& Statement::Bind(int index, const std::string& value) {
  // SQLITE_TRANSIENT makes SQLite take its own copy, so the string may be gone before Step.
  Check(db_, sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
  return *this;
}

Statement& Statement::Bind(const char* name, const std::string& value) {
  // A name the statement lacks gives index 0, which SQLite rejects, so the bind throws.
  return Bind(sqlite3_bind_parameter_index(stmt_, name), value);
}

Statement& Statement::BindNull(int index) {
  Check(db_, sqlite3_bind_null(stmt_, index));
  return *this;
}

bool Statement::Step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // Resetting before the throw leaves the statement ready to run again.
  sqlite3_reset(stmt_);
  Fail(db_, rc);
}

void Statement::Run() {
  while (Step()) {
  }
  // Clearing the bindings lets InsertAnswers reuse one statement per answer; any parameter left
  // unbound is NULL.
  Reset();
}

void Statement::Reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

long long Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }
double Statement::Real(int column) const { return sqlite3_column_double(stmt_, column); }
bool Statement::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

std::string Statement::Text(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  // A NULL column gives no pointer and reads as "". The length comes from sqlite3_column_bytes, so
  // the text is not cut at an embedded NUL.
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

Database::Database(const std::string& path, Mode mode) {
  int flags = SQLITE_OPEN_READWRITE | (mode == Mode::Create ? SQLITE_OPEN_CREATE : 0);
  if (mode == Mode::ReadOnly) flags = SQLITE_OPEN_READONLY;
  if (mode == Mode::Unchanging) flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
  // Only Unchanging goes through a URI, since "immutable=1" is a URI parameter.
  const std::string name = mode == Mode::Unchanging ? FileUri(path) + "?immutable=1" : path;
  const int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    // The message is taken before the close, because it belongs to the handle. The handle that
    // sqlite3_open_v2 may leave behind on failure must still be closed.
    const SqliteError error(rc & 0xFF, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    sqlite3_close(db_);
    db_ = nullptr;
    throw error;
  }
  sqlite3_extended_result_codes(db_, 0);
}

Database::~Database() { sqlite3_close_v2(db_); }

void Database::Exec(const std::string& sql) {
  char* message = nullptr;
  const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    // The message is copied before sqlite3_free releases it.
    const std::string text = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    throw SqliteError(rc & 0xFF, text);
  }
}

long long Database::QueryInt(const char* sql) {
  Statement s(db_, sql);
  // A query that yields no row counts as 0.
  return s.Step() ? s.Int(0) : 0;
}

long long Database::LastInsertId() const { return sqlite3_last_insert_rowid(db_); }

bool Database::ReadOnly() const { return sqlite3_db_readonly(db_, "main") == 1; }

void Database::CopyFrom(Database& source) {
  sqlite3_backup* backup = sqlite3_backup_init(db_, "main", source.db_, "main");
  if (!backup) Fail(db_, sqlite3_errcode(db_));
  // Copies every page in one step; the result that is checked is the one from finish.
  sqlite3_backup_step(backup, -1);
  Check(db_, sqlite3_backup_finish(backup));
}

// IMMEDIATE takes the write lock at the start, so reads inside the transaction, such as Migrate's
// second version check, see a file no other writer changes.
Transaction::Transaction(Database& db) : db_(db) { db_.Exec("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
  if (done_) return;
  try {
    db_.Exec("ROLLBACK");
  } catch (const SqliteError&) {
    // The transaction may already be gone with the fault that ended it.
  }
}

// If COMMIT throws, done_ stays false and the destructor rolls back.
void Transaction::Commit() {
  db_.Exec("COMMIT");
  done_ = true;
}

}  // namespace history
