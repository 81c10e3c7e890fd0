// SPDX-License-Identifier: GPL-3.0-or-later
// The pupil list file (pupils/pupil_list.h): any bytes, read as GBK, are a list or damaged;
// a list read holds only pupils the list would take, and writing it reads back the same.
#include <cstdlib>
#include <set>
#include <string>

#include "common/gbk.h"
#include "pupils/pupil_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size > pupils::kMaxPupilFileBytes) return 0;
  const std::string text = common::GbkToUtf8(std::string_view(reinterpret_cast<const char*>(bytes), size));
  const auto list = pupils::ParsePupilList(text);
  if (!list) return 0;
  if (list->pupils.empty() || list->pupils.size() > static_cast<size_t>(pupils::kMaxPupils)) std::abort();
  if (!list->Find(pupils::kFirstPupil) || !list->Find(list->Last().id)) std::abort();
  std::set<std::string> names;
  for (const pupils::Pupil& p : list->pupils) {
    if (p.id >= list->nextId) std::abort();
    if (p.name.empty() ? p.id != pupils::kFirstPupil : pupils::CheckName(*list, p.name, p.id) != "") std::abort();
    if (pupils::CheckClassName(p.className) != "") std::abort();
    std::string gbk;
    if (!common::Utf8ToGbk(pupils::FormatPupilList(*list), gbk)) std::abort();
  }
  const auto again = pupils::ParsePupilList(pupils::FormatPupilList(*list));
  if (!again || pupils::FormatPupilList(*again) != pupils::FormatPupilList(*list)) std::abort();
  return 0;
}
