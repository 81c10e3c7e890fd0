// SPDX-License-Identifier: GPL-3.0-or-later
// SHA-256 (FIPS 180-4), for checking that a file is still the one the install put in place.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace remover {

class Sha256 {
 public:
  Sha256();
  void Add(std::string_view bytes);
  // The digest as 64 lower-case hex digits; the object is spent afterwards.
  std::string HexDigest();

 private:
  void Block(const unsigned char* block);

  uint32_t state_[8];
  unsigned char buffer_[64];
  size_t buffered_ = 0;
  uint64_t length_ = 0;  // bytes added
};

std::string Sha256Hex(std::string_view bytes);
// The digest of the file at `path`, read to its end; nothing when it cannot be read.
std::optional<std::string> FileSha256Hex(const std::string& path);

}  // namespace remover
