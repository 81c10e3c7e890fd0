// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/utf8.h"

namespace common {
namespace {

// Returns the byte length of the character at i, which must be below text.size(). A lead byte of
// 110, 1110 or 11110 form asks for 2, 3 or 4 bytes, and the length holds only when that many
// continuation bytes follow inside the text. Anything else is one byte: for "\xE4\xB8" at 0, 0 + 3
// > 2 gives 1.
size_t CharLength(std::string_view text, size_t i) {
  unsigned char b = static_cast<unsigned char>(text[i]);
  size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
  if (i + n > text.size()) return 1;
  for (size_t k = 1; k < n; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
  }
  return n;
}

}  // namespace

std::vector<std::string> Utf8Chars(std::string_view text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    size_t n = CharLength(text, i);
    out.emplace_back(text.substr(i, n));
    i += n;
  }
  return out;
}

bool IsUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    int length = 0;
    unsigned min = 0;
    unsigned code = 0;
    if ((c & 0xE0) == 0xC0)
      length = 2, min = 0x80, code = c & 0x1F;
    else if ((c & 0xF0) == 0xE0)
      length = 3, min = 0x800, code = c & 0x0F;
    else if ((c & 0xF8) == 0xF0)
      length = 4, min = 0x10000, code = c & 0x07;
    else
      return false;
    if (i + static_cast<size_t>(length) > s.size()) return false;
    for (int k = 1; k < length; ++k) {
      const auto d = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((d & 0xC0) != 0x80) return false;
      code = (code << 6) | (d & 0x3F);
    }
    // A decoded value below the form's minimum is an overlong form: C0 80 decodes to 0, under
    // 0x80, so it fails. ED A0 80 decodes to 0xD800, a surrogate, and fails too.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += static_cast<size_t>(length);
  }
  return true;
}

int Utf8Length(std::string_view text) {
  int count = 0;
  for (size_t i = 0; i < text.size(); i += CharLength(text, i)) ++count;
  return count;
}

// Counts characters with CharLength, so a negative start or a non-positive n gives an empty text.
// A start past the end also gives an empty text. For "a中b" with start 1 and n 1, 'a' moves i to 1,
// and the 3 bytes of 中 are taken.
std::string Utf8Mid(std::string_view text, int start, int n) {
  if (n <= 0 || start < 0) return {};
  size_t i = 0;
  for (int c = 0; c < start && i < text.size(); ++c) i += CharLength(text, i);
  size_t from = i;
  for (int c = 0; c < n && i < text.size(); ++c) i += CharLength(text, i);
  return std::string(text.substr(from, i - from));
}

std::string Utf8Left(std::string_view text, int n) { return Utf8Mid(text, 0, n); }

std::string Utf8PadRight(std::string_view text, int n) {
  std::string out = Utf8Left(text, n);
  int len = Utf8Length(out);
  if (len < n) out.append(static_cast<size_t>(n - len), ' ');
  return out;
}

int Utf8CodePoint(std::string_view ch) {
  if (ch.empty()) return -1;
  size_t n = CharLength(ch, 0);
  unsigned char b = static_cast<unsigned char>(ch[0]);
  if (n == 1) return b;
  // The mask keeps the lead byte's payload bits: 0x1F for 2 bytes, 0x0F for 3 and 0x07 for 4. For
  // 中 (E4 B8 AD) this gives 4, then 0x138, then 0x4E2D. An invalid lead byte returns its own
  // value, because n is 1.
  int cp = b & (0xFF >> (n + 1));
  for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(ch[k]) & 0x3F);
  return cp;
}

// A negative cp gives an empty string, and anything from 0x10000 up takes the four-byte form. For
// example 0x4E2D becomes E4 B8 AD.
std::string Utf8FromCodePoint(int cp) {
  std::string out;
  if (cp < 0) return out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

}  // namespace common
