// Running the package manager from the removal window on the Qt binding.
#pragma once

#include <string>
#include <vector>

namespace remover {

// Runs a command (program and arguments) to its end while the windows go on drawing
// themselves (pkexec may ask for a password first); its exit code, or -1 when it did not
// start or crashed.
int RunWhileDrawing(const std::vector<std::string>& command);

}  // namespace remover
