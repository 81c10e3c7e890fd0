// SPDX-License-Identifier: GPL-3.0-or-later
// A thin owner of an SQLite connection and its prepared statements. Every failing call
// throws SqliteError with SQLite's result code, so that the store decides in one place
// what a fault means (damaged, locked, unwritable).
#pragma once

#include <stdexcept>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace history {

class SqliteError : public std::runtime_error {
 public:
  SqliteError(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
  int code() const { return code_; }  // the primary result code (SQLITE_BUSY, ...)
  bool Damaged() const;               // the file is no database or is corrupt

 private:
  int code_;
};

class Statement {
 public:
  Statement(sqlite3* db, const char* sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters from 1.
  Statement& Bind(int index, long long value);
  Statement& Bind(int index, double value);
  Statement& Bind(int index, const std::string& value);
  Statement& BindNull(int index);
  // A named parameter (":kind").
  Statement& Bind(const char* name, const std::string& value);
  // True while there is a row to read; false when done.
  bool Step();
  // Runs a statement that returns no rows and makes it ready to run again.
  void Run();
  void Reset();

  long long Int(int column) const;
  double Real(int column) const;
  std::string Text(int column) const;
  bool IsNull(int column) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

class Database {
 public:
  // Unchanging reads the file as it lies on disk, without the journal files that a WAL-mode
  // file needs beside it even to be read: for a file in a folder where they cannot be made.
  // Nothing may write to the file while it is open so.
  enum class Mode { Create, ReadWrite, ReadOnly, Unchanging };
  // Opens the file (creating it with Create); ":memory:" for a database in memory.
  Database(const std::string& path, Mode mode);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  void Exec(const std::string& sql);
  Statement Prepare(const char* sql) { return Statement(db_, sql); }
  long long QueryInt(const char* sql);
  long long LastInsertId() const;
  bool ReadOnly() const;
  // Replaces this database's content with a copy of `source`.
  void CopyFrom(Database& source);

 private:
  sqlite3* db_ = nullptr;
};

// Runs the commands of one transaction; rolls back when one of them throws.
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  void Commit();

 private:
  Database& db_;
  bool done_ = false;
};

}  // namespace history
