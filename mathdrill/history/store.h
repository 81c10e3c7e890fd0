// The exercise history of one pupil: history.sqlite in the user's data folder, shared by
// mathdrill and 24.
//
// Recording never disturbs a drill. Each finished exercise is one transaction; the file is
// in WAL mode with a busy timeout, so the two programs can write at the same moment. A
// damaged file is renamed history.sqlite.damaged-YYYYMMDD-HHMMSS (never deleted) and a new
// one begins. A file that cannot be written (locked beyond the timeout, read-only, a full
// disk) is set aside for the rest of the run: the store goes on in memory, with a copy of
// what the file held, and what is recorded then lasts until the program ends. Either way
// TakeNotice() tells the history window once what happened.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mathdrill/history/calendar.h"
#include "mathdrill/history/records.h"

namespace history {

class Database;

inline constexpr const char* kHistoryFileName = "history.sqlite";
// The history file in a data folder; empty (the history in memory) without a folder.
inline std::string HistoryFile(const std::string& dataFolder) {
  return dataFolder.empty() ? std::string() : dataFolder + "/" + kHistoryFileName;
}

class HistoryStore {
 public:
  enum class Location { NotOpen, File, Memory };

  struct Options {
    std::function<LocalTime()> clock = LocalNow;  // the local time (tests set it)
    int busyTimeoutMs = 1500;                     // how long a write waits for the other program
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
  void RecordExercise(const FinishedExercise& exercise);
  void RecordGame24(const TimedGame& game);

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
  // exercises after its last miss.
  std::vector<NotebookEntry> Notebook();
  // Every kept wrong answer, newest exercise first.
  std::vector<WrongAnswerRow> WrongAnswers();

  // Forgets every exercise, wrong answer and notice. False when the file could not be
  // changed.
  bool ClearAll();

  // A number that changes whenever this or another program has written to the history.
  long long ChangeCount();
  // What happened to the file since the last call, for the history window to say once;
  // empty when nothing did.
  std::string TakeNotice();

  // The local time by the store's clock.
  LocalTime Now() const { return options_.clock(); }
  Location Where() const { return location_; }
  // The file; empty before the first use of a store made with a Locator.
  const std::string& Path() const { return path_; }

 private:
  void Open();
  void OpenFile();
  void SetAsideDamaged();
  void FallBackToMemory(const std::string& why, bool copyFile);
  void KeepNotice(const std::string& text);
  // Runs `work` on the database; after a fault it sets the file aside as the fault asks and
  // tries once more. False when the work could not be done.
  bool Write(const std::function<void(Database&)>& work);
  template <class T>
  T Read(const std::function<T(Database&)>& query);

  std::string path_;
  Locator locate_;   // until the first use
  Options options_;
  std::unique_ptr<Database> db_;
  Location location_ = Location::NotOpen;
  std::string notice_;
  long long writes_ = 0;
};

}  // namespace history
