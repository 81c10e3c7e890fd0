// SPDX-License-Identifier: GPL-3.0-or-later
// The homework files as they come from a shared folder: any bytes are read without a crash,
// and whatever is read as an assignment or a result is written again and reads back the same.
#include <cstdlib>
#include <string>

#include "homework/homework_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  const std::vector<std::string> kinds = {"add20", "sub20", "times"};
  const auto assignment = homework::ReadAssignment(text, kinds);
  if (assignment.value) {
    const auto again = homework::ReadAssignment(homework::WriteAssignment(*assignment.value), kinds);
    if (!again.value || !(*again.value == *assignment.value)) std::abort();
  } else if (assignment.error.empty()) {
    std::abort();  // a refusal always says why
  }
  const auto result = homework::ReadHandIn(text);
  if (result.value) {
    const auto again = homework::ReadHandIn(homework::WriteHandIn(*result.value));
    if (!again.value || !(*again.value == *result.value)) std::abort();
  } else if (result.error.empty()) {
    std::abort();
  }
  return 0;
}
