// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace common {

FileLock::FileLock(const std::string& lockPath) {
  // With O_NOFOLLOW, a link at lockPath fails the open, and Held() stays false.
  fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd_ < 0) return;
  int r;
  // A signal can interrupt the wait, so EINTR retries. Any other failure closes the file.
  do {
    r = ::flock(fd_, LOCK_EX);
  } while (r != 0 && errno == EINTR);
  if (r != 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
}

}  // namespace common
