// SPDX-License-Identifier: GPL-3.0-or-later
// An exclusive lock between programs over a small file that several of them rewrite whole
// (read, change, write under a temporary name, rename): the lock is taken on a separate lock
// file beside it, whose name never changes, so that two programs changing the file at the
// same moment take turns and neither loses what the other wrote. It is advisory (flock):
// only the suite's programs heed it.
#pragma once

#include <string>

namespace common {

class FileLock {
 public:
  // Takes the lock on `lockPath` (made when missing), waiting for another holder to let go.
  explicit FileLock(const std::string& lockPath);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Whether the lock is held; false when the lock file could not be made or locked (a
  // folder that cannot be written): the caller goes on without it, as before locks.
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace common
