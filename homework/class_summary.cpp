// SPDX-License-Identifier: GPL-3.0-or-later
#include "homework/class_summary.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <map>
#include <set>
#include <thread>

#include "common/errors.h"
#include "common/textfile.h"
#include "common/utf8.h"
#include "mastery/facts.h"

namespace homework {

namespace {

// The UTF-8 byte-order mark, removed by ParseClassList before the encoding check.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks[] = {" ", "\t", "\xE3\x80\x80"};  // and the full-width blank
// Skipped only as the first name of a list; ParseClassList keeps the same word appearing later.
const std::set<std::string> kHeadings = {"姓名", "名字", "学生", "name", "Name"};

// Repeats until a pass removes nothing, since blanks may be mixed. For example, a tab after a
// full-width blank at the start needs a second pass.
std::string Trim(std::string text) {
  for (bool cut = true; cut;) {
    cut = false;
    for (std::string_view b : kBlanks) {
      if (text.starts_with(b)) text.erase(0, b.size()), cut = true;
      if (text.ends_with(b)) text.erase(text.size() - b.size()), cut = true;
    }
  }
  return text;
}

// The first field of a CSV or tab-separated line, without its quotes.
std::string FirstField(const std::string& line) {
  // When the line has no comma or tab, npos makes substr keep the whole line.
  std::string field = line.substr(0, line.find_first_of(",\t"));
  field = Trim(field);
  // Quotes go only when they are at both ends. The second Trim removes blanks that were inside the
  // quotes.
  if (field.size() >= 2 && field.front() == '"' && field.back() == '"') field = field.substr(1, field.size() - 2);
  return Trim(field);
}

PupilResult FromHandIn(const HandIn& h) {
  PupilResult p;
  p.name = h.pupilName;
  p.pupilClass = h.pupilClass;
  p.handedIn = true;
  p.answered = h.answered;
  p.right = h.right;
  // Percent of the answered questions: 27 right of 30 gives 90.0. Zero answered gives 0 rather
  // than a division by zero.
  p.accuracy = h.answered > 0 ? 100.0 * h.right / h.answered : 0;
  p.speed = h.speed;
  p.elapsedSeconds = h.elapsedSeconds;
  p.passed = h.passed;
  p.verdict = h.verdict;
  p.endedAt = h.endedAt;
  p.totalsDisagree = !TotalsAgree(h);
  return p;
}

// The weakest first: the larger share wrong, then the slower right answers, then the more
// often asked.
void SortWeakestFirst(std::vector<WeakFact>& facts, size_t most) {
  // Drops facts never missed whose mean right time is at most 3000 ms. A fact with no right answer
  // has mean 0, so it stays only if it was missed.
  std::erase_if(facts, [](const WeakFact& f) { return f.wrong == 0 && f.MeanMillis() <= kSlowFactMillis; });
  std::stable_sort(facts.begin(), facts.end(), [](const WeakFact& a, const WeakFact& b) {
    // Compares wrong/asked shares by cross-multiplying in long long, with no division. For 2 wrong
    // of 4 against 1 of 3, 2×3=6 > 1×4=4, so the first is weaker.
    const long long l = static_cast<long long>(a.wrong) * b.asked, r = static_cast<long long>(b.wrong) * a.asked;
    if (l != r) return l > r;
    if (a.MeanMillis() != b.MeanMillis()) return a.MeanMillis() > b.MeanMillis();
    return a.asked > b.asked;
  });
  if (facts.size() > most) facts.resize(most);
}

// Adds the answers of a result to the facts they ask, by FactSlot.
void CountFacts(const HandIn& h, std::map<int, WeakFact>& facts) {
  for (const AnsweredItem& i : h.items) {
    const mastery::Skill skill = mastery::ClassifyExpression(i.question);
    if (!skill.fact) continue;
    // One entry per FactSlot. asked is incremented for every item counted, so every entry has
    // asked ≥ 1.
    WeakFact& f = facts[mastery::FactSlot(*skill.fact)];
    f.fact = *skill.fact;
    ++f.asked;
    f.wrong += !i.right;
    // Only right answers add time, so MeanMillis is the mean of right answers alone.
    if (i.right) f.rightMillis += i.millis, ++f.rightCount;
  }
}

std::vector<WeakFact> Weakest(const std::map<int, WeakFact>& facts, size_t most) {
  std::vector<WeakFact> out;
  // Facts are copied in slot order, and the stable sort keeps that order among full ties.
  for (const auto& [slot, f] : facts) out.push_back(f);
  SortWeakestFirst(out, most);
  return out;
}

// The latest result of every pupil (by NameKey) and how many each handed in.
struct Latest {
  const HandIn* result = nullptr;
  int attempts = 0;
};

// Requires `results` to be non-empty because of front(); Summarize only passes groups holding at
// least one result.
AssignmentSummary SummarizeOne(const std::vector<const HandIn*>& results, const std::vector<std::string>& classList,
                               size_t mostMissed, std::map<int, WeakFact>& classFacts) {
  AssignmentSummary s;
  s.id = results.front()->assignmentId;
  s.title = results.front()->assignmentTitle;
  std::map<std::string, Latest> latest;  // by NameKey
  for (const HandIn* h : results) {
    Latest& l = latest[NameKey(h->pupilName)];
    ++l.attempts;
    // endedAt is compared as text. With >=, a tie goes to the later result in `results` order.
    if (!l.result || h->endedAt >= l.result->endedAt) l.result = h;
  }
  std::map<std::string, MissedQuestion> questions;
  std::map<int, WeakFact> facts;
  // Only each pupil's latest result counts toward questions and facts; classFacts gathers across
  // every assignment Summarize passes in.
  for (const auto& [key, l] : latest) {
    for (const AnsweredItem& i : l.result->items) {
      MissedQuestion& q = questions[i.question];
      q.question = i.question;
      ++q.asked;
      q.wrong += !i.right;
    }
    CountFacts(*l.result, facts);
    CountFacts(*l.result, classFacts);
  }
  const auto resultOf = [](const Latest& l, const std::string& name) {
    PupilResult p = FromHandIn(*l.result);
    p.name = name;
    p.attempts = l.attempts;
    return p;
  };
  // Matching entries are erased, so the loop below adds only pupils not found through the class
  // list. A matched pupil is shown under the class list's spelling.
  for (const std::string& name : classList) {  // the class list's order first, by its names
    if (auto it = latest.find(NameKey(name)); it != latest.end()) {
      s.pupils.push_back(resultOf(it->second, name));
      latest.erase(it);
    }
  }
  for (auto& [key, l] : latest) s.pupils.push_back(resultOf(l, l.result->pupilName));  // the others
  // Taken before the absentees are appended, so pupils[0, handedIn) are exactly those who handed
  // in.
  s.handedIn = static_cast<int>(s.pupils.size());
  for (const std::string& name : classList) {
    // The search covers only the handed-in part. Each list name whose NameKey matches none of
    // those pupils is appended with handedIn false.
    const bool seen = std::any_of(s.pupils.begin(), s.pupils.begin() + s.handedIn,
                                  [&](const PupilResult& p) { return NameKey(p.name) == NameKey(name); });
    if (!seen) s.pupils.push_back({.name = name});
  }
  for (auto& [text, q] : questions) {
    if (q.wrong > 0) s.mostMissed.push_back(q);
  }
  std::stable_sort(s.mostMissed.begin(), s.mostMissed.end(), [](const MissedQuestion& a, const MissedQuestion& b) {
    // The larger share wrong first; of equal shares, the more often wrong.
    const long long l = static_cast<long long>(a.wrong) * b.asked, r = static_cast<long long>(b.wrong) * a.asked;
    // 3 wrong of 5 against 1 of 1 gives 3 < 5, so the 1-of-1 question comes first. 2 of 4 against
    // 1 of 2 ties at 4, so the 2-wrong question comes first.
    return l != r ? l > r : a.wrong > b.wrong;
  });
  if (s.mostMissed.size() > mostMissed) s.mostMissed.resize(mostMissed);
  // The same `mostMissed` cap limits the facts as well.
  s.weakestFacts = Weakest(facts, mostMissed);
  return s;
}

}  // namespace

std::vector<std::string> ParseClassList(std::string_view bytes) {
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  // Lines end at CR LF, a lone CR or a lone LF; GBK lines become UTF-8.
  std::vector<std::string> lines;
  // Valid UTF-8 is split here. Other bytes go to common::SplitTextLines.
  if (common::IsUtf8(bytes)) {
    size_t start = 0;
    for (size_t i = 0; i <= bytes.size(); ++i) {
      if (i == bytes.size() || bytes[i] == '\n' || bytes[i] == '\r') {
        lines.emplace_back(bytes.substr(start, i - start));
        // CR LF counts as one break, so "a\r\nb" yields "a" and "b". A final break yields an empty
        // last line, which is skipped below.
        if (i + 1 < bytes.size() && bytes[i] == '\r' && bytes[i + 1] == '\n') ++i;
        start = i + 1;
      }
    }
  } else {
    lines = common::SplitTextLines(bytes);
  }
  std::vector<std::string> names;
  std::set<std::string> seen;
  for (const std::string& line : lines) {
    const std::string name = FirstField(line);
    // Duplicates are found by exact text after FirstField, so the first spelling and position are
    // kept.
    if (name.empty() || (names.empty() && kHeadings.count(name))) continue;
    if (seen.insert(name).second) names.push_back(name);
  }
  return names;
}

// `read` stays false until a thread stores its outcome; Take counts such entries as unread.
struct FolderReading::FileRead {
  std::optional<HandIn> result;
  std::string note;
  bool read = false;
};

namespace {

// Each return sets read to true. A failure returns a note beginning with the file name and no
// result.
FolderReading::FileRead ReadResultFile(const std::filesystem::path& f) {
  const std::string name = f.filename().string();
  const common::LimitedRead read = common::ReadFileLimited(f.string(), kMaxFileBytes);
  if (read.status == common::ReadStatus::TooBig) return {{}, name + "：文件太大，不是小树苗数学写的作业文件。", true};
  if (read.status != common::ReadStatus::Ok) return {{}, name + "：文件读不出来。", true};
  ReadResult<HandIn> r = ReadHandIn(read.bytes);
  if (!r.value) return {{}, name + "：" + r.error, true};
  return {std::move(r.value), {}, true};
}

}  // namespace

FolderReading::FolderReading(const std::string& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // The error_code overloads avoid exceptions. The first error ends the listing, and files found
  // before it are still read.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == kResultExtension) files.push_back(it->path());
  }
  if (ec) listingNotes_.push_back(folder + "：" + common::ErrorText(ec.value()));
  // Sorting before the cap means the first kMaxResultFiles by name are the ones kept.
  std::sort(files.begin(), files.end());
  if (files.size() > kMaxResultFiles) {
    listingNotes_.push_back("文件夹里的结果文件太多，只读了前" + std::to_string(kMaxResultFiles) + "个。");
    files.resize(kMaxResultFiles);
  }
  for (const std::filesystem::path& f : files) files_.push_back(f.string());
  // Sized once, before any thread starts. Each index is written by exactly one thread (see
  // ReadEvery), so no lock is needed.
  reads_ = std::make_unique<FileRead[]>(files_.size());
}

