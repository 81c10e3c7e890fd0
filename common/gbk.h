// SPDX-License-Identifier: GPL-3.0-or-later
// Conversion between UTF-8 (texts in memory) and code page 936, GBK (texts in files).
#pragma once

#include <string>
#include <string_view>

namespace common {

// UTF-8 to GBK. Returns false when the text holds a character that GBK cannot hold (or is not
// valid UTF-8); `out` is then left empty, so nothing half-converted is ever written.
bool Utf8ToGbk(std::string_view utf8, std::string& out);

// UTF-8 to GBK, each character GBK cannot hold replaced by "?" (visibly, never dropped).
std::string Utf8ToGbkReplacing(std::string_view utf8);

// GBK to UTF-8. Bytes that are not valid GBK become U+FFFD; reading never fails.
std::string GbkToUtf8(std::string_view gbk);

// The number of bytes `utf8` takes in GBK, or -1 when it cannot be converted.
int GbkLength(std::string_view utf8);

}  // namespace common
