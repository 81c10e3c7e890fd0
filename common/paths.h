// The program folder: the folder of the running executable. Data files live there.
#pragma once

#include <string>

namespace common {

// The folder of the running executable, without a trailing separator.
std::string ProgramFolder();
// Tests and tools may point the program folder elsewhere; an empty text restores it.
void SetProgramFolderForTesting(const std::string& folder);
// The program folder, the separator and a file name.
std::string ProgramFile(const std::string& name);
// A folder and a name joined by the platform's separator.
std::string JoinPath(const std::string& folder, const std::string& name);
// The folder part of a path (everything before the last separator).
std::string ParentFolder(const std::string& path);

}  // namespace common
