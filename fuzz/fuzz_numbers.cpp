// SPDX-License-Identifier: GPL-3.0-or-later
// The lenient number reader and the number writer: any text reads as some number, and any
// number is written as plain digits with a decimal point.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/numbers.h"

namespace {

void CheckWritten(double value) {
  const std::string s = common::FormatNumber(value);
  if (!std::isfinite(value)) return;
  if (s.empty() || s.find_first_not_of("-0123456789.") != std::string::npos) std::abort();
  if (s.find('-', 1) != std::string::npos || s == "-0" || s.back() == '.') std::abort();
  const size_t point = s.find('.');
  if (point != std::string::npos && (s.size() - point - 1 > 10 || s.back() == '0')) std::abort();
  // Read back, the text is the number (to its ten decimals; the reader sums digit by digit).
  const double back = common::LenientNumber(s);
  if (std::fabs(back - value) > 1e-9 * std::max(1.0, std::fabs(value)) + 1e-10) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  const double value = common::LenientNumber(text);
  const int whole = common::LenientInt(text);
  if (std::isnan(value)) std::abort();
  if (std::isfinite(value) && std::fabs(value) < 2e9 && whole != static_cast<int>(std::trunc(value))) std::abort();
  CheckWritten(value);
  if (size >= sizeof(double)) {
    double raw;
    std::memcpy(&raw, bytes, sizeof raw);
    CheckWritten(raw);
  }
  return 0;
}
