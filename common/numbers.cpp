#include "common/numbers.h"

#include <cmath>
#include <cstdio>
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
      if (last >= 0x90 && last <= 0x99) ascii = static_cast<char>('0' + (last - 0x90));
      else if (last == 0x8B) ascii = '+';
      else if (last == 0x8D) ascii = '-';
      else if (last == 0x8E) ascii = '.';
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

std::string FormatNumber(double value) {
  if (value == std::trunc(value) && std::fabs(value) < 1e15) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", value);
    std::string s = buf;
    return s == "-0" ? "0" : s;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.10f", value);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace common