void FolderReading::Start() {
  if (started_) return;
  started_ = true;
  // Reading is mostly waiting for the disk or the school's file server: a few threads at once.
  const size_t threads = std::min(files_.size(), std::clamp<size_t>(std::thread::hardware_concurrency(), 2, 8));
  // Thread t takes files t, t+threads, and so on. With 3 threads over 7 files: 0,3,6 / 1,4 / 2,5.
  for (size_t t = 0; t < threads; ++t) threads_.emplace_back([this, t, threads] { ReadEvery(t, threads); });
}

FolderReading::~FolderReading() {
  // Cancelling first means destruction waits only for the files being read, not for every
  // remaining file.
  Cancel();
  Join();
}

void FolderReading::ReadEvery(size_t first, size_t step) {
  for (size_t i = first; i < files_.size(); i += step) {
    // The flag is checked between files, so a file already being read still finishes.
    if (!cancelled_) reads_[i] = ReadResultFile(files_[i]);
    ++done_;  // a file left unread counts as done, so that a cancelled reading finishes
  }
}

void FolderReading::Join() {
  // Clearing the threads makes a second Join, from Take and then the destructor, do nothing.
  for (std::thread& t : threads_) t.join();
  threads_.clear();
}

FolderResults FolderReading::Take() {
  Start();
  Join();
  FolderResults out;
  out.notes = listingNotes_;
  std::map<std::string, std::string> seen;  // result id, file name
  size_t unread = 0;
  for (size_t i = 0; i < files_.size(); ++i) {
    FileRead& r = reads_[i];
    const std::string name = std::filesystem::path(files_[i]).filename().string();
    if (!r.read) {
      ++unread;
    } else if (!r.result) {
      out.notes.push_back(std::move(r.note));
    } else if (auto [it, added] = seen.emplace(r.result->resultId, name); !added) {
      out.notes.push_back(name + "：和" + it->second + "是同一份结果，只算一次。");
    } else {
      out.results.push_back(std::move(*r.result));
    }
  }
  out.unread = unread;
  return out;
}

