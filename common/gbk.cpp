#include "common/gbk.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

#include "common/utf8.h"

namespace common {
namespace {

// One conversion through iconv; false at the first character that cannot be converted.
bool Convert(const char* to, const char* from, std::string_view in, std::string& out) {
  out.clear();
  if (in.empty()) return true;
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::vector<char> buf(in.size() * 4 + 16);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = buf.data();
  size_t dstLeft = buf.size();
  size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  bool ok = rc != static_cast<size_t>(-1) && srcLeft == 0;
  if (ok) {
    // flush any shift state
    ok = iconv(cd, nullptr, nullptr, &dst, &dstLeft) != static_cast<size_t>(-1);
  }
  iconv_close(cd);
  if (!ok) return false;
  out.assign(buf.data(), buf.size() - dstLeft);
  return true;
}

}  // namespace

bool Utf8ToGbk(std::string_view utf8, std::string& out) {
  if (!Convert("GBK", "UTF-8", utf8, out)) {
    out.clear();
    return false;
  }
  return true;
}

std::string Utf8ToGbkReplacing(std::string_view utf8) {
  std::string out;
  if (Utf8ToGbk(utf8, out)) return out;
  out.clear();
  for (const std::string& ch : Utf8Chars(utf8)) {
    std::string one;
    out += Convert("GBK", "UTF-8", ch, one) ? one : std::string("?");
  }
  return out;
}

std::string GbkToUtf8(std::string_view gbk) {
  std::string out;
  if (Convert("UTF-8", "GBK", gbk, out)) return out;
  // Slow path: character by character, bad bytes become U+FFFD.
  out.clear();
  size_t i = 0;
  while (i < gbk.size()) {
    unsigned char b = static_cast<unsigned char>(gbk[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    std::string one;
    if (i + 1 < gbk.size() && Convert("UTF-8", "GBK", gbk.substr(i, 2), one)) {
      out += one;
      i += 2;
    } else {
      out += "\xEF\xBF\xBD";
      ++i;
    }
  }
  return out;
}

int GbkLength(std::string_view utf8) {
  std::string out;
  if (!Utf8ToGbk(utf8, out)) return -1;
  return static_cast<int>(out.size());
}

}  // namespace common
