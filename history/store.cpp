// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/store.h"

#include <sqlite3.h>

#ifdef __linux__
#include <sys/vfs.h>
#endif

#include <algorithm>
#include <filesystem>
#include <limits>

#include "history/kinds.h"
#include "history/schema.h"
#include "history/sqlite_db.h"

namespace history {

namespace fs = std::filesystem;

namespace {

constexpr const char* kMemory = ":memory:";
constexpr const char* kLastsUntilClosed = "这次的练习记录只保留到程序关闭。";
constexpr const char* kWrittenLater = "练习先记在程序里，等文件能写入了再补写进去。";

// The f_type of the network file systems that Linux knows (linux/magic.h and the
// filesystems' own sources).
constexpr std::uint32_t kNetworkFileSystems[] = {
    0x6969,      // NFS
    0x517B,      // SMB
    0xFF534D42,  // CIFS
    0xFE534D42,  // SMB2
    0x5346414F,  // AFS (kAFS, OpenAFS)
    0x6B414653,  // kAFS
    0x73757245,  // Coda
    0x564C,      // NCP (NetWare)
    0x01021997,  // 9P (v9fs)
    0x00C36400,  // Ceph
    0x0BD00BD0,  // Lustre
    0x47504653,  // GPFS
    0x01161970,  // GFS2
    0x7461636F,  // OCFS2
};

const char* EndingId(Ending e) {
  switch (e) {
    case Ending::AtTarget: return "target";
    case Ending::TimeUp: return "timeup";
    case Ending::GivenUp: return "givenup";
    case Ending::Quit: return "quit";
  }
  return "target";
}

Ending EndingOf(const std::string& id) {
  if (id == "timeup") return Ending::TimeUp;
  if (id == "givenup") return Ending::GivenUp;
  if (id == "quit") return Ending::Quit;
  return Ending::AtTarget;
}

// The condition that leaves out the exercises ended by closing the program.
constexpr const char* kFinished = "ending <> 'quit'";

std::string Reason(const SqliteError& e) {
  switch (e.code()) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "文件正被别的程序占用";
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return "文件或文件夹不允许写入";
    case SQLITE_CANTOPEN: return "文件无法打开或建立";
    case SQLITE_FULL: return "磁盘已满";
    default: return "读写出错";
  }
}

// Why a file could not be opened for writing, for the pupil.
std::string ReasonOf(const SqliteError& e) {
  if (dynamic_cast<const NewerSchema*>(&e)) return "文件是较新版本的程序写的";
  if (dynamic_cast<const NotAHistory*>(&e)) return "文件里存的不是练习记录";
  if (e.Damaged()) return "文件损坏了";
  return Reason(e);
}

// A copy in memory of what the file holds, empty when it cannot be read. A WAL-mode file
// in a folder where SQLite cannot make the journal files beside it (a read-only folder)
// cannot even be opened for reading; nothing can write to it there either, so it is read
// as it lies.
std::unique_ptr<Database> CopyOf(const std::string& path) {
  auto memory = std::make_unique<Database>(kMemory, Database::Mode::Create);
  for (const Database::Mode mode : {Database::Mode::ReadOnly, Database::Mode::Unchanging}) {
    try {
      Database file(path, mode);
      memory->CopyFrom(file);
      return memory;
    } catch (const SqliteError& e) {
      memory = std::make_unique<Database>(kMemory, Database::Mode::Create);
      // Another program is writing: the file as it lies may be half written.
      if (e.code() == SQLITE_BUSY || e.code() == SQLITE_LOCKED) break;
    }
  }
  return memory;
}

double Speed(int answered, int seconds) { return seconds > 0 ? answered * 60.0 / seconds : 0; }

// "history.sqlite.damaged-20240305-182007", with "-2", "-3", ... when that name is taken.
std::string DamagedName(const std::string& path, const LocalTime& now) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour, now.minute,
                now.second);
  const std::string base = path + ".damaged-" + stamp;
  std::string name = base;
  std::error_code ec;
  for (int n = 2; fs::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
  return name;
}

// The conditions of a Filter, only those it sets, so that SQLite can use the index on the
// time or on the kind; with `finishedOnly` no exercise ended by closing the program.
std::string WhereOf(const Filter& f, bool finishedOnly = false) {
  std::string where;
  auto add = [&where](const char* condition) {
    where += (where.empty() ? " WHERE " : " AND ") + std::string(condition);
  };
  if (!f.kind.empty()) add("kind = :kind");
  if (!f.range.from.empty()) add("started_at >= :from");
  if (!f.range.to.empty()) add("started_at < :to");
  if (finishedOnly) add(kFinished);
  return where;
}

