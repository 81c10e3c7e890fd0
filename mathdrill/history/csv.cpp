/*
 * Writes tables as CSV text with a UTF-8 byte order mark and CR LF line ends, quoting a field only
 * when needed. The target file is truncated and written through TextFileWriter, and its error text
 * is handed back on failure.
 */
#include "mathdrill/history/csv.h"

#include "common/textfile.h"

namespace history {

namespace {

// Quotes a field only if it holds a comma, quote, CR or LF, doubling inner quotes: a"b becomes
// "a""b".
std::string Field(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::string CsvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    line += Field(fields[i]);
  }
  return line + "\r\n";
}

std::string CsvText(const common::TableRows& rows) {
  std::string text = kUtf8Bom;
  for (const auto& row : rows) text += CsvLine(row);
  return text;
}

bool WriteCsvFile(const std::string& path, const common::TableRows& rows, std::string* error) {
  common::TextFileWriter writer;
  if (!writer.Open(path, common::TextFileWriter::Mode::Truncate) || !writer.WriteBytes(CsvText(rows)) ||
      !writer.Close()) {
    if (error) *error = writer.Error();
    return false;
  }
  return true;
}

}  // namespace history
