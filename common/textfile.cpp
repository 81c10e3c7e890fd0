#include "common/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "common/errors.h"
#include "common/gbk.h"

namespace common {

std::optional<std::string> ReadFileBytes(const std::string& path) {
  if (!FileExists(path)) return std::nullopt;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::string data;
  char buf[8192];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return std::nullopt;
  return data;
}

std::optional<std::vector<std::string>> ReadTextLines(const std::string& path) {
  auto bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  std::vector<std::string> lines;
  std::string current;
  const std::string& b = *bytes;
  for (size_t i = 0; i < b.size(); ++i) {
    char c = b[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(GbkToUtf8(current));
      current.clear();
      if (c == '\r' && i + 1 < b.size() && b[i + 1] == '\n') ++i;
    } else {
      current += c;
    }
  }
  if (!current.empty()) lines.push_back(GbkToUtf8(current));
  return lines;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

namespace {

constexpr const char* kNotGbkText = "内容含有GBK编码无法表示的字符";

// Whether the file's last byte ends a line; true for an empty file and for one that cannot
// be read back.
bool EndsWithLineEnd(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;
  char last = '\n';
  const off_t size = ::lseek(fd, 0, SEEK_END);
  if (size > 0 && ::pread(fd, &last, 1, size - 1) != 1) last = '\n';
  ::close(fd);
  return last == '\n' || last == '\r';
}

}  // namespace

TextFileWriter::~TextFileWriter() { Close(); }

bool TextFileWriter::Fail(int error) {
  error_ = ErrorText(error);
  return false;
}

bool TextFileWriter::Open(const std::string& path, Mode mode) {
  Close();
  error_.clear();
  path_ = path;
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == Mode::Append ? O_APPEND : O_TRUNC);
  fd_ = ::open(path.c_str(), flags, 0666);
  if (fd_ < 0) return Fail(errno);
  lineEndOwed_ = mode == Mode::Append && !EndsWithLineEnd(path);
  return true;
}

void TextFileWriter::CutBack(long long length) {
  if (length < 0) return;
  if (::ftruncate(fd_, static_cast<off_t>(length)) == 0) ::lseek(fd_, static_cast<off_t>(length), SEEK_SET);
}

bool TextFileWriter::WriteBytes(const std::string& bytes) {
  if (fd_ < 0) {
    if (error_.empty()) error_ = "文件没有打开";
    return false;
  }
  const std::string data = lineEndOwed_ && !bytes.empty() ? "\r\n" + bytes : bytes;
  // Where this write starts; -1 where the file cannot be cut back (a pipe, a device).
  const long long before = ::lseek(fd_, 0, SEEK_END);
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd_, data.data() + done, data.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      const int error = n < 0 ? errno : EIO;
      CutBack(before);
      return Fail(error);
    }
  }
  if (!data.empty()) lineEndOwed_ = false;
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
  return WriteBytes(gbk + "\r\n");
}

bool TextFileWriter::Close() {
  if (fd_ < 0) return true;
  const bool ok = ::close(fd_) == 0;
  if (!ok) Fail(errno);
  fd_ = -1;
  lineEndOwed_ = false;
  return ok;
}

}  // namespace common
