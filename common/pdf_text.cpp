// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/pdf_text.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string_view>
#include <vector>

namespace common {
namespace {

// A CJK radical and the unified ideograph it stands for; IdeographOfRadical's binary search needs
// kRadicals sorted by `radical`.
struct Radical {
  char32_t radical, ideograph;
};

// Made at build time from Unicode's character data (tools/radical_table), in code order.
constexpr Radical kRadicals[] = {
#include "radical_ideographs.inc"
};

// ---- ToUnicode maps ----

using Units = std::vector<uint16_t>;  // UTF-16 code units

// A CMap token: a hex string <...> (its digits), "[" or "]".
struct Token {
  // For a hex token, its digits with white space dropped and without the angle brackets; otherwise
  // "[" or "]".
  std::string text;
  bool hex = false;
};

// The value 0 to 15 of a hex digit in either case; -1 for anything else, which UnitsOf takes as an
// unreadable token.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Every four hex digits make one UTF-16 unit: "5C0F9875" gives {0x5C0F, 0x9875}. Empty text or a
// length that is not a multiple of four gives nothing, so one-byte codes such as <41> make their
// section unreadable.
std::optional<Units> UnitsOf(std::string_view digits) {
  if (digits.empty() || digits.size() % 4 != 0) return std::nullopt;
  Units units;
  for (size_t i = 0; i < digits.size(); i += 4) {
    unsigned value = 0;
    for (char c : digits.substr(i, 4)) {
      const int digit = HexDigit(c);
      if (digit < 0) return std::nullopt;
      value = value * 16 + static_cast<unsigned>(digit);
    }
    units.push_back(static_cast<uint16_t>(value));
  }
  return units;
}

// The reverse of UnitsOf, in upper case with four digits a unit: {0x5C0F} gives "<5C0F>"; the
// buffer holds four digits and the terminator.
std::string HexOf(const Units& units) {
  std::string text = "<";
  char buffer[8];
  for (uint16_t unit : units) {
    std::snprintf(buffer, sizeof buffer, "%04X", unit);
    text += buffer;
  }
  return text + ">";
}

// The units with every radical replaced by its ideograph (radicals lie in the Basic
// Multilingual Plane; a unit of a surrogate pair is never one).
Units Mended(Units units) {
  // Each unit is looked up on its own, so a unit that is not a radical comes back as it was.
  for (uint16_t& unit : units) unit = static_cast<uint16_t>(IdeographOfRadical(unit));
  return units;
}

// The tokens between "begin..." and "end...", or nothing when something else stands there.
std::optional<std::vector<Token>> Tokens(std::string_view body) {
  // Only hex strings and brackets may stand in a section. A name, a number or a '<' with no '>'
  // makes it unreadable, and MendToUnicodeMap then returns the whole map unchanged.
  std::vector<Token> tokens;
  for (size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    if (c == '<') {
      const size_t close = body.find('>', i);
      if (close == std::string_view::npos) return std::nullopt;
      std::string digits;
      for (char d : body.substr(i + 1, close - i - 1)) {
        if (!std::isspace(static_cast<unsigned char>(d))) digits += d;
      }
      tokens.push_back({digits, true});
      // The loop's ++i then steps past the '>'.
      i = close;
    } else if (c == '[' || c == ']') {
      tokens.push_back({std::string(1, c), false});
    } else if (!std::isspace(static_cast<unsigned char>(c))) {
      return std::nullopt;
    }
  }
  return tokens;
}

// One character of a hex token mended: false when the token is not a character.
bool MendCharacter(const Token& token, std::string& out, bool& changed) {
  // "[" and "]" are not characters, so they give false.
  const std::optional<Units> units = token.hex ? UnitsOf(token.text) : std::nullopt;
  if (!units) return false;
  const Units mended = Mended(*units);
  // `changed` is shared by the whole map: once set it stays set, and it is set only when some unit
  // changed.
  changed = changed || mended != *units;
  out += HexOf(mended);
  return true;
}

// A bfrange entry <first> <last> <character>: the characters run on from the given one. When
// a radical is among them, they are written out as an array.
bool MendLinearRange(const Token& first, const Token& last, const Token& start, std::string& out, bool& changed) {
  // Both source codes must be one unit each, with `last` not below `first`. The target may hold
  // several units; only its last unit counts up.
  const std::optional<Units> low = UnitsOf(first.text), high = UnitsOf(last.text), units = UnitsOf(start.text);
  if (!low || !high || !units || low->size() != 1 || high->size() != 1 || (*high)[0] < (*low)[0]) return false;
  std::vector<Units> run;
  bool radical = false;
  // One character per code from low to high inclusive: with <0005> <0005> <2F29>, the run is
  // {0x2F29}, mended to {0x5C0F}, and the entry becomes <0005> <0005> [<5C0F> ].
  for (unsigned k = 0; k <= static_cast<unsigned>((*high)[0] - (*low)[0]); ++k) {
    Units value = *units;
    value.back() = static_cast<uint16_t>(value.back() + k);
    run.push_back(Mended(value));
    radical = radical || run.back() != value;
  }
  // The source codes are written again from their parsed units, in upper case.
  out += HexOf(*low) + " " + HexOf(*high) + " ";
  // With no radical in the run, the original target is kept, so the entry stays one line.
  if (!radical) {
    out += HexOf(*units) + "\n";
    return true;
  }
  changed = true;
  out += "[";
  for (const Units& value : run) out += HexOf(value) + " ";
  out += "]\n";
  return true;
}

// The entries of one bfchar or bfrange section, mended; nothing when they cannot be read.
std::optional<std::string> MendSection(std::string_view body, bool ranges, bool& changed) {
  const std::optional<std::vector<Token>> tokens = Tokens(body);
  if (!tokens) return std::nullopt;
  // The text starts just after "beginbf...", so the mended entries start on a line of their own.
  // Each entry ends with "\n".
  std::string out = "\n";
  const std::vector<Token>& t = *tokens;
  for (size_t i = 0; i < t.size();) {
    const size_t sources = ranges ? 2 : 1;
    // An entry needs its source codes (one for bfchar, two for bfrange) and a target after them; a
    // missing target or a source that is not hex fails the section.
    if (i + sources >= t.size() || !t[i].hex || !t[i + sources - 1].hex) return std::nullopt;
    const size_t target = i + sources;
    // Only a bfrange whose target is a hex string counts up from it; bfchar entries and array
    // targets go on below.
    if (ranges && t[target].hex) {
      if (!MendLinearRange(t[i], t[i + 1], t[target], out, changed)) return std::nullopt;
      i = target + 1;
      continue;
    }
    // The source codes are copied with the digits as read.
    for (size_t s = i; s < target; ++s) out += "<" + t[s].text + "> ";
    if (t[target].hex) {
      if (!MendCharacter(t[target], out, changed)) return std::nullopt;
      out += "\n";
      i = target + 1;
      continue;
    }
    // An array target is only read in bfrange. Each of its entries is mended on its own, and it
    // must end with "]".
    if (!ranges || t[target].text != "[") return std::nullopt;
    out += "[";
    size_t k = target + 1;
    for (; k < t.size() && t[k].hex; ++k) {
      if (!MendCharacter(t[k], out, changed)) return std::nullopt;
      out += " ";
    }
    if (k == t.size() || t[k].text != "]") return std::nullopt;
    out += "]\n";
    i = k + 1;
  }
  return out;
}

// ---- The file ----

bool IsPdfSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }

// Returns the first position at or after `at` that is not PDF white space, or the size of `s`.
size_t SkipSpace(const std::string& s, size_t at) {
  while (at < s.size() && IsPdfSpace(s[at])) ++at;
  return at;
}

// Reads an unsigned run of at most 11 digits after white space; a sign or a decimal point is not
// read. On success `at` stands just after the digits.
std::optional<long> ReadNumber(const std::string& s, size_t& at) {
  at = SkipSpace(s, at);
  const size_t start = at;
  while (at < s.size() && at - start < 12 && std::isdigit(static_cast<unsigned char>(s[at]))) ++at;
  if (at == start || at - start >= 12) return std::nullopt;
  return std::stol(s.substr(start, at - start));
}

// Moves `at` past `word` only when the text there starts with it; the white space before it is
// skipped either way.
bool ReadWord(const std::string& s, size_t& at, std::string_view word) {
  at = SkipSpace(s, at);
  if (s.compare(at, word.size(), word) != 0) return false;
  at += word.size();
  return true;
}

// The end (after ">>") of the dictionary opening at `open` ("<<"), or npos.
size_t DictionaryEnd(const std::string& s, size_t open) {
  // Counts "<<" and ">>" to the depth of the one opened at `open`. A hex string <...> and a
  // literal string (...) are skipped whole, minding escapes and nested brackets, so brackets
  // inside them do not count: "<< /A << /B 1 >> >>" ends after the last ">>".
  int depth = 0;
  for (size_t i = open; i < s.size(); ++i) {
    if (s.compare(i, 2, "<<") == 0) {
      ++depth;
      ++i;
    } else if (s.compare(i, 2, ">>") == 0) {
      ++i;
      if (--depth == 0) return i + 1;
    } else if (s[i] == '<') {
      i = s.find('>', i);
      if (i == std::string::npos) return i;
    } else if (s[i] == '(') {
      // The loop starts on the '(' itself, so nesting goes to 1 first.
      for (int nesting = 0; i < s.size(); ++i) {
        if (s[i] == '\\')
          ++i;
        else if (s[i] == '(')
          ++nesting;
        else if (s[i] == ')' && --nesting == 0)
          break;
      }
    }
  }
  return std::string::npos;
}

// Where the value of `key` in the dictionary text starts, or npos. The key ends where a
// value can start (/Length, not /LengthOfSomething).
size_t KeyValue(const std::string& dictionary, std::string_view key) {
  // Each place the key occurs is tried in turn. The result is an offset into `dictionary`,
  // pointing just past the key.
  for (size_t at = dictionary.find(key); at != std::string::npos; at = dictionary.find(key, at + 1)) {
    const size_t end = at + key.size();
    if (end >= dictionary.size()) break;
    const char next = dictionary[end];
    if (IsPdfSpace(next) || next == '/' || next == '<' || next == '[' ||
        std::isdigit(static_cast<unsigned char>(next))) {
      return end;
    }
  }
  return std::string::npos;
}

struct ObjectPlace {
  // The byte offset where "n g obj" begins.
  size_t offset = 0;
  long generation = 0;
};

// The latest place of every object, the offset of the latest cross-reference table and the
// latest trailer's dictionary.
struct PdfIndex {
  // Keyed by object number; an entry that is already present is kept when an older table names it
  // again.
  std::map<long, ObjectPlace> objects;
  // The offset given after the last "startxref": the new trailer's /Prev.
  size_t lastTable = 0;
  // The text between "<<" and ">>" of the first trailer read, which is the newest.
  std::string trailer;
};

// Reads the table at `at` into `index` (objects already known keep their later place);
// the offset of the table before it, or nothing.
bool ReadTable(const std::string& pdf, size_t at, PdfIndex& index, std::optional<long>& previous) {
  // Subsections "first count" follow one another until no number stands next, which must be where
  // "trailer" begins.
  if (!ReadWord(pdf, at, "xref")) return false;
  while (true) {
    // `probe` leaves `at` before the next word when no subsection header stands there.
    size_t probe = at;
    const std::optional<long> first = ReadNumber(pdf, probe);
    if (!first) break;
    const std::optional<long> count = ReadNumber(pdf, probe);
    if (!count) return false;
    at = probe;
    for (long k = 0; k < *count; ++k) {
      const std::optional<long> offset = ReadNumber(pdf, at), generation = ReadNumber(pdf, at);
      at = SkipSpace(pdf, at);
      if (!offset || !generation || at >= pdf.size()) return false;
      // Only in-use ('n') entries are kept. Tables are read newest first, so emplace keeps the
      // latest place of each object.
      if (pdf[at++] == 'n') index.objects.emplace(*first + k, ObjectPlace{static_cast<size_t>(*offset), *generation});
    }
  }
  if (!ReadWord(pdf, at, "trailer")) return false;
  at = SkipSpace(pdf, at);
  const size_t end = DictionaryEnd(pdf, at);
  if (end == std::string::npos) return false;
  // Only the entries, without "<<" and ">>".
  const std::string trailer = pdf.substr(at + 2, end - at - 4);
  if (index.trailer.empty()) index.trailer = trailer;
  // A trailer without /Prev leaves `previous` empty, which ends ReadIndex's loop.
  previous.reset();
  if (size_t value = KeyValue(trailer, "/Prev"); value != std::string::npos) previous = ReadNumber(trailer, value);
  return true;
}

std::optional<PdfIndex> ReadIndex(const std::string& pdf) {
  // The last "startxref" in the file; the 9 skips the word itself.
  size_t at = pdf.rfind("startxref");
  if (at == std::string::npos) return std::nullopt;
  at += 9;
  std::optional<long> table = ReadNumber(pdf, at);
  PdfIndex index;
  if (table) index.lastTable = static_cast<size_t>(*table);
  std::set<long> read;
  while (table) {
    // A table offset outside the file, or one already read (a /Prev chain that loops), fails the
    // whole index.
    if (*table < 0 || static_cast<size_t>(*table) >= pdf.size() || !read.insert(*table).second) return std::nullopt;
    if (!ReadTable(pdf, static_cast<size_t>(*table), index, table)) return std::nullopt;
  }
  // No table was read when no number followed "startxref".
  if (read.empty()) return std::nullopt;
  return index;
}

// An integer object, or a direct integer value at `at`.
std::optional<long> IntegerAt(const std::string& pdf, const PdfIndex& index, size_t at) {
  // A direct value "42" gives 42. A reference "12 0 R" gives the number that follows the header
  // "12 0 obj" at object 12's place.
  const std::optional<long> value = ReadNumber(pdf, at);
  size_t probe = at;
  const std::optional<long> generation = ReadNumber(pdf, probe);
  if (!value || !generation || !ReadWord(pdf, probe, "R")) return value;
  const auto place = index.objects.find(*value);
  if (place == index.objects.end()) return std::nullopt;
  size_t object = place->second.offset;
  if (!ReadNumber(pdf, object) || !ReadNumber(pdf, object) || !ReadWord(pdf, object, "obj")) return std::nullopt;
  return ReadNumber(pdf, object);
}

// A stream object: its number and generation, its dictionary and its data.
struct StreamObject {
  long number = 0, generation = 0;
  std::string dictionary;
  std::string data;
};

std::optional<StreamObject> ReadStream(const std::string& pdf, const PdfIndex& index, long number) {
  const auto place = index.objects.find(number);
  if (place == index.objects.end()) return std::nullopt;
  size_t at = place->second.offset;
  StreamObject object{number, place->second.generation, "", ""};
  // The object found at that place must carry the number asked for.
  if (ReadNumber(pdf, at) != number || !ReadNumber(pdf, at) || !ReadWord(pdf, at, "obj")) return std::nullopt;
  const size_t dictionary = SkipSpace(pdf, at);
  const size_t end = DictionaryEnd(pdf, dictionary);
  if (end == std::string::npos) return std::nullopt;
  object.dictionary = pdf.substr(dictionary, end - dictionary);
  at = end;
  if (!ReadWord(pdf, at, "stream")) return std::nullopt;
  // The data begins after the end of line that follows "stream": CR LF or LF, and nothing else.
  if (pdf.compare(at, 2, "\r\n") == 0)
    at += 2;
  else if (at < pdf.size() && pdf[at] == '\n')
    ++at;
  else
    return std::nullopt;
  const size_t lengthAt = KeyValue(object.dictionary, "/Length");
  const std::optional<long> length =
      lengthAt == std::string::npos ? std::nullopt : IntegerAt(pdf, index, dictionary + lengthAt);
  // The data must fit in the file; its length is not checked against "endstream".
  if (!length || *length < 0 || at + static_cast<size_t>(*length) > pdf.size()) return std::nullopt;
  object.data = pdf.substr(at, static_cast<size_t>(*length));
  return object;
}

// The dictionary with its /Length set to `length`.
std::string WithLength(std::string dictionary, size_t length) {
  // A direct value or a reference "n g R" is replaced alike: "/Length 12 0 R" becomes "/Length
  // 345". Without a readable /Length the dictionary is returned unchanged.
  const size_t value = KeyValue(dictionary, "/Length");
  size_t end = value;
  const std::optional<long> first = ReadNumber(dictionary, end);
  if (!first) return dictionary;
  size_t probe = end;
  if (ReadNumber(dictionary, probe) && ReadWord(dictionary, probe, "R")) end = probe;
  return dictionary.substr(0, value) + " " + std::to_string(length) + dictionary.substr(end);
}

// The numbers of the objects named as ToUnicode maps.
std::set<long> ToUnicodeObjects(const std::string& pdf) {
  std::set<long> numbers;
  for (size_t at = pdf.find("/ToUnicode"); at != std::string::npos; at = pdf.find("/ToUnicode", at + 1)) {
    // 10 is the length of "/ToUnicode". Only the reference form "n g R" is taken, and the set
    // holds each object once, in ascending order.
    size_t probe = at + 10;
    const std::optional<long> number = ReadNumber(pdf, probe);
    if (number && ReadNumber(pdf, probe) && ReadWord(pdf, probe, "R")) numbers.insert(*number);
  }
  return numbers;
}

// The trailer's entries without /Prev.
std::string TrailerEntries(std::string trailer) {
  // The 5 is the length of "/Prev", which is erased with its number, so the new trailer's own
  // /Prev is the only one.
  const size_t value = KeyValue(trailer, "/Prev");
  if (value == std::string::npos) return trailer;
  size_t end = value;
  ReadNumber(trailer, end);
  return trailer.erase(value - 5, end - value + 5);
}

}  // namespace

