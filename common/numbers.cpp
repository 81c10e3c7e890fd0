// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace common {

double LenientNumber(std::string_view text) {
  size_t i = 0;
  for (;;) {
    if (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
      ++i;
    } else if (text.substr(i, 3) == "\xE3\x80\x80") {  // U+3000
      i += 3;
    } else {
      break;
    }
  }
  double sign = 1;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') sign = -1;
    ++i;
  }
  double whole = 0;
  bool any = false;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    whole = whole * 10 + (text[i] - '0');
    ++i;
    any = true;
  }
  double fraction = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    double scale = 0.1;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      fraction += (text[i] - '0') * scale;
      scale /= 10;
      ++i;
      any = true;
    }
  }
  if (!any) return 0;
  return sign * (whole + fraction);
}

int LenientInt(std::string_view text) {
  double v = std::trunc(LenientNumber(text));
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

std::string HalfWidthNumberText(std::string_view text) {
  // U+FF0B "＋", U+FF0D "－", U+FF0E "．" and U+FF10..U+FF19 "０".."９" are EF BC 8B..99.
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (i + 2 < text.size() && text[i] == '\xEF' && text[i + 1] == '\xBC') {
      const auto last = static_cast<unsigned char>(text[i + 2]);
      char ascii = 0;
      if (last >= 0x90 && last <= 0x99)
        ascii = static_cast<char>('0' + (last - 0x90));
      else if (last == 0x8B)
        ascii = '+';
      else if (last == 0x8D)
        ascii = '-';
      else if (last == 0x8E)
        ascii = '.';
      if (ascii != 0) {
        out += ascii;
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

namespace {

// A whole number from 2^53 on, where every double is whole: the fewest significant digits
// that read back as the same value, then zeros. 1e70 is "1" and 70 zeros, not the binary
// expansion of its nearest double (10000000000000000725...).
std::string LargeWholeNumber(double value) {
  std::array<char, 40> buf;
  const auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific);
  const std::string_view s(buf.data(), static_cast<size_t>(end - buf.data()));
  const size_t e = s.find('e');
  if (ec != std::errc() || e == std::string_view::npos) return "0";
  std::string out;
  for (char c : s.substr(0, e)) {
    if (c != '.') out += c;
  }
  const size_t exponentFrom = e + 1 + (s[e + 1] == '+' ? 1 : 0);
  int exponent = 0;
  std::from_chars(s.data() + exponentFrom, s.data() + s.size(), exponent);
  const size_t digits = out.size() - (out[0] == '-' ? 1 : 0);
  if (exponent + 1 > static_cast<int>(digits)) out.append(static_cast<size_t>(exponent + 1) - digits, '0');
  return out;
}

}  // namespace

std::string FormatNumber(double value) {
  // std::to_chars ignores the C locale (Qt sets LC_NUMERIC from the environment, which may
  // make printf write a decimal comma).
  constexpr double kAllWhole = 9007199254740992.0;  // 2^53
  if (std::isfinite(value) && std::fabs(value) >= kAllWhole) return LargeWholeNumber(value);
  std::array<char, 400> buf;  // the largest double takes 309 digits
  const auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, 10);
  if (ec != std::errc()) return "0";
  std::string s(buf.data(), end);
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s == "-0" ? "0" : s;
}

}  // namespace common
