// GBK text files with CR LF line ends.
#pragma once

#include <cstdio>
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

// Writes GBK text, one open file at a time. Every write is flushed at once, so a program
// that ends abruptly loses nothing already written.
class TextFileWriter {
 public:
  enum class Mode { Truncate, Append };
  TextFileWriter() = default;
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  // Opens (creating when missing). False with Error() when it cannot.
  bool Open(const std::string& path, Mode mode);
  bool IsOpen() const { return file_ != nullptr; }
  // The text in GBK followed by CR LF. False, and nothing written, when the text holds a
  // character GBK cannot hold or the write fails.
  bool WriteLine(const std::string& utf8);
  // The text in GBK without a line end; same failure rule.
  bool Write(const std::string& utf8);
  // Bytes as they are.
  bool WriteBytes(const std::string& bytes);
  // Closes; false when the last data could not be written.
  bool Close();
  // Why the last open, write or close failed, in Chinese (common/errors.h).
  const std::string& Error() const { return error_; }
  const std::string& Path() const { return path_; }

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  std::string error_;
};

}  // namespace common
