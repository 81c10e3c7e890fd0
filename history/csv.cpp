// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/csv.h"

#include <cctype>
#include <string_view>

#include "common/atomic_file.h"

namespace history {

namespace {

// The characters that make a spreadsheet read a cell as a formula.
constexpr std::string_view kFormulaStarts = "=+-@\t\r";

// Digits from `i` on; how many.
size_t SkipDigits(const std::string& text, size_t& i) {
  const size_t from = i;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  return i - from;
}

// A decimal number as spreadsheets read one: a sign, digits with a point, an exponent.
bool IsNumber(const std::string& text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = SkipDigits(text, i);
  if (i < text.size() && text[i] == '.') digits += SkipDigits(text, ++i);
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (SkipDigits(text, i) == 0) return false;
  }
  return i == text.size();
}

std::string Quoted(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::string SafeField(const std::string& text) {
  if (text.empty() || kFormulaStarts.find(text[0]) == std::string_view::npos) return text;
  return IsNumber(text) ? text : "'" + text;
}

std::string CsvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    line += Quoted(SafeField(fields[i]));
  }
  return line + "\r\n";
}

std::string CsvText(const common::TableRows& rows) {
  std::string text = kUtf8Bom;
  for (const auto& row : rows) text += CsvLine(row);
  return text;
}

bool WriteCsvFile(const std::string& path, const common::TableRows& rows, std::string* error) {
  return common::WriteFileWhole(path, CsvText(rows), error);
}

}  // namespace history
