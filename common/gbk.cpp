// SPDX-License-Identifier: GPL-3.0-or-later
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
  if (gbk.empty()) return out;
  iconv_t cd = iconv_open("UTF-8", "GBK");
  if (cd == reinterpret_cast<iconv_t>(-1)) return out;
  // One pass with one converter: a byte that does not start a valid GBK character becomes
  // U+FFFD and the conversion goes on after it, so the time stays linear in the length
  // whatever the bytes are.
  std::vector<char> buf(gbk.size() * 3 + 16);
  char* src = const_cast<char*>(gbk.data());
  size_t srcLeft = gbk.size();
  char* dst = buf.data();
  size_t dstLeft = buf.size();
  while (srcLeft > 0) {
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) break;  // cannot happen: every GBK byte takes at most 3 bytes of UTF-8
    // EILSEQ or EINVAL (a lead byte cut off at the end): one byte stands for U+FFFD.
    ++src;
    --srcLeft;
    static constexpr char kReplacement[] = "\xEF\xBF\xBD";
    for (char c : std::string_view(kReplacement, 3)) {
      *dst++ = c;
      --dstLeft;
    }
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
  }
  iconv_close(cd);
  out.assign(buf.data(), buf.size() - dstLeft);
  return out;
}

int GbkLength(std::string_view utf8) {
  std::string out;
  if (!Utf8ToGbk(utf8, out)) return -1;
  return static_cast<int>(out.size());
}

}  // namespace common
