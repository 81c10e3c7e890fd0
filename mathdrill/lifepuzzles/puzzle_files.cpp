// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/lifepuzzles/puzzle_files.h"

#include "common/numbers.h"

namespace lifepuzzles {

// Record 1 holds the count; last is set to it only when the file is usable and stays 0 otherwise.
DataFileState CheckPuzzleFile(const common::RecordFile& puzzles, int& last) {
  last = 0;
  if (!puzzles.IsOpen()) return DataFileState::Missing;
  const int n = common::LenientInt(ReadRecordText(puzzles, 1));
  if (n < kFirstPuzzleRecord) return DataFileState::Damaged;
  if (puzzles.RecordCount() < n) return DataFileState::Incomplete;
  last = n;
  return DataFileState::Usable;
}

// Callers pass the count from CheckPuzzleFile, so after a failed puzzle check last is 0 and the
// length test never fails.
DataFileState CheckAnswerFile(const common::RecordFile& answers, int last) {
  if (!answers.IsOpen()) return DataFileState::Missing;
  if (common::LenientNumber(ReadRecordText(answers, 1)) == 0) return DataFileState::Damaged;
  if (answers.RecordCount() < last) return DataFileState::Incomplete;
  return DataFileState::Usable;
}

// Records below kFirstPuzzleRecord, record 18 and records 20 through 24 are never treated as
// puzzles.
bool IsPuzzleRecord(int r) { return r >= kFirstPuzzleRecord && r != 18 && (r < 20 || r > 24); }

std::string ReadRecordText(const common::RecordFile& file, int r) { return file.Read(r); }

int DrawPuzzleRecordNumber(int n, common::Random& random) {
  if (n < kFirstPuzzleRecord) return 0;
  for (;;) {
    // The span is computed in floating point, so N near the top of the int range cannot
    // overflow; x < 1 keeps r within 3..n.
    const double x = random.Next();
    // With x = 0.5 and n = 10 this gives int(0.5 × 8) + 3 = 7.
    int r = static_cast<int>(x * (static_cast<double>(n) - 2.0)) + kFirstPuzzleRecord;
    if (r > n) r = n;
    if (r < kFirstPuzzleRecord) r = kFirstPuzzleRecord;
    // A skipped record number is thrown away and a new one drawn.
    if (IsPuzzleRecord(r)) return r;
  }
}

}  // namespace lifepuzzles
