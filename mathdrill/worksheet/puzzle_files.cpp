// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/worksheet/puzzle_files.h"

#include "common/paths.h"
#include "mathdrill/lifepuzzles/puzzle_files.h"

namespace worksheet {
namespace {

// What is wrong with a data file, in words; empty when it is usable.
std::string Problem(lifepuzzles::DataFileState state, const std::string& file, const std::string& path) {
  // Each unusable state becomes a message with the file's role and full path. Usable leaves the
  // switch and yields the empty string, which Open reads as success.
  switch (state) {
    case lifepuzzles::DataFileState::Missing: return "找不到" + file + " " + path;
    case lifepuzzles::DataFileState::Damaged: return file + " " + path + " 已损坏";
    case lifepuzzles::DataFileState::Incomplete: return file + " " + path + " 不完整";
    case lifepuzzles::DataFileState::Usable: break;
  }
  return "";
}

}  // namespace

// The record lengths are fixed here for the lifetime of the object; Open only attaches the paths.
PuzzleFiles::PuzzleFiles() : puzzles_(lifepuzzles::kPuzzleRecordLength), answers_(lifepuzzles::kAnswerRecordLength) {}

bool PuzzleFiles::Open(const std::string& folder, bool withAnswers, std::string* problem) {
  // Closing first makes a repeated Open on the same object start over, with last_ back at 0 before
  // the puzzle check is given it.
  Close();
  const std::string puzzlePath = common::JoinPath(folder, lifepuzzles::kPuzzleFileName);
  puzzles_.Open(puzzlePath);
  std::string why = Problem(lifepuzzles::CheckPuzzleFile(puzzles_, last_), "题目文件", puzzlePath);
  // The answer file is checked only after the puzzle file passed, and against the same last_, so
  // the first problem found is the one reported.
  if (why.empty() && withAnswers) {
    const std::string answerPath = common::JoinPath(folder, lifepuzzles::kAnswerFileName);
    answers_.Open(answerPath);
    why = Problem(lifepuzzles::CheckAnswerFile(answers_, last_), "答案文件", answerPath);
  }
  if (why.empty()) return true;
  // On any problem both files are closed and last_ is 0 again, so a failed Open leaves nothing
  // half open.
  Close();
  if (problem) *problem = why;
  return false;
}

void PuzzleFiles::Close() {
  puzzles_.Close();
  answers_.Close();
  last_ = 0;
}

// The range of the draw comes from last_, which is set when Open succeeds and is 0 after Close or
// a failed Open.
int PuzzleFiles::Draw(common::Random& random) const { return lifepuzzles::DrawPuzzleRecordNumber(last_, random); }

std::string PuzzleFiles::Puzzle(int r) const { return lifepuzzles::ReadRecordText(puzzles_, r); }

std::string PuzzleFiles::Answer(int r) const { return lifepuzzles::ReadRecordText(answers_, r); }

}  // namespace worksheet
