// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/sheets/design_file.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <sstream>

#include "common/paths.h"
#include "common/textfile.h"
#include "common/utf8.h"

namespace sheets {
namespace {

using drill::CarryRule;

// Written in the kind position of a section line when the form is not arithmetic; ReadSection
// never looks at that word for such forms, so any single word there reads.
constexpr const char* kNoKind = "-";

// The carry rules as saved.
struct CarryRow {
  CarryRule rule;
  const char* id;
};
// SectionLine falls back to the first row's id when a rule is not found here, and ReadSection
// turns an id missing from this table into a line left out.
constexpr CarryRow kCarryRules[] = {{CarryRule::Any, "any"}, {CarryRule::Every, "every"}, {CarryRule::None, "none"}};

// Strips spaces, tabs and carriage returns from both ends, so a file saved with CRLF line ends
// still reads; a line of only blanks becomes empty. Example: "  [一周]\r" gives "[一周]".
std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t\r") - first + 1));
}

// The whole text must be a number: "20x", "+3", " 20" and "" give nothing, as does a value outside
// int, which from_chars reports as out of range.
std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// A line's text with its line breaks taken out: a title never ends a line of the file.
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::replace(text.begin(), text.end(), '\r', ' ');
  return text;
}

// Writes the five words ReadSection expects: form id, kind (or kNoKind), bound, carry id, count.
// Example: "arithmetic 单项加法 100 every 20".
std::string SectionLine(const Section& s) {
  std::string kind = s.form == Form::Arithmetic ? drill::KindName(s.kind) : kNoKind;
  std::string carry = kCarryRules[0].id;
  for (const CarryRow& row : kCarryRules) {
    if (row.rule == s.carry) carry = row.id;
  }
  return std::string(FormRowOf(s.form).id) + " " + kind + " " + std::to_string(s.bound) + " " + carry + " " +
         std::to_string(s.count);
}

// Exactly five words, or nothing; an arithmetic section must name a drawn kind from kDrillKinds,
// and other forms keep the default kind, as the designer sets them.
std::optional<Section> ReadSection(const std::string& value) {
  const std::vector<std::string> words = Words(value);
  if (words.size() != 5) return std::nullopt;
  const FormRow* form = FormOfId(words[0]);
  const std::optional<int> bound = WholeNumber(words[2]), count = WholeNumber(words[4]);
  if (!form || !bound || !count) return std::nullopt;
  Section s;
  s.form = form->form;
  if (s.form == Form::Arithmetic) {
    const auto kind = std::find_if(std::begin(drill::kDrillKinds), std::end(drill::kDrillKinds),
                                   [&](const drill::DrillKindRow& k) { return words[1] == k.name; });
    if (kind == std::end(drill::kDrillKinds) || !drill::IsDrawnKind(kind->kind)) return std::nullopt;
    s.kind = kind->kind;
  }
  // Bounds are pulled into the design's range rather than refused: kBoundTwenty stays, any bound
  // at or above kBoundHundred becomes kBoundHundred, and anything else goes through LimitsRange.
  s.bound = *bound == kBoundTwenty || *bound >= kBoundHundred ? std::min(*bound, kBoundHundred) : LimitsRange(*bound);
  const auto carry = std::find_if(std::begin(kCarryRules), std::end(kCarryRules),
                                  [&](const CarryRow& row) { return words[3] == row.id; });
  if (carry == std::end(kCarryRules)) return std::nullopt;
  s.carry = carry->rule;
  // A count out of range is brought in, not refused: 0 reads as 1, and 999 reads as
  // kMostItemsPerSection.
  s.count = std::clamp(*count, 1, kMostItemsPerSection);
  return s;
}

// Field ids joined by single spaces; an empty list gives an empty value, which ReadHeader reads
// back as no fields.
std::string HeaderLine(const std::vector<HeaderField>& fields) {
  std::string line;
  for (const HeaderField f : fields) line += (line.empty() ? "" : " ") + std::string(HeaderFieldRowOf(f).id);
  return line;
}

// One unknown word refuses the whole line, so the design keeps the header it had; a repeated field
// is kept once, at its first place. Example: "name date name" reads as Name, Date.
std::optional<std::vector<HeaderField>> ReadHeader(const std::string& value) {
  std::vector<HeaderField> fields;
  for (const std::string& word : Words(value)) {
    const auto row = std::find_if(std::begin(kHeaderFields), std::end(kHeaderFields),
                                  [&](const HeaderFieldRow& r) { return word == r.id; });
    if (row == std::end(kHeaderFields)) return std::nullopt;
    if (std::find(fields.begin(), fields.end(), row->field) == fields.end()) fields.push_back(row->field);
  }
  return fields;
}

// Only "1" and "0" read; these are what std::to_string writes for a bool in WriteDesigns.
std::optional<bool> Flag(const std::string& value) {
  if (value == "1") return true;
  if (value == "0") return false;
  return std::nullopt;
}

