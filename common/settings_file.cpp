// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/settings_file.h"

#include <algorithm>
#include <vector>

#include "common/gbk.h"
#include "common/utf8.h"

namespace common {
namespace {

// Uppercase digits for the %XX escapes that EscapeSettingsName writes.
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Accepts either case; -1 for anything else. ReadEscapeNumber also uses it for octal digits and
// rejects values at or above the base.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Only uppercase is accepted here, matching the %25XX form of old names.
bool IsUpperHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Strips only spaces and tabs; ParseSettingsText removes a trailing '\r' before calling this.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The byte of the %XX sequence at s[i], or -1.
int EscapedByte(std::string_view s, size_t i) {
  // Both hex digits must be present, so a '%' within two characters of the end is taken literally.
  if (i + 2 >= s.size() || s[i] != '%') return -1;
  const int high = HexValue(s[i + 1]);
  const int low = HexValue(s[i + 2]);
  return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// A name written by earlier versions: letters, digits, "-", ".", "_", "%25XX" and "%7E",
// with at least one "%".
bool IsOldFormName(std::string_view s) {
  // For example, "a%7Eb" is old-form and becomes "a~b", and "x%2541" becomes "xA". A name without
  // '%' is not old-form and goes to UnescapeSettingsName.
  bool escaped = false;
  for (size_t i = 0; i < s.size();) {
    const char c = s[i];
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_') {
      ++i;
    } else if (s.substr(i, 3) == "%7E") {
      i += 3;
      escaped = true;
    } else if (s.substr(i, 3) == "%25" && i + 4 < s.size() && IsUpperHex(s[i + 3]) && IsUpperHex(s[i + 4])) {
      i += 5;
      escaped = true;
    } else {
      return false;
    }
  }
  return escaped;
}

std::string DecodeOldFormName(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    if (s.substr(i, 3) == "%7E") {
      out += '~';
      i += 3;
    } else if (s.substr(i, 3) == "%25") {
      // Reached only for names IsOldFormName accepted, so the two characters after "%25" are hex
      // digits.
      out += static_cast<char>(HexValue(s[i + 3]) * 16 + HexValue(s[i + 4]));
      i += 5;
    } else {
      out += s[i++];
    }
  }
  return out;
}

std::string DecodeName(std::string_view raw) {
  return IsOldFormName(raw) ? DecodeOldFormName(raw) : UnescapeSettingsName(raw);
}

// No leading zero is written, e.g. byte 0x01 becomes "\x1" and 0x1F becomes "\x1f".
void AppendHexEscape(std::string& out, unsigned char c) {
  out += "\\x";
  constexpr char kLowerHex[] = "0123456789abcdef";
  if (c >= 16) out += kLowerHex[c / 16];
  out += kLowerHex[c % 16];
}

std::string EncodeValue(std::string_view value) {
  std::string out;
  // A leading '@' is doubled; DecodeValue drops one of two leading '@'s.
  if (!value.empty() && value.front() == '@') out += '@';
  bool quotes = false;
  bool escapeHexDigit = false;  // after a \x escape, which takes every hex digit that follows
  for (char ch : value) {
    const auto c = static_cast<unsigned char>(ch);
    if (ch == ';' || ch == ',' || ch == '=') quotes = true;
    // A hex digit right after a \x escape would be read as part of its number, so it is escaped
    // too. For example, byte 01 then 'A' becomes "\x1\x41", and the flag stays set for further
    // digits.
    if (escapeHexDigit && HexValue(ch) >= 0) {
      AppendHexEscape(out, c);
      continue;
    }
    escapeHexDigit = false;
    switch (ch) {
      case '\a': out += "\\a"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\v': out += "\\v"; break;
      case '"':
      case '\\':
        out += '\\';
        out += ch;
        break;
      default:
        if (c < 0x20 || c == 0x7F) {
          AppendHexEscape(out, c);
          escapeHexDigit = true;
        } else {
          out += ch;
        }
    }
  }
  // Values with ';', ',' or '=', or with a blank at either end, are wrapped in quotes so that
  // parsing keeps them whole.
  if (quotes || (!out.empty() && (out.front() == ' ' || out.back() == ' '))) out = '"' + out + '"';
  return out;
}

// Reads the digits of a \x (base 16) or octal (base 8) escape from s[i]; the code point, or
// U+FFFD when it is none.
int ReadEscapeNumber(std::string_view s, size_t& i, int base) {
  long value = 0;
  while (i < s.size()) {
    const int digit = HexValue(s[i]);
    if (digit < 0 || digit >= base) break;
    value = value * base + digit;
    // Once past the largest code point the value is pinned, so any number of further digits stays
    // bounded.
    if (value > 0x10FFFF) value = 0x110000;  // keeps growing digits from overflowing
    ++i;
  }
  // Values beyond U+10FFFF and surrogates both become U+FFFD.
  if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0xFFFD;
  return static_cast<int>(value);
}

// Leading blanks are skipped, and quotes toggle without being kept. An unquoted ';' ends the
// value. `kept` leaves out trailing unquoted blanks; for example, ` "a b" ;x` decodes to "a b".
std::string DecodeValue(std::string_view s) {
  std::string out;
  size_t kept = 0;  // out is cut back to this: blanks outside quotes at the end are not part of it
  bool inQuotes = false;
  size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  while (i < s.size()) {
    const char c = s[i++];
    if (c == '"') {
      inQuotes = !inQuotes;
      continue;
    }
    if (c == ';' && !inQuotes) break;
    if (c == '\\' && i < s.size()) {
      const char e = s[i++];
      switch (e) {
        case 'a': out += '\a'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'v': out += '\v'; break;
        case 'x': out += Utf8FromCodePoint(ReadEscapeNumber(s, i, 16)); break;
        default:
          if (e >= '0' && e <= '7') {
            // Steps back so the first octal digit is read as part of the number.
            --i;
            out += Utf8FromCodePoint(ReadEscapeNumber(s, i, 8));
          } else {
            out += e;  // \\ \" \' \? and any other character stand for themselves
          }
      }
      // An escaped character is always kept, even an escaped blank at the end.
      kept = out.size();
      continue;
    }
    out += c;
    if (inQuotes || !IsBlank(c)) kept = out.size();
  }
  out.resize(kept);
  // Undoes EncodeValue's doubling: "@@x" becomes "@x".
  if (out.size() >= 2 && out[0] == '@' && out[1] == '@') out.erase(0, 1);
  return out;
}

}  // namespace