FolderResults ReadResultsFolder(const std::string& folder) { return FolderReading(folder).Take(); }

std::string NameKey(const std::string& name) {
  std::string key = name;
  for (std::string_view b : kBlanks) {
    // After an erase the search restarts at `at`, since the following text has moved into that
    // place. "小 明" becomes "小明".
    for (size_t at = key.find(b); at != std::string::npos; at = key.find(b, at)) key.erase(at, b.size());
  }
  return key;
}

bool TotalsAgree(const HandIn& h) {
  const auto right = std::count_if(h.items.begin(), h.items.end(), [](const AnsweredItem& i) { return i.right; });
  // Both must hold: answered equals the number of items, and right equals the items marked right.
  return h.answered == static_cast<int>(h.items.size()) && h.right == right;
}

ClassSummary Summarize(const std::vector<HandIn>& results, const std::vector<std::string>& classList,
                       size_t mostMissed) {
  std::map<std::string, std::vector<const HandIn*>> byAssignment;
  // The pointers refer to elements of `results` and are used only within this call; the groups
  // come in assignmentId order.
  for (const HandIn& h : results) byAssignment[h.assignmentId].push_back(&h);
  ClassSummary summary;
  std::vector<std::pair<std::string, AssignmentSummary>> dated;  // latest end, summary
  std::map<int, WeakFact> classFacts;
  for (const auto& [id, list] : byAssignment) {
    std::string last;
    // Text maximum of endedAt, starting from the empty string.
    for (const HandIn* h : list) last = std::max(last, h->endedAt);
    dated.emplace_back(last, SummarizeOne(list, classList, mostMissed, classFacts));
  }
  summary.weakestFacts = Weakest(classFacts, mostMissed);
  // Latest end first; the stable sort keeps assignmentId order among ties.
  std::stable_sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (auto& [last, s] : dated) summary.assignments.push_back(std::move(s));
  return summary;
}

std::vector<std::pair<std::string, PupilResult>> PupilAssignments(const ClassSummary& summary,
                                                                  const std::string& name) {
  std::vector<std::pair<std::string, PupilResult>> out;
  for (const AssignmentSummary& a : summary.assignments) {
    for (const PupilResult& p : a.pupils) {
      // Matching uses NameKey, so "小 明" finds "小明". The order follows summary.assignments.
      if (NameKey(p.name) == NameKey(name)) out.emplace_back(a.title, p);
    }
  }
  return out;
}

}  // namespace homework
