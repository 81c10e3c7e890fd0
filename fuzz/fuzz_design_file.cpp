// SPDX-License-Identifier: GPL-3.0-or-later
// The practice sheets' design file as a teacher's folder may hold it: any bytes are read
// without a crash, whatever is read keeps within a design's limits, and the designs read are
// written again and read back the same, with no line left out.
#include <cstdlib>
#include <string>

#include "mathdrill/sheets/design_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  const sheets::ReadDesigns read = sheets::ReadDesignText(text);
  if (!read.problem.empty() && !read.designs.empty()) std::abort();
  if (static_cast<int>(read.designs.size()) > sheets::kMostDesigns) std::abort();
  for (const sheets::Design& d : read.designs) {
    if (d.name.empty() || sheets::DesignName(d.name) != d.name) std::abort();
    if (static_cast<int>(d.sections.size()) > sheets::kMostSections) std::abort();
    if (d.columns < 1 || d.columns > sheets::kMostColumns) std::abort();
    for (const sheets::Section& s : d.sections) {
      if (s.count < 1 || s.count > sheets::kMostItemsPerSection) std::abort();
      if (s.form == sheets::Form::Arithmetic && !drill::IsDrawnKind(s.kind)) std::abort();
    }
  }
  const sheets::ReadDesigns again = sheets::ReadDesignText(sheets::WriteDesigns(read.designs));
  if (!again.problem.empty() || again.linesLeftOut != 0 || !(again.designs == read.designs)) std::abort();
  return 0;
}