void BindFilter(Statement& s, const Filter& f) {
  if (!f.kind.empty()) s.Bind(":kind", f.kind);
  if (!f.range.from.empty()) s.Bind(":from", f.range.from);
  if (!f.range.to.empty()) s.Bind(":to", f.range.to);
}

std::string ArithmeticKinds() {
  std::string list;
  for (const Kind& k : Kinds()) {
    if (!k.arithmetic) continue;
    if (!list.empty()) list += ",";
    list += "'" + std::string(k.id) + "'";
  }
  return list;
}

void InsertExercise(Database& db, const ExerciseRow& r) {
  Statement s = db.Prepare(
      "INSERT INTO exercises(started_at, kind, count_mode, target, ending, answered, right_count, wrong_count,"
      " unanswered, elapsed_seconds, speed, level, minimum_speed, passed)"
      " VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  s.Bind(1, r.startedAt).Bind(2, r.kind).Bind(3, static_cast<long long>(r.countMode)).Bind(4, r.target);
  s.Bind(5, std::string(EndingId(r.ending))).Bind(6, static_cast<long long>(r.answered));
  s.Bind(7, static_cast<long long>(r.right)).Bind(8, static_cast<long long>(r.wrong));
  s.Bind(9, static_cast<long long>(r.unanswered)).Bind(10, static_cast<long long>(r.elapsedSeconds)).Bind(11, r.speed);
  if (r.level)
    s.Bind(12, static_cast<long long>(*r.level));
  else
    s.BindNull(12);
  if (r.minimumSpeed)
    s.Bind(13, *r.minimumSpeed);
  else
    s.BindNull(13);
  if (r.passed)
    s.Bind(14, static_cast<long long>(*r.passed));
  else
    s.BindNull(14);
  s.Run();
}

// Binds what is known of an answer from column `first` on: skill, millis, time (NULL where
// not known).
void BindAnswerFacts(Statement& s, int first, const AnsweredQuestion& a) {
  s.Bind(first, a.skill);
  if (a.millis >= 0)
    s.Bind(first + 1, static_cast<long long>(a.millis));
  else
    s.BindNull(first + 1);
  if (!a.at.empty())
    s.Bind(first + 2, a.at);
  else
    s.BindNull(first + 2);
}

void InsertAnswers(Database& db, long long exercise, const std::vector<AnsweredQuestion>& answers) {
  Statement wrong = db.Prepare(
      "INSERT INTO wrong_answers(exercise_id, seq, question, answer, right_answer, skill, millis, answered_at)"
      " VALUES(?, ?, ?, ?, ?, ?, ?, ?)");
  Statement right = db.Prepare(
      "INSERT INTO right_answers(exercise_id, seq, question, answer, right_answer, skill, millis, answered_at)"
      " VALUES(?, ?, ?, ?, ?, ?, ?, ?)");
  long long seq = 0;
  for (const AnsweredQuestion& a : answers) {
    ++seq;
    Statement& s = a.right ? right : wrong;
    s.Bind(1, exercise).Bind(2, seq).Bind(3, a.question).Bind(4, a.answer).Bind(5, a.rightAnswer);
    BindAnswerFacts(s, 6, a);
    s.Run();
  }
}

constexpr const char* kRowColumns =
    "SELECT id, started_at, kind, count_mode, target, ending, answered, right_count, wrong_count, unanswered,"
    " elapsed_seconds, speed, level, minimum_speed, passed FROM exercises";

// A count or a number of seconds as the program keeps it (never negative, within an int),
// whatever an edited or damaged file holds: the texts and sums made of it stay in range.
int Count(const Statement& s, int column) {
  return static_cast<int>(std::clamp<long long>(s.Int(column), 0, std::numeric_limits<int>::max()));
}

// A sum of such figures, which SQLite's TOTAL gives as a real of any size.
long long Total(const Statement& s, int column) {
  const double total = s.Real(column);
  if (!(total > 0)) return 0;
  if (total >= 9223372036854775807.0) return std::numeric_limits<long long>::max();
  return static_cast<long long>(total);
}

ExerciseRow RowOf(const Statement& s) {
  ExerciseRow r;
  r.id = s.Int(0);
  r.startedAt = s.Text(1);
  r.kind = s.Text(2);
  r.countMode = s.Int(3) != 0;
  r.target = s.Real(4);
  r.ending = EndingOf(s.Text(5));
  r.answered = Count(s, 6);
  r.right = Count(s, 7);
  r.wrong = Count(s, 8);
  r.unanswered = Count(s, 9);
  r.elapsedSeconds = Count(s, 10);
  r.speed = s.Real(11);
  if (!s.IsNull(12)) r.level = Count(s, 12);
  if (!s.IsNull(13)) r.minimumSpeed = s.Real(13);
  if (!s.IsNull(14)) r.passed = s.Int(14) != 0;
  return r;
}

}  // namespace

