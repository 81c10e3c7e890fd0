// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV writer of the history's exports: any texts (any bytes) as fields read back as
// the same fields, row by row, as a spreadsheet reads the file; and the file holds what
// CsvText says, behind the byte-order mark.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "common/textfile.h"
#include "fuzz/fuzz_support.h"
#include "history/csv.h"

namespace {

// A strict reader after RFC 4180: every row ends with CR LF, a quoted field is followed by
// a comma or the row's end, an unquoted field holds no quote and no line break.
common::TableRows ReadCsv(const std::string& text) {
  common::TableRows rows;
  std::vector<std::string> row;
  size_t i = 0;
  auto rowEnds = [&] { return text.compare(i, 2, "\r\n") == 0; };
  while (i < text.size()) {
    std::string field;
    if (text[i] == '"') {
      for (++i;; ++i) {
        if (i >= text.size()) std::abort();  // an unterminated quote
        if (text[i] != '"') {
          field += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          ++i;
          break;
        }
      }
    } else {
      while (i < text.size() && text[i] != ',' && !rowEnds()) {
        if (text[i] == '"' || text[i] == '\r' || text[i] == '\n') std::abort();
        field += text[i++];
      }
    }
    row.push_back(std::move(field));
    if (i < text.size() && text[i] == ',') {
      ++i;
    } else if (rowEnds()) {
      i += 2;
      rows.push_back(std::exchange(row, {}));
    } else {
      std::abort();  // a quoted field with something after it, or no end to the row
    }
  }
  if (!row.empty()) std::abort();
  return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  common::TableRows rows(data.ConsumeIntegralInRange(0, 6));
  for (auto& row : rows) {
    row.resize(data.ConsumeIntegralInRange(1, 8));
    for (auto& field : row) field = data.ConsumeBool() ? fuzz::PupilText(data, 4) : data.ConsumeRandomLengthString(40);
  }
  // What a spreadsheet reads back: every field as written, a formula-like text marked as text.
  common::TableRows written = rows;
  for (auto& row : written) {
    for (auto& field : row) field = history::SafeField(field);
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    if (ReadCsv(history::CsvLine(rows[i])) != common::TableRows{written[i]}) std::abort();
  }
  const std::string text = history::CsvText(rows);
  const std::string bom = history::kUtf8Bom;
  if (text.compare(0, bom.size(), bom) != 0 || ReadCsv(text.substr(bom.size())) != written) std::abort();
  const std::string path = fuzz::ScratchFolder() + "/export.csv";
  std::string error;
  if (!history::WriteCsvFile(path, rows, &error) || common::ReadFileBytes(path) != text) std::abort();
  return 0;
}
