// SPDX-License-Identifier: GPL-3.0-or-later
#include "homework/class_summary.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "common/errors.h"
#include "common/textfile.h"
#include "common/utf8.h"

namespace homework {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks[] = {" ", "\t", "\xE3\x80\x80"};  // and the full-width blank
const std::set<std::string> kHeadings = {"姓名", "名字", "学生", "name", "Name"};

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
  std::string field = line.substr(0, line.find_first_of(",\t"));
  field = Trim(field);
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
  p.accuracy = h.answered > 0 ? 100.0 * h.right / h.answered : 0;
  p.speed = h.speed;
  p.elapsedSeconds = h.elapsedSeconds;
  p.passed = h.passed;
  p.verdict = h.verdict;
  p.endedAt = h.endedAt;
  return p;
}

AssignmentSummary SummarizeOne(const std::vector<const HandIn*>& results, const std::vector<std::string>& classList,
                               size_t mostMissed) {
  AssignmentSummary s;
  s.id = results.front()->assignmentId;
  s.title = results.front()->assignmentTitle;
  std::map<std::string, PupilResult> latest;  // by name
  std::map<std::string, MissedQuestion> questions;
  for (const HandIn* h : results) {
    PupilResult& p = latest[h->pupilName];
    const int attempts = p.attempts + 1;
    if (!p.handedIn || h->endedAt >= p.endedAt) p = FromHandIn(*h);
    p.attempts = attempts;
    for (const AnsweredItem& i : h->items) {
      MissedQuestion& q = questions[i.question];
      q.question = i.question;
      ++q.asked;
      q.wrong += !i.right;
    }
  }
  for (const std::string& name : classList) {  // the class list's order first
    if (auto it = latest.find(name); it != latest.end()) {
      s.pupils.push_back(it->second);
      latest.erase(it);
    }
  }
  for (auto& [name, p] : latest) s.pupils.push_back(p);  // those not on the list, by name
  s.handedIn = static_cast<int>(s.pupils.size());
  for (const std::string& name : classList) {
    const bool seen = std::any_of(s.pupils.begin(), s.pupils.begin() + s.handedIn,
                                  [&](const PupilResult& p) { return p.name == name; });
    if (!seen) s.pupils.push_back({.name = name});
  }
  for (auto& [text, q] : questions) {
    if (q.wrong > 0) s.mostMissed.push_back(q);
  }
  std::stable_sort(s.mostMissed.begin(), s.mostMissed.end(), [](const MissedQuestion& a, const MissedQuestion& b) {
    // The larger share wrong first; of equal shares, the more often wrong.
    const long long l = static_cast<long long>(a.wrong) * b.asked, r = static_cast<long long>(b.wrong) * a.asked;
    return l != r ? l > r : a.wrong > b.wrong;
  });
  if (s.mostMissed.size() > mostMissed) s.mostMissed.resize(mostMissed);
  return s;
}

}  // namespace

std::vector<std::string> ParseClassList(std::string_view bytes) {
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  // Lines end at CR LF, a lone CR or a lone LF; GBK lines become UTF-8.
  std::vector<std::string> lines;
  if (common::IsUtf8(bytes)) {
    size_t start = 0;
    for (size_t i = 0; i <= bytes.size(); ++i) {
      if (i == bytes.size() || bytes[i] == '\n' || bytes[i] == '\r') {
        lines.emplace_back(bytes.substr(start, i - start));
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
    if (name.empty() || (names.empty() && kHeadings.count(name))) continue;
    if (seen.insert(name).second) names.push_back(name);
  }
  return names;
}

FolderResults ReadResultsFolder(const std::string& folder) {
  FolderResults out;
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == kResultExtension) files.push_back(it->path());
  }
  if (ec) out.notes.push_back(folder + "：" + common::ErrorText(ec.value()));
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& f : files) {
    const std::string name = f.filename().string();
    const common::LimitedRead read = common::ReadFileLimited(f.string(), kMaxFileBytes);
    if (read.status == common::ReadStatus::TooBig) {
      out.notes.push_back(name + "：文件太大，不是小树苗数学写的作业文件。");
      continue;
    }
    if (read.status != common::ReadStatus::Ok) {
      out.notes.push_back(name + "：文件读不出来。");
      continue;
    }
    ReadResult<HandIn> r = ReadHandIn(read.bytes);
    if (r.value)
      out.results.push_back(std::move(*r.value));
    else
      out.notes.push_back(name + "：" + r.error);
  }
  return out;
}

ClassSummary Summarize(const std::vector<HandIn>& results, const std::vector<std::string>& classList,
                       size_t mostMissed) {
  std::map<std::string, std::vector<const HandIn*>> byAssignment;
  for (const HandIn& h : results) byAssignment[h.assignmentId].push_back(&h);
  ClassSummary summary;
  std::vector<std::pair<std::string, AssignmentSummary>> dated;  // latest end, summary
  for (const auto& [id, list] : byAssignment) {
    std::string last;
    for (const HandIn* h : list) last = std::max(last, h->endedAt);
    dated.emplace_back(last, SummarizeOne(list, classList, mostMissed));
  }
  std::stable_sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (auto& [last, s] : dated) summary.assignments.push_back(std::move(s));
  return summary;
}

std::vector<std::pair<std::string, PupilResult>> PupilAssignments(const ClassSummary& summary,
                                                                  const std::string& name) {
  std::vector<std::pair<std::string, PupilResult>> out;
  for (const AssignmentSummary& a : summary.assignments) {
    for (const PupilResult& p : a.pupils) {
      if (p.name == name) out.emplace_back(a.title, p);
    }
  }
  return out;
}

}  // namespace homework