std::uint32_t FileSystemType(const std::string& folder) {
#ifdef __linux__
  struct statfs s {};
  if (statfs(folder.c_str(), &s) != 0) return 0;
  return static_cast<std::uint32_t>(s.f_type);
#else
  (void)folder;
  return 0;
#endif
}

bool NetworkFileSystem(std::uint32_t type) {
  return std::find(std::begin(kNetworkFileSystems), std::end(kNetworkFileSystems), type) !=
         std::end(kNetworkFileSystems);
}

HistoryStore::HistoryStore(std::string path, Options options) : path_(std::move(path)), options_(std::move(options)) {}

HistoryStore::HistoryStore(Locator locate, Options options)
    : locate_(std::move(locate)), options_(std::move(options)) {}

HistoryStore::~HistoryStore() = default;

// ---- opening and setting aside ----

void HistoryStore::Open() {
  if (db_) return;
  if (locate_) {
    path_ = locate_();
    locate_ = nullptr;
  }
  if (path_.empty()) {
    whyUnwritten_ = "找不到保存练习记录的文件夹";
    FallBackToMemory(std::string("找不到保存练习记录的文件夹。") + kLastsUntilClosed, false);
    return;
  }
  try {
    UseFile(OpenFile());
    return;
  } catch (const NewerSchema& e) {
    whyUnwritten_ = ReasonOf(e) + "，文件：" + path_;
    FallBackToMemory(
        "练习记录文件是较新版本的程序写的，这个版本不能往里写（文件：" + path_ + "）。" + kLastsUntilClosed, true);
    return;
  } catch (const NotAHistory&) {
    SetAside(false);
    return;
  } catch (const SqliteError& e) {
    if (!e.Damaged()) {
      FallBackUnwritable(e);
      return;
    }
  }
  SetAside(true);
}

std::unique_ptr<Database> HistoryStore::OpenFile() {
  auto db = std::make_unique<Database>(path_, Database::Mode::Create);
  db->Exec("PRAGMA busy_timeout = " + std::to_string(options_.busyTimeoutMs));
  if (db->ReadOnly()) throw SqliteError(SQLITE_READONLY, "read-only file");
  {
    Statement check = db->Prepare("PRAGMA quick_check");
    if (!check.Step() || check.Text(0) != "ok") throw SqliteError(SQLITE_CORRUPT, "quick_check failed");
  }
  // The journal is chosen once the file is known to be a history: another program's file is
  // set aside as it was found.
  Migrate(*db);
  if (NetworkFileSystem(options_.fileSystemType(fs::path(path_).parent_path().string()))) {
    // Each commit is synced: a rollback journal loses no more than WAL does.
    db->Exec("PRAGMA journal_mode = DELETE");
    db->Exec("PRAGMA synchronous = FULL");
  } else {
    db->Exec("PRAGMA journal_mode = WAL");
    db->Exec("PRAGMA synchronous = NORMAL");
  }
  db->Exec("PRAGMA foreign_keys = ON");
  return db;
}

void HistoryStore::UseFile(std::unique_ptr<Database> file) {
  db_ = std::move(file);
  location_ = Location::File;
}

