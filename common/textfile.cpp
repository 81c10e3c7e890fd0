// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>

#include "common/errors.h"
#include "common/gbk.h"
#include "common/paths.h"

namespace common {

namespace {

constexpr const char* kNotGbkText = "内容含有GBK编码无法表示的字符";

// Reads what an open file holds, at most `maxBytes` + 1 bytes; false on a read error.
bool ReadAllFrom(int fd, long long maxBytes, std::string& data) {
  // Reads into a 64 KiB stack buffer until end of file, but stops as soon as `data` holds more
  // than `maxBytes`, still returning true. The caller detects growth past the limit from the size:
  // with maxBytes 10 and a file grown to 20 bytes, one read gives 20 > 10.
  char buf[65536];
  while (true) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) {
      data.append(buf, static_cast<size_t>(n));
      if (static_cast<long long>(data.size()) > maxBytes) return true;
    } else if (n == 0) {
      return true;
    } else if (errno != EINTR) {
      return false;
    }
  }
}

// Writes all of `data`; the error number, or 0.
int WriteAll(int fd, std::string_view data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      // A write that returns 0 without an error becomes EIO, so the loop cannot spin forever.
      return n < 0 ? errno : EIO;
    }
  }
  return 0;
}

}  // namespace

int CreateTemporary(const std::string& path, std::string& temporary) {
  // The process id, together with this counter (atomic, shared by every call and thread), keeps
  // names distinct within one process. O_EXCL rejects a name that any other process already holds.
  static std::atomic<unsigned> counter{0};
  const std::string folder = ParentFolder(path);
  // The last path component, or the whole path when there is no slash: "dir/a.txt" gives "a.txt",
  // and the temporary becomes "dir/.a.txt.<pid>-<n>.tmp".
  const std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
  struct stat old {};
  // lstat does not follow a link, so permissions are copied only from an ordinary file at the
  // name.
  const bool replacing = ::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = JoinPath(path.find('/') == std::string::npos ? "" : folder,
                         "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp");
    // O_NOFOLLOW also refuses a symbolic link placed at the temporary name itself.
    const int fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file
      // type bits; it also restores bits that umask removed at creation.
      if (replacing) ::fchmod(fd, old.st_mode & 07777);
      return fd;
    }
    // Only a name clash leads to another try; after 100 clashes, -1 is returned with errno left at
    // EEXIST.
    if (errno != EEXIST) return -1;
  }
  return -1;
}

namespace {

// Makes a rename in the folder of `path` durable.
void SyncFolder(const std::string& path) {
  // A bare name lives in the current folder.
  const std::string folder = path.find('/') == std::string::npos ? "." : ParentFolder(path);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

int PutInPlace(int fd, const std::string& temporary, const std::string& path, Sync sync) {
  // The data are synced before the rename makes them visible. The first error wins: a close error
  // counts only when fsync succeeded.
  int error = sync == Sync::Yes && ::fsync(fd) != 0 ? errno : 0;
  if (::close(fd) != 0 && error == 0) error = errno;
  // A link put at the name since the file was opened is left alone as well.
  if (error == 0) error = WriteRefusal(path);
  if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  // On any failure the descriptor is already closed and the temporary removed, so callers have
  // nothing to clean up.
  if (error != 0) {
    ::unlink(temporary.c_str());
    return error;
  }
  // The folder is synced only after a successful rename, and its own failure is not reported.
  if (sync == Sync::Yes) SyncFolder(path);
  return 0;
}

namespace {

// Whether `bytes` end a line; true for no bytes.
bool EndsWithLineEnd(std::string_view bytes) { return bytes.empty() || bytes.back() == '\n' || bytes.back() == '\r'; }

}  // namespace

std::optional<std::string> ReadFileBytes(const std::string& path) {
  LimitedRead r = ReadFileLimited(path, -1);
  if (r.status != ReadStatus::Ok) return std::nullopt;
  return std::move(r.bytes);
}

LimitedRead ReadFileLimited(const std::string& path, long long maxBytes) {
  LimitedRead r;
  // A missing path, a folder, or anything else that is not an ordinary file returns the default
  // Missing status with no bytes.
  if (!FileExists(path)) return r;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // The file may vanish between the check and the open.
    r.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
    return r;
  }
  struct stat st {};
  // fstat checks what was actually opened, not what the earlier stat saw.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    r.status = ReadStatus::Failed;
    return r;
  }
  r.size = st.st_size;
  const long long limit = maxBytes < 0 ? (1LL << 62) : maxBytes;
  // The size is checked before any read: a 20 MB file against a 16 MiB limit is refused without
  // reading a byte.
  if (r.size > limit) {
    ::close(fd);
    r.status = ReadStatus::TooBig;
    return r;
  }
  r.bytes.reserve(static_cast<size_t>(r.size));
  const bool ok = ReadAllFrom(fd, limit, r.bytes);
  ::close(fd);
  if (!ok) {
    r.bytes.clear();
    r.status = ReadStatus::Failed;
  } else if (static_cast<long long>(r.bytes.size()) > limit) {  // it grew while being read
    // The recorded size is then the count actually read, at least limit + 1.
    r.size = static_cast<long long>(r.bytes.size());
    r.bytes.clear();
    r.status = ReadStatus::TooBig;
  } else {
    r.size = static_cast<long long>(r.bytes.size());
    r.status = ReadStatus::Ok;
  }
  return r;
}

