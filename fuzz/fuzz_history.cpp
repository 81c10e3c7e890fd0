// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/fuzz_history.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <variant>

#include "fuzz/fuzz_support.h"
#include "history/kinds.h"
#include "history/schema.h"
#include "history/sqlite_db.h"
#include "mathdrill/kinds/drill_kinds.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

// The harnesses write and read histories of mathdrill's kinds.
[[maybe_unused]] const bool kKindsHanded = (history::SetKinds(drill::HistoryKinds()), true);

using Value = std::variant<std::monostate, long long, double, std::string>;

// clang-format off
constexpr long long kIntegers[] = {0, 1, -1, 2, 20, 59, 60, 300, 100000, INT_MAX, INT_MIN, 1LL + INT_MAX,
                                   -1LL + INT_MIN, LLONG_MAX, LLONG_MIN, LLONG_MAX / 60, 4611686018427387904LL};
// clang-format on
// clang-format off
constexpr double kReals[] = {0.0,   0.5,    -0.5,   6.0,    1e300,  -1e300, std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
                             9.3e18, -9.3e18, 1e-300, 2147483648.0};
// clang-format on
// clang-format off
constexpr const char* kTexts[] = {"",           "abc",        "2024-03-05 18:20:07", "2024-03-05",
                                  "9999-12-31 23:59:59",       "0000-00-00 00:00:00", "2147483647-12-31 23:59:59",
                                  "-2147483648-01-01",         "99999999999-01-01",   "2024-02-30 25:61:61",
                                  "target",     "timeup",     "givenup",             "notebook",
                                  "game24",     "7+8=",       "15",                  "１２",
                                  "😀",         "a,b\"c\r\n", "\x01"};
// clang-format on

// Statements a damaged file or a hand may have run on the tables.
constexpr const char* kDamage[] = {
    "DROP TABLE notices",
    "DROP TABLE right_answers",
    "DROP TABLE wrong_answers",
    "DROP INDEX exercises_by_time",
    "ALTER TABLE exercises RENAME COLUMN speed TO s",
    "ALTER TABLE wrong_answers RENAME COLUMN seq TO s",
    "PRAGMA user_version = 1",
    "PRAGMA user_version = 0",
    "PRAGMA user_version = 4",
    "DROP TABLE notebook_removals",
    "PRAGMA user_version = -1",
    "PRAGMA user_version = 2147483647",
    "CREATE TABLE extra(x)",
    "PRAGMA journal_mode = WAL",
};

// Draws one column value for a row. It can be NULL, a boundary integer or real (including
// infinities and NaN), a random number, a fixed text, pupil-like text, a kind id or a formatted
// time. Draws 8 and 9 both fall to the default case, so times get two chances in ten.
Value AnyValue(FuzzedDataProvider& data, const history::LocalTime& now) {
  switch (data.ConsumeIntegralInRange(0, 9)) {
    case 0: return std::monostate{};
    case 1: return data.PickValueInArray(kIntegers);
    case 2: return data.ConsumeIntegral<long long>();
    case 3: return data.PickValueInArray(kReals);
    case 4: return data.ConsumeFloatingPoint<double>();
    case 5: return std::string(data.PickValueInArray(kTexts));
    case 6: return PupilText(data, 3);
    case 7: {
      const auto& kinds = history::Kinds();
      // Picks among the kinds handed to history at start-up through kKindsHanded.
      return std::string(kinds[data.ConsumeIntegralInRange<size_t>(0, kinds.size() - 1)].id);
    }
    default:
      // A time around now, so that the periods of the windows find it.
      return history::FormatTime(history::AddSeconds(now, -data.ConsumeIntegralInRange<long long>(0, 40 * 86400)));
  }
}

// NULL binds for the monostate alternative. Indexes are 1-based, as InsertRow passes them.
void Bind(history::Statement& s, int index, const Value& v) {
  if (std::holds_alternative<long long>(v))
    s.Bind(index, std::get<long long>(v));
  else if (std::holds_alternative<double>(v))
    s.Bind(index, std::get<double>(v));
  else if (std::holds_alternative<std::string>(v))
    s.Bind(index, std::get<std::string>(v));
  else
    s.BindNull(index);
}

// Inserts one row of `columns` values into `table`; a row the table refuses is left out.
void InsertRow(FuzzedDataProvider& data, history::Database& db, const std::string& table, int columns,
               const history::LocalTime& now) {
  std::string sql = "INSERT INTO " + table + " VALUES(";
  for (int i = 0; i < columns; ++i) sql += i ? ",?" : "?";
  sql += ")";
  // Prepare throws when the table is missing, for example after a damage statement or when Migrate
  // was skipped, and in that case no values are drawn. A failure during Run leaves the row out
  // after its values have used up input.
  try {
    history::Statement s = db.Prepare(sql.c_str());
    for (int i = 1; i <= columns; ++i) Bind(s, i, AnyValue(data, now));
    s.Run();
  } catch (const history::SqliteError&) {
  }
}

// Writes 1 to 8 runs of up to 16 random bytes at random offsets inside the file; a run near the
// end can lengthen it. A missing or empty file is left alone, which also keeps size - 1 from
// wrapping below zero.
void Overwrite(FuzzedDataProvider& data, const std::string& path) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec || size == 0) return;
  std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
  const int pieces = data.ConsumeIntegralInRange(1, 8);
  for (int i = 0; i < pieces; ++i) {
    const std::string bytes = data.ConsumeRandomLengthString(16);
    file.seekp(static_cast<std::streamoff>(data.ConsumeIntegralInRange<std::uintmax_t>(0, size - 1)));
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
}

}  // namespace

