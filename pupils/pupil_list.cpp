// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupils/pupil_list.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "common/gbk.h"
#include "common/utf8.h"

namespace pupils {

namespace {

constexpr const char* kNextKey = "next";
constexpr const char* kLastKey = "last";
constexpr const char* kPupilKey = "pupil";

// Blanks refused at either end of a text: the ASCII space, the ideographic space U+3000 and the
// no-break space U+00A0.
bool IsBlank(int cp) { return cp == ' ' || cp == 0x3000 || cp == 0xA0; }
// C0 controls, DEL and C1 controls; tab, CR and LF are among them, so a stored field can never
// break the tab- and line-separated file.
bool IsControl(int cp) { return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0); }

// Why `text` cannot be kept as a name or class of at most `maxChars` characters; empty when it can.
std::string CheckText(const std::string& text, const char* what, int maxChars) {
  const std::vector<std::string> chars = common::Utf8Chars(text);
  if (chars.empty()) return {};
  if (IsBlank(common::Utf8CodePoint(chars.front())) || IsBlank(common::Utf8CodePoint(chars.back()))) {
    return std::string(what) + "的前后不能有空格。";
  }
  for (const std::string& c : chars) {
    if (IsControl(common::Utf8CodePoint(c))) return std::string(what) + "里不能有控制字符（如制表符、换行）。";
  }
  if (static_cast<int>(chars.size()) > maxChars) {
    return std::string(what) + "最多" + std::to_string(maxChars) + "个字，现在有" + std::to_string(chars.size()) +
           "个字。";
  }
  std::string gbk;
  if (!common::Utf8ToGbk(text, gbk)) return std::string(what) + "里有本软件不能保存的字符，请换一个写法。";
  return {};
}

// Splits on every tab, so empty fields are kept: "a\t\tb" gives "a", "", "b", and a trailing tab
// gives an empty last field. There is always at least one field.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    out.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return out;
    start = tab + 1;
  }
}

// Accepts only a whole decimal number of 1 or more. "0", "-2", "3x", "" and values that overflow
// an int all give nothing.
std::optional<int> Number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
  return value;
}

// Splits on LF and drops one CR at the end of each line. Text ending in a newline gives no empty
// last line; empty lines in between are kept for the caller to skip.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// One "pupil" line's fields after the key: id, picture, name, class.
std::optional<Pupil> ReadPupil(const std::vector<std::string_view>& f) {
  // FormatPupilList always writes all five fields, even empty ones, and a line with another count
  // is refused.
  if (f.size() != 5) return std::nullopt;
  const auto id = Number(f[1]);
  if (!id) return std::nullopt;
  Pupil p;
  p.id = *id;
  p.picture = std::string(f[2]);
  p.name = std::string(f[3]);
  p.className = std::string(f[4]);
  // An empty name is allowed only for the first pupil; any other name must pass the same text
  // checks as CheckName. Duplicate names are caught by ParsePupilList.
  if (p.name.empty() ? p.id != kFirstPupil : !CheckText(p.name, "名字", kMaxNameChars).empty()) return std::nullopt;
  if (!CheckClassName(p.className).empty()) return std::nullopt;
  // PictureIndex gives 0 for an unknown id, so an index of 0 is genuine only when the id really is
  // the first picture's. "dragon", for example, is refused.
  if (PictureIndex(p.picture) == 0 && p.picture != kPictures[0].id) return std::nullopt;
  return p;
}

}  // namespace

// An unknown id gives the first picture's file.
std::string PictureFile(const std::string& pictureId) {
  return std::string("pupil_") + kPictures[PictureIndex(pictureId)].id + ".png";
}

int PictureIndex(const std::string& pictureId) {
  for (int i = 0; i < kPictureCount; ++i) {
    if (pictureId == kPictures[i].id) return i;
  }
  return 0;
}