std::string SetFileAside(const std::string& path, const std::string& tag) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char stamp[32];
  // The stamp is local time to the second, so two set-asides within one second fall to the
  // numbered names.
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = path + "." + tag + "-" + stamp;
  std::string name = base;
  struct stat st {};
  // lstat makes even a dangling link count as a taken name; the first clash gives "base-2".
  for (int n = 2; ::lstat(name.c_str(), &st) == 0; ++n) name = base + "-" + std::to_string(n);
  // On failure the file stays at `path` and the result is empty.
  if (::rename(path.c_str(), name.c_str()) != 0) return {};
  return name;
}

std::vector<std::string> SplitTextLines(std::string_view b) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < b.size()) {
    const size_t end = b.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(GbkToUtf8(b.substr(start)));
      break;
    }
    lines.push_back(GbkToUtf8(b.substr(start, end - start)));
    // CR LF counts as one line end: "a\r\nb\rc\n" gives "a", "b", "c", and "a\n\nb" gives "a", "",
    // "b". A final line end adds no empty line, because the loop stops once start reaches the
    // size.
    start = end + (b[end] == '\r' && end + 1 < b.size() && b[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

std::optional<std::vector<std::string>> ReadTextLines(const std::string& path) {
  auto bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  return SplitTextLines(*bytes);
}

bool FileExists(const std::string& path) {
  struct stat st {};
  // stat follows links, so a link to an ordinary file counts as existing, unlike in WriteRefusal.
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int WriteRefusal(const std::string& path) {
  if (path.empty()) return ENOENT;
  struct stat st {};
  // A missing name may be written; any other lstat error is returned as it is.
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
  if (S_ISLNK(st.st_mode)) return kLinkRefused;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode)) return kNotAFile;
  // A second name for the same file is refused just as a symbolic link is.
  if (st.st_nlink > 1) return kLinkRefused;
  return 0;
}

bool ReplaceFile(const std::string& path, std::string_view bytes, Sync sync, std::string* error) {
  // The refusal check comes before any temporary is made; PutInPlace checks again just before the
  // rename.
  int e = WriteRefusal(path);
  std::string temporary;
  int fd = -1;
  if (e == 0) {
    fd = CreateTemporary(path, temporary);
    if (fd < 0) e = errno;
  }
  if (e == 0) {
    e = WriteAll(fd, bytes);
    // PutInPlace is not reached on this path, so the descriptor and temporary are cleaned up here.
    if (e != 0) {
      ::close(fd);
      ::unlink(temporary.c_str());
    } else {
      e = PutInPlace(fd, temporary, path, sync);
    }
  }
  if (e != 0 && error) *error = ErrorText(e);
  return e == 0;
}

// ---- TextFileWriter ----

TextFileWriter::~TextFileWriter() { Close(); }

bool TextFileWriter::Fail(int error) {
  error_ = ErrorText(error);
  return false;
}

void TextFileWriter::DropTemporary() {
  // Resets both fields, so a second call does nothing.
  if (fd_ >= 0) ::close(fd_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  fd_ = -1;
  temporary_.clear();
}

bool TextFileWriter::Open(const std::string& path, Mode mode, Sync sync) {
  // Closing first puts a previous Truncate writer's file in place, or drops it, before the fields
  // are reused.
  Close();
  error_.clear();
  path_ = path;
  mode_ = mode;
  sync_ = sync;
  failed_ = false;
  if (const int refusal = WriteRefusal(path); refusal != 0) return Fail(refusal);
  if (mode == Mode::Truncate) {
    // In Truncate nothing touches `path` until Close, so the old file stays readable meanwhile.
    fd_ = CreateTemporary(path, temporary_);
    if (fd_ < 0) {
      temporary_.clear();
      return Fail(errno);
    }
    open_ = true;
    return true;
  }
  // Append: a missing file is made empty now; an existing one must be small enough to be
  // written again whole at each write, and the folder must take the temporary files.
  const LimitedRead current = ReadFileLimited(path, kMaxAppendBytes);
  if (current.status == ReadStatus::TooBig) return Fail(EFBIG);
  if (current.status == ReadStatus::Failed) return Fail(EIO);
  // A missing file reads as no bytes, which counts as ending a line, so no line end is owed.
  lineEndOwed_ = !EndsWithLineEnd(current.bytes);
  if (current.status == ReadStatus::Missing) {
    std::string why;
    // Creating the empty file now makes Open fail at once when the folder cannot take it.
    if (!ReplaceFile(path, "", sync, &why)) {
      error_ = why;
      return false;
    }
  } else {
    // A throwaway temporary checks now that the folder accepts new files, since every later append
    // needs one.
    std::string probe;
    const int fd = CreateTemporary(path, probe);
    if (fd < 0) return Fail(errno);
    ::close(fd);
    ::unlink(probe.c_str());
  }
  open_ = true;
  return true;
}

bool TextFileWriter::AppendWhole(const std::string& bytes) {
  // The file is read again at each write: what another program appended meanwhile stays.
  const LimitedRead current = ReadFileLimited(path_, kMaxAppendBytes);
  if (current.status == ReadStatus::TooBig) return Fail(EFBIG);
  if (current.status == ReadStatus::Failed) return Fail(EIO);
  std::string whole = current.bytes;
  // When the file already ends a line by now, nothing is added.
  if (lineEndOwed_ && !EndsWithLineEnd(whole)) whole += "\r\n";
  whole += bytes;
  std::string why;
  if (!ReplaceFile(path_, whole, sync_, &why)) {
    error_ = why;
    return false;
  }
  // The flag is cleared only on success, so a failed first write leaves the line end owed to the
  // next one.
  lineEndOwed_ = false;
  return true;
}

bool TextFileWriter::WriteBytes(const std::string& bytes) {
  if (!open_) {
    if (error_.empty()) error_ = "文件没有打开";
    return false;
  }
  // Empty input succeeds without touching the file, so Append does no needless rewrite.
  if (bytes.empty()) return true;
  if (mode_ == Mode::Append) return AppendWhole(bytes);
  // Truncate: a failed write is cut back, so that the temporary file holds whole lines;
  // the file is not put in place at the end all the same.
  const off_t before = ::lseek(fd_, 0, SEEK_END);
  if (const int error = WriteAll(fd_, bytes); error != 0) {
    // The offset moves back with the cut, leaving no gap. failed_ stays set even when later writes
    // succeed.
    if (before >= 0 && ::ftruncate(fd_, before) == 0) ::lseek(fd_, before, SEEK_SET);
    failed_ = true;
    return Fail(error);
  }
  return true;
}

bool TextFileWriter::Write(const std::string& utf8) {
  std::string gbk;
  if (!Utf8ToGbk(utf8, gbk)) {
    error_ = kNotGbkText;
    return false;
  }
  return WriteBytes(gbk);
}

bool TextFileWriter::WriteLine(const std::string& utf8) {
  std::string gbk;
  if (!Utf8ToGbk(utf8, gbk)) {
    error_ = kNotGbkText;
    return false;
  }
  // The text and its CR LF go in one call, so in Append they land in a single replacement.
  return WriteBytes(gbk + "\r\n");
}

void TextFileWriter::Discard() {
  if (!open_) return;
  // In Append, fd_ is -1 and temporary_ is empty, so this only marks the writer closed.
  open_ = false;
  DropTemporary();
}

bool TextFileWriter::Close() {
  if (!open_) return true;
  open_ = false;
  // Each Append write was already put in place, so nothing is left to do.
  if (mode_ == Mode::Append) return true;
  if (failed_) {
    DropTemporary();
    return false;  // the reason of the failed write stays in Error()
  }
  // PutInPlace closes the descriptor and removes the temporary even on failure, so the fields are
  // only reset here.
  const int error = PutInPlace(fd_, temporary_, path_, sync_);
  fd_ = -1;
  temporary_.clear();
  // Gives true, or stores the reason and gives false.
  return error == 0 || Fail(error);
}

}  // namespace common
