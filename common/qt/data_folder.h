// SPDX-License-Identifier: GPL-3.0-or-later
// Where the suite keeps per-user data files (the exercise history): the platform's
// application data location for the organisation 晨晖工作室 and the application 小树苗数学,
// the same for mathdrill and 24 whatever names the running program gives itself.
#pragma once

#include <string>

namespace common::qt {

inline constexpr const char* kDataOrganisation = "晨晖工作室";
inline constexpr const char* kDataApplication = "小树苗数学";

// The folder, created when missing; without a trailing separator. Empty when the platform
// knows no such location. A folder that cannot be created is still returned: whoever
// opens a file in it finds out and reports it.
std::string UserDataFolder();
// The same folder, not created: for those that make it only when they write there.
std::string UserDataLocation();

}  // namespace common::qt