// A damaged file, or one that is no history, is renamed and a new one begins.
void HistoryStore::SetAside(bool damaged) {
  db_.reset();
  const std::string aside = DamagedName(path_, options_.clock());
  const std::string what = damaged ? "练习记录文件损坏了" : "练习记录文件里存的不是练习记录";
  std::error_code ec;
  fs::rename(path_, aside, ec);
  if (ec) {
    whyUnwritten_ = std::string(damaged ? "文件损坏了" : "文件里存的不是练习记录") + "，文件：" + path_;
    FallBackToMemory(what + "，也无法改名保存（文件：" + path_ + "）。" + kLastsUntilClosed, false);
    return;
  }
  // The journal files belong to the set-aside file; they go with it.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    if (fs::exists(path_ + suffix, ec)) fs::rename(path_ + suffix, aside + suffix, ec);
  }
  const std::string text =
      what + "，已改名为“" + fs::path(aside).filename().string() + "”保存起来，新的练习记录从这时开始。";
  try {
    UseFile(OpenFile());
    // Kept in the new file, so that whichever program opens the history window next says it.
    Statement s = db_->Prepare("INSERT INTO notices(noticed_at, text) VALUES(?, ?)");
    s.Bind(1, FormatTime(options_.clock())).Bind(2, text);
    s.Run();
  } catch (const SqliteError& e) {
    db_.reset();
    whyUnwritten_ = ReasonOf(e) + "，文件：" + path_;
    FallBackToMemory(text + "新的记录文件也无法写入（" + Reason(e) + "）。" + kWrittenLater, false);
  }
}

void HistoryStore::FallBackToMemory(const std::string& why, bool copyFile) {
  db_.reset();
  // What the file holds stays in view, when it can still be read.
  std::unique_ptr<Database> memory =
      copyFile ? CopyOf(path_) : std::make_unique<Database>(kMemory, Database::Mode::Create);
  try {
    Migrate(*memory);
  } catch (const NewerSchema&) {
    // A newer program's tables are read as they are.
  } catch (const SqliteError&) {
    memory = std::make_unique<Database>(kMemory, Database::Mode::Create);
    Migrate(*memory);
  }
  memory->Exec("PRAGMA foreign_keys = ON");
  db_ = std::move(memory);
  location_ = Location::Memory;
  // What waits for the file stays in view too.
  try {
    if (!pending_.empty()) WriteRecords(*db_);
  } catch (const SqliteError&) {
  }
  KeepNotice(why);
}

// The file is there but does not take the records now: locked, read-only, full.
void HistoryStore::FallBackUnwritable(const SqliteError& e) {
  whyUnwritten_ = ReasonOf(e) + "，文件：" + path_;
  FallBackToMemory("练习记录文件暂时无法写入（" + Reason(e) + "，文件：" + path_ + "）。" + kWrittenLater, true);
}

// From memory back to the file, with what waits for it; the memory is left only when the
// file has taken it all. True when the store is on the file.
bool HistoryStore::ReturnToFile() {
  if (location_ == Location::File) return true;
  if (location_ != Location::Memory || path_.empty()) return false;
  try {
    std::unique_ptr<Database> file = OpenFile();
    if (!pending_.empty()) WriteRecords(*file);
    UseFile(std::move(file));
  } catch (const SqliteError& e) {
    whyUnwritten_ = ReasonOf(e) + "，文件：" + path_;
    return false;
  }
  pending_.clear();
  ++writes_;
  return true;
}

// Every waiting record, in one transaction.
void HistoryStore::WriteRecords(Database& db) {
  Transaction t(db);
  for (const Record& r : pending_) {
    InsertExercise(db, r.row);
    InsertAnswers(db, db.LastInsertId(), r.answers);
  }
  t.Commit();
}

void HistoryStore::KeepNotice(const std::string& text) {
  if (notice_.find(text) != std::string::npos) return;
  if (!notice_.empty()) notice_ += "\n";
  notice_ += text;
}

bool HistoryStore::WritePending() {
  if (pending_.empty()) return true;
  if (location_ == Location::Memory) return ReturnToFile();
  for (int attempt = 0; attempt < 2 && location_ == Location::File; ++attempt) {
    try {
      WriteRecords(*db_);
      pending_.clear();
      ++writes_;
      return true;
    } catch (const SqliteError& e) {
      if (e.Damaged()) {
        SetAside(true);
      } else {
        FallBackUnwritable(e);
      }
    } catch (const std::exception&) {
      break;
    }
  }
  // The records wait in memory, where the queries see them.
  if (location_ == Location::File) FallBackUnwritable(SqliteError(SQLITE_ERROR, "records not written"));
  return false;
}

