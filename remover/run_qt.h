// SPDX-License-Identifier: GPL-3.0-or-later
// Running the package manager from the removal window on the Qt binding.
#pragma once

#include <string>
#include <vector>

#include "remover/removal.h"

namespace remover {

// Runs a command (program and arguments) to its end while the windows go on drawing
// themselves (pkexec may ask for a password first); its exit code, or -1 when it did not
// start or crashed. What the command prints is read; when it stops at a question ("...
// [Y/n] "), `ask` is given the output so far and the answer is typed for it ("y" or "n").
// Its input ends after that answer: apt-get asks once, and a second question is not passed
// on; it reads the end of the input, which apt-get takes for no.
int RunWhileDrawing(const std::vector<std::string>& command, const AskFunction& ask);

}  // namespace remover