char32_t IdeographOfRadical(char32_t c) {
  // lower_bound finds the first entry whose radical is not below `c`; an entry counts only when it
  // equals `c`.
  const auto it = std::lower_bound(std::begin(kRadicals), std::end(kRadicals), c,
                                   [](const Radical& r, char32_t code) { return r.radical < code; });
  return it != std::end(kRadicals) && it->radical == c ? it->ideograph : c;
}

// `out` holds the map up to `done`; each turn appends the text up to a section's body and the
// mended body. The "end..." keyword stays in the text copied by the next turn or by the final
// substr.
std::string MendToUnicodeMap(const std::string& cmap) {
  std::string out;
  bool changed = false;
  size_t done = 0;
  static constexpr std::string_view kKinds[] = {"bfchar", "bfrange"};
  while (true) {
    // The next section of either kind.
    size_t begin = std::string::npos;
    std::string_view kind;
    for (std::string_view k : kKinds) {
      const size_t at = cmap.find("begin" + std::string(k), done);
      // A kind that is not found (npos) is skipped, and so is one found later than the other kind.
      if (at >= begin) continue;
      begin = at;
      kind = k;
    }
    if (begin == std::string::npos) break;
    // 5 is the length of "begin".
    const size_t body = begin + 5 + kind.size();
    const size_t end = cmap.find("end" + std::string(kind), body);
    // A section with no end, or any unreadable section, returns the whole map unchanged.
    if (end == std::string::npos) return cmap;
    const std::optional<std::string> mended =
        MendSection(std::string_view(cmap).substr(body, end - body), kind == "bfrange", changed);
    if (!mended) return cmap;
    out += cmap.substr(done, body - done) + *mended;
    done = end;
  }
  // An unchanged map comes back as the same text, which MendPdfText compares against.
  if (!changed) return cmap;
  return out + cmap.substr(done);
}

