// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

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

// Whether a way of NoReplace failed only because the file system does not offer it, so that
// the next may be tried.
bool Unsupported(int error) {
  return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EINVAL || error == EXDEV ||
         error == EMLINK;
}

// Gives the written file `temporary` the name `path` by `way`: 0, EEXIST or an error number.
int TakeName(const std::string& temporary, const std::string& path, NoReplace way) {
  switch (way) {
    case NoReplace::Link: {
      if (::link(temporary.c_str(), path.c_str()) == 0) return 0;
      const int error = errno;
      // Over NFS the answer to a link that was made may be lost and the retry told EEXIST:
      // the file then has its second name all the same.
      struct stat st {};
      if (error != EEXIST || ::stat(temporary.c_str(), &st) != 0 || st.st_nlink != 2) return error;
      struct stat named {};
      return ::stat(path.c_str(), &named) == 0 && named.st_ino == st.st_ino && named.st_dev == st.st_dev ? 0 : error;
    }
    case NoReplace::Rename:
      return ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
    case NoReplace::Reserve: {
      const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      if (fd < 0) return errno;
      ::close(fd);
      if (::rename(temporary.c_str(), path.c_str()) == 0) return 0;
      const int error = errno;
      ::unlink(path.c_str());
      return error;
    }
  }
  return EINVAL;
}

// Makes a new name in the folder of `path` durable.
void SyncFolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

int CreateFileWhole(const std::string& path, const std::string& bytes, NoReplace first) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) return EEXIST;
  std::string temporary;
  const int fd = CreateTemporary(path, temporary);
  if (fd < 0) return errno;
  int error = WriteAll(fd, bytes) && ::fsync(fd) == 0 ? 0 : errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  bool renamed = false;
  if (error == 0) {
    error = EINVAL;
    for (int way = static_cast<int>(first); way <= static_cast<int>(NoReplace::Reserve); ++way) {
      error = TakeName(temporary, path, static_cast<NoReplace>(way));
      renamed = error == 0 && static_cast<NoReplace>(way) != NoReplace::Link;
      if (!Unsupported(error)) break;
    }
  }
  // The temporary name goes, unless the rename took it already.
  if (!renamed) ::unlink(temporary.c_str());
  if (error == 0) SyncFolderOf(path);
  return error;
}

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
