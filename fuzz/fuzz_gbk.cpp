// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 936 both ways: reading never fails, and a text that converts comes back whole.
#include <cstdlib>
#include <string>

#include "common/gbk.h"
#include "common/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);
  const std::string utf8 = common::GbkToUtf8(input);
  std::string gbk;
  if (common::Utf8ToGbk(utf8, gbk) && gbk.size() > size) std::abort();
  if (common::Utf8ToGbk(input, gbk)) {
    if (common::GbkToUtf8(gbk) != input) std::abort();
    if (common::GbkLength(input) != static_cast<int>(gbk.size())) std::abort();
  } else {
    if (!gbk.empty() || common::GbkLength(input) != -1) std::abort();
  }
  // Replacing never refuses: every character GBK cannot hold becomes one "?".
  const std::string replaced = common::Utf8ToGbkReplacing(input);
  if (common::Utf8Length(common::GbkToUtf8(replaced)) > common::Utf8Length(input)) std::abort();
  // The character helpers on the same bytes.
  int length = common::Utf8Length(input);
  if (length != static_cast<int>(common::Utf8Chars(input).size())) std::abort();
  if (common::Utf8Left(input, length) != input) std::abort();
  (void)common::Utf8PadRight(input, length / 2 + 1);
  (void)common::Utf8Mid(input, length / 3, length / 2);
  return 0;
}