std::optional<std::string> MendPdfText(const std::string& pdf) {
  const std::optional<PdfIndex> index = ReadIndex(pdf);
  if (!index) return std::nullopt;
  std::vector<StreamObject> mended;
  for (long number : ToUnicodeObjects(pdf)) {
    std::optional<StreamObject> object = ReadStream(pdf, *index, number);
    // Maps with any /Filter are not read, and an unreadable stream is skipped; both are left as
    // they are.
    if (!object || KeyValue(object->dictionary, "/Filter") != std::string::npos) continue;
    std::string map = MendToUnicodeMap(object->data);
    if (map == object->data) continue;
    object->data = std::move(map);
    mended.push_back(std::move(*object));
  }
  if (mended.empty()) return std::nullopt;

  std::string out = pdf;
  // So the appended objects start on a line of their own.
  if (out.back() != '\n') out += '\n';
  std::string table = "xref\n";
  char entry[32];
  for (const StreamObject& object : mended) {
    // Each object gets its own one-entry subsection "number 1", with a 10-digit offset and a
    // 5-digit generation. The offset is the current end of `out`, where the object header is
    // appended next. The object keeps its number and generation, so the references to it stay as
    // they are.
    std::snprintf(entry, sizeof entry, "%ld 1\n%010zu %05ld n \n", object.number, out.size(), object.generation);
    table += entry;
    out += std::to_string(object.number) + " " + std::to_string(object.generation) + " obj\n" +
           WithLength(object.dictionary, object.data.size()) + "\nstream\n" + object.data + "\nendstream\nendobj\n";
  }
  // The new table's offset, written after "startxref".
  const size_t tableAt = out.size();
  // The old trailer's entries are carried over and /Prev points at the table that was latest, so a
  // reader goes on to the older tables.
  out += table + "trailer\n<<" + TrailerEntries(index->trailer) + "/Prev " + std::to_string(index->lastTable) +
         "\n>>\nstartxref\n" + std::to_string(tableAt) + "\n%%EOF\n";
  return out;
}

}  // namespace common
