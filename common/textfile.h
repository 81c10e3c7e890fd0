// SPDX-License-Identifier: GPL-3.0-or-later
// GBK text files with CR LF line ends, and the way every file the programs write reaches
// the disk: whole, under a temporary name in the same folder, then renamed onto its own
// name. A write that fails (a full disk, a folder without permission) leaves the file as it
// was; a reader never sees half of a file.
//
// A file the programs rewrite is never reached through a link: a symbolic link at its name,
// or a file that has a second name (a hard link), is refused and left as it is, so that a
// link cannot make the programs overwrite some other file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/errors.h"

namespace common {

// The whole file as raw bytes; nothing when it cannot be opened.
std::optional<std::string> ReadFileBytes(const std::string& path);

// A file read with a limit on its size.
enum class ReadStatus { Ok, Missing, TooBig, Failed };
struct LimitedRead {
  ReadStatus status = ReadStatus::Missing;
  std::string bytes;   // the file's bytes when Ok
  long long size = 0;  // the file's size when Ok or TooBig
};
// Reads `path` when it is an ordinary file of at most `maxBytes` bytes; a larger one is
// not read at all (TooBig), whatever it holds.
LimitedRead ReadFileLimited(const std::string& path, long long maxBytes);

// Moves the file at `path` out of the way, to "<path>.<tag>-20240305-182007" (with "-2",
// "-3", ... when that name is taken), so that a file the programs refuse to read (far too
// big) is kept for the user while the programs start afresh. The new name, or empty when the
// file could not be moved.
std::string SetFileAside(const std::string& path, const std::string& tag);

// The lines of GBK text, converted to UTF-8. A line ends at CR LF, a lone CR or a lone LF;
// a last line without an end counts, an empty text has no lines. Linear in the length.
std::vector<std::string> SplitTextLines(std::string_view gbk);

// The lines of a GBK text file (SplitTextLines). Nothing when the file cannot be opened.
std::optional<std::vector<std::string>> ReadTextLines(const std::string& path);

bool FileExists(const std::string& path);  // an ordinary file (not a folder)

// Whether fsync makes the file and its new name durable before the write reports success.
// No: the file is still replaced whole, but a power cut right after may lose the change.
enum class Sync { Yes, No };

// Why `path` may not be written, as an error number (errno); 0 when it may: it is missing,
// or an ordinary file with one name. A symbolic link or a hard link gives kLinkRefused
// (common/errors.h), a folder EISDIR, anything else that is not an ordinary file (a device,
// a pipe) kNotAFile.
int WriteRefusal(const std::string& path);

// The pieces of a whole write: a new file beside `path` that no one else has, with the
// permissions of the file at `path` when there is one (its descriptor, or -1 with errno
// set); and putting it in place: synced (when asked), closed and renamed onto `path` (the
// error number, or 0; the temporary file is gone afterwards either way).
int CreateTemporary(const std::string& path, std::string& temporary);
int PutInPlace(int fd, const std::string& temporary, const std::string& path, Sync sync);

// Replaces the file at `path` by `bytes`: written to a temporary file beside it, synced,
// and renamed onto the name (keeping the old file's permissions). False with the reason in
// Chinese in `error` when it could not; the file is then as it was.
bool ReplaceFile(const std::string& path, std::string_view bytes, Sync sync = Sync::Yes, std::string* error = nullptr);

// Writes GBK text, one file at a time.
//
// Truncate: the file is written anew. What is written collects in a temporary file beside
// it, and Close() puts it in place; when any write failed, Close() drops it and the old file
// stays as it was.
//
// Append: what is written goes after what the file holds, and reaches the file at once, so a
// program that ends abruptly loses nothing already written. Each write replaces the file
// whole (its content so far and the new text); a write that fails leaves the file as it was,
// and the next write may still succeed. When the file's last line has no line end (a file
// saved by a hand editor), the first text written starts a line of its own. Opening a missing file
// creates it empty.
class TextFileWriter {
 public:
  enum class Mode { Truncate, Append };
  // The largest file Append opens: the content is read again at every write.
  static constexpr long long kMaxAppendBytes = 16LL << 20;

  TextFileWriter() = default;
  ~TextFileWriter();  // closes as Close() does
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  // False with Error() when the file cannot be written there (the folder is missing or
  // cannot be written, the name is a link or a folder, the file is too big to append to).
  bool Open(const std::string& path, Mode mode, Sync sync = Sync::Yes);
  bool IsOpen() const { return open_; }
  // The text in GBK followed by CR LF. False, and nothing written, when the text holds a
  // character GBK cannot hold or the write fails.
  bool WriteLine(const std::string& utf8);
  // The text in GBK without a line end; same failure rule.
  bool Write(const std::string& utf8);
  // Bytes as they are; same failure rule.
  bool WriteBytes(const std::string& bytes);
  // Closes; false when the file could not be put in place (Truncate after a failed write
  // among them: the old file then stays).
  bool Close();
  // Closes without putting what was written in place (Truncate): the old file stays.
  void Discard();
  // Why the last open, write or close failed, in Chinese (common/errors.h).
  const std::string& Error() const { return error_; }
  const std::string& Path() const { return path_; }

 private:
  bool Fail(int error);
  bool AppendWhole(const std::string& bytes);
  void DropTemporary();

  bool open_ = false;
  Mode mode_ = Mode::Truncate;
  Sync sync_ = Sync::Yes;
  int fd_ = -1;               // Truncate: the temporary file
  std::string temporary_;     // its name
  bool failed_ = false;       // Truncate: a write failed, the file is not put in place
  bool lineEndOwed_ = false;  // Append to a file whose last line has no end
  std::string path_;
  std::string error_;
};

}  // namespace common