// Picks a day from 1990-01-01 to 2100-12-31 and a time of day within valid hour, minute and second
// ranges.
history::LocalTime FuzzNow(FuzzedDataProvider& data) {
  history::LocalTime now = history::FromDayNumber(
      data.ConsumeIntegralInRange<long long>(history::DayNumber(1990, 1, 1), history::DayNumber(2100, 12, 31)));
  now.hour = data.ConsumeIntegralInRange(0, 23);
  now.minute = data.ConsumeIntegralInRange(0, 59);
  now.second = data.ConsumeIntegralInRange(0, 59);
  return now;
}

void WriteFuzzHistoryFile(FuzzedDataProvider& data, const std::string& path, const history::LocalTime& now) {
  std::error_code ec;
  // Clears the database and any companion files from an earlier run, so the new file is never
  // opened alongside a stale journal or WAL. Errors are ignored through ec.
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(path + suffix, ec);
  if (data.ConsumeIntegralInRange(0, 3) == 0) {
    // Garbage, sometimes behind the header of an SQLite file.
    const std::string header = data.ConsumeBool() ? std::string("SQLite format 3\0", 16) : std::string();
    WriteBytes(path, header + data.ConsumeRandomLengthString(4096));
    return;
  }
  try {
    history::Database db(path, history::Database::Mode::Create);
    // The tables of this version (older versions' come from the damage below), or none.
    if (data.ConsumeIntegralInRange(0, 7) != 0) history::Migrate(db);
    // Each insert binds exactly this many values into the named table.
    const struct {
      const char* table;
      int columns;
    } kTables[] = {
        {"exercises", 15}, {"wrong_answers", 9}, {"right_answers", 8}, {"notices", 4}, {"notebook_removals", 2}};
    const int rows = data.ConsumeIntegralInRange(0, 24);
    for (int i = 0; i < rows; ++i) {
      const auto& t = data.PickValueInArray(kTables);
      InsertRow(data, db, t.table, t.columns, now);
    }
    const int damages = data.ConsumeIntegralInRange(0, 2);
    // Each damage statement is caught on its own, so a failing first statement does not stop the
    // second.
    for (int i = 0; i < damages; ++i) {
      try {
        db.Exec(data.PickValueInArray(kDamage));
      } catch (const history::SqliteError&) {
      }
    }
  } catch (const history::SqliteError&) {
  }
  // Runs after db has gone out of scope, so the database is closed before its bytes are patched.
  // It applies in one case of four, whether or not opening the file succeeded.
  if (data.ConsumeIntegralInRange(0, 3) == 0) Overwrite(data, path);
}

// Starts from an emptied scratch folder so that no run sees another's files. One of eight setups
// is chosen: no store, an in-memory store, a path that cannot be created, a folder in the file's
// place, a generated and possibly damaged file (two choices of eight), or a new file. The last
// choice also records finished exercises.
std::unique_ptr<history::HistoryStore> FuzzHistory(FuzzedDataProvider& data) {
  const std::string folder = ScratchFolder() + "/history";
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder);
  std::string path = history::HistoryFile(folder);
  const history::LocalTime now = FuzzNow(data);
  const int choice = data.ConsumeIntegralInRange(0, 7);
  switch (choice) {
    case 0: return nullptr;                                                  // no history at all
    case 1: path.clear(); break;                                             // no data folder: in memory
    case 2: path = folder + "/missing/" + history::kHistoryFileName; break;  // cannot be made
    case 3: fs::create_directories(path); break;                             // a folder in its place
    case 4:
    case 5: WriteFuzzHistoryFile(data, path, now); break;
    default: break;  // a new file
  }
  history::HistoryStore::Options options;
  // The store's clock is fixed at now, so the times drawn by AnyValue and the exercise start times
  // fall within the periods the windows look at.
  options.clock = [now] { return now; };
  // A short wait keeps a locked file from stalling the fuzzer.
  options.busyTimeoutMs = 20;
  auto store = std::make_unique<history::HistoryStore>(path, options);
  if (choice == 7) {
    // Exercises of earlier days with a wrong answer each, for the window, the notebook and
    // the export to work on.
    const auto& kinds = history::Kinds();
    const int exercises = data.ConsumeIntegralInRange(1, 3);
    for (int i = 0; i < exercises; ++i) {
      history::FinishedExercise e;
      e.kind = kinds[data.ConsumeIntegralInRange<size_t>(0, kinds.size() - 1)].id;
      // Each exercise starts between one minute and twenty days before now.
      e.startedAt = history::FormatTime(history::AddSeconds(now, -data.ConsumeIntegralInRange(60, 20 * 86400)));
      e.answered = 2;
      e.right = 1;
      e.elapsedSeconds = 30;
      // Two answers, the first marked false and the second true, agree with answered 2 and right 1
      // above.
      e.answers = {{"7+8=", "14", "15", false}, {"3+4=", "7", "7", true}};
      store->RecordExercise(e);
    }
  }
  return store;
}

}  // namespace fuzz
