// SPDX-License-Identifier: GPL-3.0-or-later
// The life puzzles as the worksheet reads them: siwei.dat and daan.dat of the program
// folder, open for one run. Opening checks that the files hold every record that record 1
// of siwei.dat announces, so a sheet never gets empty items.
#pragma once

#include <string>

#include "common/random.h"
#include "common/recordfile.h"

namespace worksheet {

class PuzzleFiles {
 public:
  PuzzleFiles();
  // Opens siwei.dat and, when `withAnswers`, daan.dat in `folder`. False with a description
  // of the problem when a file is missing, damaged or shorter than announced.
  bool Open(const std::string& folder, bool withAnswers, std::string* problem);
  void Close();
  // The record of a random puzzle.
  int Draw(common::Random& random) const;
  std::string Puzzle(int r) const;
  std::string Answer(int r) const;

 private:
  common::RecordFile puzzles_;
  common::RecordFile answers_;
  int last_ = 0;
};

}  // namespace worksheet
