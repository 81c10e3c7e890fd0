// SPDX-License-Identifier: GPL-3.0-or-later
// Failure reasons in the words of the program.
#pragma once

#include <string>

namespace common {

// Not an error number of the system: the file is a link (a symbolic link, or a file with a
// second name), which the programs do not write through.
inline constexpr int kLinkRefused = -1;
// Not an error number of the system: the name is a device, a pipe or a socket, not a file,
// which the programs do not replace.
inline constexpr int kNotAFile = -2;

// Why a file operation failed, in Chinese, decided by its error number (errno). The
// platform's own wording (strerror) is never shown: it is English, or follows the C locale.
// An error number without words of its own reads "未知错误（错误号 N）"; kLinkRefused and kNotAFile
// have their own.
std::string ErrorText(int errorNumber);

}  // namespace common
