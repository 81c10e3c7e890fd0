// SPDX-License-Identifier: GPL-3.0-or-later
// The life-puzzle data files: siwei.dat holds the puzzle texts, daan.dat their answers.
//
// Both are files of fixed-length records numbered from 1 (common/recordfile.h: a 2-byte
// little-endian length, the GBK text, filler). Record 1 of siwei.dat holds N, the number of
// the last puzzle record, as decimal text; record 1 of daan.dat holds a nonzero number (0 or
// empty marks the answers as damaged). Puzzles stand in records 3 to N, except 18 and 20 to
// 24, which are never drawn; the answer to the puzzle in record r is record r of daan.dat.
#pragma once

#include <string>

#include "common/random.h"
#include "common/recordfile.h"

namespace lifepuzzles {

inline constexpr const char* kPuzzleFileName = "siwei.dat";
inline constexpr const char* kAnswerFileName = "daan.dat";
inline constexpr int kPuzzleRecordLength = 400;  // texts up to 398 bytes (199 Chinese characters)
inline constexpr int kAnswerRecordLength = 200;  // texts up to 198 bytes (99 Chinese characters)
inline constexpr int kFirstPuzzleRecord = 3;

// Whether record r may hold a puzzle: not the count record 1, not record 2, not 18 and not
// 20 to 24.
bool IsPuzzleRecord(int r);

// The state of a data file as the life-puzzle window and the worksheet both check it.
enum class DataFileState {
  Usable,
  Missing,     // not open
  Damaged,     // record 1 holds no usable count
  Incomplete,  // the file ends before the last record record 1 announces
};

// siwei.dat, open in `puzzles`: Damaged when record 1 reads below 3 (no puzzle record at
// all), Incomplete when the file holds fewer than N records, so that no drawn puzzle is
// ever blank. `last` receives N (0 when it is not Usable).
DataFileState CheckPuzzleFile(const common::RecordFile& puzzles, int& last);
// daan.dat, open in `answers`, for puzzles up to record `last`: Damaged when record 1
// reads 0, Incomplete when the file holds fewer than `last` records.
DataFileState CheckAnswerFile(const common::RecordFile& answers, int last);

// The text of record r; empty beyond the end of the file or when the file is not open.
std::string ReadRecordText(const common::RecordFile& file, int r);

// The record number of a random puzzle among records 3..n: r = Int(x * (n - 2)) + 3, drawn
// again while r is not a puzzle record. A file whose record 1 reads below 3 holds no puzzle
// at all: the result is then 0 (and nothing is drawn), which callers treat as damaged data.
int DrawPuzzleRecordNumber(int n, common::Random& random);

}  // namespace lifepuzzles
