// GBK text files with CR LF line ends.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace common {

// The whole file as raw bytes; nothing when it cannot be opened.
std::optional<std::string> ReadFileBytes(const std::string& path);

// The lines of a GBK text file, converted to UTF-8. A line ends at CR LF, a lone CR or a
// lone LF; a last line without an end counts, an empty file has no lines. Nothing when the
// file cannot be opened.
std::optional<std::vector<std::string>> ReadTextLines(const std::string& path);

bool FileExists(const std::string& path);   // an ordinary file (not a folder)

// Writes GBK text, one open file at a time. Every write goes to the file at once, so a
// program that ends abruptly loses nothing already written, and every write is whole or
// nothing: when the disk is full (or the write fails otherwise) the file is cut back to
// what it held before, so no half line is left for the next write to be glued onto.
class TextFileWriter {
 public:
  // Truncate: the file starts empty. Append: what is written goes after what the file
  // holds, and when its last line has no line end (a file saved by a hand editor), the
  // first write begins with one, so that the new text starts a line of its own.
  enum class Mode { Truncate, Append };
  TextFileWriter() = default;
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  // Opens (creating when missing). False with Error() when it cannot.
  bool Open(const std::string& path, Mode mode);
  bool IsOpen() const { return fd_ >= 0; }
  // The text in GBK followed by CR LF. False, and nothing written, when the text holds a
  // character GBK cannot hold or the write fails.
  bool WriteLine(const std::string& utf8);
  // The text in GBK without a line end; same failure rule.
  bool Write(const std::string& utf8);
  // Bytes as they are; same failure rule.
  bool WriteBytes(const std::string& bytes);
  // Closes; false when the last data could not be written.
  bool Close();
  // Why the last open, write or close failed, in Chinese (common/errors.h).
  const std::string& Error() const { return error_; }
  const std::string& Path() const { return path_; }

 private:
  bool Fail(int error);
  // Gives the file back the length it had before a failed write.
  void CutBack(long long length);

  int fd_ = -1;
  bool lineEndOwed_ = false;   // Append to a file whose last line has no end
  std::string path_;
  std::string error_;
};

}  // namespace common