// A leading BOM is dropped and valid UTF-8 is returned unchanged. Otherwise non-ASCII lines are
// counted. For example, 3 GBK lines against 1 UTF-8 line convert the whole file, while 2 against 2
// convert line by line.
std::string SettingsFileText(std::string_view bytes, bool* wasGbk) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (wasGbk) *wasGbk = false;
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) bytes.remove_prefix(kByteOrderMark.size());
  if (IsUtf8(bytes)) return std::string(bytes);
  if (wasGbk) *wasGbk = true;
  // Lines of Chinese text in GBK are almost never well-formed UTF-8. When as many such lines
  // are well-formed UTF-8 as not, the file is UTF-8 with damaged lines: each line is then
  // taken as what it is.
  std::vector<std::string_view> lines;
  int utf8 = 0, other = 0;
  for (size_t start = 0; start < bytes.size();) {
    const size_t end = std::min(bytes.find('\n', start), bytes.size());
    // Each line keeps its '\n', so converting line by line preserves the line breaks.
    const std::string_view line = bytes.substr(start, end - start + (end < bytes.size() ? 1 : 0));
    lines.push_back(line);
    const bool ascii =
        std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) ++(IsUtf8(line) ? utf8 : other);
    start = end + 1;
  }
  if (utf8 < other) return GbkToUtf8(bytes);
  std::string text;
  text.reserve(bytes.size());
  for (std::string_view line : lines) text += IsUtf8(line) ? std::string(line) : GbkToUtf8(line);
  return text;
}

// '%' becomes "%%", and forbidden bytes become %XX, e.g. "a=b" becomes "a%3Db". A blank is escaped
// only at the first or last position, and ';' or '#' only at the start, where they would start a
// comment line.
std::string EscapeSettingsName(std::string_view name) {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    const char ch = name[i];
    const auto c = static_cast<unsigned char>(ch);
    const bool end = i == 0 || i + 1 == name.size();
    if (ch == '%') {
      out += "%%";
    } else if (c < 0x20 || c == 0x7F || ch == '/' || ch == '\\' || ch == '=' || ch == '[' || ch == ']' ||
               (end && ch == ' ') || (i == 0 && (ch == ';' || ch == '#'))) {
      out += '%';
      out += kHexDigits[c / 16];
      out += kHexDigits[c % 16];
    } else {
      out += ch;
    }
  }
  return out;
}

std::string UnescapeSettingsName(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    // "%%" is checked first, so "%%41" becomes "%41", not "%A".
    if (s.substr(i, 2) == "%%") {
      out += '%';
      i += 2;
    } else if (const int byte = EscapedByte(s, i); byte >= 0) {
      out += static_cast<char>(byte);
      i += 3;
    } else {
      out += s[i++];
    }
  }
  return out;
}

// Lines are split on '\n' with a trailing '\r' dropped. Blank lines and lines starting with ';' or
// '#' are skipped. Keys before any section header fall under the empty section. A later duplicate
// key overwrites an earlier one.
SettingsEntries ParseSettingsText(std::string_view text) {
  SettingsEntries entries;
  std::string section;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = Trim(line);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      const size_t close = line.find(']');
      // A header without ']' takes the rest of the line as its name.
      section = DecodeName(Trim(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
      continue;
    }
    const size_t equals = line.find('=');
    // A line without '=' is ignored.
    if (equals == std::string_view::npos) continue;
    entries[{section, DecodeName(Trim(line.substr(0, equals)))}] = DecodeValue(line.substr(equals + 1));
  }
  return entries;
}

std::string FormatSettingsText(const SettingsEntries& entries) {
  std::string out;
  std::string section;
  bool first = true;
  for (const auto& [name, value] : entries) {
    // A header is written whenever the section changes. Empty-section entries that come first get
    // no header. A blank line separates a header from any earlier output.
    if (name.first != section || (first && !name.first.empty())) {
      if (!out.empty()) out += '\n';
      out += '[' + EscapeSettingsName(name.first) + "]\n";
      section = name.first;
    }
    first = false;
    // Both the name and the value are escaped, so ParseSettingsText reads them back.
    out += EscapeSettingsName(name.second) + '=' + EncodeValue(value) + '\n';
  }
  return out;
}

}  // namespace common
