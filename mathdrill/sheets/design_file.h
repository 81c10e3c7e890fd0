// SPDX-License-Identifier: GPL-3.0-or-later
// The designs a teacher saves by name, kept together in one UTF-8 text file in the user's data
// folder (练习卷.txt), and the name of the design last used, kept in the settings store.
//
// A file and not the settings store: a design is a document of many lines (its sections), which
// a teacher backs up, copies to the classroom computer or hands to a colleague; the store
// holds short values (on Windows, in the registry). UTF-8 and not GBK: the file is the suite's
// own, not one the specified programs exchange, and a design's name may hold any character.
//
// The file begins with its format and version, "小树苗数学练习卷 1"; then each design: its name
// in brackets on a line of its own, then one "key=value" line per option and one "section=" line
// per section, in order:
//
//   [二年级第一周]
//   title=口算练习
//   header=name class date score
//   paper=16k-185
//   section=arithmetic 单项加法 100 every 20
//   section=vertical-addition - 100 none 6
//
// It is read as untrusted input: a file larger than kMostDesignFileBytes is not read, a line
// that does not read is left out (and counted), numbers are brought within the design's limits.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/settings.h"
#include "mathdrill/sheets/design.h"

namespace sheets {

inline constexpr const char* kDesignFileName = "练习卷.txt";
inline constexpr const char* kDesignFileHeader = "小树苗数学练习卷";
inline constexpr int kDesignFileVersion = 1;
inline constexpr long long kMostDesignFileBytes = 1 << 20;
inline constexpr int kMostDesigns = 500;
// The settings key of the name of the design last used.
inline constexpr const char* kLastDesignKey = "lxjlast";

std::string WriteDesigns(const std::vector<Design>& designs);

struct ReadDesigns {
  std::vector<Design> designs;
  int linesLeftOut = 0;  // lines that did not read
  std::string problem;   // why nothing was read: not a design file, or one of a later version
};
ReadDesigns ReadDesignText(const std::string& text);

// A name as a design is saved under: spaces trimmed, line breaks and brackets taken out, at most
// kMostNameCharacters characters. Empty when nothing is left.
std::string DesignName(const std::string& name);

// The designs of one file: read whole when opened, written whole (replacing the file safely)
// on every change.
class DesignBook {
 public:
  // The book of `path`; JoinPath(UserDataFolder(), kDesignFileName) for the user's own.
  explicit DesignBook(std::string path);
  static std::string UserPath();

  // Reads the file. A missing file is an empty book; false with the problem in words when the
  // file cannot be read, is too big or is not a design file (the book is then empty and is not
  // written over until Save is called).
  bool Open(std::string* problem);
  const std::vector<Design>& Designs() const { return designs_; }
  std::vector<std::string> Names() const;
  std::optional<Design> Find(const std::string& name) const;
  // Keeps the design under its name (DesignName), replacing one of the same name; false with
  // the problem in words when the name is empty or the file cannot be written.
  bool Save(const Design& design, std::string* problem);
  bool Remove(const std::string& name, std::string* problem);

 private:
  bool Write(std::string* problem);
  std::string path_;
  std::vector<Design> designs_;
};

// The design to open with: the one last used when the book still has it, else none.
std::optional<Design> LastDesign(const DesignBook& book, const common::Settings& settings);
void RememberLastDesign(common::Settings& settings, const std::string& name);

}  // namespace sheets
