// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/atomic_file.h"

#include <unistd.h>

#include <cerrno>

#include "common/errors.h"
#include "common/textfile.h"

namespace common {

namespace {

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      if (n == 0) errno = EIO;
      return false;
    }
  }
  return true;
}

}  // namespace

FileReplacement::~FileReplacement() { Discard(); }

bool FileReplacement::Fail(int error) {
  error_ = ErrorText(error);
  Discard();
  return false;
}

void FileReplacement::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

// The temporary file and its name come from the same pieces as every other whole write
// (textfile.h); it stays open until Commit() so that PutInPlace syncs, closes and renames it.
bool FileReplacement::Write(const std::string& path, const std::string& bytes) {
  Discard();
  error_.clear();
  target_ = path;
  if (const int refusal = WriteRefusal(path); refusal != 0) return Fail(refusal);
  // A file its owner made read-only stays as it is, as it would with a write in place.
  if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) return Fail(errno);
  fd_ = CreateTemporary(path, temp_);
  if (fd_ < 0) {
    const int error = errno;
    temp_.clear();
    return Fail(error);
  }
  if (!WriteAll(fd_, bytes) || ::fsync(fd_) != 0) return Fail(errno);
  return true;
}

bool FileReplacement::Commit() {
  if (fd_ < 0) {
    if (error_.empty()) error_ = ErrorText(ENOENT);
    return false;
  }
  const int fd = fd_;
  fd_ = -1;
  const int error = PutInPlace(fd, temp_, target_, Sync::Yes);
  temp_.clear();
  if (error != 0) return Fail(error);
  return true;
}

bool WriteFileWhole(const std::string& path, const std::string& bytes, std::string* error) {
  FileReplacement file;
  if (file.Write(path, bytes) && file.Commit()) return true;
  if (error) *error = file.Error();
  return false;
}

}  // namespace common