const Pupil* PupilList::Find(int id) const {
  for (const Pupil& p : pupils) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

// Shares the lookup with the const Find, which returns a pointer into `pupils`, valid until that
// vector changes.
Pupil* PupilList::Find(int id) { return const_cast<Pupil*>(static_cast<const PupilList&>(*this).Find(id)); }

// Needs a non-empty list; a parsed list always holds the first pupil.
const Pupil& PupilList::Last() const {
  const Pupil* p = Find(last);
  return p ? *p : pupils.front();
}

PupilList FirstPupilOnly() {
  PupilList list;
  // A default Pupil is the first pupil: id 1, no name, no class, the first picture. The list's
  // `next` is 2 and `last` is 1.
  list.pupils.push_back(Pupil{});
  return list;
}

std::string ShownName(const Pupil& pupil) { return pupil.name.empty() ? kNamelessCaption : pupil.name; }

// Checks in order: empty, then the text rules, then duplicates. The names are compared byte for
// byte, and pupil `selfId` is skipped.
std::string CheckName(const PupilList& list, const std::string& name, int selfId) {
  if (name.empty()) return "请输入学生的名字。";
  if (std::string why = CheckText(name, "名字", kMaxNameChars); !why.empty()) return why;
  for (const Pupil& p : list.pupils) {
    if (p.id != selfId && p.name == name) return "已经有一位叫“" + name + "”的学生了，请换一个名字。";
  }
  return {};
}

std::string CheckClassName(const std::string& className) { return CheckText(className, "班级", kMaxClassChars); }

// The header, `next` and `last` come first, then one line per pupil in list order, each ending in
// CR LF.
std::string FormatPupilList(const PupilList& list) {
  std::string out = std::string(kPupilFileTag) + "\t" + std::to_string(kPupilFileVersion) + "\r\n";
  out += std::string(kNextKey) + "\t" + std::to_string(list.nextId) + "\r\n";
  out += std::string(kLastKey) + "\t" + std::to_string(list.last) + "\r\n";
  for (const Pupil& p : list.pupils) {
    out += std::string(kPupilKey) + "\t" + std::to_string(p.id) + "\t" + p.picture + "\t" + p.name + "\t" +
           p.className + "\r\n";
  }
  return out;
}

std::optional<PupilList> ParsePupilList(std::string_view text) {
  const std::vector<std::string_view> lines = Lines(text);
  if (lines.empty()) return std::nullopt;
  const std::vector<std::string_view> head = Fields(lines[0]);
  // Number gives nothing for a version that does not read, and nothing never equals
  // kPupilFileVersion, so that counts as damaged too.
  if (head.size() != 2 || head[0] != kPupilFileTag || Number(head[1]) != kPupilFileVersion) return std::nullopt;
  PupilList list;
  // `last` and `next` start at 0 here, so a file without a `next` line fails the check against the
  // largest id.
  list.last = 0;
  list.nextId = 0;
  std::set<int> ids;
  std::set<std::string> names;
  for (size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    const std::vector<std::string_view> f = Fields(lines[i]);
    // Fields always returns at least one field, so f[0] exists. A key given twice keeps its last
    // value.
    if (f[0] == kNextKey || f[0] == kLastKey) {
      const auto n = f.size() == 2 ? Number(f[1]) : std::nullopt;
      if (!n) return std::nullopt;
      (f[0] == kNextKey ? list.nextId : list.last) = *n;
    } else if (f[0] == kPupilKey) {
      auto p = ReadPupil(f);
      // Nameless pupils are left out of the name set; the only one ReadPupil accepts is the first
      // pupil.
      if (!p || !ids.insert(p->id).second || (!p->name.empty() && !names.insert(p->name).second)) return std::nullopt;
      list.pupils.push_back(std::move(*p));
    } else {
      return std::nullopt;
    }
  }
  if (!ids.count(kFirstPupil) || static_cast<int>(list.pupils.size()) > kMaxPupils) return std::nullopt;
  // `ids` is not empty here, since the first pupil is in it, so rbegin is its largest id. With ids
  // 1 to 3, `next` must be at least 4.
  if (list.nextId <= *ids.rbegin()) return std::nullopt;
  // A missing or unknown `last` falls back to the first pupil rather than making the file damaged.
  if (!list.Find(list.last)) list.last = kFirstPupil;
  return list;
}

}  // namespace pupils
