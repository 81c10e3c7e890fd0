// The wrong-answer log chuoti.dat: one record per wrong answer of the last exercise, read
// back one record at a time by the review.
//
// A record is a double quote, the text in GBK (two lines separated by one CR), a double
// quote, CR LF. The file is truncated when an exercise starts and stays open for appending
// while it runs. Every record is also kept in memory, so that the review shows the wrong
// answers of the exercise even when the file cannot be written (a read-only folder); a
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
  const std::string& Path() const { return path_; }

  // The bytes of one record as written to the file.
  static std::string RecordBytes(const std::string& text);
  // The record texts of the file's bytes.
  static std::vector<std::string> ParseRecords(const std::string& bytes);

 private:
  std::string path_;
  common::TextFileWriter writer_;
  std::vector<std::string> kept_;      // the records of this exercise
  std::vector<std::string> records_;   // what the review reads
  size_t next_ = 0;
  bool reading_ = false;
  bool writeFailed_ = false;
};

}  // namespace drill
