// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers for texts counted in characters (code points) rather than bytes. Texts in memory
// are UTF-8; invalid bytes count as one character each.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace common {

// The characters of a text, each as its UTF-8 bytes.
std::vector<std::string> Utf8Chars(std::string_view text);
// Whether `text` is well-formed UTF-8: no stray continuation byte, no sequence cut short, no
// overlong form, surrogate or code point beyond U+10FFFF. Tells a UTF-8 text from a GBK one,
// whose two-byte characters are almost never well-formed UTF-8.
bool IsUtf8(std::string_view text);
// The number of characters.
int Utf8Length(std::string_view text);
// The first n characters (all when the text is shorter).
std::string Utf8Left(std::string_view text, int n);
// n characters from the character at `start` (0-based).
std::string Utf8Mid(std::string_view text, int start, int n);
// Cut to n characters, or pad with blanks to n characters.
std::string Utf8PadRight(std::string_view text, int n);
// The code point of a one-character text, -1 when empty.
int Utf8CodePoint(std::string_view ch);
// The UTF-8 bytes of one code point.
std::string Utf8FromCodePoint(int codePoint);

}  // namespace common
