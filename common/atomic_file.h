// SPDX-License-Identifier: GPL-3.0-or-later
// Files written whole (built on the whole writes of textfile.h, whose rules they keep: a link
// at the name is refused). The new content goes to a temporary file beside the file it is for,
// and only once that is complete and on the disk does it take the file's place (a rename,
// which the file system does at once). A write that fails on the way (a full disk, a folder
// that cannot be written) leaves the file as it was, never emptied or cut short.
#pragma once

#include <string>

namespace common {

// One file to replace. Write() prepares the new content; Commit() puts it in place. Several
// can be prepared before any is committed, so that files that belong together are replaced
// only when every one of them could be written. What is not committed is removed.
class FileReplacement {
 public:
  FileReplacement() = default;
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Writes `bytes` to a new file beside `path`. A file already at `path` keeps its
  // permissions in the new one; one that may not be written is refused. False with Error().
  bool Write(const std::string& path, const std::string& bytes);
  // Puts the written file in the place of `path`. False with Error().
  bool Commit();
  // Why Write() or Commit() failed, in Chinese (errors.h).
  const std::string& Error() const { return error_; }

 private:
  bool Fail(int error);
  void Discard();

  std::string target_;  // the file to replace
  std::string temp_;    // the written file, until committed
  int fd_ = -1;         // its descriptor, open until committed
  std::string error_;
};

// Writes one file whole; false with a reason when it could not be written.
bool WriteFileWhole(const std::string& path, const std::string& bytes, std::string* error);

// How a new file takes its name without taking it from another: a second name for the
// written file (a hard link), a rename that refuses a taken name (RENAME_NOREPLACE), or the
// name reserved by an exclusive create and then renamed onto. Each refuses a name that is
// taken, at once and for every process at the same moment, on a shared folder too; the first
// is what NFS has always done atomically, the second what a file system without hard links
// (SMB) may offer, the last works everywhere but shows an empty file for a moment.
enum class NoReplace { Link, Rename, Reserve };

// Writes a new file whole at `path`, never over one that is there or comes there meanwhile:
// 0 when written, EEXIST when the name is taken (nothing written), or the error number of
// the write. The content goes to a temporary file beside it first, synced, then takes the
// name by the first of the ways of NoReplace the folder's file system supports, from
// `first` on.
int CreateFileWhole(const std::string& path, const std::string& bytes, NoReplace first = NoReplace::Link);

}  // namespace common