// One "key=value" line of a design; false when it does not read.
bool ReadOption(Design& d, const std::string& key, const std::string& value) {
  // The comma expression stores the one-line text and then returns true, so an empty title or
  // subtitle reads as well.
  if (key == "title") return d.title = OneLine(value), true;
  if (key == "subtitle") return d.subtitle = OneLine(value), true;
  if (key == "section") {
    const std::optional<Section> s = ReadSection(value);
    // A section past kMostSections counts as a line left out, and so do the ones after it.
    if (!s || static_cast<int>(d.sections.size()) >= kMostSections) return false;
    d.sections.push_back(*s);
    return true;
  }
  if (key == "header") {
    const auto fields = ReadHeader(value);
    if (fields) d.header = *fields;
    return fields.has_value();
  }
  if (key == "paper") {
    const auto row =
        std::find_if(std::begin(kPapers), std::end(kPapers), [&](const PaperRow& r) { return value == r.id; });
    if (row != std::end(kPapers)) d.paper = row->size;
    return row != std::end(kPapers);
  }
  if (key == "columns") {
    const std::optional<int> n = WholeNumber(value);
    // Clamped rather than refused: "0" reads as 1, and "9" reads as kMostColumns.
    if (n) d.columns = std::clamp(*n, 1, kMostColumns);
    return n.has_value();
  }
  // Member pointers and flagKeys pair up by index, so the two arrays must stay in the same order
  // and length.
  bool Design::*flags[] = {&Design::noRepeat, &Design::nameOnEveryPage, &Design::landscape, &Design::answerKey,
                           &Design::keyAfterEachSheet};
  const char* flagKeys[] = {"noRepeat", "nameOnEveryPage", "landscape", "answerKey", "keyAfterEachSheet"};
  for (size_t i = 0; i < std::size(flags); ++i) {
    if (key != flagKeys[i]) continue;
    const std::optional<bool> flag = Flag(value);
    if (flag) d.*flags[i] = *flag;
    return flag.has_value();
  }
  // An unknown key is a line left out.
  return false;
}

}  // namespace

// Brackets are taken out so the name cannot break its "[...]" line, and line breaks become spaces
// first; it is trimmed again after the cut because the cut can leave a trailing space. Example: "
// [二年级]\n第一周 " gives "二年级 第一周".
std::string DesignName(const std::string& name) {
  std::string kept;
  for (const std::string& ch : common::Utf8Chars(OneLine(name))) {
    if (ch != "[" && ch != "]") kept += ch;
  }
  return Trimmed(common::Utf8Left(Trimmed(kept), kMostNameCharacters));
}

// The file begins with the header word and version, and each design follows after a blank line;
// options come first and sections last, in their order, which reading keeps by appending.
std::string WriteDesigns(const std::vector<Design>& designs) {
  std::string text = std::string(kDesignFileHeader) + " " + std::to_string(kDesignFileVersion) + "\n";
  for (const Design& d : designs) {
    text += "\n[" + DesignName(d.name) + "]\n";
    text += "title=" + OneLine(d.title) + "\n";
    text += "subtitle=" + OneLine(d.subtitle) + "\n";
    text += "header=" + HeaderLine(d.header) + "\n";
    text += "noRepeat=" + std::to_string(d.noRepeat) + "\n";
    text += "nameOnEveryPage=" + std::to_string(d.nameOnEveryPage) + "\n";
    text += "paper=" + std::string(PaperRowOf(d.paper).id) + "\n";
    text += "landscape=" + std::to_string(d.landscape) + "\n";
    text += "answerKey=" + std::to_string(d.answerKey) + "\n";
    text += "keyAfterEachSheet=" + std::to_string(d.keyAfterEachSheet) + "\n";
    text += "columns=" + std::to_string(d.columns) + "\n";
    for (const Section& s : d.sections) text += "section=" + SectionLine(s) + "\n";
  }
  return text;
}

