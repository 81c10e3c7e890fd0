// SPDX-License-Identifier: GPL-3.0-or-later
// The history on real SQLite files in temporary folders: what is recorded, what the
// queries return, the notebook, migration, and faults that must not reach a drill.
#include "history/store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <latch>
#include <thread>

#include "common/testing/temp_folder.h"
#include "common/textfile.h"
#include "history/kinds.h"
#include "history/report.h"
#include "history/schema.h"
#include "history/tests/history_fixture.h"

namespace history {
namespace {

namespace fs = std::filesystem;
using testing::At;
using testing::Exercise;

const LocalTime kNow{2024, 3, 6, 15, 0, 0};  // a Wednesday

// A raw connection to the file, as another program (or an older version) would hold it.
class RawDb {
 public:
  explicit RawDb(const std::string& path) { EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK); }
  ~RawDb() { sqlite3_close(db_); }
  int Exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
  std::string Text(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(s, 0);
      out = t ? reinterpret_cast<const char*>(t) : "";
    }
    sqlite3_finalize(s);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

class StoreTest : public ::testing::Test {
 protected:
  std::string Path() const { return folder_.File(kHistoryFileName); }
  HistoryStore& Store() {
    if (!store_) store_ = std::make_unique<HistoryStore>(Path(), At(kNow, 200));
    return *store_;
  }
  std::vector<long long> Ids(const Filter& f) {
    std::vector<long long> ids;
    for (const ExerciseRow& r : Store().Exercises(f)) ids.push_back(r.id);
    return ids;
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder_.path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  common::testing::TempFolder folder_{"history_store"};
  std::unique_ptr<HistoryStore> store_;
};

// ---- recording ----

TEST_F(StoreTest, EveryEndingIsRecordedWithItsFigures) {
  struct Case {
    Ending ending;
    bool countMode;
    double target;
    int answered, right, seconds;
    bool passed;
  };
  const Case cases[] = {
      {Ending::AtTarget, true, 20, 20, 18, 210, false},
      {Ending::TimeUp, false, 5, 31, 31, 300, true},
      {Ending::GivenUp, true, 30, 7, 5, 95, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    FinishedExercise e = Exercise("2024-03-06 10:0" + std::to_string(n++) + ":00", "sub100borrow", c.answered, c.right,
                                  c.seconds, c.ending);
    e.countMode = c.countMode;
    e.target = c.target;
    e.level = 3;
    e.minimumSpeed = 3;
    e.passed = c.passed;
    Store().RecordExercise(e);
  }
  const std::vector<ExerciseRow> rows = Store().Exercises({});
  ASSERT_EQ(rows.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const Case& c = cases[2 - i];  // newest first
    const ExerciseRow& r = rows[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(r.kind, "sub100borrow");
    EXPECT_EQ(r.ending, c.ending);
    EXPECT_EQ(r.countMode, c.countMode);
    EXPECT_EQ(r.target, c.target);
    EXPECT_EQ(r.answered, c.answered);
    EXPECT_EQ(r.right, c.right);
    EXPECT_EQ(r.wrong, c.answered - c.right);
    EXPECT_EQ(r.elapsedSeconds, c.seconds);
    EXPECT_DOUBLE_EQ(r.speed, c.answered * 60.0 / c.seconds);
    EXPECT_EQ(r.level, 3);
    EXPECT_EQ(r.minimumSpeed, 3.0);
    EXPECT_EQ(r.passed, c.passed);
  }
  // Every wrong answer, with the question, the pupil's answer and the right one.
  const std::vector<WrongAnswerRow> wrong = Store().WrongAnswers();
  ASSERT_EQ(wrong.size(), 2u + 0u + 2u);
  EXPECT_EQ(wrong[0].startedAt, "2024-03-06 10:02:00");
  EXPECT_EQ(wrong[0].question, "2+1=");
  EXPECT_EQ(wrong[0].answer, "4");
  EXPECT_EQ(wrong[0].rightAnswer, "3");
  EXPECT_EQ(wrong[2].startedAt, "2024-03-06 10:00:00");
}

TEST_F(StoreTest, WithoutAStartTimeAnExerciseStartedItsElapsedTimeAgo) {
  FinishedExercise e = Exercise("", "add20", 10, 10, 125);
  Store().RecordExercise(e);
  EXPECT_EQ(Store().Exercises({}).at(0).startedAt, "2024-03-06 14:57:55");
}

TEST_F(StoreTest, ATimedGameOf24KeepsItsUnansweredDeals) {
  Store().RecordGame24({"2024-03-06 09:00:00", 9, 2, 1, 300});
  const ExerciseRow r = Store().Exercises({}).at(0);
  EXPECT_EQ(r.kind, kGame24Kind);
  EXPECT_EQ(r.answered, 12);
  EXPECT_EQ(r.right, 9);
  EXPECT_EQ(r.wrong, 2);
  EXPECT_EQ(r.unanswered, 1);
  EXPECT_EQ(r.elapsedSeconds, 300);
  EXPECT_DOUBLE_EQ(r.speed, 2.4);
  EXPECT_EQ(r.ending, Ending::TimeUp);
  EXPECT_FALSE(r.level.has_value());
  EXPECT_FALSE(r.passed.has_value());
}

TEST_F(StoreTest, TheFileIsInWalModeAtTheCurrentSchemaVersion) {
  Store().RecordExercise(Exercise("2024-03-06 10:00:00", "add20", 5, 5, 60));
  RawDb raw(Path());
  EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(raw.Text("PRAGMA user_version"), std::to_string(kSchemaVersion));
}

// SQLite's WAL needs memory shared through the file system, which a network file system
// does not give: a history there keeps a rollback journal, whatever mode it had before.
TEST_F(StoreTest, OnANetworkFileSystemTheFileKeepsARollbackJournal) {
  struct Case {
    const char* name;
    std::uint32_t type;
    const char* journal;
  };
  const Case cases[] = {
      {"NFS", 0x6969, "delete"},    {"CIFS", 0xFF534D42, "delete"}, {"SMB2", 0xFE534D42, "delete"},
      {"9P", 0x01021997, "delete"}, {"AFS", 0x5346414F, "delete"},  {"ext4", 0xEF53, "wal"},
      {"tmpfs", 0x01021994, "wal"}, {"unknown", 0, "wal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NetworkFileSystem(c.type), std::string(c.journal) == "delete");
    for (const std::string& name : Files()) fs::remove(folder_.File(name));
    HistoryStore::Options options = At(kNow);
    std::string asked;
    options.fileSystemType = [&asked, &c](const std::string& folder) {
      asked = folder;
      return c.type;
    };
    {
      // A file begun in WAL mode on a local disk, before the home moved.
      HistoryStore local(Path(), At(kNow));
      local.RecordExercise(Exercise("2024-03-06 10:00:00", "add20", 5, 5, 60));
    }
    HistoryStore store(Path(), options);
    store.RecordExercise(Exercise("2024-03-06 11:00:00", "add20", 5, 5, 60));
    EXPECT_EQ(asked, folder_.Path());
    EXPECT_EQ(store.Where(), HistoryStore::Location::File);
    EXPECT_EQ(RawDb(Path()).Text("PRAGMA journal_mode"), c.journal);
    EXPECT_EQ(fs::exists(Path() + "-wal"), std::string(c.journal) == "wal");
    EXPECT_EQ(store.Exercises({}).size(), 2u);
  }
}

// mathdrill and 24 write to the same file, each through its own connection.
TEST_F(StoreTest, TwoProgramsWriteToOneFile) {
  HistoryStore other(Path(), At(kNow));
  const long long before = Store().ChangeCount();
  for (int i = 0; i < 5; ++i) {
    Store().RecordExercise(Exercise("2024-03-06 10:0" + std::to_string(i) + ":00", "add20", 5, 5, 60));
    other.RecordGame24({"2024-03-06 11:0" + std::to_string(i) + ":00", 3, 1, 0, 300});
  }
  EXPECT_EQ(Store().Exercises({}).size(), 10u);
  EXPECT_EQ(other.Exercises({}).size(), 10u);
  EXPECT_NE(Store().ChangeCount(), before);
  // The other program's write alone changes the count too.
  const long long seen = Store().ChangeCount();
  other.RecordGame24({"2024-03-06 12:00:00", 3, 1, 0, 300});
  EXPECT_NE(Store().ChangeCount(), seen);
  EXPECT_EQ(Store().Where(), HistoryStore::Location::File);
}

// A program makes its store before its first window; the data folder is found (and made)
// when something is recorded or shown, once, and nothing recorded is lost on the way.
TEST_F(StoreTest, ALocatedStoreFindsItsFileAtItsFirstUseOnly) {
  const std::string folder = folder_.File("data");
  int asked = 0;
  HistoryStore store(
      [&] {
        ++asked;
        fs::create_directories(folder);
        return HistoryFile(folder);
      },
      At(kNow));
  EXPECT_EQ(store.ChangeCount(), 0);
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(fs::exists(folder));
  store.RecordExercise(Exercise("2024-03-06 10:00:00", "add20", 5, 4, 60));
  store.RecordGame24({"2024-03-06 10:10:00", 1, 1, 1, 300});
  EXPECT_EQ(store.Exercises({}).size(), 2u);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(store.Where(), HistoryStore::Location::File);
  EXPECT_EQ(store.Path(), folder + "/" + kHistoryFileName);
  EXPECT_EQ(HistoryStore(store.Path(), At(kNow)).Exercises({}).size(), 2u);

  // No folder found: the history lives in memory, as with an empty path.
  HistoryStore nowhere([] { return HistoryFile(""); }, At(kNow));
  nowhere.RecordExercise(Exercise("2024-03-06 10:00:00", "add20", 5, 4, 60));
  EXPECT_EQ(nowhere.Where(), HistoryStore::Location::Memory);
  EXPECT_EQ(nowhere.Exercises({}).size(), 1u);
}

// ---- queries ----

TEST_F(StoreTest, PeriodsBeginAtMidnightMondayAndTheFirstOfTheMonth) {
  const char* times[] = {
      "2024-02-29 23:59:59",  // 1: last month
      "2024-03-01 00:00:00",  // 2: this month, last week
      "2024-03-03 23:59:59",  // 3: Sunday of last week
      "2024-03-04 00:00:00",  // 4: Monday of this week
      "2024-03-05 23:59:59",  // 5: yesterday
      "2024-03-06 00:00:00",  // 6: today
      "2024-03-06 14:59:00",  // 7: today
  };
  for (const char* t : times) Store().RecordExercise(Exercise(t, "add20", 5, 5, 60));
  struct Case {
    Period period;
    std::vector<long long> ids;
  };
  const Case cases[] = {
      {Period::Today, {7, 6}},
      {Period::ThisWeek, {7, 6, 5, 4}},
      {Period::ThisMonth, {7, 6, 5, 4, 3, 2}},
      {Period::All, {7, 6, 5, 4, 3, 2, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(Ids({"", PeriodRange(c.period, kNow)}), c.ids);
  EXPECT_EQ(Ids({"", WeekRange(kNow, 1)}), (std::vector<long long>{3, 2, 1}));
}

TEST_F(StoreTest, AKindFilterTakesThatKindOnly) {
  Store().RecordExercise(Exercise("2024-03-06 10:00:00", "add20", 5, 5, 60));
  Store().RecordExercise(Exercise("2024-03-06 10:01:00", "times", 5, 5, 60));
  Store().RecordGame24({"2024-03-06 10:02:00", 1, 1, 1, 300});
  EXPECT_EQ(Ids({"times", {}}), (std::vector<long long>{2}));
  EXPECT_EQ(Ids({kGame24Kind, {}}), (std::vector<long long>{3}));
  std::vector<std::string> kinds = Store().KindsPresent();
  std::sort(kinds.begin(), kinds.end());
  EXPECT_EQ(kinds, (std::vector<std::string>{"add20", kGame24Kind, "times"}));
}

TEST_F(StoreTest, TotalsAndDaysAddUpTheFigures) {
  Store().RecordExercise(Exercise("2024-03-04 10:00:00", "add20", 20, 18, 200));
  Store().RecordExercise(Exercise("2024-03-04 18:00:00", "add20", 10, 10, 100, Ending::GivenUp));
  Store().RecordExercise(Exercise("2024-03-06 09:00:00", "add20", 30, 27, 240));
  Store().RecordExercise(Exercise("2024-03-06 09:30:00", "times", 12, 12, 60));
  EXPECT_EQ(Store().TotalsOf({"add20", WeekRange(kNow, 0)}), (Totals{3, 60, 55, 540}));
  EXPECT_EQ(Store().TotalsOf({"", WeekRange(kNow, 0)}), (Totals{4, 72, 67, 600}));
  EXPECT_EQ(Store().TotalsOf({"", WeekRange(kNow, 1)}), Totals{});
  EXPECT_EQ(Store().Days({"add20", {}}),
            (std::vector<DayFigures>{{"2024-03-04", 30, 28, 300}, {"2024-03-06", 30, 27, 240}}));
}

TEST_F(StoreTest, TheLevelLineIsThatOfTheNewestExerciseOfTheKind) {
  FinishedExercise e = Exercise("2024-03-05 10:00:00", "times", 5, 5, 60);
  e.level = 4;
  e.minimumSpeed = 9;
  Store().RecordExercise(e);
  e.startedAt = "2024-03-01 10:00:00";
  e.level = 1;
  e.minimumSpeed = 6;
  Store().RecordExercise(e);
  Store().RecordGame24({"2024-03-06 10:00:00", 1, 1, 1, 300});
  const std::optional<LevelLine> line = Store().NewestLevel("times");
  ASSERT_TRUE(line);
  EXPECT_EQ(line->level, 4);
  EXPECT_EQ(line->minimumSpeed, 9);
  EXPECT_FALSE(Store().NewestLevel(kGame24Kind));
}

// ---- the wrong-answer notebook ----

// One exercise of "add20" at `time` with the given answers (question, right?).
FinishedExercise Answers(const std::string& time, const std::vector<std::pair<std::string, bool>>& answers,
                         const std::string& kind = "add20") {
  FinishedExercise e = Exercise(time, kind, 0, 0, 60);
  for (const auto& [q, right] : answers) {
    e.answers.push_back({q, right ? "9" : "1", "9", right});
    ++e.answered;
    e.right += right ? 1 : 0;
  }
  return e;
}

std::vector<std::string> Questions(const std::vector<NotebookEntry>& entries) {
  std::vector<std::string> out;
  for (const NotebookEntry& e : entries) out.push_back(e.question + "×" + std::to_string(e.misses));
  return out;
}

TEST_F(StoreTest, TheNotebookPutsRecentAndOftenMissedQuestionsFirst) {
  Store().RecordExercise(Answers("2024-03-04 10:00:00", {{"8+1=", false}, {"7+2=", false}, {"6+3=", false}}));
  Store().RecordExercise(Answers("2024-03-05 10:00:00", {{"7+2=", false}, {"5+4=", false}}));
  Store().RecordExercise(Answers("2024-03-05 11:00:00", {{"2+7=", false}}));
  Store().RecordExercise(Answers("2024-03-05 12:00:00", {{"5+4=", false}}));
  // Wrong answers of operator-fill puzzles are no arithmetic questions.
  Store().RecordExercise(Answers("2024-03-06 10:00:00", {{"1 2 3=6", false}}, "fill-seq-join"));
  const std::vector<NotebookEntry> notebook = Store().Notebook();
  // Yesterday's misses first, the twice-missed before the once-missed, then the newest
  // miss first; the day before after them.
  EXPECT_EQ(Questions(notebook), (std::vector<std::string>{"5+4=×2", "7+2=×2", "2+7=×1", "6+3=×1", "8+1=×1"}));
  EXPECT_EQ(notebook[0].rightAnswer, "9");
  EXPECT_EQ(notebook[0].lastMissed, "2024-03-05 12:00:00");
}

TEST_F(StoreTest, AQuestionLeavesTheNotebookWhenRightInTwoDifferentExercises) {
  Store().RecordExercise(Answers("2024-03-04 10:00:00", {{"8+1=", false}, {"7+2=", false}}));
  // Right twice in one exercise counts once.
  Store().RecordExercise(Answers("2024-03-04 11:00:00", {{"8+1=", true}, {"8+1=", true}, {"7+2=", true}}));
  EXPECT_EQ(Questions(Store().Notebook()), (std::vector<std::string>{"7+2=×1", "8+1=×1"}));
  // A second exercise with 8+1 right takes it out; 7+2 is missed again and starts over.
  Store().RecordExercise(Answers("2024-03-05 10:00:00", {{"8+1=", true}, {"7+2=", false}}));
  EXPECT_EQ(Questions(Store().Notebook()), (std::vector<std::string>{"7+2=×2"}));
  // Right after the miss in the same exercise counts for that exercise.
  Store().RecordExercise(Answers("2024-03-05 11:00:00", {{"7+2=", false}, {"7+2=", true}}));
  EXPECT_EQ(Questions(Store().Notebook()), (std::vector<std::string>{"7+2=×3"}));
  Store().RecordExercise(Answers("2024-03-06 10:00:00", {{"7+2=", true}}, "notebook"));
  EXPECT_TRUE(Store().Notebook().empty());
}

// An exercise or game ended by closing the program is listed with its answers, and its
// wrong answers reach the notebook, but the totals, the days and the level leave it out.
TEST_F(StoreTest, AnExerciseEndedByQuittingIsKeptButNeverCountedAsFinished) {
  FinishedExercise done = Exercise("2024-03-06 10:00:00", "add20", 20, 18, 200);
  done.level = 2;
  done.minimumSpeed = 6;
  Store().RecordExercise(done);
  FinishedExercise quit = Exercise("2024-03-06 11:00:00", "add20", 3, 1, 40, Ending::Quit);
  quit.level = 5;
  quit.minimumSpeed = 9;
  quit.passed = true;  // whatever the window says, a quit exercise was not passed
  Store().RecordExercise(quit);
  TimedGame game{"", 2, 1, 0, 300};
  game.quitAfterSeconds = 95;
  Store().RecordGame24(game);

  const std::vector<ExerciseRow> rows = Store().Exercises({});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].kind, kGame24Kind);
  EXPECT_EQ(rows[0].ending, Ending::Quit);
  EXPECT_EQ(rows[0].startedAt, "2024-03-06 14:58:25");
  EXPECT_EQ(rows[0].elapsedSeconds, 95);
  EXPECT_EQ(rows[0].target, 5);
  EXPECT_EQ(rows[1].ending, Ending::Quit);
  EXPECT_EQ(rows[1].answered, 3);
  EXPECT_EQ(rows[1].level, 5);
  EXPECT_FALSE(rows[1].passed.has_value());
  EXPECT_EQ(Store().WrongAnswers().size(), 2u + 2u);
  EXPECT_EQ(Questions(Store().Notebook()), (std::vector<std::string>{"9+6=×2", "2+1=×2"}));

  // The table and the exported sheet say how it ended.
  EXPECT_EQ(TableCells(rows[1])[7], "退出");
  EXPECT_EQ(ExerciseSheet(rows)[2][4], "中途退出");

  EXPECT_EQ(Store().TotalsOf({}), (Totals{1, 20, 18, 200}));
  EXPECT_EQ(Store().TotalsOf({kGame24Kind, {}}), Totals{});
  EXPECT_EQ(Store().Days({"add20", {}}), (std::vector<DayFigures>{{"2024-03-06", 20, 18, 200}}));
  const std::optional<LevelLine> line = Store().NewestLevel("add20");
  ASSERT_TRUE(line);
  EXPECT_EQ(line->level, 2);
  EXPECT_EQ(line->minimumSpeed, 6);
  // The chart's level line of the day is that of the finished exercise.
  EXPECT_EQ(DayLevels(Store().Exercises({"add20", {}})).at("2024-03-06").level, 2);
}

// What the notebook says of each question after each exercise: how many exercises had it
// right since its last miss, and whether the parent's removal still holds.
TEST_F(StoreTest, TheNotebookCountsTheExercisesRightSinceTheLastMiss) {
  struct Step {
    const char* time;
    std::vector<std::pair<std::string, bool>> answers;
    std::vector<std::pair<std::string, int>> notebook;  // question and rightSince, in the notebook's order
  };
  // clang-format off
  const Step steps[] = {
      {"2024-03-04 10:00:00", {{"8+1=", false}, {"7+2=", false}},             {{"7+2=", 0}, {"8+1=", 0}}},
      {"2024-03-04 11:00:00", {{"8+1=", true}, {"8+1=", true}},               {{"7+2=", 0}, {"8+1=", 1}}},
      {"2024-03-05 10:00:00", {{"7+2=", true}, {"8+1=", false}, {"8+1=", true}}, {{"8+1=", 1}, {"7+2=", 1}}},
      {"2024-03-05 11:00:00", {{"7+2=", true}},                               {{"8+1=", 1}}},
  };
  // clang-format on
  for (const Step& step : steps) {
    SCOPED_TRACE(step.time);
    Store().RecordExercise(Answers(step.time, step.answers));
    std::vector<std::pair<std::string, int>> notebook;
    for (const NotebookEntry& e : Store().Notebook()) notebook.emplace_back(e.question, e.rightSince);
    EXPECT_EQ(notebook, step.notebook);
  }
}

TEST_F(StoreTest, AQuestionTakenOutOfTheNotebookReturnsWhenMissedAgain) {
  Store().RecordExercise(Answers("2024-03-04 10:00:00", {{"8+1=", false}, {"7+2=", false}, {"8+1=", false}}));
  EXPECT_TRUE(Store().RemoveFromNotebook("8+1="));
  EXPECT_TRUE(Store().RemoveFromNotebook("5+5="));  // never missed: nothing to take out
  EXPECT_EQ(Questions(Store().Notebook()), (std::vector<std::string>{"7+2=×1"}));
  // Kept in the file: another program, or a later run, sees it out too.
  EXPECT_EQ(Questions(HistoryStore(Path(), At(kNow)).Notebook()), (std::vector<std::string>{"7+2=×1"}));
  // Answered right meanwhile it stays out; missed again it returns with every miss counted.
  Store().RecordExercise(Answers("2024-03-05 10:00:00", {{"8+1=", true}}));
  EXPECT_EQ(Questions(Store().Notebook()), (std::vector<std::string>{"7+2=×1"}));
  Store().RecordExercise(Answers("2024-03-06 10:00:00", {{"8+1=", false}}));
  EXPECT_EQ(Questions(Store().Notebook()), (std::vector<std::string>{"8+1=×3", "7+2=×1"}));
  // Clearing the history forgets the removals with the rest.
  EXPECT_TRUE(Store().ClearAll());
  EXPECT_EQ(RawDb(Path()).Text("SELECT COUNT(*) FROM notebook_removals"), "0");
}

TEST_F(StoreTest, ARemovalTheFileCannotTakeHoldsForThisRunOnly) {
  Store().RecordExercise(Answers("2024-03-04 10:00:00", {{"8+1=", false}, {"7+2=", false}}));
  RawDb other(Path());
  ASSERT_EQ(other.Exec("BEGIN IMMEDIATE; INSERT INTO notices(noticed_at, text) VALUES('x', 'y');"), SQLITE_OK);
  EXPECT_FALSE(Store().RemoveFromNotebook("8+1="));
  other.Exec("ROLLBACK");
  EXPECT_EQ(RawDb(Path()).Text("SELECT COUNT(*) FROM notebook_removals"), "0");
}

// ---- every answer ----

TEST_F(StoreTest, EveryAnswerIsKeptWithItsSkillTimeAndMillisOldestFirst) {
  FinishedExercise later = Answers("2024-03-05 10:00:00", {{"7+2=", true}, {"7+2=", false}});
  later.answers[0].skill = "7+2";
  later.answers[0].millis = 2300;
  later.answers[0].at = "2024-03-05 10:00:04";
  later.answers[1].skill = "7+2";
  later.answers[1].millis = 0;
  later.answers[1].at = "2024-03-05 10:00:09";
  Store().RecordExercise(later);
  // Recorded later but started earlier; its answers have no time or skill of their own.
  FinishedExercise quit = Answers("2024-03-04 10:00:00", {{"1 2 3=6", true}}, "fill-seq-join");
  quit.ending = Ending::Quit;
  Store().RecordExercise(quit);
  Store().RecordGame24({"2024-03-06 10:00:00", 1, 1, 1, 300});
  struct Row {
    std::string at, question, answer, rightAnswer;
    bool right;
    int millis;
    std::string skill;
    bool operator==(const Row&) const = default;
  };
  std::vector<Row> rows;
  for (const AnswerRow& r : Store().Answers()) {
    rows.push_back({r.at, r.question, r.answer, r.rightAnswer, r.right, r.millis, r.skill});
  }
  // clang-format off
  EXPECT_EQ(rows, (std::vector<Row>{
      {"2024-03-04 10:00:00", "1 2 3=6", "9", "9", true,  -1,   ""},
      {"2024-03-05 10:00:04", "7+2=",    "9", "9", true,  2300, "7+2"},
      {"2024-03-05 10:00:09", "7+2=",    "1", "9", false, 0,    "7+2"},
  }));
  // clang-format on
  const std::vector<AnswerRow> answers = Store().Answers();
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_NE(answers[0].exercise, answers[1].exercise);
  EXPECT_EQ(answers[1].exercise, answers[2].exercise);
}

TEST_F(StoreTest, AnswersWaitingForTheFileAreAmongTheAnswers) {
  Store().RecordExercise(Answers("2024-03-04 10:00:00", {{"8+1=", true}}));
  auto other = std::make_unique<RawDb>(Path());
  ASSERT_EQ(other->Exec("BEGIN IMMEDIATE; INSERT INTO notices(noticed_at, text) VALUES('x', 'y');"), SQLITE_OK);
  Store().RecordExercise(Answers("2024-03-05 10:00:00", {{"7+2=", false}, {"6+3=", true}}));
  ASSERT_EQ(Store().PendingCount(), 1);
  std::vector<std::string> questions;
  for (const AnswerRow& r : Store().Answers()) questions.push_back(r.question);
  EXPECT_EQ(questions, (std::vector<std::string>{"8+1=", "7+2=", "6+3="}));
  other->Exec("ROLLBACK");
}

// ---- clearing ----

TEST_F(StoreTest, ClearAllForgetsEverythingAndTheFileGoesOn) {
  Store().RecordExercise(Answers("2024-03-04 10:00:00", {{"8+1=", false}}));
  Store().RecordGame24({"2024-03-06 10:00:00", 1, 1, 1, 300});
  EXPECT_TRUE(Store().ClearAll());
  EXPECT_TRUE(Store().Exercises({}).empty());
  EXPECT_TRUE(Store().WrongAnswers().empty());
  EXPECT_TRUE(Store().Notebook().empty());
  EXPECT_TRUE(Store().KindsPresent().empty());
  // Nothing of the cleared answers is left in the file or its journal.
  store_.reset();
  for (const std::string& name : Files()) {
    const std::string bytes = common::ReadFileBytes(folder_.File(name)).value_or("");
    EXPECT_EQ(bytes.find("8+1="), std::string::npos) << name;
  }
  Store().RecordExercise(Exercise("2024-03-06 11:00:00", "add20", 5, 5, 60));
  EXPECT_EQ(Store().Exercises({}).size(), 1u);
}

// ---- migration ----

TEST_F(StoreTest, AVersionOneFileOpensWithItsRowsIntact) {
  {
    // The tables as version 1 made them, written without the store.
    RawDb raw(Path());
    ASSERT_EQ(raw.Exec(R"(
      CREATE TABLE exercises(id INTEGER PRIMARY KEY, started_at TEXT NOT NULL, kind TEXT NOT NULL,
        count_mode INTEGER NOT NULL, target REAL NOT NULL, ending TEXT NOT NULL, answered INTEGER NOT NULL,
        right_count INTEGER NOT NULL, wrong_count INTEGER NOT NULL, elapsed_seconds INTEGER NOT NULL,
        speed REAL NOT NULL, level INTEGER, passed INTEGER);
      CREATE INDEX exercises_by_time ON exercises(started_at);
      CREATE TABLE wrong_answers(id INTEGER PRIMARY KEY,
        exercise_id INTEGER NOT NULL REFERENCES exercises(id) ON DELETE CASCADE,
        question TEXT NOT NULL, answer TEXT NOT NULL, right_answer TEXT NOT NULL);
      CREATE INDEX wrong_answers_by_exercise ON wrong_answers(exercise_id);
      INSERT INTO exercises VALUES(1, '2024-01-08 17:30:00', 'add20', 1, 20, 'target', 20, 19, 1, 180, 6.6667, 2, 0);
      INSERT INTO exercises VALUES(2, '2024-01-09 17:30:00', 'times', 0, 5, 'timeup', 40, 40, 0, 300, 8.0, 3, 1);
      INSERT INTO wrong_answers VALUES(1, 1, '7+8=', '14', '15');
      PRAGMA user_version = 1;)"),
              SQLITE_OK);
  }
  const std::vector<ExerciseRow> rows = Store().Exercises({});
  EXPECT_EQ(Store().Where(), HistoryStore::Location::File);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].kind, "times");
  EXPECT_EQ(rows[0].ending, Ending::TimeUp);
  EXPECT_EQ(rows[0].answered, 40);
  EXPECT_EQ(rows[0].passed, true);
  EXPECT_EQ(rows[0].unanswered, 0);
  EXPECT_FALSE(rows[0].minimumSpeed.has_value());
  EXPECT_EQ(rows[1].startedAt, "2024-01-08 17:30:00");
  EXPECT_EQ(rows[1].right, 19);
  EXPECT_EQ(rows[1].level, 2);
  EXPECT_EQ(rows[1].passed, false);
  ASSERT_EQ(Store().WrongAnswers().size(), 1u);
  EXPECT_EQ(Store().WrongAnswers()[0].question, "7+8=");
  EXPECT_EQ(Questions(Store().Notebook()), (std::vector<std::string>{"7+8=×1"}));
  // The upgraded file takes the new figures.
  Store().RecordGame24({"2024-03-06 10:00:00", 1, 1, 1, 300});
  EXPECT_EQ(Store().Exercises({}).size(), 3u);
  store_.reset();
  EXPECT_EQ(RawDb(Path()).Text("PRAGMA user_version"), std::to_string(kSchemaVersion));
}

// The tables of version 1, as that version made them.
constexpr const char* kVersionOneTables = R"(
  CREATE TABLE exercises(id INTEGER PRIMARY KEY, started_at TEXT NOT NULL, kind TEXT NOT NULL,
    count_mode INTEGER NOT NULL, target REAL NOT NULL, ending TEXT NOT NULL, answered INTEGER NOT NULL,
    right_count INTEGER NOT NULL, wrong_count INTEGER NOT NULL, elapsed_seconds INTEGER NOT NULL,
    speed REAL NOT NULL, level INTEGER, passed INTEGER);
  CREATE INDEX exercises_by_time ON exercises(started_at);
  CREATE TABLE wrong_answers(id INTEGER PRIMARY KEY,
    exercise_id INTEGER NOT NULL REFERENCES exercises(id) ON DELETE CASCADE,
    question TEXT NOT NULL, answer TEXT NOT NULL, right_answer TEXT NOT NULL);
  CREATE INDEX wrong_answers_by_exercise ON wrong_answers(exercise_id);
  PRAGMA user_version = 1;)";

// The tables of version 2 over those of version 1, as version 2 made them.
constexpr const char* kVersionTwoSteps = R"(
  ALTER TABLE exercises ADD COLUMN unanswered INTEGER NOT NULL DEFAULT 0;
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
  CREATE TABLE notices(id INTEGER PRIMARY KEY, noticed_at TEXT NOT NULL, text TEXT NOT NULL,
    shown INTEGER NOT NULL DEFAULT 0);
  PRAGMA user_version = 2;)";

// A version-2 file kept the wrong answers and only those right answers that take a question
// out of the notebook, without times of their own or skills.
TEST_F(StoreTest, AVersionTwoFileKeepsItsAnswersAndItsNotebook) {
  ASSERT_EQ(RawDb(Path()).Exec(std::string(kVersionOneTables) + kVersionTwoSteps + R"(
      INSERT INTO exercises VALUES(1, '2024-03-04 10:00:00', 'add20', 1, 3, 'target', 3, 1, 2, 60, 3, 1, 0, 0, 6);
      INSERT INTO exercises VALUES(2, '2024-03-05 10:00:00', 'add20', 1, 2, 'quit', 2, 1, 1, 30, 4, 1, NULL, 0, 6);
      INSERT INTO wrong_answers VALUES(1, 1, '7+8=', '14', '15', 1);
      INSERT INTO wrong_answers VALUES(2, 1, '9+4=', '12', '13', 3);
      INSERT INTO wrong_answers VALUES(3, 2, '6+6=', '11', '12', 1);
      INSERT INTO right_answers VALUES(2, 2, '7+8=');)"),
            SQLITE_OK);
  struct Row {
    long long exercise;
    std::string at, question, answer, rightAnswer;
    bool right;
    int millis;
    std::string skill;
    bool operator==(const Row&) const = default;
  };
  std::vector<Row> rows;
  for (const AnswerRow& r : Store().Answers()) {
    rows.push_back({r.exercise, r.at, r.question, r.answer, r.rightAnswer, r.right, r.millis, r.skill});
  }
  // clang-format off
  EXPECT_EQ(rows, (std::vector<Row>{
      {1, "2024-03-04 10:00:00", "7+8=", "14", "15", false, -1, ""},
      {1, "2024-03-04 10:00:00", "9+4=", "12", "13", false, -1, ""},
      {2, "2024-03-05 10:00:00", "6+6=", "11", "12", false, -1, ""},
      {2, "2024-03-05 10:00:00", "7+8=", "15", "15", true,  -1, ""},
  }));
  // clang-format on
  EXPECT_EQ(Store().Where(), HistoryStore::Location::File);
  std::vector<std::pair<std::string, int>> notebook;
  for (const NotebookEntry& e : Store().Notebook()) notebook.emplace_back(e.question, e.rightSince);
  EXPECT_EQ(notebook, (std::vector<std::pair<std::string, int>>{{"6+6=", 0}, {"9+4=", 0}, {"7+8=", 1}}));
  EXPECT_EQ(RawDb(Path()).Text("PRAGMA user_version"), std::to_string(kSchemaVersion));
}

// Another program upgrades a version-1 file and holds its write lock a moment: this one
// waits for it and then finds the file at the current version, instead of running the same
// step again ("duplicate column name").
TEST_F(StoreTest, AnUpgradeWaitsForTheOneAnotherProgramIsMakingAndFindsItDone) {
  RawDb other(Path());
  ASSERT_EQ(other.Exec(std::string("PRAGMA journal_mode = WAL;") + kVersionOneTables), SQLITE_OK);
  ASSERT_EQ(other.Exec("BEGIN IMMEDIATE;"
                       "ALTER TABLE exercises ADD COLUMN unanswered INTEGER NOT NULL DEFAULT 0;"
                       "ALTER TABLE exercises ADD COLUMN minimum_speed REAL;"
                       "ALTER TABLE wrong_answers ADD COLUMN seq INTEGER NOT NULL DEFAULT 0;"
                       "CREATE TABLE right_answers(exercise_id INTEGER NOT NULL, seq INTEGER NOT NULL,"
                       " question TEXT NOT NULL);"
                       "CREATE TABLE notices(id INTEGER PRIMARY KEY, noticed_at TEXT NOT NULL, text TEXT NOT NULL,"
                       " shown INTEGER NOT NULL DEFAULT 0);"
                       "PRAGMA user_version = 2;"),
            SQLITE_OK);
  HistoryStore store(Path(), At(kNow, 5000));
  std::thread opening([&store] { store.RecordExercise(Exercise("2024-03-06 10:00:00", "add20", 5, 5, 60)); });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
  opening.join();
  EXPECT_EQ(store.Where(), HistoryStore::Location::File);
  EXPECT_EQ(store.TakeNotice(), "");
  EXPECT_EQ(other.Text("SELECT COUNT(*) FROM exercises"), "1");
}

// Two programs open a new or a version-1 history at the same moment, many times over: both
// record to the file.
TEST_F(StoreTest, TwoProgramsOpeningANewOrOldFileAtOnceBothWriteToIt) {
  for (const bool versionOne : {false, true}) {
    for (int round = 0; round < 5; ++round) {
      SCOPED_TRACE(std::string(versionOne ? "version 1, " : "new, ") + std::to_string(round));
      for (const std::string& name : Files()) fs::remove(folder_.File(name));
      if (versionOne) {
        ASSERT_EQ(RawDb(Path()).Exec(kVersionOneTables), SQLITE_OK);
      }
      HistoryStore first(Path(), At(kNow)), second(Path(), At(kNow));
      std::latch start(2);
      auto record = [&start](HistoryStore& store) {
        start.arrive_and_wait();
        store.RecordExercise(Exercise("2024-03-06 10:00:00", "add20", 5, 5, 60));
      };
      std::thread a(record, std::ref(first)), b(record, std::ref(second));
      a.join();
      b.join();
      EXPECT_EQ(first.Where(), HistoryStore::Location::File) << first.TakeNotice();
      EXPECT_EQ(second.Where(), HistoryStore::Location::File) << second.TakeNotice();
      EXPECT_EQ(RawDb(Path()).Text("SELECT COUNT(*) FROM exercises"), "2");
    }
  }
}

TEST_F(StoreTest, FiguresOfAnEditedFileBeyondAnyDrillReadWithinTheirRange) {
  Store().RecordExercise(Exercise("2024-03-05 10:00:00", "add20", 5, 4, 60));
  Store().RecordExercise(Exercise("2024-03-06 10:00:00", "add20", 5, 4, 60));
  store_.reset();
  // Counts beyond an int, a negative time, and times whose total is beyond a long long.
  ASSERT_EQ(
      RawDb(Path()).Exec("UPDATE exercises SET answered = 2147483648, right_count = 5, elapsed_seconds = -1,"
                         " level = -2147483649 WHERE started_at LIKE '2024-03-05%';"
                         "UPDATE exercises SET elapsed_seconds = 9223372036854775807"
                         " WHERE started_at LIKE '2024-03-06%';"
                         "INSERT INTO exercises(started_at, kind, count_mode, target, ending, answered, right_count,"
                         " wrong_count, elapsed_seconds, speed) SELECT '2024-03-06 11:00:00', kind, count_mode,"
                         " target, ending, answered, right_count, wrong_count, elapsed_seconds, speed"
                         " FROM exercises WHERE started_at LIKE '2024-03-06%'"),
      SQLITE_OK);
  const std::vector<ExerciseRow> rows = Store().Exercises({"", {"2024-03-05", "2024-03-06"}});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].answered, 2147483647);
  EXPECT_EQ(rows[0].right, 5);
  EXPECT_EQ(rows[0].elapsedSeconds, 0);
  EXPECT_EQ(rows[0].level, 0);
  const Totals totals = Store().TotalsOf({"", {"2024-03-06", ""}});
  EXPECT_EQ(totals.exercises, 2);
  EXPECT_EQ(totals.seconds, 9223372036854775807LL);
}

// ---- faults ----

void Scribble(const std::string& path, long offset, const std::string& bytes) {
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(offset);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(StoreTest, ADamagedFileIsRenamedAndANewOneBegins) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> damage;
  };
  const Case cases[] = {
      {"no database at all",
       [](const std::string& path) {
         std::ofstream(path, std::ios::binary) << "这不是数据库，只是一段文字。" << std::string(5000, 'x');
       }},
      {"pages overwritten",
       [](const std::string& path) {
         {
           HistoryStore s(path, At(kNow));
           for (int i = 0; i < 300; ++i) s.RecordExercise(Exercise("2024-03-01 10:00:00", "add20", 5, 4, 60));
         }
         // Closing the last connection has moved every page into the file itself.
         Scribble(path, 4096 + 100, std::string(3000, '\x5a'));
         Scribble(path, 3 * 4096 + 10, std::string(2000, '\x00'));
       }},
      {"a schema version no program writes",
       [](const std::string& path) {
         {
           HistoryStore s(path, At(kNow));
           s.RecordExercise(Exercise("2024-03-01 10:00:00", "add20", 5, 4, 60));
         }
         RawDb(path).Exec("PRAGMA user_version = -1");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store_.reset();
    for (const std::string& name : Files()) fs::remove(folder_.File(name));
    c.damage(Path());
    const std::string damaged = common::ReadFileBytes(Path()).value_or("");
    Store().RecordExercise(Exercise("2024-03-06 10:00:00", "add20", 5, 5, 60));
    EXPECT_EQ(Store().Where(), HistoryStore::Location::File);
    EXPECT_EQ(Store().Exercises({}).size(), 1u);
    const std::string aside = std::string(kHistoryFileName) + ".damaged-20240306-150000";
    ASSERT_TRUE(fs::exists(folder_.File(aside))) << ::testing::PrintToString(Files());
    EXPECT_EQ(common::ReadFileBytes(folder_.File(aside)).value_or(""), damaged);
    // Said once, by whichever program opens the window first.
    HistoryStore other(Path(), At(kNow));
    const std::string notice = other.TakeNotice();
    EXPECT_NE(notice.find(aside), std::string::npos) << notice;
    EXPECT_NE(notice.find("损坏"), std::string::npos) << notice;
    EXPECT_EQ(Store().TakeNotice(), "");
    EXPECT_EQ(other.TakeNotice(), "");
  }
}

// A valid SQLite file that holds something else is set aside like a damaged one, and never
// written into.
TEST_F(StoreTest, AnSQLiteFileThatIsNoHistoryIsSetAside) {
  const std::pair<const char*, const char*> cases[] = {
      {"another program's tables", "CREATE TABLE moz_places(id INTEGER PRIMARY KEY, url TEXT)"},
      {"an exercises table of another shape", "CREATE TABLE exercises(id INTEGER PRIMARY KEY, name TEXT)"},
      {"the current version without its tables", "PRAGMA user_version = 2"},
      {"version 1 with a table missing",
       "CREATE TABLE exercises(id INTEGER PRIMARY KEY, started_at TEXT); PRAGMA user_version = 1"},
      {"the current version with a column missing",
       "CREATE TABLE exercises(id INTEGER PRIMARY KEY, started_at TEXT); CREATE TABLE wrong_answers(id);"
       "CREATE TABLE right_answers(exercise_id); CREATE TABLE notices(id); PRAGMA user_version = 2"},
  };
  for (const auto& [name, sql] : cases) {
    SCOPED_TRACE(name);
    store_.reset();
    for (const std::string& file : Files()) fs::remove(folder_.File(file));
    ASSERT_EQ(RawDb(Path()).Exec(sql), SQLITE_OK);
    const std::string before = common::ReadFileBytes(Path()).value_or("");
    Store().RecordExercise(Exercise("2024-03-06 10:00:00", "add20", 5, 5, 60));
    EXPECT_EQ(Store().Where(), HistoryStore::Location::File);
    EXPECT_EQ(Store().Exercises({}).size(), 1u);
    const std::string aside = std::string(kHistoryFileName) + ".damaged-20240306-150000";
    ASSERT_TRUE(fs::exists(folder_.File(aside))) << ::testing::PrintToString(Files());
    EXPECT_TRUE(common::ReadFileBytes(folder_.File(aside)).value_or("") == before);
    const std::string notice = Store().TakeNotice();
    EXPECT_NE(notice.find("不是练习记录"), std::string::npos) << notice;
    EXPECT_NE(notice.find(aside), std::string::npos) << notice;
  }
}

// A read-only data folder: SQLite can make neither journal file beside the history, and a
// WAL-mode file cannot even be opened for reading so. Its exercises are still shown.
TEST_F(StoreTest, AFolderWhereNoJournalFileCanBeMadeStillShowsItsRecords) {
  for (int i = 0; i < 5; ++i) {
    Store().RecordExercise(Exercise("2024-03-0" + std::to_string(i + 1) + " 10:00:00", "add20", 5, 4, 60));
  }
  store_.reset();
  ASSERT_EQ(Files(), (std::vector<std::string>{kHistoryFileName}));
  const std::string before = common::ReadFileBytes(Path()).value_or("");
  // Permissions do not stop root: folders by the journal files' names stop everyone.
  fs::create_directory(Path() + "-wal");
  fs::create_directory(Path() + "-shm");
  fs::permissions(folder_.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_EQ(Store().Exercises({}).size(), 5u);
  EXPECT_EQ(Store().Where(), HistoryStore::Location::Memory);
  EXPECT_EQ(Store().WrongAnswers().size(), 5u);
  EXPECT_NE(Store().TakeNotice().find("无法写入"), std::string::npos);
  Store().RecordExercise(Exercise("2024-03-06 10:00:00", "add20", 5, 5, 60));
  EXPECT_EQ(Store().Exercises({}).size(), 6u);
  fs::permissions(folder_.path(), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_TRUE(common::ReadFileBytes(Path()).value_or("") == before);
}

TEST_F(StoreTest, ASecondDamageOnTheSameSecondTakesANewName) {
  std::ofstream(Path(), std::ios::binary) << std::string(3000, 'a');
  std::ofstream(Path() + ".damaged-20240306-150000", std::ios::binary) << "earlier";
  Store().RecordExercise(Exercise("2024-03-06 10:00:00", "add20", 5, 5, 60));
  EXPECT_EQ(common::ReadFileBytes(Path() + ".damaged-20240306-150000").value_or(""), "earlier");
  EXPECT_EQ(common::ReadFileBytes(Path() + ".damaged-20240306-150000-2").value_or(""), std::string(3000, 'a'));
}

TEST_F(StoreTest, AnUnwritableDataFolderKeepsTheRecordsInMemoryAndSaysSo) {
  // A "folder" that is a file: nobody, not even root, can make a file in it.
  std::ofstream(folder_.File("data")) << "x";
  HistoryStore store(folder_.File("data") + "/" + kHistoryFileName, At(kNow, 100));
  store.RecordExercise(Exercise("2024-03-06 10:00:00", "add20", 5, 4, 60));
  store.RecordGame24({"2024-03-06 10:10:00", 1, 1, 1, 300});
  EXPECT_EQ(store.Where(), HistoryStore::Location::Memory);
  EXPECT_EQ(store.Exercises({}).size(), 2u);
  EXPECT_EQ(store.WrongAnswers().size(), 1u);
  const std::string notice = store.TakeNotice();
  EXPECT_NE(notice.find("无法"), std::string::npos) << notice;
  EXPECT_NE(notice.find("补写"), std::string::npos) << notice;
  EXPECT_EQ(store.TakeNotice(), "");
  // Nothing can take them: they end with the program, and the pupil is told.
  const std::string lost = store.Close();
  EXPECT_NE(lost.find("有2次练习没能写进练习记录文件（文件"), std::string::npos) << lost;
}

// Records the leaving pupil's file could not take are not written into the next pupil's: they
// end with the switch, and the notice says so.
TEST_F(StoreTest, ASwitchOfPupilTellsOfTheRecordsThatCouldNotBeWritten) {
  std::ofstream(folder_.File("data")) << "x";
  HistoryStore store(folder_.File("data") + "/" + kHistoryFileName, At(kNow, 100));
  store.RecordExercise(Exercise("2024-03-06 10:00:00", "add20", 5, 4, 60));
  (void)store.TakeNotice();
  const std::string lost = store.SwitchTo([this] { return folder_.File("other.sqlite"); });
  EXPECT_NE(lost.find("有1次练习没能写进练习记录文件"), std::string::npos) << lost;
  EXPECT_NE(lost.find("换了学生"), std::string::npos) << lost;
  EXPECT_EQ(store.TakeRecordingNotice(), lost);
  store.RecordExercise(Exercise("2024-03-06 11:00:00", "add20", 5, 5, 60));
  EXPECT_EQ(store.Exercises({}).size(), 1u);  // the next pupil's file holds only their own
  EXPECT_EQ(store.Where(), HistoryStore::Location::File);
}

TEST_F(StoreTest, WithoutADataFolderTheHistoryLivesInMemory) {
  HistoryStore store("", At(kNow));
  store.RecordExercise(Exercise("2024-03-06 10:00:00", "add20", 5, 4, 60));
  EXPECT_EQ(store.Where(), HistoryStore::Location::Memory);
  EXPECT_EQ(store.Exercises({}).size(), 1u);
  EXPECT_NE(store.TakeNotice().find("找不到"), std::string::npos);
}

// Another program (a backup, a sync tool, the sqlite3 shell) holds the write lock beyond the
// busy timeout while exercises end: their records wait in memory, in view with what the file
// held, and go to the file with the next record once the lock is gone.
TEST_F(StoreTest, RecordsThatMeetALockWaitAndGoToTheFileWithTheNextRecord) {
  Store().RecordExercise(Exercise("2024-03-06 10:00:00", "add20", 5, 5, 60));
  auto other = std::make_unique<RawDb>(Path());
  ASSERT_EQ(other->Exec("BEGIN IMMEDIATE; INSERT INTO notices(noticed_at, text) VALUES('x', 'y');"), SQLITE_OK);
  Store().RecordExercise(Exercise("2024-03-06 11:00:00", "times", 5, 4, 60));
  Store().RecordGame24({"2024-03-06 11:30:00", 3, 1, 0, 300});
  EXPECT_EQ(Store().Where(), HistoryStore::Location::Memory);
  EXPECT_EQ(Store().PendingCount(), 2);
  const std::vector<ExerciseRow> rows = Store().Exercises({});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].kind, "times");
  EXPECT_EQ(Store().WrongAnswers().size(), 1u);
  // Said once, for the window where the exercise ended; the history window does not say it
  // again.
  const std::string notice = Store().TakeRecordingNotice();
  EXPECT_NE(notice.find("文件正被别的程序占用"), std::string::npos) << notice;
  EXPECT_NE(notice.find("补写"), std::string::npos) << notice;
  EXPECT_EQ(Store().TakeRecordingNotice(), "");
  EXPECT_EQ(Store().TakeNotice(), "");
  other->Exec("ROLLBACK");
  other.reset();
  // The file itself was left alone meanwhile.
  EXPECT_EQ(RawDb(Path()).Text("SELECT COUNT(*) FROM exercises"), "1");

  Store().RecordExercise(Exercise("2024-03-06 12:00:00", "add20", 5, 5, 60));
  EXPECT_EQ(Store().Where(), HistoryStore::Location::File);
  EXPECT_EQ(Store().PendingCount(), 0);
  RawDb file(Path());
  EXPECT_EQ(file.Text("SELECT group_concat(kind) FROM (SELECT kind FROM exercises ORDER BY started_at)"),
            "add20,times,game24,add20");
  // The wrong answer of the exercise that waited reaches the notebook.
  EXPECT_EQ(file.Text("SELECT question FROM wrong_answers"), "2+1=");
  EXPECT_EQ(Questions(Store().Notebook()), (std::vector<std::string>{"2+1=×1"}));
  EXPECT_EQ(Store().TakeRecordingNotice(), "");
}

// The 记录 menu and the program's exit write what waits too; what still cannot be written at
// the exit is lost, and Close() says so.
TEST_F(StoreTest, WaitingRecordsAreWrittenWhenAskedAndAtCloseOrSaidToBeLost) {
  Store().RecordExercise(Exercise("2024-03-06 10:00:00", "add20", 5, 5, 60));
  auto other = std::make_unique<RawDb>(Path());
  ASSERT_EQ(other->Exec("BEGIN IMMEDIATE; INSERT INTO notices(noticed_at, text) VALUES('x', 'y');"), SQLITE_OK);
  Store().RecordExercise(Exercise("2024-03-06 11:00:00", "add20", 5, 5, 60));
  EXPECT_FALSE(Store().WritePending());
  EXPECT_EQ(Store().PendingCount(), 1);
  other->Exec("ROLLBACK");
  EXPECT_TRUE(Store().WritePending());
  EXPECT_EQ(Store().Where(), HistoryStore::Location::File);
  EXPECT_EQ(RawDb(Path()).Text("SELECT COUNT(*) FROM exercises"), "2");

  ASSERT_EQ(other->Exec("BEGIN IMMEDIATE; INSERT INTO notices(noticed_at, text) VALUES('x', 'y');"), SQLITE_OK);
  Store().RecordExercise(Exercise("2024-03-06 12:00:00", "add20", 5, 5, 60));
  other->Exec("ROLLBACK");
  EXPECT_EQ(Store().Close(), "");
  EXPECT_EQ(RawDb(Path()).Text("SELECT COUNT(*) FROM exercises"), "3");

  ASSERT_EQ(other->Exec("BEGIN IMMEDIATE; INSERT INTO notices(noticed_at, text) VALUES('x', 'y');"), SQLITE_OK);
  Store().RecordExercise(Exercise("2024-03-06 13:00:00", "add20", 5, 5, 60));
  Store().RecordGame24({"2024-03-06 13:30:00", 3, 1, 0, 300});
  const std::string lost = Store().Close();
  EXPECT_NE(lost.find("有2次练习没能写进练习记录文件（文件正被别的程序占用，文件：" + Path() + "）"), std::string::npos)
      << lost;
  other->Exec("ROLLBACK");
  other.reset();
  EXPECT_EQ(RawDb(Path()).Text("SELECT COUNT(*) FROM exercises"), "3");
  // Closed, the store opens the file again at its next use.
  EXPECT_EQ(Store().Exercises({}).size(), 3u);
  EXPECT_EQ(Store().Where(), HistoryStore::Location::File);
}

// Closing the store at the program's end checkpoints the file: nothing is left beside it.
TEST_F(StoreTest, CloseLeavesTheFileWithoutItsJournalFiles) {
  Store().RecordExercise(Exercise("2024-03-06 10:00:00", "add20", 5, 4, 60));
  EXPECT_EQ(Files(), (std::vector<std::string>{kHistoryFileName, std::string(kHistoryFileName) + "-shm",
                                               std::string(kHistoryFileName) + "-wal"}));
  EXPECT_EQ(Store().Close(), "");
  EXPECT_EQ(Files(), (std::vector<std::string>{kHistoryFileName}));
  EXPECT_EQ(RawDb(Path()).Text("SELECT COUNT(*) FROM wrong_answers"), "1");
  // A store never used has no file to close.
  HistoryStore unused(folder_.File("elsewhere.sqlite"), At(kNow));
  EXPECT_EQ(unused.Close(), "");
  EXPECT_FALSE(fs::exists(folder_.File("elsewhere.sqlite")));
}

TEST_F(StoreTest, AFileOfANewerVersionIsReadButNotWritten) {
  Store().RecordExercise(Exercise("2024-03-06 10:00:00", "add20", 5, 5, 60));
  store_.reset();
  RawDb(Path()).Exec("PRAGMA user_version = 9");
  Store().RecordExercise(Exercise("2024-03-06 11:00:00", "add20", 5, 5, 60));
  EXPECT_EQ(Store().Where(), HistoryStore::Location::Memory);
  EXPECT_EQ(Store().Exercises({}).size(), 2u);
  EXPECT_NE(Store().TakeNotice().find("较新版本"), std::string::npos);
  EXPECT_EQ(RawDb(Path()).Text("SELECT COUNT(*) FROM exercises"), "1");
  EXPECT_EQ(RawDb(Path()).Text("PRAGMA user_version"), "9");
}

}  // namespace
}  // namespace history
