// SPDX-License-Identifier: GPL-3.0-or-later
#include "homework/homework_files.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>

#include "common/utf8.h"

namespace homework {

using nlohmann::json;

namespace {

// Format names that Envelope compares with a file's "format" field, so an assignment opened as a
// result (or the reverse) is reported as not this program's file rather than as damaged.
constexpr const char* kAssignmentFormat = "xiaoshumiao-assignment";
constexpr const char* kResultFormat = "xiaoshumiao-result";

constexpr const char* kNotOurs = "这不是小树苗数学的作业文件。";
constexpr const char* kNotOurResult = "这不是小树苗数学的作业结果文件。";
constexpr const char* kNewer = "这个文件是更新版本的小树苗数学写的，请先更新程序再打开。";
// Given before any parsing, from the byte count alone.
constexpr const char* kTooLarge = "文件太大，不是小树苗数学写的作业文件。";

// The message for a file that is this program's but has a field it cannot use; for example
// Damaged("id") names id between the parentheses.
std::string Damaged(const char* field) { return std::string("文件已损坏（") + field + "）。"; }

// A date "YYYY-MM-DD" of the calendar, or a time "YYYY-MM-DD HH:MM:SS".
bool ValidDate(const std::string& text, bool withTime) {
  // Every field starts at 0, so a part sscanf never reaches stays 0 and the checks below reject
  // it.
  int y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0;
  char tail = 0;
  if (withTime) {
    // The exact length plus the trailing %c make any extra character fail: "2026-12-20 10:00:00x"
    // is 20 bytes long, and a tail that sscanf fills makes it return 7, not 6.
    if (text.size() != 19 ||
        std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &m, &d, &hh, &mm, &ss, &tail) != 6) {
      return false;
    }
    // Each part of the time must lie within the clock's range: hours 0..23, minutes and seconds
    // 0..59.
    if (hh > 23 || mm > 59 || ss > 59 || hh < 0 || mm < 0 || ss < 0) return false;
  } else if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) {
    return false;
  }
  using namespace std::chrono;
  // m and d must be positive before the unsigned casts; year_month_day::ok() then rejects days the
  // month lacks, such as "2026-02-29" or "2026-04-31".
  return m > 0 && d > 0 && year_month_day{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}}.ok();
}

// Text without control characters (a title, a name), of 0..max characters.
bool PlainText(const std::string& text, int maxLength) {
  // The limit counts characters as common::Utf8Length measures them, not bytes, so a 40-character
  // Chinese title passes although it is longer than 40 bytes.
  if (common::Utf8Length(text) > maxLength) return false;
  // Only the ASCII control bytes and DEL are refused; every byte of a multi-byte UTF-8 character
  // is 0x80 or above, so Chinese text never trips this.
  return std::none_of(text.begin(), text.end(),
                      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// Exactly the form NewId writes: 32 digits, lowercase only, so an uppercase "A" fails.
bool HexId(const std::string& id) {
  return id.size() == 32 &&
         std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The fields of a JSON object, each read once with its type checked; the first field that
// is missing or of the wrong type is the one named in the error.
class Fields {
 public:
  // Keeps a reference to `object`, which must outlive the Fields; each getter leaves `out`
  // untouched when it fails.
  explicit Fields(const json& object) : object_(object) {}
  bool Text(const char* name, std::string& out, bool optional = false) {
    const auto it = object_.find(name);
    // A missing optional field succeeds and keeps the caller's default (empty strings in
    // Assignment); a present optional field of the wrong type still fails.
    if (it == object_.end() && optional) return true;
    if (it == object_.end() || !it->is_string()) return Fail(name);
    out = it->get<std::string>();
    return true;
  }
  bool Bool(const char* name, bool& out) {
    const auto it = object_.find(name);
    if (it == object_.end() || !it->is_boolean()) return Fail(name);
    out = it->get<bool>();
    return true;
  }
  template <typename N>
  bool Number(const char* name, N& out, double low, double high) {
    const auto it = object_.find(name);
    if (it == object_.end() || !it->is_number()) return Fail(name);
    // The range is checked on the double first, so 1e30 for an int field fails here instead of
    // overflowing in get<N>().
    const double v = it->get<double>();
    if (!std::isfinite(v) || v < low || v > high) return Fail(name);
    if constexpr (std::is_integral_v<N>) {
      // An integral target also needs a JSON integer: 5.0 lies in range but is stored as a float,
      // so it is refused.
      if (!it->is_number_integer()) return Fail(name);
      out = it->get<N>();
    } else {
      out = v;
    }
    return true;
  }
  bool Fail(const char* name) {
    // Only the first failure is kept, so with a chain of && the error names the field that
    // actually stopped reading.
    if (failed_.empty()) failed_ = name;
    return false;
  }
  const std::string& Failed() const { return failed_; }

 private:
  const json& object_;
  std::string failed_;
};

// The object of a file of `format`, or why it is none.
std::optional<json> Envelope(const std::string& bytes, const char* format, const char* notOurs, std::string& error) {
  // Checked before parsing, so an oversized input is never handed to the parser.
  if (bytes.size() > kMaxFileBytes) {
    error = kTooLarge;
    return std::nullopt;
  }
  // With allow_exceptions false, malformed text comes back as a discarded value instead of
  // throwing.
  json doc = json::parse(bytes, nullptr, false);
  // The format is checked before the version, so another program's JSON gets `notOurs` and not a
  // "damaged" message.
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("format") || doc["format"] != format) {
    error = notOurs;
    return std::nullopt;
  }
  const auto version = doc.find("version");
  // A version that is missing, not an integer, or below 1 means a damaged file of this format.
  if (version == doc.end() || !version->is_number_integer() || version->get<long long>() < 1) {
    error = Damaged("version");
    return std::nullopt;
  }
  // A version above the one this build writes asks the user to update instead of reading fields
  // whose meaning may differ.
  if (version->get<long long>() > kFormatVersion) {
    error = kNewer;
    return std::nullopt;
  }
  return doc;
}

}  // namespace

std::string NewId() {
  // Each device() call gives one unsigned value, printed as 8 zero-padded lowercase hex digits
  // (0xab becomes "000000ab"); four calls give the 32 digits HexId accepts.
  std::random_device device;
  std::string id;
  for (int i = 0; i < 4; ++i) {
    // Eight digits plus the terminating NUL that snprintf writes.
    char part[9];
    std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(device()));
    id += part;
  }
  return id;
}

