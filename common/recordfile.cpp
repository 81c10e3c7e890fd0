// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/recordfile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "common/gbk.h"
#include "common/textfile.h"

namespace common {

// A negative length is treated as 0. The first two bytes give the text length, little-endian, and
// it is clamped to what follows. For example, bytes 05 00 'a' 'b' give n = 5, which is cut to 2,
// so the text is "ab".
std::string DecodeRecord(std::string_view bytes, int recordLength) {
  bytes = bytes.substr(0, static_cast<size_t>(std::max(recordLength, 0)));
  if (bytes.size() < 2) return {};
  size_t n = static_cast<unsigned char>(bytes[0]) | (static_cast<size_t>(static_cast<unsigned char>(bytes[1])) << 8);
  n = std::min(n, bytes.size() - 2);
  return GbkToUtf8(bytes.substr(2, n));
}

// For example, with L = 10 and text of 3 GBK bytes, the record is 03 00, the 3 bytes, then 5
// spaces. `out` is assigned only when the text fits.
bool EncodeRecord(std::string_view utf8, int recordLength, std::string& out) {
  std::string gbk;
  if (!Utf8ToGbk(utf8, gbk)) return false;
  if (recordLength < 2 || gbk.size() > static_cast<size_t>(recordLength - 2)) return false;
  out.assign(static_cast<size_t>(recordLength), ' ');
  out[0] = static_cast<char>(gbk.size() & 0xFF);
  out[1] = static_cast<char>((gbk.size() >> 8) & 0xFF);
  std::copy(gbk.begin(), gbk.end(), out.begin() + 2);
  return true;
}

RecordFile::~RecordFile() { Close(); }

bool RecordFile::Open(const std::string& path, bool writable) {
  // Any file already open is closed first, which puts a pending writable copy in place.
  Close();
  if (!writable) {
    // A read-only open never creates the file.
    if (FileExists(path)) file_ = std::fopen(path.c_str(), "rb");
    return file_ != nullptr;
  }
  if (WriteRefusal(path) != 0) return false;
  // A missing file starts as an empty copy. An existing file that cannot be read gives no value
  // and the open fails.
  const std::optional<std::string> old = FileExists(path) ? ReadFileBytes(path) : std::string();
  if (!old) return false;
  std::string temporary;
  const int fd = CreateTemporary(path, temporary);
  if (fd < 0) return false;
  file_ = ::fdopen(fd, "w+b");
  if (!file_) {
    ::close(fd);
    ::unlink(temporary.c_str());
    return false;
  }
  // The old contents are copied into the temporary file, so records that are not rewritten survive
  // when it replaces the file.
  if (std::fwrite(old->data(), 1, old->size(), file_) != old->size() || std::fflush(file_) != 0) {
    std::fclose(file_);
    file_ = nullptr;
    ::unlink(temporary.c_str());
    return false;
  }
  path_ = path;
  temporary_ = temporary;
  failed_ = false;
  return true;
}

// A read-only file is just closed. For a writable one the descriptor is duplicated before fclose
// so PutInPlace can still sync and move the copy. A failed write or flush leaves no descriptor, so
// the copy is removed and the original stays. All state is reset either way.
bool RecordFile::Close() {
  if (!file_) return true;
  bool ok = true;
  if (temporary_.empty()) {
    std::fclose(file_);
  } else {
    const int fd = !failed_ && std::fflush(file_) == 0 ? ::dup(fileno(file_)) : -1;
    std::fclose(file_);
    ok = fd >= 0 && PutInPlace(fd, temporary_, path_, Sync::Yes) == 0;
    if (!ok) ::unlink(temporary_.c_str());
  }
  file_ = nullptr;
  temporary_.clear();
  path_.clear();
  failed_ = false;
  return ok;
}

// The offset is (r-1)*L, e.g. r = 3 with L = 64 reads from byte 128. A short read at the end
// decodes the bytes that were read. clearerr keeps the end-of-file flag from affecting later
// calls.
std::string RecordFile::Read(int r) const {
  if (!file_ || r < 1 || length_ < 2) return {};
  long offset = static_cast<long>(r - 1) * length_;
  if (std::fseek(file_, offset, SEEK_SET) != 0) return {};
  std::string buf(static_cast<size_t>(length_), '\0');
  size_t got = std::fread(buf.data(), 1, buf.size(), file_);
  std::clearerr(file_);
  buf.resize(got);
  return DecodeRecord(buf, length_);
}

// Rounds up so a cut-short last record counts, e.g. 130 bytes with L = 64 give 3 records.
long long RecordFile::RecordCount() const {
  struct stat st {};
  if (!file_ || length_ < 1 || ::fstat(fileno(file_), &st) != 0 || st.st_size <= 0) return 0;
  return (static_cast<long long>(st.st_size) + length_ - 1) / length_;
}

// Writing needs a writable open (`temporary_` set). A failed write or flush sets failed_, so Close
// discards the whole copy.
bool RecordFile::Write(int r, std::string_view utf8) {
  std::string bytes;
  if (!file_ || temporary_.empty() || r < 1 || !EncodeRecord(utf8, length_, bytes)) return false;
  long offset = static_cast<long>(r - 1) * length_;
  if (std::fseek(file_, offset, SEEK_SET) != 0) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
  ok = std::fflush(file_) == 0 && ok;
  if (!ok) failed_ = true;
  return ok;
}

std::string ReadRecordFromFile(const std::string& path, int recordLength, int r) {
  RecordFile f(recordLength);
  if (!f.Open(path)) return {};
  return f.Read(r);
}

}  // namespace common
