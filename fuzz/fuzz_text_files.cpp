// SPDX-License-Identifier: GPL-3.0-or-later
// The file readers: GBK text lines and fixed-length records, on files of any content.
#include <cstdlib>
#include <string>

#include "common/recordfile.h"
#include "common/textfile.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::AbortOnTestFailure();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(bytes), size);
  const std::string path = fuzz::ScratchFolder() + "/file.dat";
  fuzz::WriteBytes(path, input);

  const auto lines = common::ReadTextLines(path);
  if (!lines) std::abort();
  for (const std::string& line : *lines) {
    if (line.find_first_of("\r\n") != std::string::npos) std::abort();
  }

  // Records of the two puzzle lengths and of a length the input chooses.
  const int lengths[] = {400, 200, size > 0 ? bytes[0] % 16 : 2};
  for (int length : lengths) {
    common::RecordFile file(length);
    if (!file.Open(path)) std::abort();
    const long long count = file.RecordCount();
    if (length > 0 && count != (static_cast<long long>(size) + length - 1) / length) std::abort();
    for (int r = -1; r <= count + 1 && r < 64; ++r) (void)file.Read(r);
    (void)common::DecodeRecord(input, length);
  }
  return 0;
}
