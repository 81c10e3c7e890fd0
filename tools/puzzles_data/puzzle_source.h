// SPDX-License-Identifier: GPL-3.0-or-later
// The readable sources of the shipped content and the data files made from them.
//
// data/lifepuzzles.txt (UTF-8): a line "题：…" holds a puzzle, the next non-comment line
// "答：…" its answer; lines starting with "#" and empty lines are left out. data/tips.txt
// (UTF-8): one tip per line, "#" lines and empty lines left out.
//
// The puzzles become siwei.dat and daan.dat (records of 400 and 200 bytes, record 1 = N,
// records 2, 18 and 20 to 24 free); the tips become "晨晖提示.txt" in GBK with CR LF. Every
// text must fit its record or line in GBK, or the build fails with the line at fault.
#pragma once

#include <string>
#include <vector>

#include "mathdrill/tips/tip_window.h"

namespace puzzlesdata {

struct LifePuzzle {
  std::string puzzle;
  std::string answer;
  int line = 0;  // line of the puzzle in the source
};

// The puzzles of the source text; false with a message naming the line when the source is
// malformed, a text is empty, does not fit its record or holds a character GBK cannot hold.
bool ParseLifePuzzles(const std::string& source, std::vector<LifePuzzle>& out, std::string& error);

// The record number of each puzzle, in order: 3, 4, …, 17, 19, 25, 26, …
std::vector<int> PuzzleRecordNumbers(size_t count);

// Writes siwei.dat and daan.dat (replacing older files); false with a message on failure,
// and then neither file is left behind half written.
bool WritePuzzleFiles(const std::vector<LifePuzzle>& puzzles, const std::string& puzzlePath,
                      const std::string& answerPath, std::string& error);

using tips::kTipMaxBytes;  // 27 Chinese characters

// The tips of the source text; false with a message when one does not fit a tip line.
bool ParseTips(const std::string& source, std::vector<std::string>& out, std::string& error);

// Writes the tips file in GBK with CR LF (replacing an older one).
bool WriteTipsFile(const std::vector<std::string>& tips, const std::string& path, std::string& error);

}  // namespace puzzlesdata
