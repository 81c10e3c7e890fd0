// SPDX-License-Identifier: GPL-3.0-or-later
// The wrong-answer log chuoti.dat: one record per wrong answer of the last exercise, read
// back one record at a time by the review.
//
// A record is a double quote, the text in GBK (two lines separated by one CR), a double
// quote, CR LF. The file is emptied when an exercise starts and stays open for appending
// while it runs; each record reaches the file at once, the file replaced whole (never
// truncated or written in place), without waiting for the disk: the log of the last exercise
// is no data to keep through a power cut. A file that is a link is left as it is and not
// written. Every record is also kept in memory, so that the review shows the wrong answers
// of the exercise even when the file cannot be written (a read-only folder, a link); a
// failing file never interrupts the pupil.
#pragma once

#include <string>
#include <vector>

#include "common/textfile.h"

namespace drill {

class WrongAnswerLog {
 public:
  explicit WrongAnswerLog(std::string path) : path_(std::move(path)) {}

  // Creates or truncates the file and keeps it open for appending; forgets the records.
  void Reset();
  // One record; quotes are added here. A double quote or line feed in the text would break
  // the record format, so they are replaced (＂) or dropped.
  void Append(const std::string& text);
  // Closes the file (appending or reading); closing a closed log does nothing.
  void Close();

  // Opens the log for reading at its first record: the file's records, or the records kept
  // in memory when the file could not be written or read back.
  void OpenForReading();
  bool Reading() const { return reading_; }
  bool AtEnd() const { return next_ >= records_.size(); }
  // The next record's text (with its CR); empty at the end.
  std::string ReadNext();

  bool WriteFailed() const { return writeFailed_; }
  // True when the last Reset() found a link at the file's name and left it alone.
  bool LinkRefused() const { return linkRefused_; }
  // What to tell the user about a link at the file's name.
  std::string LinkRefusedText() const;
  const std::string& Path() const { return path_; }

  // The bytes of one record as written to the file.
  static std::string RecordBytes(const std::string& text);
  // The record texts of the file's bytes.
  static std::vector<std::string> ParseRecords(const std::string& bytes);

 private:
  std::string path_;
  common::TextFileWriter writer_;
  std::vector<std::string> kept_;     // the records of this exercise
  std::vector<std::string> records_;  // what the review reads
  size_t next_ = 0;
  bool reading_ = false;
  bool writeFailed_ = false;
  bool linkRefused_ = false;
};

}  // namespace drill
