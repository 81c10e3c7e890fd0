// Failure reasons in the words of the program.
#pragma once

#include <string>

namespace common {

// Why a file operation failed, in Chinese, decided by its error number (errno). The
// platform's own wording (strerror) is never shown: it is English, or follows the C locale.
// An error number without words of its own reads "未知错误（错误号 N）".
std::string ErrorText(int errorNumber);

}  // namespace common