std::string CheckAssignment(const Assignment& a, const std::vector<std::string>& knownKinds) {
  const int titleLength = common::Utf8Length(a.title);
  // An empty title is checked before PlainText, which would accept it, so it gets its own message.
  if (titleLength == 0) return "请给作业起个名字。";
  if (!PlainText(a.title, kMaxTitleLength)) return "作业名称最多40个字，不能含有控制字符。";
  if (std::find(knownKinds.begin(), knownKinds.end(), a.kind) == knownKinds.end()) {
    return "这份作业的练习类别（" + a.kind + "）本程序不认识，请先更新程序。";
  }
  // The upper bound of target depends on the mode: up to kMaxQuestions questions, or up to
  // kMaxMinutes minutes.
  if (a.countMode && (a.target < 1 || a.target > kMaxQuestions)) return "题量应在1到500道之间。";
  if (!a.countMode && (a.target < 1 || a.target > kMaxMinutes)) return "时间应在1到60分钟之间。";
  // Written as a negated range so that NaN, for which every comparison is false, is refused as
  // well.
  if (!(a.minimumSpeed >= 0 && a.minimumSpeed <= kMaxMinimumSpeed)) return "及格速度应在0到60道/分钟之间。";
  if (!a.due.empty() && !ValidDate(a.due, false)) return "截止日期不是一个日期。";
  // Only absolute paths starting with '/' are allowed, at most 1024 characters and free of control
  // characters.
  if (!a.resultFolder.empty() && (a.resultFolder[0] != '/' || !PlainText(a.resultFolder, 1024))) {
    return "交到文件夹应是一个完整的文件夹路径。";
  }
  return {};
}

// clang-format off
std::string WriteAssignment(const Assignment& a) {
  // The keys here are the ones ReadAssignment looks up; renaming one on either side makes every
  // file written before read as damaged.
  json doc = {{"format", kAssignmentFormat},  {"version", kFormatVersion},  {"id", a.id},
              {"title", a.title},             {"kind", a.kind},             {"count_mode", a.countMode},
              {"target", a.target},           {"minimum_speed", a.minimumSpeed}, {"due", a.due},
              {"result_folder", a.resultFolder}, {"created_at", a.createdAt}};
  // Indented by 2 spaces, with a final newline.
  return doc.dump(2) + "\n";
}
// clang-format on

ReadResult<Assignment> ReadAssignment(const std::string& bytes, const std::vector<std::string>& knownKinds) {
  ReadResult<Assignment> r;
  const std::optional<json> doc = Envelope(bytes, kAssignmentFormat, kNotOurs, r.error);
  if (!doc) return r;
  Assignment a;
  Fields f(*doc);
  // Fields are read in order and the && stops at the first failure. target is bounded by
  // kMaxQuestions here whatever the mode; CheckAssignment below applies the bound of the mode.
  const bool read = f.Text("id", a.id) && f.Text("title", a.title) && f.Text("kind", a.kind) &&
                    f.Bool("count_mode", a.countMode) && f.Number("target", a.target, 1, kMaxQuestions) &&
                    f.Number("minimum_speed", a.minimumSpeed, 0, kMaxMinimumSpeed) && f.Text("due", a.due, true) &&
                    f.Text("result_folder", a.resultFolder, true) && f.Text("created_at", a.createdAt, true);
  if (!read) {
    r.error = Damaged(f.Failed().c_str());
    return r;
  }
  // The id's form is checked only after every field has been read, so a missing field is reported
  // before a malformed id.
  if (!HexId(a.id)) {
    r.error = Damaged("id");
    return r;
  }
  // A file is held to the same rules as the dialog, so an edited file cannot hold a target or a
  // title that could not have been set; an unknown kind asks the user to update.
  if (const std::string why = CheckAssignment(a, knownKinds); !why.empty()) {
    r.error = why;
    return r;
  }
  r.value = std::move(a);
  return r;
}

