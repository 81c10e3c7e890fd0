#include "mathdrill/worksheet/puzzle_files.h"

#include <filesystem>

#include "common/numbers.h"
#include "common/paths.h"
#include "mathdrill/lifepuzzles/puzzle_files.h"

namespace worksheet {
namespace {

// The number of records a file holds (a last record cut short still counts).
long RecordCount(const std::string& path, int recordLength) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec) return 0;
  return static_cast<long>((size + static_cast<std::uintmax_t>(recordLength) - 1) / static_cast<std::uintmax_t>(recordLength));
}

}  // namespace

PuzzleFiles::PuzzleFiles()
    : puzzles_(lifepuzzles::kPuzzleRecordLength), answers_(lifepuzzles::kAnswerRecordLength) {}

bool PuzzleFiles::Open(const std::string& folder, bool withAnswers, std::string* problem) {
  Close();
  const std::string puzzlePath = common::JoinPath(folder, lifepuzzles::kPuzzleFileName);
  const std::string answerPath = common::JoinPath(folder, lifepuzzles::kAnswerFileName);
  auto fail = [&](const std::string& why) {
    Close();
    if (problem) *problem = why;
    return false;
  };
  if (!puzzles_.Open(puzzlePath)) return fail("找不到题目文件 " + puzzlePath);
  last_ = common::LenientInt(lifepuzzles::ReadRecordText(puzzles_, 1));
  if (last_ < lifepuzzles::kFirstPuzzleRecord) return fail("题目文件 " + puzzlePath + " 已损坏");
  if (RecordCount(puzzlePath, lifepuzzles::kPuzzleRecordLength) < last_) {
    return fail("题目文件 " + puzzlePath + " 不完整");
  }
  if (withAnswers) {
    if (!answers_.Open(answerPath)) return fail("找不到答案文件 " + answerPath);
    if (common::LenientNumber(lifepuzzles::ReadRecordText(answers_, 1)) == 0) {
      return fail("答案文件 " + answerPath + " 已损坏");
    }
    if (RecordCount(answerPath, lifepuzzles::kAnswerRecordLength) < last_) {
      return fail("答案文件 " + answerPath + " 不完整");
    }
  }
  return true;
}

void PuzzleFiles::Close() {
  puzzles_.Close();
  answers_.Close();
  last_ = 0;
}

int PuzzleFiles::Draw(common::Random& random) const { return lifepuzzles::DrawPuzzleRecordNumber(last_, random); }

std::string PuzzleFiles::Puzzle(int r) const { return lifepuzzles::ReadRecordText(puzzles_, r); }

std::string PuzzleFiles::Answer(int r) const { return lifepuzzles::ReadRecordText(answers_, r); }

}  // namespace worksheet