void HistoryStore::Keep(Record record) {
  Open();
  const bool inMemory = location_ == Location::Memory;
  pending_.push_back(std::move(record));
  if (WritePending()) return;
  // A memory that was there before holds the earlier records but not this one.
  if (inMemory && location_ == Location::Memory) {
    try {
      Transaction t(*db_);
      InsertExercise(*db_, pending_.back().row);
      InsertAnswers(*db_, db_->LastInsertId(), pending_.back().answers);
      t.Commit();
    } catch (const SqliteError&) {
    }
  }
  ++writes_;
}

std::string HistoryStore::Close() {
  std::string lost;
  if (!WritePending()) {
    lost = "有" + std::to_string(pending_.size()) + "次练习没能写进练习记录文件（" + whyUnwritten_ +
           "），关闭程序以后这些记录就没有了。";
  }
  pending_.clear();
  db_.reset();
  location_ = Location::NotOpen;
  return lost;
}

template <class T>
T HistoryStore::Read(const std::function<T(Database&)>& query) {
  Open();
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      return query(*db_);
    } catch (const SqliteError& e) {
      if (!e.Damaged() || location_ != Location::File) return T{};
      SetAside(true);
    } catch (const std::exception&) {
      return T{};
    }
  }
  return T{};
}

// ---- recording ----

void HistoryStore::RecordExercise(const FinishedExercise& e) {
  Record record;
  ExerciseRow& r = record.row;
  r.startedAt = e.startedAt.empty() ? FormatTime(AddSeconds(options_.clock(), -e.elapsedSeconds)) : e.startedAt;
  r.kind = e.kind;
  r.countMode = e.countMode;
  r.target = e.target;
  r.ending = e.ending;
  r.answered = e.answered;
  r.right = e.right;
  r.wrong = e.answered - e.right;
  r.elapsedSeconds = e.elapsedSeconds;
  r.speed = Speed(e.answered, e.elapsedSeconds);
  r.level = e.level;
  r.minimumSpeed = e.minimumSpeed;
  // An exercise ended by closing the program was neither passed nor failed.
  if (e.ending != Ending::Quit) r.passed = e.passed;
  record.answers = e.answers;
  Keep(std::move(record));
}

void HistoryStore::RecordGame24(const TimedGame& g) {
  Record record;
  ExerciseRow& r = record.row;
  const int ran = g.quitAfterSeconds ? std::clamp(*g.quitAfterSeconds, 0, g.durationSeconds) : g.durationSeconds;
  r.startedAt = g.startedAt.empty() ? FormatTime(AddSeconds(options_.clock(), -ran)) : g.startedAt;
  r.kind = kGame24Kind;
  r.countMode = false;
  r.target = g.durationSeconds / 60.0;
  r.ending = g.quitAfterSeconds ? Ending::Quit : Ending::TimeUp;
  r.answered = g.right + g.wrong + g.unanswered;
  r.right = g.right;
  r.wrong = g.wrong;
  r.unanswered = g.unanswered;
  r.elapsedSeconds = ran;
  r.speed = Speed(r.answered, ran);
  Keep(std::move(record));
}

// ---- queries ----

std::vector<ExerciseRow> HistoryStore::Exercises(const Filter& filter) {
  return Read<std::vector<ExerciseRow>>([&](Database& db) {
    Statement s =
        db.Prepare((std::string(kRowColumns) + WhereOf(filter) + " ORDER BY started_at DESC, id DESC").c_str());
    BindFilter(s, filter);
    std::vector<ExerciseRow> rows;
    while (s.Step()) rows.push_back(RowOf(s));
    return rows;
  });
}

Totals HistoryStore::TotalsOf(const Filter& filter) {
  return Read<Totals>([&](Database& db) {
    Statement s = db.Prepare(
        (std::string("SELECT COUNT(*), TOTAL(answered), TOTAL(right_count), TOTAL(elapsed_seconds) FROM exercises") +
         WhereOf(filter, true))
            .c_str());
    BindFilter(s, filter);
    Totals t;
    if (s.Step()) {
      t.exercises = static_cast<int>(s.Int(0));
      t.questions = Total(s, 1);
      t.right = Total(s, 2);
      t.seconds = Total(s, 3);
    }
    return t;
  });
}

std::vector<DayFigures> HistoryStore::Days(const Filter& filter) {
  return Read<std::vector<DayFigures>>([&](Database& db) {
    Statement s = db.Prepare((std::string("SELECT substr(started_at, 1, 10) AS day, SUM(answered), SUM(right_count),"
                                          " SUM(elapsed_seconds) FROM exercises") +
                              WhereOf(filter, true) + " GROUP BY day ORDER BY day")
                                 .c_str());
    BindFilter(s, filter);
    std::vector<DayFigures> days;
    while (s.Step()) days.push_back({s.Text(0), s.Int(1), s.Int(2), s.Int(3)});
    return days;
  });
}

