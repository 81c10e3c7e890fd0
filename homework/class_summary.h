// SPDX-License-Identifier: GPL-3.0-or-later
// What a teacher sees of a folder of results: for each assignment, who handed in and who did
// not (against a class list, when there is one), each pupil's accuracy, speed, time and
// verdict, and the questions the class missed most; for each pupil, all their assignments.
// Pure over the results read; ReadResultsFolder reads a folder (the school's shared folder)
// without trusting any file in it.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "homework/homework_files.h"
#include "mastery/facts.h"

namespace homework {

// The names of a class list: a text or CSV file, one pupil a line (the first field of a CSV
// line), in UTF-8 (with or without its byte-order mark) or GBK as spreadsheets and editors
// save them. Blanks at the ends go, empty lines and a heading 姓名 are skipped, a name given
// twice counts once.
std::vector<std::string> ParseClassList(std::string_view bytes);

struct FolderResults {
  std::vector<HandIn> results;
  std::vector<std::string> notes;  // "文件名：why it was not read", one per file skipped
  size_t unread = 0;               // files left when the reading was stopped
};
// Every *.xsmjg file directly in `folder` (at most kMaxFileBytes each), in file-name order,
// at most kMaxResultFiles of them. A copy of a result read already (the same result id) is
// skipped with a note, so that a file copied twice into the folder counts once. The files are
// read on several threads; the results come in file-name order all the same.
inline constexpr size_t kMaxResultFiles = 100000;
FolderResults ReadResultsFolder(const std::string& folder);

// ReadResultsFolder on threads of its own, for a folder large enough that a teacher should see
// it go and may stop it: the window asks how far it is on a timer. Destroying it stops the
// reading and waits for the threads.
class FolderReading {
 public:
  explicit FolderReading(const std::string& folder);  // lists the files
  ~FolderReading();
  // Starts reading on threads; Take() starts it too, when it has not been.
  void Start();
  FolderReading(const FolderReading&) = delete;
  FolderReading& operator=(const FolderReading&) = delete;

  size_t Total() const { return files_.size(); }
  size_t Done() const { return done_.load(); }
  bool Finished() const { return Done() == Total(); }
  // Stops reading: the files not read yet are left out of Take().
  void Cancel() { cancelled_ = true; }
  bool Cancelled() const { return cancelled_.load(); }
  // Waits for the threads and gives what was read, in file-name order; a cancelled reading
  // says how many files it left unread.
  FolderResults Take();

  struct FileRead;

 private:
  void ReadEvery(size_t first, size_t step);
  void Join();

  std::vector<std::string> files_;
  std::vector<std::string> listingNotes_;
  std::unique_ptr<FileRead[]> reads_;
  std::atomic<size_t> done_{0};
  std::atomic<bool> cancelled_{false};
  std::vector<std::thread> threads_;
  bool started_ = false;
};

// The key under which a pupil's results are gathered: the name without any blank (ASCII,
// tab, full-width), so that "小 明" typed on one machine and "小明" on another are one pupil.
std::string NameKey(const std::string& name);
// Whether a result's totals agree with its questions (answered, right): a file edited by hand
// may not.
bool TotalsAgree(const HandIn& h);

struct PupilResult {
  std::string name;
  std::string pupilClass;
  bool handedIn = false;
  int attempts = 0;  // results handed in for the assignment
  // Of the latest result:
  int answered = 0, right = 0;
  double accuracy = 0;  // percent
  double speed = 0;     // questions a minute
  long long elapsedSeconds = 0;
  bool passed = false;
  std::string verdict;
  std::string endedAt;
  bool totalsDisagree = false;  // the latest result's totals differ from its questions
};

struct MissedQuestion {
  std::string question;
  int wrong = 0, asked = 0;
};

// A fact of the 20以内 additions and subtractions or of the table as the class answered it.
struct WeakFact {
  mastery::Fact fact;
  int wrong = 0, asked = 0;
  long long rightMillis = 0;  // the time of its right answers together
  int rightCount = 0;
  // The mean time of a right answer; 0 without one.
  long long MeanMillis() const { return rightCount ? rightMillis / rightCount : 0; }
};
// A fact is among the class's weakest when it was missed, or when its right answers took
// longer than this on the mean.
inline constexpr long long kSlowFactMillis = 3000;

struct AssignmentSummary {
  std::string id, title;
  std::vector<PupilResult> pupils;  // handed in (by name), then those of the class list who did not
  int handedIn = 0;
  std::vector<MissedQuestion> mostMissed;  // most often wrong first; only questions missed
  std::vector<WeakFact> weakestFacts;      // the weakest first (WeakestFirst)
};

struct ClassSummary {
  std::vector<AssignmentSummary> assignments;  // the most recent first
  std::vector<WeakFact> weakestFacts;          // over every assignment
};

// Only the latest result of a pupil for an assignment counts (the figures, the questions
// missed, the weakest facts); the table says how often the pupil handed in. The summary of
// `results`; `classList` (may be empty) adds the pupils who did not hand in. `mostMissed`
// questions and facts at most per assignment (and over the class).
ClassSummary Summarize(const std::vector<HandIn>& results, const std::vector<std::string>& classList,
                       size_t mostMissed = 10);

// The results of one pupil across every assignment, the most recent first.
std::vector<std::pair<std::string, PupilResult>> PupilAssignments(const ClassSummary& summary, const std::string& name);

}  // namespace homework
