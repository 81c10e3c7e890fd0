#include "common/textfile.h"

#include <sys/stat.h>

#include <cerrno>

#include "common/errors.h"
#include "common/gbk.h"

namespace common {

namespace {
constexpr const char* kNotGbkText = "内容含有GBK编码无法表示的字符";
}  // namespace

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

TextFileWriter::~TextFileWriter() { Close(); }

bool TextFileWriter::Open(const std::string& path, Mode mode) {
  Close();
  error_.clear();
  path_ = path;
  file_ = std::fopen(path.c_str(), mode == Mode::Append ? "ab" : "wb");
  if (!file_) {
    error_ = ErrorText(errno);
    return false;
  }
  return true;
}

bool TextFileWriter::WriteBytes(const std::string& bytes) {
  if (!file_) {
    if (error_.empty()) error_ = "文件没有打开";
    return false;
  }
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    error_ = ErrorText(errno);
    return false;
  }
  if (std::fflush(file_) != 0) {
    error_ = ErrorText(errno);
    return false;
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
  return WriteBytes(gbk + "\r\n");
}

bool TextFileWriter::Close() {
  if (!file_) return true;
  bool ok = std::fclose(file_) == 0;
  if (!ok) error_ = ErrorText(errno);
  file_ = nullptr;
  return ok;
}

}  // namespace common