std::optional<LevelLine> HistoryStore::NewestLevel(const std::string& kind) {
  return Read<std::optional<LevelLine>>([&](Database& db) -> std::optional<LevelLine> {
    Statement s =
        db.Prepare((std::string("SELECT level, minimum_speed FROM exercises WHERE kind = ? AND level IS NOT NULL") +
                    " AND minimum_speed IS NOT NULL AND " + kFinished + " ORDER BY started_at DESC, id DESC LIMIT 1")
                       .c_str());
    s.Bind(1, kind);
    if (!s.Step()) return std::nullopt;
    return LevelLine{static_cast<int>(s.Int(0)), s.Real(1)};
  });
}

std::vector<std::string> HistoryStore::KindsPresent() {
  return Read<std::vector<std::string>>([](Database& db) {
    Statement s = db.Prepare("SELECT DISTINCT kind FROM exercises");
    std::vector<std::string> kinds;
    while (s.Step()) kinds.push_back(s.Text(0));
    return kinds;
  });
}

namespace {

// A place in the history: the exercise, then the answer within it.
constexpr const char* kMissPlace = "w.exercise_id * 1000000 + w.seq";

// The misses of arithmetic questions, with their place and time.
std::string MissesOfArithmetic() {
  return std::string("SELECT w.question AS question, w.right_answer AS right_answer, e.started_at AS at, ") +
         kMissPlace +
         " AS pos FROM wrong_answers w JOIN exercises e ON e.id = w.exercise_id"
         " WHERE e.kind IN (" +
         ArithmeticKinds() + ")";
}

}  // namespace

std::vector<NotebookEntry> HistoryStore::Notebook() {
  static const std::string sql =
      "WITH misses AS (" + MissesOfArithmetic() +
      "),"
      " last AS ("
      "  SELECT question, MAX(pos) AS last_pos, COUNT(*) AS misses FROM misses GROUP BY question),"
      " since AS ("
      "  SELECT l.question, l.last_pos, l.misses,"
      "         (SELECT COUNT(DISTINCT r.exercise_id) FROM right_answers r"
      "          WHERE r.question = l.question AND r.exercise_id * 1000000 + r.seq > l.last_pos) AS right_since"
      "  FROM last l)"
      " SELECT s.question, m.right_answer, s.misses, m.at, s.right_since FROM since s"
      " JOIN misses m ON m.question = s.question AND m.pos = s.last_pos"
      " WHERE s.right_since < 2"
      "   AND NOT EXISTS(SELECT 1 FROM notebook_removals n WHERE n.question = s.question AND n.last_miss >= s.last_pos)"
      " ORDER BY substr(m.at, 1, 10) DESC, s.misses DESC, s.last_pos DESC";
  return Read<std::vector<NotebookEntry>>([](Database& db) {
    Statement s = db.Prepare(sql.c_str());
    std::vector<NotebookEntry> entries;
    while (s.Step()) {
      entries.push_back({s.Text(0), s.Text(1), static_cast<int>(s.Int(2)), s.Text(3), Count(s, 4)});
    }
    return entries;
  });
}

bool HistoryStore::RemoveFromNotebook(const std::string& question) {
  // Up to its last miss so far: a later miss brings it back.
  static const std::string sql =
      "INSERT OR REPLACE INTO notebook_removals(question, last_miss)"
      " SELECT question, MAX(pos) FROM (" +
      MissesOfArithmetic() + ") WHERE question = ?1 GROUP BY question";
  Open();
  ReturnToFile();
  try {
    Transaction t(*db_);
    Statement s = db_->Prepare(sql.c_str());
    s.Bind(1, question);
    s.Run();
    t.Commit();
    ++writes_;
  } catch (const SqliteError&) {
    return false;
  }
  // In memory the entry is out for this run only.
  return location_ == Location::File;
}

