// SPDX-License-Identifier: GPL-3.0-or-later
// Files of fixed-length records, numbered from 1. Record r occupies bytes (r-1)*L to r*L-1
// and holds one text: a 2-byte little-endian length n, then n bytes of GBK text, then filler.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace common {

// The text of one record's bytes (at most L of them; fewer for a truncated record). A length
// field larger than what the record holds reads only what the record holds.
std::string DecodeRecord(std::string_view recordBytes, int recordLength);

// The L bytes of a record holding `utf8`; false when the text holds a character GBK cannot
// hold or takes more than L - 2 bytes.
bool EncodeRecord(std::string_view utf8, int recordLength, std::string& out);

class RecordFile {
 public:
  explicit RecordFile(int recordLength) : length_(recordLength) {}
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Opens an existing file for reading, or for reading and writing when `writable`. A
  // writable open works on a copy beside the file (a missing file starts empty), which
  // Close() puts in place whole; when a write failed the file stays as it was. A file that
  // is a link is not opened for writing (common/textfile.h). False when it cannot be opened.
  bool Open(const std::string& path, bool writable = false);
  bool IsOpen() const { return file_ != nullptr; }
  // Closes; for a writable file, puts the copy in place. False when that failed.
  bool Close();
  // Record r as text; empty beyond the end of the file, for r < 1, or when not open.
  std::string Read(int r) const;
  // Writes record r (the file grows as needed); false when it does not fit or fails.
  bool Write(int r, std::string_view utf8);
  // The number of records the open file holds, a last record cut short included; 0 when
  // the file is not open.
  long long RecordCount() const;

 private:
  int length_;
  std::FILE* file_ = nullptr;
  std::string path_;
  std::string temporary_;  // writable: the copy written, put in place at Close()
  bool failed_ = false;    // a write failed: the copy is dropped
};

// Opens, reads record r and closes.
std::string ReadRecordFromFile(const std::string& path, int recordLength, int r);

}  // namespace common