std::string WriteHandIn(const HandIn& h) {
  // Each answered item becomes one object whose keys ReadHandIn's loop reads back.
  json items = json::array();
  for (const AnsweredItem& i : h.items) {
    items.push_back({{"question", i.question},
                     {"answer", i.answer},
                     {"right_answer", i.rightAnswer},
                     {"right", i.right},
                     {"ms", i.millis}});
  }
  // clang-format off
  json doc = {{"format", kResultFormat},
              {"version", kFormatVersion},
              {"id", h.resultId},
              {"assignment", {{"id", h.assignmentId}, {"title", h.assignmentTitle}}},
              {"pupil", {{"name", h.pupilName}, {"class", h.pupilClass}}},
              {"started_at", h.startedAt},
              {"ended_at", h.endedAt},
              {"answers", items},
              {"totals",
               {{"answered", h.answered},
                {"right", h.right},
                {"elapsed_seconds", h.elapsedSeconds},
                {"speed", h.speed},
                {"passed", h.passed},
                {"verdict", h.verdict}}},
              {"program", {{"name", "小树苗数学"}, {"version", h.programVersion}}}};
  // clang-format on
  return doc.dump(2) + "\n";
}

ReadResult<HandIn> ReadHandIn(const std::string& bytes) {
  ReadResult<HandIn> r;
  const std::optional<json> doc = Envelope(bytes, kResultFormat, kNotOurResult, r.error);
  if (!doc) return r;
  // Points at a member only when it exists and is an object; otherwise null, so the test below can
  // name the first part that is missing.
  const auto object = [&](const char* name) -> const json* {
    const auto it = doc->find(name);
    return it != doc->end() && it->is_object() ? &*it : nullptr;
  };
  const json *assignment = object("assignment"), *pupil = object("pupil"), *totals = object("totals"),
             *program = object("program");
  const auto answers = doc->find("answers");
  if (!assignment || !pupil || !totals || !program || answers == doc->end() || !answers->is_array()) {
    // The first of the five parts absent, in the order the condition tests them.
    const char* missing = !assignment ? "assignment"
                          : !pupil    ? "pupil"
                          : !totals   ? "totals"
                          : !program  ? "program"
                                      : "answers";
    r.error = Damaged(missing);
    return r;
  }
  // Sets the error and returns a copy of r, whose value is still empty.
  const auto fail = [&r](const char* field) {
    r.error = Damaged(field);
    return r;
  };
  HandIn h;
  Fields a(*assignment), p(*pupil), t(*totals), v(*program), top(*doc);
  if (!(a.Text("id", h.assignmentId) && a.Text("title", h.assignmentTitle))) return fail("assignment");
  if (!(p.Text("name", h.pupilName) && p.Text("class", h.pupilClass))) return fail("pupil");
  // The result's id must have NewId's form, like the assignment's.
  if (!top.Text("id", h.resultId) || !HexId(h.resultId)) return fail("id");
  if (!(top.Text("started_at", h.startedAt) && top.Text("ended_at", h.endedAt)) || !ValidDate(h.startedAt, true) ||
      !ValidDate(h.endedAt, true)) {
    return fail("time");
  }
  // The order matters: `answered` is read first because it is the upper bound of `right`.
  // elapsed_seconds may be up to a week (604800 s).
  if (!(t.Number("answered", h.answered, 0, 100000) && t.Number("right", h.right, 0, h.answered) &&
        t.Number("elapsed_seconds", h.elapsedSeconds, 0, 86400 * 7) && t.Number("speed", h.speed, 0, 1e6) &&
        t.Bool("passed", h.passed) && t.Text("verdict", h.verdict))) {
    return fail("totals");
  }
  if (!v.Text("version", h.programVersion)) return fail("program");
  if (!HexId(h.assignmentId)) return fail("assignment");
  // The pupil's name and class may be empty but at most 100 characters, with no control
  // characters.
  if (!PlainText(h.pupilName, 100) || !PlainText(h.pupilClass, 100)) return fail("pupil");
  for (const json& item : *answers) {
    AnsweredItem i;
    // Any item that is not an object, or that lacks a field, makes the whole file damaged; a file
    // is never read in part.
    if (!item.is_object()) return fail("answers");
    Fields q(item);
    if (!(q.Text("question", i.question) && q.Text("answer", i.answer) && q.Text("right_answer", i.rightAnswer) &&
          q.Bool("right", i.right) && q.Number("ms", i.millis, -1, 86400000.0))) {
      return fail("answers");
    }
    h.items.push_back(std::move(i));
  }
  r.value = std::move(h);
  return r;
}

}  // namespace homework