std::vector<AnswerRow> HistoryStore::Answers() {
  static const char* const sql =
      "SELECT exercise_id, at, question, answer, right_answer, is_right, millis, skill FROM ("
      "  SELECT w.exercise_id, w.seq, w.id AS n, COALESCE(w.answered_at, e.started_at) AS at, e.started_at AS started,"
      "         w.question, w.answer, w.right_answer, 0 AS is_right, w.millis, w.skill"
      "  FROM wrong_answers w JOIN exercises e ON e.id = w.exercise_id"
      "  UNION ALL"
      "  SELECT r.exercise_id, r.seq, r.rowid, COALESCE(r.answered_at, e.started_at), e.started_at,"
      "         r.question, r.answer, r.right_answer, 1, r.millis, r.skill"
      "  FROM right_answers r JOIN exercises e ON e.id = r.exercise_id)"
      " ORDER BY started, exercise_id, seq, n";
  return Read<std::vector<AnswerRow>>([](Database& db) {
    Statement s = db.Prepare(sql);
    std::vector<AnswerRow> rows;
    while (s.Step()) {
      AnswerRow& r = rows.emplace_back();
      r.exercise = s.Int(0);
      r.at = s.Text(1);
      r.question = s.Text(2);
      r.answer = s.Text(3);
      r.rightAnswer = s.Text(4);
      r.right = s.Int(5) != 0;
      r.millis = s.IsNull(6) ? -1 : Count(s, 6);
      r.skill = s.Text(7);
    }
    return rows;
  });
}

std::vector<WrongAnswerRow> HistoryStore::WrongAnswers() {
  return Read<std::vector<WrongAnswerRow>>([](Database& db) {
    Statement s = db.Prepare(
        "SELECT e.started_at, e.kind, w.question, w.answer, w.right_answer"
        " FROM wrong_answers w JOIN exercises e ON e.id = w.exercise_id"
        " ORDER BY e.started_at DESC, e.id DESC, w.seq, w.id");
    std::vector<WrongAnswerRow> rows;
    while (s.Step()) rows.push_back({s.Text(0), s.Text(1), s.Text(2), s.Text(3), s.Text(4)});
    return rows;
  });
}

bool HistoryStore::ClearAll() {
  Open();
  // What waits for the file goes with the rest; the file itself is cleared when it can be
  // written again.
  pending_.clear();
  ReturnToFile();
  try {
    {
      Transaction t(*db_);
      db_->Exec(
          "DELETE FROM right_answers; DELETE FROM wrong_answers; DELETE FROM exercises; DELETE FROM notices;"
          " DELETE FROM notebook_removals;");
      t.Commit();
    }
    ++writes_;
  } catch (const SqliteError&) {
    return false;
  }
  if (location_ != Location::File) return false;  // the set-aside file still holds them
  // Nothing of the cleared records stays behind in the journal or in free pages.
  try {
    db_->Exec("VACUUM");
    db_->Exec("PRAGMA wal_checkpoint(TRUNCATE)");
  } catch (const SqliteError&) {
  }
  return true;
}

long long HistoryStore::ChangeCount() {
  // Another file (another pupil's) is another history, whatever its own count.
  const long long base = writes_ + (switches_ << 32);
  if (!db_) return base;
  try {
    return base + db_->QueryInt("PRAGMA data_version");
  } catch (const SqliteError&) {
    return base;
  }
}

std::string HistoryStore::SwitchTo(Locator locate) {
  // Records that still cannot be written belong to the pupil who leaves: they cannot go into
  // the next pupil's file, so they end here, and the pupil is told (the notice the window
  // takes after the switch).
  std::string lost;
  if (!WritePending()) {
    lost = "有" + std::to_string(pending_.size()) + "次练习没能写进练习记录文件（" + whyUnwritten_ +
           "），换了学生以后这些记录就没有了。";
  }
  Close();
  locate_ = std::move(locate);
  path_.clear();
  whyUnwritten_.clear();
  notice_ = lost;
  ++switches_;
  return lost;
}

std::string HistoryStore::TakeRecordingNotice() {
  std::string text = std::move(notice_);
  notice_.clear();
  return text;
}

std::string HistoryStore::TakeNotice() {
  Open();
  std::string text = TakeRecordingNotice();
  if (location_ != Location::File) return text;
  try {
    Transaction t(*db_);
    Statement s = db_->Prepare("SELECT text FROM notices WHERE shown = 0 ORDER BY id");
    while (s.Step()) {
      if (!text.empty()) text += "\n";
      text += s.Text(0);
    }
    db_->Exec("UPDATE notices SET shown = 1 WHERE shown = 0");
    t.Commit();
  } catch (const SqliteError&) {
  }
  return text;
}

}  // namespace history
