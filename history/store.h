// SPDX-License-Identifier: GPL-3.0-or-later
// The exercise history of one pupil: history.sqlite in the user's data folder, shared by
// mathdrill and 24.
//
// Recording never disturbs a drill. Each finished exercise is one transaction; the file is
// in WAL mode with a busy timeout, so the two programs can write at the same moment (on a
// network file system, which cannot give WAL the shared memory it needs, the file keeps a
// rollback journal instead). A damaged file, or an SQLite file that holds no history, is
// renamed history.sqlite.damaged-YYYYMMDD-HHMMSS (never deleted) and a new one begins.
//
// A record that cannot be written (the file locked beyond the timeout, read-only, a full
// disk) is not lost: it waits in memory, where the queries see it together with a copy of
// what the file held, and it is written as soon as the file takes it again: at the next
// record, at WritePending() (the 记录 menu) and at Close() (the program's exit). Only what
// still cannot be written then is lost, and Close() says so. TakeRecordingNotice() tells
// the window where an exercise ended, once, what happened to its record; TakeNotice() tells
// the history window that and the notices kept in the file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "history/calendar.h"
#include "history/records.h"

namespace history {

class Database;
class SqliteError;

inline constexpr const char* kHistoryFileName = "history.sqlite";
// The history file in a data folder; empty (the history in memory) without a folder.
inline std::string HistoryFile(const std::string& dataFolder) {
  return dataFolder.empty() ? std::string() : dataFolder + "/" + kHistoryFileName;
}

// The type of the file system a folder is on (statfs's f_type), 0 when it cannot be told.
std::uint32_t FileSystemType(const std::string& folder);
// A network file system (NFS, CIFS/SMB, AFS, 9P, ...): it cannot give WAL mode the shared
// memory it needs, so a file there keeps a rollback journal.
bool NetworkFileSystem(std::uint32_t type);

class HistoryStore {
 public:
  enum class Location { NotOpen, File, Memory };

  struct Options {
    std::function<LocalTime()> clock = LocalNow;  // the local time (tests set it)
    int busyTimeoutMs = 1500;                     // how long a write waits for the other program
    // The file system of the data folder (tests set it).
    std::function<std::uint32_t(const std::string& folder)> fileSystemType = FileSystemType;
  };

  // The store of the file at `path`, opened at its first use; an empty path (no data folder
  // known) keeps the history in memory.
  explicit HistoryStore(std::string path) : HistoryStore(std::move(path), Options{}) {}
  HistoryStore(std::string path, Options options);
  // The store of the file `locate` names, asked at the store's first use too: finding (and
  // making) the data folder waits, like the file, until the history is needed, so that
  // neither holds up a program's start.
  using Locator = std::function<std::string()>;
  explicit HistoryStore(Locator locate) : HistoryStore(std::move(locate), Options{}) {}
  HistoryStore(Locator locate, Options options);
  ~HistoryStore();
  HistoryStore(const HistoryStore&) = delete;
  HistoryStore& operator=(const HistoryStore&) = delete;

  // ---- recording (never throws) ----
  // Each record goes to the file together with those that wait for it; when it cannot, it
  // waits too.
  void RecordExercise(const FinishedExercise& exercise);
  void RecordGame24(const TimedGame& game);
  // Writes the records that wait for the file; true when none waits any more.
  bool WritePending();
  // How many records wait for the file.
  int PendingCount() const { return static_cast<int>(pending_.size()); }
  // At the program's end: writes what waits, once more, and closes the file, which SQLite
  // then checkpoints, its journal files removed when no other program has it open. Returns
  // what to tell the pupil about the records that still could not be written and end with
  // the program; empty when there are none. A later use opens the file again.
  std::string Close();

  // Another pupil: writes what waits and closes the file, and takes the file `locate` names
  // from the next use on. Records that still could not be written end with the switch; what
  // to tell the pupil about them is returned and kept as the recording notice.
  std::string SwitchTo(Locator locate);

  // ---- queries (empty results when nothing can be read) ----
  // Newest first.
  std::vector<ExerciseRow> Exercises(const Filter& filter);
  Totals TotalsOf(const Filter& filter);
  // One entry per day with exercises, oldest first.
  std::vector<DayFigures> Days(const Filter& filter);
  std::optional<LevelLine> NewestLevel(const std::string& kind);
  // The kind ids that have exercises, in no particular order.
  std::vector<std::string> KindsPresent();
  // Past wrong arithmetic questions, most recent and most often missed first: ordered by
  // the day of their last miss (newest first), then by their number of misses, then by
  // their last miss. A question leaves once it has been answered right in two different
  // exercises after its last miss, or when the parent has taken it out (RemoveFromNotebook)
  // and it has not been missed since.
  std::vector<NotebookEntry> Notebook();
  // Takes a question out of the notebook until it is missed again. False when the file could
  // not be changed (in memory it is out for this run).
  bool RemoveFromNotebook(const std::string& question);
  // Every kept answer of every exercise (those ended by closing the program too), oldest
  // first: by the exercise's start, then in the order given.
  std::vector<AnswerRow> Answers();
  // Every kept wrong answer, newest exercise first.
  std::vector<WrongAnswerRow> WrongAnswers();

  // Forgets every exercise, wrong answer and notice. False when the file could not be
  // changed.
  bool ClearAll();

  // A number that changes whenever this or another program has written to the history.
  long long ChangeCount();
  // What happened to this run's records since the last call (not written yet, kept only
  // in memory), for the window where an exercise has just ended to say once; empty when
  // nothing did.
  std::string TakeRecordingNotice();
  // That and the notices kept in the file (a damaged file set aside by either program), for
  // the history window to say once.
  std::string TakeNotice();

  // The local time by the store's clock.
  LocalTime Now() const { return options_.clock(); }
  Location Where() const { return location_; }
  // The file; empty before the first use of a store made with a Locator.
  const std::string& Path() const { return path_; }

 private:
  // An exercise or game as it goes into the file.
  struct Record {
    ExerciseRow row;
    std::vector<AnsweredQuestion> answers;
  };

  void Open();
  std::unique_ptr<Database> OpenFile();
  void UseFile(std::unique_ptr<Database> file);
  void SetAside(bool damaged);
  void FallBackToMemory(const std::string& why, bool copyFile);
  void FallBackUnwritable(const SqliteError& e);
  bool ReturnToFile();
  void WriteRecords(Database& db);
  void Keep(Record record);
  void KeepNotice(const std::string& text);
  template <class T>
  T Read(const std::function<T(Database&)>& query);

  std::string path_;
  Locator locate_;  // until the first use
  Options options_;
  std::unique_ptr<Database> db_;
  Location location_ = Location::NotOpen;
  // Records not yet in the file, oldest first; while there are any the store is in memory,
  // which holds them too.
  std::vector<Record> pending_;
  std::string whyUnwritten_;  // why the file did not take them, for the pupil
  std::string notice_;
  long long writes_ = 0;
  long long switches_ = 0;  // files taken in place of another (SwitchTo)
};

}  // namespace history
