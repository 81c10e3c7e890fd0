#include "common/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>

#include "common/errors.h"

namespace common {

namespace {

// A link is replaced where it leads, so that the link stays a link.
std::string ResolvedTarget(const std::string& path) {
  struct stat st{};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A name beside `target` that no file has: the name with a dot in front (hidden in the
// file manager while it is written) and a random tail.
std::string TemporaryName(const std::string& target, unsigned attempt) {
  static std::mt19937 random{std::random_device{}()};
  const size_t slash = target.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  return folder + "." + name + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(random() % 1000000) + "-" +
         std::to_string(attempt);
}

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
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

bool FileReplacement::Write(const std::string& path, const std::string& bytes) {
  Discard();
  error_.clear();
  target_ = ResolvedTarget(path);
  struct stat old{};
  const bool exists = ::stat(target_.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) return Fail(EISDIR);
  // A file its owner made read-only stays as it is, as it would with a write in place.
  if (exists && ::access(target_.c_str(), W_OK) != 0) return Fail(errno);
  int fd = -1;
  for (unsigned attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temp_ = TemporaryName(target_, attempt);
    fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) {
      const int error = errno;
      temp_.clear();
      return Fail(error);
    }
  }
  if (fd < 0) {
    temp_.clear();
    return Fail(EEXIST);
  }
  bool ok = true;
  if (exists && ::fchmod(fd, old.st_mode & 07777) != 0) ok = false;
  ok = ok && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  const int error = errno;
  if (::close(fd) != 0 && ok) return Fail(errno);
  return ok ? true : Fail(error);
}

bool FileReplacement::Commit() {
  if (temp_.empty()) {
    if (error_.empty()) error_ = ErrorText(ENOENT);
    return false;
  }
  if (::rename(temp_.c_str(), target_.c_str()) != 0) return Fail(errno);
  temp_.clear();
  // The new name on the disk too; a folder that cannot be synced changes nothing written.
  const int folder = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return true;
}

bool WriteFileWhole(const std::string& path, const std::string& bytes, std::string* error) {
  FileReplacement file;
  if (file.Write(path, bytes) && file.Commit()) return true;
  if (error) *error = file.Error();
  return false;
}

}  // namespace common
