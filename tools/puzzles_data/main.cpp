// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the shipped content into the program folder:
//   puzzles_data <data folder> <program folder>
// reads lifepuzzles.txt and tips.txt (UTF-8) and writes siwei.dat, daan.dat and
// "晨晖提示.txt". Any text that does not fit, or holds a character GBK cannot hold, stops
// the build with the line at fault.
#include <cstdio>
#include <string>

#include "common/paths.h"
#include "common/textfile.h"
#include "mathdrill/lifepuzzles/puzzle_files.h"
#include "mathdrill/tips/tip_window.h"
#include "tools/puzzles_data/puzzle_source.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <data folder> <program folder>\n", argv[0]);
    return 2;
  }
  const std::string data = argv[1];
  const std::string program = argv[2];
  auto fail = [](const std::string& file, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", file.c_str(), message.c_str());
    return 1;
  };

  const std::string puzzleSource = common::JoinPath(data, "lifepuzzles.txt");
  auto puzzleText = common::ReadFileBytes(puzzleSource);
  if (!puzzleText) return fail(puzzleSource, "无法读取");
  std::vector<puzzlesdata::LifePuzzle> puzzles;
  std::string error;
  if (!puzzlesdata::ParseLifePuzzles(*puzzleText, puzzles, error)) return fail(puzzleSource, error);
  if (!puzzlesdata::WritePuzzleFiles(puzzles, common::JoinPath(program, lifepuzzles::kPuzzleFileName),
                                     common::JoinPath(program, lifepuzzles::kAnswerFileName), error)) {
    return fail(puzzleSource, error);
  }

  const std::string tipSource = common::JoinPath(data, "tips.txt");
  auto tipText = common::ReadFileBytes(tipSource);
  if (!tipText) return fail(tipSource, "无法读取");
  std::vector<std::string> tips;
  if (!puzzlesdata::ParseTips(*tipText, tips, error)) return fail(tipSource, error);
  if (!puzzlesdata::WriteTipsFile(tips, common::JoinPath(program, tips::kTipsFileName), error))
    return fail(tipSource, error);
  return 0;
}
