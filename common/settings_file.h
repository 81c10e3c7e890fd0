// SPDX-License-Identifier: GPL-3.0-or-later
// The text of the per-user settings file: UTF-8 lines of "[section]" headers and
// "key=value" entries, readable and editable by hand:
//
//   [小树苗数学]
//   userln=张三
//   在启动时显示提示=0
//
// Names are written as they are; only what would break a line is escaped, as "%" and two hex
// digits of the byte ("/", "\", "=", "[", "]", control characters, a blank at either end,
// ";" or "#" in front), and "%" itself as "%%". Values follow the INI quoting of Qt's own
// settings files: backslash escapes (\\ \" \n \t \xHH ...) and double quotes around a value
// holding ";", "," or "=" or starting or ending with a blank. ";" outside quotes starts a
// comment. A value starting with "@" is written with a second "@".
//
// Files written by earlier versions are read too: they escaped every name twice (the UTF-8
// bytes as %XX, then each "%" again as %25, so 小 was "%25E5%25B0%258F"). A name made only of
// letters, digits, "-", ".", "_" and such %25XX (or %7E) sequences is read that way.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace common {

// The largest settings file read: the suite's settings take a few kilobytes. A bigger file
// is not read at all (it would keep the programs from starting for minutes), but set aside.
inline constexpr long long kMaxSettingsFileBytes = 1LL << 20;

// The text of a settings file's bytes, as UTF-8: a file saved as UTF-8 (with or without a
// byte order mark) is taken as it is; any other is taken as GBK, as the editors of Chinese
// Windows save it, and `wasGbk` is set. (A UTF-8 file with some damaged lines keeps its
// good lines; only the damaged ones are read as GBK.)
std::string SettingsFileText(std::string_view bytes, bool* wasGbk = nullptr);

// (section, key) -> value; keys before any section header have the section "".
using SettingsEntries = std::map<std::pair<std::string, std::string>, std::string>;

// Every entry a text holds. Reading never fails: a line that is neither a header nor an
// entry is skipped, and a later entry of the same name replaces an earlier one.
SettingsEntries ParseSettingsText(std::string_view text);

// The file text of `entries`: keys without section first, then one block per section.
// ParseSettingsText gives the same entries back.
std::string FormatSettingsText(const SettingsEntries& entries);

// A name as the file holds it, and back (see above). The escaped form holds no "/" or "\",
// so it can also stand for one level of a settings path.
std::string EscapeSettingsName(std::string_view name);
std::string UnescapeSettingsName(std::string_view escaped);

}  // namespace common