// The first line must be exactly the header word and a version of at least 1; a later version is
// refused with its own message, so nothing of such a file is read.
ReadDesigns ReadDesignText(const std::string& text) {
  ReadDesigns read;
  std::istringstream in(text);
  std::string line;
  // An empty text gives no words here and so reads as not a design file.
  std::getline(in, line);
  const std::vector<std::string> first = Words(line);
  const std::optional<int> version = first.size() == 2 ? WholeNumber(first[1]) : std::nullopt;
  if (first.size() != 2 || first[0] != kDesignFileHeader || !version || *version < 1) {
    read.problem = "这不是练习卷文件。";
    return read;
  }
  if (*version > kDesignFileVersion) {
    read.problem = "这个练习卷文件是较新版本的程序保存的，请升级程序后再打开。";
    return read;
  }
  Design* current = nullptr;
  while (std::getline(in, line)) {
    line = Trimmed(line);
    if (line.empty()) continue;
    // A bracketed line starts a new design; current is cleared first, so the option lines under a
    // refused heading are counted as left out instead of landing on the design before it.
    if (line.front() == '[' && line.back() == ']') {
      const std::string name = DesignName(line.substr(1, line.size() - 2));
      current = nullptr;
      const bool taken =
          std::any_of(read.designs.begin(), read.designs.end(), [&](const Design& d) { return d.name == name; });
      // An empty name, a name already read, or a design past kMostDesigns is left out, and so are
      // its option lines.
      if (name.empty() || taken || static_cast<int>(read.designs.size()) >= kMostDesigns) {
        ++read.linesLeftOut;
        continue;
      }
      // The pointer is taken from the last element right after each emplace_back, so growing the
      // vector never leaves it pointing at moved storage.
      current = &read.designs.emplace_back();
      current->name = name;
      continue;
    }
    // The split is at the first '=', so a title may hold '='; key and value are trimmed on their
    // own.
    const size_t equals = line.find('=');
    if (!current || equals == std::string::npos ||
        !ReadOption(*current, Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1)))) {
      ++read.linesLeftOut;
    }
  }
  return read;
}

// Nothing is read here; Open fills the book.
DesignBook::DesignBook(std::string path) : path_(std::move(path)) {}

// Falls back to the program's folder when there is no user data folder.
std::string DesignBook::UserPath() {
  const std::string folder = common::UserDataFolder();
  return common::JoinPath(folder.empty() ? common::ProgramFolder() : folder, kDesignFileName);
}

bool DesignBook::Open(std::string* problem) {
  // Cleared first, so a failed Open leaves the book empty.
  designs_.clear();
  const common::LimitedRead file = common::ReadFileLimited(path_, kMostDesignFileBytes);
  switch (file.status) {
    // A missing file is an empty book.
    case common::ReadStatus::Missing: return true;
    case common::ReadStatus::TooBig:
      if (problem) *problem = "练习卷文件太大，没有打开:\n" + path_;
      return false;
    case common::ReadStatus::Failed:
      if (problem) *problem = "无法读取练习卷文件:\n" + path_;
      return false;
    case common::ReadStatus::Ok: break;
  }
  // The count of lines left out stops here; Open returns only the designs.
  ReadDesigns read = ReadDesignText(file.bytes);
  if (!read.problem.empty()) {
    if (problem) *problem = read.problem + "\n" + path_;
    return false;
  }
  designs_ = std::move(read.designs);
  return true;
}

std::vector<std::string> DesignBook::Names() const {
  std::vector<std::string> names;
  for (const Design& d : designs_) names.push_back(d.name);
  return names;
}

// Returns a copy of the first design with exactly this name; reading and Save keep names unique.
std::optional<Design> DesignBook::Find(const std::string& name) const {
  for (const Design& d : designs_) {
    if (d.name == name) return d;
  }
  return std::nullopt;
}

// The name is cleaned as it will be saved, then the design replaces or joins the book, and the
// file is rewritten; when writing fails, the old list is put back, so memory and file agree.
bool DesignBook::Save(const Design& design, std::string* problem) {
  Design kept = design;
  kept.name = DesignName(design.name);
  if (kept.name.empty()) {
    if (problem) *problem = "请给练习卷起个名字。";
    return false;
  }
  const std::vector<Design> before = designs_;
  const auto same =
      std::find_if(designs_.begin(), designs_.end(), [&](const Design& d) { return d.name == kept.name; });
  if (same != designs_.end()) {
    *same = kept;
  } else {
    designs_.push_back(kept);
  }
  if (Write(problem)) return true;
  designs_ = before;
  return false;
}

bool DesignBook::Remove(const std::string& name, std::string* problem) {
  const std::vector<Design> before = designs_;
  // Removes every design of the name; with none, the file is still rewritten.
  std::erase_if(designs_, [&](const Design& d) { return d.name == name; });
  if (Write(problem)) return true;
  designs_ = before;
  return false;
}

bool DesignBook::Write(std::string* problem) {
  // The user's data folder of a new account does not exist until something is kept there.
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);  // a failure shows below
  std::string error;
  // The whole book is written out on each change, and ReplaceFile is asked to sync it to disk.
  if (common::ReplaceFile(path_, WriteDesigns(designs_), common::Sync::Yes, &error)) return true;
  if (problem) *problem = "无法保存练习卷:\n" + path_ + "\n原因: " + error;
  return false;
}

// An empty setting, or a name the book no longer has, gives no design.
std::optional<Design> LastDesign(const DesignBook& book, const common::Settings& settings) {
  const std::string name = settings.Read(kLastDesignKey);
  return name.empty() ? std::nullopt : book.Find(name);
}

void RememberLastDesign(common::Settings& settings, const std::string& name) {
  // Stores the cleaned name, the one Save keeps, so LastDesign can find it.
  settings.Write(kLastDesignKey, DesignName(name));
}

}  // namespace sheets
