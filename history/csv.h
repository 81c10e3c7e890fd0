// SPDX-License-Identifier: GPL-3.0-or-later
// CSV files for spreadsheets.
//
// Encoding: UTF-8 with a byte-order mark. WPS 表格 and Excel (2007 and later) take the mark
// as the sign of UTF-8 and open the file without garbled text on a Chinese system, and
// also on a system of another language, where a GBK file would be read in that system's
// code page; and UTF-8 holds every character a question or label may ever contain.
//
// Fields are separated by commas, rows end with CR LF, and a field with a comma, a double
// quote or a line break is quoted (its quotes doubled).
//
// A text that begins with =, +, -, @, a tab or a carriage return would be taken by a
// spreadsheet for a formula (a question or answer from an edited history could run one), so
// it is written with an apostrophe in front, which marks a cell as text. A number stays a
// number: "-3" is written as it is.
//
// The files are written whole (common/atomic_file.h): a file that does not fit on the disk
// leaves the earlier export of the same name as it was.
#pragma once

#include <string>
#include <vector>

#include "common/view.h"

namespace history {

inline constexpr const char* kUtf8Bom = "\xEF\xBB\xBF";

// The field as it is, or with the apostrophe of a text a spreadsheet would take for a formula.
std::string SafeField(const std::string& text);
std::string CsvLine(const std::vector<std::string>& fields);
// The whole file: the mark and every row.
std::string CsvText(const common::TableRows& rows);
// False with a reason when the file cannot be written; the file is then as it was.
bool WriteCsvFile(const std::string& path, const common::TableRows& rows, std::string* error);

}  // namespace history
