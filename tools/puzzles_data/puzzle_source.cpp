// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/puzzles_data/puzzle_source.h"

#include <cstdio>
#include <sstream>

#include "common/gbk.h"
#include "common/recordfile.h"
#include "common/textfile.h"
#include "mathdrill/lifepuzzles/puzzle_files.h"

namespace puzzlesdata {
namespace {

// Each mark is two full-width characters, so size() counts their UTF-8 bytes and substr skips
// exactly the mark.
const std::string kPuzzleMark = "题：";
const std::string kAnswerMark = "答：";

// If s is shorter than the prefix, the comparison covers all of s and is unequal, so the result is
// false.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// Strips spaces, tabs and CR, so CR LF sources work. A line of nothing but blanks becomes empty;
// full-width spaces are kept.
std::string Trim(const std::string& s) {
  const char* blanks = " \t\r";
  size_t a = s.find_first_not_of(blanks);
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(blanks);
  return s.substr(a, b - a + 1);
}

// The source lines that carry content, with their line numbers.
std::vector<std::pair<int, std::string>> ContentLines(const std::string& source) {
  std::vector<std::pair<int, std::string>> lines;
  std::istringstream in(source);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (number == 1 && StartsWith(line, "\xEF\xBB\xBF")) line.erase(0, 3);  // a byte-order mark
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    lines.emplace_back(number, line);
  }
  return lines;
}

// Checks that a text converts to GBK and takes at most maxBytes.
bool Fits(const std::string& text, int maxBytes, int line, const char* what, std::string& error) {
  const int bytes = common::GbkLength(text);
  if (bytes < 0) {
    error = "第" + std::to_string(line) + "行：" + what + "含有GBK无法表示的字符：" + text;
    return false;
  }
  if (bytes == 0) {
    error = "第" + std::to_string(line) + "行：" + what + "是空的";
    return false;
  }
  if (bytes > maxBytes) {
    error = "第" + std::to_string(line) + "行：" + what + "有" + std::to_string(bytes) + "个字节，最多" +
            std::to_string(maxBytes) + "个：" + text;
    return false;
  }
  return true;
}

// If the rename fails, the temporary file is removed as well, and the message names the final
// path.
bool Replace(const std::string& temporary, const std::string& path, std::string& error) {
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = "无法写入 " + path;
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace

// Reads content lines in pairs. For a source of puzzle A, answer A, puzzle B, the second pair has
// no answer, and the error names B's line. An answer line where a puzzle is expected is reported
// as a missing "题：". Each text may take two bytes less than its record length.
bool ParseLifePuzzles(const std::string& source, std::vector<LifePuzzle>& out, std::string& error) {
  out.clear();
  const auto lines = ContentLines(source);
  // Each puzzle takes two lines: its "题：" line and its "答：" line.
  for (size_t i = 0; i < lines.size(); i += 2) {
    const auto& [number, line] = lines[i];
    if (!StartsWith(line, kPuzzleMark)) {
      error = "第" + std::to_string(number) + "行：应以“题：”开头：" + line;
      return false;
    }
    if (i + 1 >= lines.size() || !StartsWith(lines[i + 1].second, kAnswerMark)) {
      error = "第" + std::to_string(number) + "行：题目后面缺少“答：”一行";
      return false;
    }
    LifePuzzle p;
    // Trimming again after the mark turns "题： 三个苹果" into "三个苹果".
    p.puzzle = Trim(line.substr(kPuzzleMark.size()));
    p.answer = Trim(lines[i + 1].second.substr(kAnswerMark.size()));
    p.line = number;
    if (!Fits(p.puzzle, lifepuzzles::kPuzzleRecordLength - 2, number, "题目", error)) return false;
    if (!Fits(p.answer, lifepuzzles::kAnswerRecordLength - 2, lines[i + 1].first, "答案", error)) return false;
    out.push_back(std::move(p));
  }
  if (out.empty()) {
    error = "没有任何题目";
    return false;
  }
  return true;
}

// Counts upward from the first puzzle record and keeps each number that IsPuzzleRecord accepts,
// until there are count of them. A count of zero gives an empty list.
std::vector<int> PuzzleRecordNumbers(size_t count) {
  std::vector<int> records;
  for (int r = lifepuzzles::kFirstPuzzleRecord; records.size() < count; ++r) {
    if (lifepuzzles::IsPuzzleRecord(r)) records.push_back(r);
  }
  return records;
}

bool WritePuzzleFiles(const std::vector<LifePuzzle>& puzzles, const std::string& puzzlePath,
                      const std::string& answerPath, std::string& error) {
  // This check must stay: records.back() below needs at least one puzzle.
  if (puzzles.empty()) {
    error = "没有任何题目";
    return false;
  }
  const std::vector<int> records = PuzzleRecordNumbers(puzzles.size());
  // The highest record number decides the files' length and is stored as text in record 1.
  const int last = records.back();
  const std::string puzzleTemp = puzzlePath + ".tmp";
  const std::string answerTemp = answerPath + ".tmp";
  // Leftover temporaries from an earlier run are removed before opening.
  std::remove(puzzleTemp.c_str());
  std::remove(answerTemp.c_str());
  bool ok = true;
  {
    common::RecordFile siwei(lifepuzzles::kPuzzleRecordLength);
    common::RecordFile daan(lifepuzzles::kAnswerRecordLength);
    // If only one file opens, ok is false, the loop never runs, and both temporaries are removed
    // below.
    if (!siwei.Open(puzzleTemp, true) || !daan.Open(answerTemp, true)) {
      error = "无法创建 " + puzzlePath + " 或 " + answerPath;
      ok = false;
    }
    // Every record from 1 to N is written, the free ones with an empty text, so the files
    // hold exactly N records.
    for (int r = 1; ok && r <= last; ++r) {
      std::string puzzle, answer;
      // If the highest record is 40, record 1 holds the text "40" in both files.
      if (r == 1) {
        puzzle = answer = std::to_string(last);
      }
      // Each record scans the whole list; records no puzzle maps to keep empty text.
      for (size_t i = 0; i < records.size(); ++i) {
        if (records[i] == r) {
          puzzle = puzzles[i].puzzle;
          answer = puzzles[i].answer;
        }
      }
      // The loop condition stops at the first failed write.
      if (!siwei.Write(r, puzzle) || !daan.Write(r, answer)) {
        error = "第" + std::to_string(r) + "条记录写不进去";
        ok = false;
      }
    }
  }
  if (!ok) {
    std::remove(puzzleTemp.c_str());
    std::remove(answerTemp.c_str());
    return false;
  }
  // The answer file is renamed only after the puzzle file's rename succeeds.
  return Replace(puzzleTemp, puzzlePath, error) && Replace(answerTemp, answerPath, error);
}

// Each content line is one tip, taken as it stands after ContentLines and limited to kTipMaxBytes
// GBK bytes.
bool ParseTips(const std::string& source, std::vector<std::string>& out, std::string& error) {
  out.clear();
  for (const auto& [number, line] : ContentLines(source)) {
    if (!Fits(line, kTipMaxBytes, number, "提示", error)) return false;
    out.push_back(line);
  }
  if (out.empty()) {
    error = "没有任何提示";
    return false;
  }
  return true;
}

bool WriteTipsFile(const std::vector<std::string>& tips, const std::string& path, std::string& error) {
  // The tips go to a temporary file first and replace the old file only once all of it is written.
  const std::string temporary = path + ".tmp";
  {
    common::TextFileWriter writer;
    if (!writer.Open(temporary, common::TextFileWriter::Mode::Truncate)) {
      error = "无法创建 " + path + "：" + writer.Error();
      return false;
    }
    for (const std::string& tip : tips) {
      if (!writer.WriteLine(tip)) {
        error = "提示写不进去：" + tip;
        writer.Close();
        std::remove(temporary.c_str());
        return false;
      }
    }
    // A failing Close counts like a failing write, so the temporary is removed and the old file
    // stays.
    if (!writer.Close()) {
      error = "无法写完 " + path;
      std::remove(temporary.c_str());
      return false;
    }
  }
  return Replace(temporary, path, error);
}

}  // namespace puzzlesdata
